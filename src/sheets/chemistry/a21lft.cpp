/*
 * Describes the printed sheet of a liver function test as one table: the controls with their
 * places, the eleven rows they form, and the rules that adapt them to a patient's values. The
 * layout is built once and shared, while the rules act on the PrintedSection handed to them.
 * Bilirubin and protein are treated as blocks of three rows that leave together, and the five rows
 * between them close up one by one. The Row values index the layout's row list, so the two have to
 * be changed together.
 */
#include "sheets/chemistry/a21lft.h"

#include "common/globals.h"
#include "platform/report/controls.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// The order must match the row list in A21LFT, because these values are used as indexes into it.
// Each block has to stay three rows in sequence, starting at TotalRow and at TotalProteinRow, as
// closeUpBlock counts on from its first row.
enum Row {
    TotalRow,
    DirectRow,
    IndirectRow,
    SGOTRow,
    SGPTRow,
    AlkalinePhosphataseRow,
    GammaGTRow,
    AGRatioRow,
    TotalProteinRow,
    AlbuminRow,
    GlobulinRow
};

// The number is read from the value rather than from the printed text, and the field's own format
// is not passed on. A bilirubin of 0.04, which "0.0" would print as 0.0, can so still be told from
// 0.
double valueOf(PrintedSection &s, const char *field)
{
    return text::val(report::Field::formatValue(s.field(QString::fromLatin1(field))->value(), QString()));
}

// The two values' sum is 0 in four decimals; a sum beyond that range is not.
bool sumIsZero(PrintedSection &s, const char *a, const char *b)
{
    try {
        // Four decimals decide: 0.00003 counts as 0, while 0.0001 does not. Only the sum is looked
        // at, so two values that cancel out, such as 1.2 and -1.2, count as 0 too.
        return text::Currency::fromDouble(valueOf(s, a) + valueOf(s, b)).isZero();
    } catch (const Error &) {
        return false;
    }
}

// The one customer laboratory with ranges of its own for the alkaline phosphatase.
void customerTexts(PrintedSection &s)
{
    // Spaces around the name are ignored, but the rest has to match exactly, capitals included.
    // For any other name the captions stay as the layout gives them.
    if (gLabName.toString().trimmed() != u"Tarvo Test Laboratories")
        return;
    // The text has four lines and has to fit the label's designed height of 900, which ends where
    // the Gamma GT row begins.
    s.label(QStringLiteral("lblSAP4"))
        ->setCaption(QStringLiteral("Women: 65-240 U/l\r\nMen: 80-270 U/l\r\nChild <15 Y: <645 U/l\r\n"
                                    "Adolescents < 17 Y: <483 U/l"));
    s.label(QStringLiteral("lblBilirubinConjugated1"))->setCaption(QStringLiteral("Bilirubin Direct"));
    s.label(QStringLiteral("lblBilirubinUnconjugated1"))->setCaption(QStringLiteral("Bilirubin Indirect"));
}

// A block of three rows whose two values add up to 0 leaves, and what is
// below closes up by three times the height of `pitch`.
SectionRule closeUpBlock(Row first, const char *a, const char *b, const char *pitch)
{
    // The rule runs long after this function has returned, so it captures by value. a, b and pitch
    // are copied as pointers only, which means the caller has to pass string literals or other
    // text that lasts as long as the rule.
    return [=](PrintedSection &s) {
        // The third value of the block is not consulted: for bilirubin the direct and the total
        // decide, for protein the albumin and the total.
        if (!sumIsZero(s, a, b))
            return;
        // The rows come from the shared layout by index, so first must leave two more rows after
        // it in the list.
        const auto &rows = s.layout().rows;
        for (int r = first; r < first + 3; ++r)
            s.hideRow(rows[size_t(r)]);
        // The pitch label is 270 high, so a block gives back 3 * 270 = 810.
        const int h = 3 * s.control(QString::fromLatin1(pitch))->height();
        // first + 2 is the block's last row, so only what follows it moves. Without the bilirubin
        // block, SGOT goes from 855 up to 45. After the protein block there is no further row, and
        // only the section's height changes.
        s.moveUpAfter(size_t(first + 2), h);
        // The section shrinks by the same amount, or the space saved would print as a gap at its
        // foot: 3765 becomes 2955 when one block leaves.
        s.Detail->setHeight(s.Detail->height() - h);
    };
}

// Direct and indirect both 0: they leave, and the total moves down into the block's middle line.
void loneTotal(PrintedSection &s)
{
    // Each value is tested by itself and without rounding, so 0.00003 in either one keeps all
    // three lines. When the total is 0 as well, the block's own rule has hidden these rows and the
    // move below shows nothing.
    if (valueOf(s, "txtBilirubinConjugated") != 0 || valueOf(s, "txtBilirubinUnconjugated") != 0)
        return;
    const auto &rows = s.layout().rows;
    // The rows are hidden but their space is kept: neither the section's height nor the rows below
    // change, so the block still takes three lines.
    s.hideRow(rows[DirectRow]);
    s.hideRow(rows[IndirectRow]);
    report::Field *total = s.field(QStringLiteral("txtBilirubinTotal"));
    // From 15 to 15 + 270 = 285, the line that the direct bilirubin has just left.
    total->setTop(total->top() + total->height());
    // The name, leader, unit and range take the value's new top, so the row stays on one line.
    for (report::Control *c : s.controlsOf(rows[TotalRow]))
        c->setTop(total->top());
}

} // namespace

// Built on the first call and then returned by reference, so callers share one description and
// nothing about a single patient may be stored in it. Each row entry starts with the field that
// holds its value, then its labels, then the field whose height is given back when the row closes
// up. In the rule list, loneTotal comes after the bilirubin block's rule, which deals with the
// case where the total is 0 too.
const SectionLayout &A21LFT()
{
    // Leaders: hyphens up to the value, cut where the label ends.
    static const QByteArray h55 = QByteArray(55, '-') + ':';
    // 65 hyphens and a colon. The buffers are static because the layout below is static and is
    // built from pointers into them.
    static const QByteArray h65 = QByteArray(65, '-') + ':';
    static const QByteArray h81 = QByteArray(81, '-') + ':';
    // These pointers stay valid only while the arrays above are left unchanged, so the arrays must
    // not be modified after this point.
    const char *const l55 = h55.constData();
    const char *const l65 = h65.constData();
    const char *const l81 = h81.constData();

    // Columns under the patient report's "Result:" and "Normal Values:".
    // clang-format off
    static const SectionLayout layout{
        "A21LFT", "tblLFT", 3765,
        {
            {F, "txtBilirubinTotal", "Bilirubin Total", 4590, 15, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblBilirubinTotal1", "Bilirubin Total", 30, 15, 1500, 270},
            {L, "lblBilirubinTotal2", l65, 1530, 15, 3030, 270, 8},
            {L, "lblBilirubinTotal3", "mg/dl", 5850, 15, 900, 270, 9},
            {L, "lblBilirubinTotal4", "0.1 - 1.1 mg/dl", 7575, 15, 2790, 270, 9},

            {F, "txtBilirubinConjugated", "Bilirubin Conjugated", 4590, 285, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblBilirubinConjugated1", "Bilirubin Direct", 30, 285, 1500, 270},
            {L, "lblBilirubinConjugated2", l55, 1530, 285, 3030, 270, 8},
            {L, "lblBilirubinConjugated3", "mg/dl", 5850, 285, 900, 270, 9},
            {L, "lblBilirubinConjugated4", "0.1 - 0.4 mg/dl", 7575, 285, 2790, 270, 9},

            {F, "txtBilirubinUnconjugated", "Bilirubin Unconjugated", 4590, 555, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblBilirubinUnconjugated1", "Bilirubin Indirect", 30, 555, 1500, 270},
            {L, "lblBilirubinUnconjugated2", l55, 1530, 555, 3030, 270, 8},
            {L, "lblBilirubinUnconjugated3", "mg/dl", 5850, 555, 900, 270, 9},
            {L, "lblBilirubinUnconjugated4", "0.5 - 1.0 mg/dl", 7575, 555, 2790, 270, 9},

            {F, "txtSGOT", "SGOT", 4590, 855, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0"},
            {L, "lblSGOT1", "SGOT", 30, 855, 630, 270},
            {L, "lblSGOT2", l81, 1530, 855, 3030, 270, 8},
            {L, "lblSGOT3", "U/L", 5850, 855, 900, 270, 9},
            {L, "lblSGOT4", "20-40 U/L", 7575, 855, 2790, 270, 9},

            {F, "txtSGPT", "SGPT", 4590, 1125, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0"},
            {L, "lblSGPT1", "SGPT", 30, 1125, 630, 270},
            {L, "lblSGPT2", l81, 1530, 1125, 3030, 270, 8},
            {L, "lblSGPT3", "U/L", 5850, 1125, 900, 270, 9},
            {L, "lblSGPT4", "M: 10-43 U/L , F:10-36 U/L", 7575, 1125, 2790, 270, 9},

            {F, "txtSAlkaPhosphatase", "S Alkaline Phosphatase", 4590, 1395, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0"},
            // The longest name: its leader starts after it.
            {L, "lblSAP1", "S Alkaline Phosphatase", 30, 1395, 2500, 270},
            {L, "lblSAP2", l65, 2530, 1395, 2030, 270, 8},
            {L, "lblSAP3", "U/L", 5850, 1395, 900, 270, 9},
            {L, "lblSAP4", "Upto 305 U/L (37' C); Upto 732 in children(Variable in Bone Growing Age)", 7575, 1395, 2790, 900, 9},

            {F, "txtGammaGT", "Gamma GT", 4590, 2295, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0"},
            {L, "lblGammaGT1", "Gamma GT", 30, 2295, 1500, 270},
            {L, "lblGammaGT2", l81, 1530, 2295, 3030, 270, 8},
            // Gamma GT is measured in U/L, as its range says.
            {L, "lblGammaGT3", "U/L", 5850, 2295, 900, 270, 9},
            {L, "lblGammaGT4", "(M 11 - 50 , F 7 - 32) U/L", 7575, 2295, 2790, 270, 9},

            {F, "txtAGRatio", "A/G Ratio", 4590, 2565, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblAGRatio1", "A/G Ratio", 30, 2565, 1500, 270},
            {L, "lblAGRatio2", l81, 1530, 2565, 3030, 270, 8},

            {F, "txtTotPro", "Total Protein", 4590, 2865, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblTotPro1", "Total Protein", 30, 2865, 1500, 270},
            {L, "lblTotPro2", l65, 1530, 2865, 3030, 270, 8},
            {L, "lblTotPro3", "gm/dl", 5850, 2865, 900, 270, 9},
            {L, "lblTotPro4", "6.2 - 8.3 gm/dl", 7575, 2865, 2790, 270, 9},

            {F, "txtAlbumin", "Albumin", 4590, 3135, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblAlbumin1", "Albumin", 30, 3135, 1500, 270},
            {L, "lblAlbumin2", l81, 1530, 3135, 3030, 270, 8},
            {L, "lblAlbumin3", "gm/dl", 5850, 3135, 900, 270, 9},
            {L, "lblAlbumin4", "4.5 - 5.4 gm/dl", 7575, 3135, 2790, 270, 9},

            {F, "txtGlobulin", "Globulin", 4590, 3405, 1245, 270, 10, Bold, report::Colours::Black, "Arial", "0.0"},
            {L, "lblGlobulin1", "Globulin", 30, 3405, 1500, 270},
            {L, "lblGlobulin2", l81, 1530, 3405, 3030, 270, 8},
            {L, "lblGlobulin3", "gm/dl", 5850, 3405, 900, 270, 9},
            {L, "lblGlobulin4", "1.8 - 3.2 gm/dl", 7575, 3405, 2790, 270, 9},
        },
        {
            {"txtBilirubinTotal", {"lblBilirubinTotal1", "lblBilirubinTotal2", "lblBilirubinTotal3", "lblBilirubinTotal4"}, "txtBilirubinTotal"},
            {"txtBilirubinConjugated", {"lblBilirubinConjugated1", "lblBilirubinConjugated2", "lblBilirubinConjugated3", "lblBilirubinConjugated4"}, "txtBilirubinConjugated"},
            {"txtBilirubinUnconjugated", {"lblBilirubinUnconjugated1", "lblBilirubinUnconjugated2", "lblBilirubinUnconjugated3", "lblBilirubinUnconjugated4"}, "txtBilirubinUnconjugated"},
            {"txtSGOT", {"lblSGOT1", "lblSGOT2", "lblSGOT3", "lblSGOT4"}, "txtSGOT"},
            {"txtSGPT", {"lblSGPT1", "lblSGPT2", "lblSGPT3", "lblSGPT4"}, "txtSGPT"},
            // The range is three rows high, but a closed-up row gives back the value's height.
            {"txtSAlkaPhosphatase", {"lblSAP1", "lblSAP2", "lblSAP3", "lblSAP4"}, "txtSAlkaPhosphatase"},
            {"txtGammaGT", {"lblGammaGT1", "lblGammaGT2", "lblGammaGT3", "lblGammaGT4"}, "txtGammaGT"},
            {"txtAGRatio", {"lblAGRatio1", "lblAGRatio2"}, "txtAGRatio"},
            {"txtTotPro", {"lblTotPro1", "lblTotPro2", "lblTotPro3", "lblTotPro4"}, "txtTotPro"},
            {"txtAlbumin", {"lblAlbumin1", "lblAlbumin2", "lblAlbumin3", "lblAlbumin4"}, "txtAlbumin"},
            {"txtGlobulin", {"lblGlobulin1", "lblGlobulin2", "lblGlobulin3", "lblGlobulin4"}, "txtGlobulin"},
        },
        {
            customerTexts,
            redNegatives(Read::Value, {"txtBilirubinUnconjugated", "txtGlobulin"}),
            closeUpBlock(TotalRow, "txtBilirubinConjugated", "txtBilirubinTotal", "lblBilirubinConjugated1"),
            closeUpRows(isZero, Read::Value, CloseUp::Whole, {"txtSGOT", "txtSGPT", "txtSAlkaPhosphatase", "txtGammaGT", "txtAGRatio"}),
            closeUpBlock(TotalProteinRow, "txtAlbumin", "txtTotPro", "lblTotPro1"),
            loneTotal,
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
