/*
 * Describes six printed sections for PCR results, each a static table of placed controls followed
 * by rules that finish the section. Every layout names the table tblPCRHepaBCTB; result, sample
 * and remarks come from its columns, and fields without a column get their wording from the rules.
 * Rules find controls by name, so the names in a rule and its layout must agree, and they must run
 * once the row's values are in the fields. Within a layout the rules touch different controls, so
 * their order is free. Texts, picture and layouts are built on first use and then shared.
 */
#include "sheets/microbiology/pcrsections.h"

#include "platform/report/controls.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <initializer_list>

namespace lab::microbiology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

constexpr QRgb Black = report::Colours::Black;

// The width the patient report gives a section: a picture drawn wider than
// it is fitted into what is left of it.
constexpr int SectionWidth = 10380;

// Lines joined by CR LF; a line ending in "\n" is followed by a blank line.
// With `breakAfterLast`, the last line too ends in a break.
QString lines(std::initializer_list<const char *> all, bool breakAfterLast)
{
    // Breaks go between lines: {"a\n", "b"} without breakAfterLast gives a, CR LF, CR LF, b. The
    // first break ends the line and the second makes the blank one.
    QString text;
    int i = 0;
    for (const char *line : all) {
        // Read as UTF-8 because the two principles hold curly quotes and dashes; this source has
        // to stay in that encoding.
        QString l = QString::fromUtf8(line);
        const bool blankAfter = l.endsWith(u'\n');
        // The marking newline is cut off first so that no lone LF gets into the text.
        if (blankAfter)
            l.chop(1);
        text += l;
        // i counts the lines added so far, so the comparison fails only on the last one, where
        // breakAfterLast decides.
        if (++i < int(all.size()) || breakAfterLast)
            text += QStringLiteral("\r\n");
        if (blankAfter)
            text += QStringLiteral("\r\n");
    }
    return text;
}

// Kept in a function-local static, like the texts below: the layouts store the address of the
// returned string and read it when their rule runs, so it has to outlive the call. The lines are
// short because their field is only 6300 wide, beside the gel.
const QString &hcvMethod()
{
    static const QString text = lines({"This procedure is based on following major", "Processes:",
                                       "A) Extraction of HCV RNA from serum sample;",
                                       "B) Reverse transcription of target RNA to", "   generate cDNA;",
                                       "C) Two rounds of PCR amplification AND", "D) Detection,",
                                       "    The sensitivity and specificity of this",
                                       "    HCV RNA PCR assay is 97% & 99% respectively."},
                                      false);
    return text;
}

// Continuation lines begin with three blanks so that they line up behind the "1: " and "2: " of
// their items.
const QString &hcvComment()
{
    static const QString text = lines({"1: The titer of HCV virus in blood fluctuates",
                                       "   in accordance with the virus latency and",
                                       "   some time it may be absent or below than",
                                       "   sensitivity limit of an essay.",
                                       "2: The result of HCV RNA PCR test is performed",
                                       "   in different laboratories with different",
                                       "   methodologies, have different sensitivity",
                                       "   specificity, so cannot be compared."},
                                      false);
    return text;
}

// The method of hcvMethod, broken for a field 10080 wide with no picture beside it. The two
// strings are separate, so a change of wording has to be made in both.
const QString &hcvWideMethod()
{
    static const QString text =
        lines({"This procedure is based on following major Processes:",
               "             A) Extraction of HCV RNA from serum sample;",
               "             B) Reverse transcription of target RNA to generate cDNA;",
               "             C) Two rounds of PCR amplification AND",
               "             D) Detection: The sensitivity and specificity of this",
               "                HCV RNA PCR assay is 97% & 99% respectively."},
              false);
    return text;
}

// The wording of hcvComment in five lines where the narrow text takes eight; continuation lines
// keep the indent of three blanks.
const QString &hcvWideComment()
{
    static const QString text =
        lines({"1: The titer of HCV virus in blood fluctuates in accordance with the virus latency",
               "   and some time it may be absent or below than sensitivity limit of an essay.",
               "2: The result of HCV RNA PCR test is performed in different laboratories with",
               "   different methodologies, have different sensitivity specificity, so cannot",
               "   be compared."},
              false);
    return text;
}

// The heading has a string and a field of its own because it prints bold in 11 points, against
// plain 10 for the rows.
const QString &hcvTableHeading()
{
    static const QString text = lines({"   Anti HCV        HCV RNA / HCVAg      Interpretation"}, true);
    return text;
}

// The columns begin at characters 3, 21 and 40, counted from 0, and are made with blanks, so they
// hold only in a fixed-pitch font. A wrapped interpretation starts with 40 blanks to stay in its
// column. The "\n" marks put a blank line after each numbered entry but the last, which makes nine
// lines in all.
const QString &hcvTable()
{
    static const QString text = lines({"1. Negative          Negative           Infection excluded.\n",
                                       "2. Positive          Positive           Acute or chronic infection.\n",
                                       "3. Negative          Positive           Early infection.",
                                       "                                        Chronic infection in immune",
                                       "                                        suppressed patient.\n",
                                       "4. Positive          Negative           Chronic or Resolved infection."},
                                      false);
    return text;
}

// The MTB DNA method and comments, in the words of the laboratory's method.
const QString &mtbMethod()
{
    // These lines are longer than those of hcvMethod because the field in A35FDiagHepaBCTB is 9000
    // wide and has no picture beside it.
    static const QString text = lines({"This procedure is based on following major Processes:",
                                       "A) Extraction of MTB DNA from the specimen;",
                                       "B) Two rounds of PCR amplification of the target DNA AND",
                                       "C) Detection of the amplified MTB DNA."},
                                      false);
    return text;
}

const QString &mtbComment()
{
    // Makes the two points of the HCV comment, amounts below the limit and differing methods, for
    // mycobacteria. It shares no string with that comment, so editing one leaves the other as it
    // was.
    static const QString text = lines({"1: The number of mycobacteria in a specimen varies, and it may be",
                                       "   absent or below the sensitivity limit of the assay.",
                                       "2: MTB DNA PCR results of different laboratories, with different",
                                       "   methodologies, cannot be compared."},
                                      false);
    return text;
}

// Double blanks pad each line but the last to 54 characters, which gives an even right edge in a
// fixed-pitch font; a changed line has to be padded again.
const QString &hbvPrinciple()
{
    static const QString text = lines({"HBV DNA was isolated from patient’s blood sample using",
                                       "“Instant Virus DNA Kit” from  AJ Roboscreen (Germany),",
                                       "and amplified and detected in Real-Time using Robogene",
                                       "HBV Quantification Kit(AJ Roboscreen, Germany) on Real",
                                       "Time PCR System (MiniOpticon–Biorad, USA). A synthetic",
                                       "internal control was used in DNA isolation to indicate",
                                       "any inhibitory effect on detection  which  drastically",
                                       "reduces risks concerning false negative results. Eight",
                                       "Quantification  standards  were  used for accurate and",
                                       "precise  quantification. The lowest detection limit of",
                                       "the assay is 100 Copies/ml."},
                                      false);
    return text;
}

// Differs from the HBV text in its kits and its limit, 200 copies against 100. The word
// "detection" is split by hand over the last two lines, so new line breaks have to join it again.
const QString &hcvPrinciple()
{
    static const QString text = lines({"HCV RNA was isolated from patient’s blood sample using",
                                       "“Instant Virus RNA Kit” from  AJ Roboscreen (Germany),",
                                       "and amplified and detected in Real-Time using Robogene",
                                       "HCV RNA Quantification Kit (AJ Roboscreen, Germany) on",
                                       "Real-Time  PCR  System  (MiniOpticon – Biorad, USA). A",
                                       "synthetic  internal  control was used in RNA isolation",
                                       "to indicate  any  inhibitory effect on detection which",
                                       "drastically reduces risks  concerning  false  negative",
                                       "results. Eight Quantification standards were used  for",
                                       "accurate and precise quantification. The lowest detec-",
                                       "tion limit of the assay is 200 Copies/ml."},
                                      false);
    return text;
}

// A drawn gel of an electrophoresis, marked as an illustration: it is not
// the patient's own gel, and must not read as one.
const QImage &gelIllustration()
{
    // Painted once, on the first call. Drawing text needs the application object and its fonts, so
    // the first call must come after that object exists.
    static const QImage image = [] {
        QImage gel(276, 158, QImage::Format_RGB32);
        gel.fill(QColor(20, 20, 40));
        QPainter p(&gel);
        p.setRenderHint(QPainter::Antialiasing);
        // Left edges of the four lanes, each 26 wide. From left to right they stand for the
        // marker, the negative control, the positive control and the sample, the order in which
        // the pointer lines of the layouts leave the picture.
        const int lanes[] = {30, 70, 110, 170};
        for (int x : lanes)
            p.fillRect(x, 8, 26, 4, QColor(120, 120, 160));
        // The marker's ladder of seven bands, closer together further down: the gaps shrink from
        // 18 to 10.
        for (int y : {30, 48, 62, 74, 86, 96, 106})
            p.fillRect(lanes[0], y, 26, 3, QColor(200, 230, 200));
        // Both bands lie at 74, level with the fourth band of the ladder, so the sample matches
        // the positive control. The negative control's lane gets its well but no band.
        p.fillRect(lanes[2], 74, 26, 4, QColor(220, 250, 220));
        p.fillRect(lanes[3], 74, 26, 4, QColor(220, 250, 220));
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels, not points, keeps the caption in proportion to the image whatever the
        // resolution.
        font.setPixelSize(12);
        p.setFont(font);
        p.setPen(QColor(230, 230, 230));
        // The lowest band ends at 106 + 3 = 109 and this rectangle starts at 136, so the mark
        // covers no part of the drawing.
        p.drawText(QRect(0, 136, 270, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Illustration"));
        return gel;
    }();
    return image;
}

// Remarks of blanks only print nothing: caption and field are hidden.
void blankRemarks(PrintedSection &s)
{
    // trimmed also removes tabs and line breaks, so remarks made of empty lines count as blank.
    // Both controls are hidden together, or a bare caption would print; a layout with this rule
    // needs both names.
    if (s.field(QStringLiteral("txtRemarks"))->text().trimmed().isEmpty()) {
        s.label(QStringLiteral("lblRemarks"))->setVisible(false);
        s.field(QStringLiteral("txtRemarks"))->setVisible(false);
    }
}

// Fixed texts printed by fields that grow with them.
SectionRule texts(std::vector<std::pair<const char *, const QString *>> fixed)
{
    // The rule keeps copies of the pairs, not of the strings: each pointer is followed when the
    // rule runs, which is why the texts are statics. Each name has to be a field of the layout,
    // since the field is used without a test.
    return [fixed](PrintedSection &s) {
        for (const auto &[name, text] : fixed)
            s.field(QString::fromLatin1(name))->setText(*text);
    };
}

// The gel fills its box as far as its proportions allow.
void gel(PrintedSection &s)
{
    // The cast gives null when Image1 is not a picture, and the section is then left as it is. In
    // a box of 3900 by 2430 the width is the limit for the 276 by 158 image: 3900 / 276 is about
    // 14.1, which makes the picture about 2233 high.
    if (auto *picture = dynamic_cast<report::Picture *>(s.control(QStringLiteral("Image1")))) {
        picture->setPicture(gelIllustration());
        picture->setSizeMode(report::SizeMode::Zoom);
    }
}

const char *const SansSerif = "MS Sans Serif";
const char *const MicrosoftSans = "Microsoft Sans Serif";
// A fixed-pitch font, on which the texts lined up with blanks rely. The two fonts above are
// proportional and serve captions, results and samples.
const char *const Courier = "Courier New";

} // namespace

// The HCV section with the gel. The height 8010 is the lower edge of the lowest control, lblRems
// at 6000 + 2010, and has to follow when that field moves; the other layouts keep the same sum.
// Method and comments end at 90 + 6300 = 6390, just left of the picture at 6480, which takes the
// remaining 10380 - 6480 = 3900. The four lines start at the picture's lower edge, 645 + 2430 =
// 3075, and end just above the texts they point to, so picture, lines and texts have to move
// together.
const SectionLayout &A28FDiagHepaBCTB()
{
    // clang-format off
    static const SectionLayout layout{
        "A28FDiagHepaBCTB", "tblPCRHepaBCTB", 8010,
        {
            {L, "lblInterpretation", "Interpretation:", 90, 30, 1440, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 1530, 30, 5580, 270, 11.25, Bold, Black, MicrosoftSans},
            {L, "Label2", "Method:  Nested PCR Technique by Eppendrof (Germany): ", 90, 360, 6120, 270, 10, Bold, Black, SansSerif},
            {F, "lblMethod", "", 90, 645, 6300, 2055, 10, Plain, Black, Courier},
            {Pic, "Image1", "", 6480, 645, SectionWidth - 6480, 2430},
            {L, "Label8", "Comments:", 90, 2715, 6120, 270, 10, Bold, Black, SansSerif},
            {F, "lblComment", "", 90, 3000, 6300, 1875, 10, Plain, Black, Courier},
            {Ln, "Line1", "", 6750, 3075, 6210, 3420},
            {Ln, "Line2", "", 7200, 3075, 6750, 3780},
            {Ln, "Line3", "", 7740, 3075, 7560, 4140},
            {Ln, "Line4", "", 8220, 3075, 8550, 3690},
            {L, "Label4", "Marker", 5760, 3435, 720, 270, 10, Plain, Black, SansSerif},
            {F, "txtSample", "Sample", 8010, 3720, 2610, 1440, 10, Bold, Black, MicrosoftSans},
            {L, "Label5", "Negative Control", 5895, 3810, 1620, 270, 10, Plain, Black, SansSerif},
            {L, "Label6", "Positive Control", 6510, 4185, 1530, 270, 10, Plain, Black, SansSerif},
            {L, "lblRemarks", "Remarks :", 90, 5325, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1260, 5325, 9060, 270, 12, Bold, Black, Courier},
            {F, "lblRemsHead", "", 750, 5670, 9990, 360, 11, Bold, Black, Courier},
            {F, "lblRems", "", 750, 6000, 9990, 2010, 10, Plain, Black, Courier},
        },
        {},
        {texts({{"lblMethod", &hcvMethod()}, {"lblComment", &hcvComment()}, {"lblRemsHead", &hcvTableHeading()},
                {"lblRems", &hcvTable()}}),
         gel, blankRemarks},
    };
    // clang-format on
    return layout;
}

// The HCV section without gel and lane captions, so method and comments use the wide texts across
// 10080. The sample is placed but hidden. Without the picture the height falls to 4470 + 2010 =
// 6480. The table and its heading are the same strings as in A28FDiagHepaBCTB, so an edit to them
// shows in both sections.
const SectionLayout &A28FDiagHepaBCTB4()
{
    // clang-format off
    static const SectionLayout layout{
        "A28FDiagHepaBCTB4", "tblPCRHepaBCTB", 6480,
        {
            {L, "lblInterpretation", "Interpretation:", 90, 30, 1440, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 1530, 30, 5580, 270, 11.25, Bold, Black, MicrosoftSans},
            {F, "txtSample", "Sample", 7200, 90, 2970, 540, 10, Plain | Hidden, Black, MicrosoftSans},
            {L, "Label2", "Method:  Nested PCR Technique by Eppendrof (Germany): ", 90, 360, 6120, 270, 10, Bold, Black, SansSerif},
            {F, "lblMethod", "", 90, 645, 10080, 1335, 10, Plain, Black, Courier},
            {L, "Label8", "Comments:", 90, 2085, 6120, 270, 10, Bold, Black, SansSerif},
            {F, "lblComment", "", 90, 2370, 10080, 1335, 10, Plain, Black, Courier},
            {L, "lblRemarks", "Remarks :", 90, 3795, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1260, 3795, 9060, 270, 12, Bold, Black, Courier},
            {F, "lblRemsHead", "", 750, 4140, 9990, 360, 11, Bold, Black, Courier},
            {F, "lblRems", "", 750, 4470, 9990, 2010, 10, Plain, Black, Courier},
        },
        {},
        {texts({{"lblMethod", &hcvWideMethod()}, {"lblComment", &hcvWideComment()},
                {"lblRemsHead", &hcvTableHeading()}, {"lblRems", &hcvTable()}}),
         blankRemarks},
    };
    // clang-format on
    return layout;
}

// The gel with result, sample and remarks but no fixed wording, so there is no texts rule. The
// result field ends at 1530 + 4320 = 5850 to stay clear of the picture, which starts at 5940. The
// pointer lines start at 2340, 90 above the picture's lower edge, and end at their texts: the
// sample's line stops at 3330, exactly where its field begins.
const SectionLayout &A29FDiagHepaBCTB()
{
    // clang-format off
    static const SectionLayout layout{
        "A29FDiagHepaBCTB", "tblPCRHepaBCTB", 4140,
        {
            {Pic, "Image1", "", 5940, 0, 4230, 2430},
            {L, "lblInterpretation", "Interpretation:", 90, 1080, 1440, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 1530, 1080, 4320, 270, 11.25, Bold, Black, MicrosoftSans},
            {Ln, "Line1", "", 6120, 2340, 5670, 2520},
            {Ln, "Line2", "", 6660, 2340, 6030, 2790},
            {Ln, "Line3", "", 7200, 2340, 6660, 3150},
            {Ln, "Line4", "", 8070, 2340, 8070, 3330},
            {L, "Label4", "Marker", 4950, 2430, 720, 270, 10, Plain, Black, SansSerif},
            {L, "Label5", "Negative Control", 4410, 2790, 1620, 270, 10, Plain, Black, SansSerif},
            {L, "Label6", "Positive Control", 5130, 3150, 1530, 270, 10, Plain, Black, SansSerif},
            {F, "txtSample", "Sample", 6930, 3330, 3330, 450, 10, Plain, Black, MicrosoftSans},
            {L, "lblRemarks", "Remarks :", 90, 3870, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1260, 3870, 9053, 270, 12, Bold, Black, Courier},
        },
        {},
        {gel, blankRemarks},
    };
    // clang-format on
    return layout;
}

// The MTB section: specimen first, then the result, with no picture. All field texts start at
// 1260, so they form one column to the right of the captions. The method field ends at 1275 + 1785
// = 3060, only 15 above the caption of the comments.
const SectionLayout &A35FDiagHepaBCTB()
{
    // clang-format off
    static const SectionLayout layout{
        "A35FDiagHepaBCTB", "tblPCRHepaBCTB", 5550,
        {
            {L, "Label9", "Specimen:", 90, 90, 1170, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtSample", "Sample", 1260, 90, 7470, 330, 10, Bold, Black, MicrosoftSans},
            {L, "lblInterpretation", "Result:", 450, 570, 810, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 1260, 570, 7470, 330, 11.25, Bold, Black, MicrosoftSans},
            {L, "Label2", "Method:", 90, 990, 1170, 270, 10, Bold, Black, SansSerif},
            {F, "lblMethod", "", 1260, 1275, 9000, 1785, 10, Plain, Black, Courier},
            {L, "Label8", "Comments:", 90, 3075, 1350, 270, 10, Bold, Black, SansSerif},
            {F, "lblComment", "", 1260, 3360, 9000, 1875, 10, Plain, Black, Courier},
            {L, "lblRemarks", "Remarks :", 90, 5280, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1260, 5280, 9060, 270, 12, Bold, Black, Courier},
        },
        {},
        {texts({{"lblMethod", &mtbMethod()}, {"lblComment", &mtbComment()}}), blankRemarks},
    };
    // clang-format on
    return layout;
}

// One section serves both real-time methods and prints a principle in place of method and
// comments. The sample box holds the method marker here, so txtSample is hidden yet has to stay,
// because the rule reads its text. txtPrinciple and txtNOTE are 270 high while their texts run to
// eleven and three lines, so the layout counts on these fields growing.
const SectionLayout &A35FDiagHepaBCTB3()
{
    // clang-format off
    static const SectionLayout layout{
        "A35FDiagHepaBCTB3", "tblPCRHepaBCTB", 2400,
        {
            {S, "ReportBoxHeader", "", 1800, 105, 8280, 630},
            {L, "lblInterpretation", "Interpretation:", 345, 270, 1440, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 2250, 270, 7380, 330, 11.25, Bold, Black, MicrosoftSans},
            {L, "Label2", "Principle:", 345, 720, 1170, 270, 10, Bold, Black, SansSerif},
            {F, "txtSample", "Sample", 6120, 810, 1440, 330, 10, Plain | Hidden, Black, MicrosoftSans},
            {F, "txtPrinciple", "", 990, 1050, 9060, 270, 12, Plain, Black, Courier},
            {L, "Label8", "NOTE:", 345, 1365, 1350, 270, 10, Bold, Black, SansSerif},
            {F, "txtNOTE", "", 990, 1680, 9060, 270, 12, Plain, Black, Courier},
            {L, "lblRemarks", "Remarks :", 345, 2130, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1440, 2130, 9060, 270, 12, Bold, Black, Courier},
        },
        {},
        {
            // The method marker, exact and case-sensitive, chooses the principle; it never prints.
            [](PrintedSection &s) {
                // Only the first four characters count: "<H1> Method 1", as the sheet writes it,
                // gives "<H1>". A leading blank or a small h finds no match.
                const QString marker = s.field(QStringLiteral("txtSample"))->text().left(4);
                // An unknown marker sets the principle to an empty text, so neither method is
                // claimed for the result.
                s.field(QStringLiteral("txtPrinciple"))->setText(marker == u"<H1>" ? hbvPrinciple()
                                                                 : marker == u"<H2>" ? hcvPrinciple()
                                                                                     : QString());
                // This text does not depend on the marker; its two breaks make three lines.
                s.field(QStringLiteral("txtNOTE"))->setText(
                    QStringLiteral("Results from different laboratories cannot be compared\r\n"
                                   "because of specifications of the Kit,protocol followed\r\nand instrument used."));
            },
            blankRemarks,
        },
    };
    // clang-format on
    return layout;
}

// The sample prints straight below the result, both under the one caption "Result:", which suits
// the sheet's layout 6, where the sample box holds the rifampicin finding. There is no fixed
// wording, so blankRemarks is the only rule. The height is that of the remarks' lower edge, 1140 +
// 270 = 1410.
const SectionLayout &A35FDiagHepaBCTB6()
{
    // clang-format off
    static const SectionLayout layout{
        "A35FDiagHepaBCTB6", "tblPCRHepaBCTB", 1410,
        {
            {L, "Label9", "Result:", 90, 90, 1170, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtInterpretation", "Interpretation", 1260, 360, 4500, 330, 12, Bold, Black, SansSerif},
            {F, "txtSample", "Sample", 1260, 750, 4500, 330, 11, Bold, Black, MicrosoftSans},
            {L, "lblRemarks", "Remarks :", 90, 1140, 1080, 270, 9.75, Bold, Black, SansSerif},
            {F, "txtRemarks", "Remarks", 1260, 1140, 9060, 270, 12, Bold, Black, Courier},
        },
        {},
        {blankRemarks},
    };
    // clang-format on
    return layout;
}

} // namespace lab::microbiology
