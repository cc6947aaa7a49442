/*
 * Prints the PCR sections over saved rows and checks which controls appear, what they say and
 * where they stand. Most cases go from a code to its section name through lab::fixFormat(), from
 * the name to a section through PrintedSections, and from there to a SectionPrint holding the
 * printed items; the caption case starts from section names instead. Sections have to be
 * registered before one is created, and the row saved before it is printed. A new station for each
 * data row lets the cases reuse serial 1.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/printedsection.h"
#include "common/printedsections.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "sheets/microbiology/register.h"
#include "culturefixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// Columns are named, so the values do not depend on the table's column order. The texts go in as
// given, blanks and markers included.
void savePcr(lab::db::Connection &c, int detailSerial, const QString &result, const QString &sample,
             const QString &remarks)
{
    c.execute(QStringLiteral(R"(INSERT INTO "tblPCRHepaBCTB" ("DetailSerial", "Interpretation", "Sample", "Remarks") VALUES (?, ?, ?, ?))"),
              {detailSerial, result, sample, remarks});
}

} // namespace

class tst_PcrSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // The section the code table places for `code`, printed over a saved row.
    SectionPrint printCode(const QString &code, const QString &sample, const QString &remarks)
    {
        // The serial is fixed at 1 and a row is inserted, not updated, so a case calls this once
        // per station. The result is "Detected" throughout; only sample and remarks vary.
        savePcr(lab::gCnn, 1, QStringLiteral("Detected"), sample, remarks);
        return printSection(lab::PrintedSections::instance().create(lab::fixFormat(code)->section, 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::microbiology::registerSections();
    }

    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup() { m_station.reset(); }

    // Each code's layout: what it prints of the row and which fixed texts.
    void eachCodePrintsItsLayout_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // The opening of the method text; empty for the layouts that print no method, where
        // lblMethod is listed as absent instead.
        QTest::addColumn<QString>("method");
        QTest::newRow("HCV RNA") << "tblPCRHepaBCTB0"
                                 << QStringList{"txtInterpretation", "txtSample", "Image1", "Line1", "lblRems"}
                                 << QStringList{} << "This procedure is based on following major\nProcesses:";
        // The code shares its sheet layout with the first print but not its section. Even the
        // method text breaks differently: here after "Processes:", there before it.
        QTest::newRow("HCV RNA, second print: no gel, no sample")
            << "tblPCRHepaBCTB5" << QStringList{"txtInterpretation", "lblRemsHead", "lblRems"}
            << QStringList{"txtSample", "Image1", "Line1"} << "This procedure is based on following major Processes:\n";
        QTest::newRow("HBV DNA") << "tblPCRHepaBCTB1" << QStringList{"txtInterpretation", "txtSample", "Image1", "Label6"}
                                 << QStringList{"lblMethod", "lblRems"} << "";
        QTest::newRow("MTB DNA") << "tblPCRHepaBCTB2" << QStringList{"Label9", "txtSample", "lblComment"}
                                 << QStringList{"Image1"} << "This procedure is based on following major Processes:\n";
        QTest::newRow("MTB and rifampicin") << "tblPCRHepaBCTB6" << QStringList{"txtInterpretation", "txtSample"}
                                            << QStringList{"lblMethod"} << "";
    }
    void eachCodePrintsItsLayout()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QFETCH(QString, method);
        const SectionPrint p = printCode(code, QStringLiteral("Sample text"), QStringLiteral("Note"));
        // shown holds the names of the printed controls. The name is passed as the message, as the
        // failed condition alone would not tell which control was missing.
        for (const QString &name : shown)
            QVERIFY2(p.shown.contains(name), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(!p.shown.contains(name), qPrintable(name));
        // Only the opening is compared, which is enough to tell where the heading breaks.
        if (!method.isEmpty())
            QVERIFY2(p.text(QStringLiteral("lblMethod")).startsWith(method), qPrintable(p.text(QStringLiteral("lblMethod"))));
        QCOMPARE(p.text(QStringLiteral("txtRemarks")), QStringLiteral("Note"));
        QCOMPARE(p.text(QStringLiteral("lblRemarks")), QStringLiteral("Remarks :"));
    }

    // The interpretation table as printed: a heading, six lines and the blank lines after rows 1, 2 and 3.
    void theHcvInterpretationTable()
    {
        const SectionPrint p = printCode(QStringLiteral("tblPCRHepaBCTB0"), QStringLiteral("x"), QString());
        QCOMPARE(p.text(QStringLiteral("lblRemsHead")),
                 QStringLiteral("   Anti HCV        HCV RNA / HCVAg      Interpretation"));
        const QStringList rows = p.text(QStringLiteral("lblRems")).split(QStringLiteral("\n"));
        // Six lines of text and three blank ones make nine. Entry 1 is at index 0, entry 2 at 2,
        // entry 3 runs from 4 to 6, and entry 4 is at 8, so the blanks fall on 1, 3 and 7.
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows[1], QString());
        QCOMPARE(rows[3], QString());
        QCOMPARE(rows[7], QString());
        // The last part of entry 3, indented with blanks to stand under the interpretation column;
        // the blanks are part of the text.
        QCOMPARE(rows[6], QStringLiteral("                                        suppressed patient."));
        QCOMPARE(rows[8], QStringLiteral("4. Positive          Negative           Chronic or Resolved infection."));
    }

    // The real-time layout: the marker alone chooses the principle, and never prints.
    void theMarkerChoosesThePrinciple_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("principle");
        QTest::newRow("method 1") << "tblPCRHepaBCTB3" << "<H1> Method 1" << "HBV DNA was isolated from patient’s blood";
        // Code 3 normally comes with method 1. With the other marker it has to print the HCV text,
        // which shows that the code has no say.
        QTest::newRow("method 2, by its marker") << "tblPCRHepaBCTB3" << "<H2> Method 2"
                                                 << "HCV RNA was isolated from patient’s blood";
        QTest::newRow("the other code, method 2") << "tblPCRHepaBCTB4" << "<H2>" << "HCV RNA was isolated";
        // "Method 2" in words is not enough, and the next row shows that the marker's case counts:
        // without an exact <H1> or <H2> no principle prints.
        QTest::newRow("no marker") << "tblPCRHepaBCTB4" << "Method 2" << "";
        QTest::newRow("a marker in lower case") << "tblPCRHepaBCTB4" << "<h2> Method 2" << "";
    }
    void theMarkerChoosesThePrinciple()
    {
        QFETCH(QString, code);
        QFETCH(QString, sample);
        QFETCH(QString, principle);
        const SectionPrint p = printCode(code, sample, QStringLiteral("Note"));
        // Both real-time codes lead to this one section, so the marker is all that can tell the
        // methods apart.
        QCOMPARE(lab::fixFormat(code)->section, QStringLiteral("A35FDiagHepaBCTB3"));
        QVERIFY(!p.shown.contains(QStringLiteral("txtSample")));
        // Without a marker the field may be left out or print empty; both count as no principle,
        // so the text is read only where the field is shown.
        const QString printed = p.shown.contains(QStringLiteral("txtPrinciple")) ? p.text(QStringLiteral("txtPrinciple")) : QString();
        QVERIFY2(principle.isEmpty() ? printed.isEmpty() : printed.startsWith(principle), qPrintable(printed));
        // Ten line breaks make eleven lines, the count the distance to the note is worked out from
        // below.
        if (!principle.isEmpty())
            QCOMPARE(printed.split(QStringLiteral("\n")).size(), 11);
        // The note does not depend on the marker and is checked for the rows without a principle
        // too.
        QCOMPARE(p.text(QStringLiteral("txtNOTE")),
                 QStringLiteral("Results from different laboratories cannot be compared\n"
                                "because of specifications of the Kit,protocol followed\nand instrument used."));
        // The principle's lines push the note down; nothing overlaps.
        if (!principle.isEmpty())
            QVERIFY(p.top(QStringLiteral("txtNOTE")) >= p.top(QStringLiteral("txtPrinciple")) + 11 * 200);
    }

    // Remarks of blanks only print neither caption nor field, in every layout.
    void blankRemarksAreLeftOut_data()
    {
        QTest::addColumn<QString>("code");
        // Code 4 is left out because it prints through the same section as code 3.
        for (const char *code : {"tblPCRHepaBCTB0", "tblPCRHepaBCTB1", "tblPCRHepaBCTB2", "tblPCRHepaBCTB3",
                                 "tblPCRHepaBCTB5", "tblPCRHepaBCTB6"})
            QTest::newRow(code) << code;
    }
    void blankRemarksAreLeftOut()
    {
        QFETCH(QString, code);
        // The sample carries a marker so that the real-time layout prints its principle as well;
        // to the other layouts it is plain text.
        const SectionPrint p = printCode(code, QStringLiteral("<H1> Method 1"), QStringLiteral("   "));
        QVERIFY(!p.shown.contains(QStringLiteral("lblRemarks")));
        QVERIFY(!p.shown.contains(QStringLiteral("txtRemarks")));
        // Shows that the section did print, so the two missing controls are not just the result of
        // an empty page.
        QVERIFY(p.shown.contains(QStringLiteral("txtInterpretation")));
    }

    // The gel picture is scaled into the width the patient report gives the
    // section, keeping its proportions; where it was drawn wider, its box
    // ends at that width.
    void theGelFitsTheSection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("box"); // left, top, width, height
        // The box starts at 6480 and is cut at the section's width of 10380, which leaves 3900.
        // The HBV picture below ends at 5940 + 4230 = 10170 and so keeps its full width.
        QTest::newRow("HCV RNA") << "tblPCRHepaBCTB0" << QList<int>{6480, 645, 10380 - 6480, 2430};
        QTest::newRow("HBV DNA") << "tblPCRHepaBCTB1" << QList<int>{5940, 0, 4230, 2430};
    }
    void theGelFitsTheSection()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, box);
        const SectionPrint p = printCode(code, QStringLiteral("Sample text"), QString());
        const lab::report::Item &gel = p.items[QStringLiteral("Image1")];
        // From the section's left side: the interpretation's caption stands at 90.
        const double left = p.items[QStringLiteral("lblInterpretation")].rect.left() - 90;
        QCOMPARE(QList<double>(
                     {gel.rect.left() - left, p.top(QStringLiteral("Image1")), gel.rect.width(), gel.rect.height()}),
                 QList<double>({double(box[0]), double(box[1]), double(box[2]), double(box[3])}));
        // Zoom fits the picture into the box without stretching it, so the narrower box does not
        // distort the gel.
        QCOMPARE(gel.sizeMode, lab::report::SizeMode::Zoom);
    }

    // Every caption of the culture and PCR sections prints whole in the face
    // that stands in for the one it was drawn in: none loses a character.
    void everyCaptionPrintsWhole_data()
    {
        QTest::addColumn<QString>("section");
        for (const char *section : {"A1Culture", "A1Culture2", "A28FDiagHepaBCTB", "A28FDiagHepaBCTB4",
                                    "A29FDiagHepaBCTB", "A35FDiagHepaBCTB", "A35FDiagHepaBCTB3", "A35FDiagHepaBCTB6"})
            QTest::newRow(section) << section;
    }
    void everyCaptionPrintsWhole()
    {
        QFETCH(QString, section);
        QStringList twenty, letters;
        // Twenty medicines with a letter each fill the culture rows, so that captions tied to
        // medicine lines get printed and measured too.
        for (int k = 1; k <= 20; ++k) {
            twenty << QStringLiteral("Medicine %1").arg(k);
            letters << QStringLiteral("S");
        }
        // All three tables get a row for serial 1, so the same setup serves whichever section the
        // data row names.
        saveCulture(lab::gCnn, 1, cultureRow("Urine", "E. coli", "2", twenty.mid(0, 10), twenty.mid(10), "Note"));
        saveCulture2(lab::gCnn, 1, culture2Row("Urine", "Pus cells", "E. coli", "2", "", twenty, letters, "Note"));
        savePcr(lab::gCnn, 1, QStringLiteral("Detected"), QStringLiteral("<H1> Method 1"), QStringLiteral("Note"));
        auto made = lab::PrintedSections::instance().create(section, 1);
        QVERIFY(made);
        QStringList captions;
        // Name and caption are gathered before the section is moved into printSection(), as the
        // pointer is empty afterwards. Labels without a caption have nothing to measure and are
        // skipped.
        for (const lab::report::ControlDef &c : static_cast<lab::PrintedSection &>(*made).layout().controls)
            if (c.kind == lab::report::ControlKind::Label && *c.source)
                captions << QString::fromUtf8(c.name) + u'=' + QString::fromUtf8(c.source);
        const SectionPrint p = printSection(std::move(made));
        int looked = 0;
        for (const QString &named : std::as_const(captions)) {
            const QString name = named.section(u'=', 0, 0);
            // A layout may leave a label out for this row; there is then no printed item to
            // measure.
            if (!p.shown.contains(name))
                continue;
            ++looked;
            const lab::report::Item &label = p.items[name];
            // Everything after the first equals sign is the caption, so one that contains such a
            // sign itself stays whole: "a=b=c" gives the name "a" and the caption "b=c".
            const QString caption = named.section(u'=', 1);
            QCOMPARE(label.text, caption);
            // Blanks at either end may run over the edge without losing a character, so only the
            // trimmed text is measured. The half unit allows for rounding.
            QVERIFY2(lab::report::advanceOf(caption.trimmed(), label.font) <= label.rect.width() + 0.5,
                     qPrintable(name));
        }
        // Guards against passing with nothing measured, for example if the labels' names no longer
        // matched the printed ones.
        QVERIFY(looked >= 2);
    }
};

LAB_TEST_MAIN(tst_PcrSections)
#include "tst_pcrsections.moc"
