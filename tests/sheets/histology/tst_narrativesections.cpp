/*
 * Stores narrative results and checks what their report sections print, by two routes. Most tests
 * save one row, create the section by name over it and compare texts, tops and height; the last
 * books a visit with two tests and prints the whole patient report. One table ties each section
 * name to its database table, columns and layout, so a data row needs to give just the name and
 * the values. Rows are saved through lab::gCnn, so a test sets up its Workstation before it stores
 * anything.
 */
#include "common/printedsections.h"
#include "histologyfixture.h"
#include "printedsectionfixture.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/histology/a15cytology.h"
#include "sheets/histology/a16fluidcytology.h"
#include "sheets/histology/a16fluidcytology1.h"
#include "sheets/histology/a36her2neu.h"
#include "sheets/histology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// Ties a section to the row it prints. The order of columns is the order in which the tests list
// their values, so a column moved here shifts the values of every data row for that section.
struct Layout
{
    const char *section;
    const char *table;
    QStringList columns;
    // Kept as a function pointer, so filling the table does not call the layout functions;
    // closesUpWhatIsEmpty calls the one it needs.
    const lab::SectionLayout &(*layout)();
};

// Looks the section up by exact name. The list is static, so the returned reference stays good for
// the rest of the run.
const Layout &layoutOf(const QString &section)
{
    static const QList<Layout> layouts = {
        {"A15Cytology", "tblCytology", {"Site", "ICD#", "Report", "Diagnosis", "Remarks"}, lab::histology::A15Cytology},
        {"A36Her2Neu", "vHer2Neu", {"Result", "Comments", "Remarks"}, lab::histology::A36Her2Neu},
        {"A16FluidCytology1",
         "tblFluidCytology1",
         {"Specimen", "Volume", "Macroscopy", "Microscopy", "BioChemicalExamination", "Staining", "Cytology", "Remarks"},
         lab::histology::A16FluidCytology1},
        {"A16FluidCytology",
         "tblFluidCytology",
         {"Specimen", "Volume", "Appearance", "Specific Gravity", "Total Protein (gm)", "Total Protein (mg)", "Sugar",
          "Total RBCs", "Total WBCs", "Lymphocytes", "Polys", "ImmatureCells", "Message", "Gram Stain", "AFB Stain",
          "Cytology", "Remarks"},
         lab::histology::A16FluidCytology},
    };
    // The loop variable has to be a reference: returning a copy made for the loop would hand out a
    // dangling one.
    for (const Layout &l : layouts)
        if (section == QLatin1String(l.section))
            return l;
    // Ends the test program on an unknown name, which is why no return follows.
    qFatal("no layout %s", qPrintable(section));
}

} // namespace

// The cytology's, the Her2/neu's and the body-fluid blocks' sections: labels and lines that go
// with empty texts, printed alone and in the patient result report.
class tst_NarrativeSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Saves the values under serial 1 and creates the section for the same serial, so it prints
    // the row just stored. The caller must have set m_station first.
    SectionPrint print(const QString &section, const QStringList &values)
    {
        const Layout &l = layoutOf(section);
        saveResultRow(lab::gCnn, QString::fromLatin1(l.table), 1, l.columns, values);
        return printSection(lab::PrintedSections::instance().create(section, 1));
    }

private Q_SLOTS:
    // Runs once, ahead of any Workstation, so the folders are redirected and the sections known
    // before the first row is saved or printed.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::histology::registerSections();
    }
    // There is no matching init, because the test functions fill m_station themselves, some of
    // them for the engine of the data row.
    void cleanup() { m_station.reset(); }

    // Each control's text and top in a row with every value.
    void everyControlOfAFullRow_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<double>("height");
        // Each entry reads "control text@top". Label and field of a line share a top, and the
        // remarks at 1185 leave 315 to the section's end at 1500.
        QTest::newRow("cytology") << "A15Cytology"
                                  << QStringList{"Thyroid", "C73", "Cellular smears.", "Benign nodule.", "Review."}
                                  << QStringList{"lblSite Site:@60",          "txtSite Thyroid@60",
                                                 "lblICD ICD#@330",           "txtICDNo C73@330",
                                                 "Label6 Report:@645",        "txtReport Cellular smears.@645",
                                                 "lblDiag Diagnosis:@915",    "txtDiagnosis Benign nodule.@915",
                                                 "lblRemarks Remarks:-@1185", "txtRemarks Review.@1185"}
                                  << 1500.0;
        // The comment has no label of its own, so five controls are expected for three values. The
        // lines stand 285 apart: 60, 345, 630.
        QTest::newRow("Her2/neu") << "A36Her2Neu" << QStringList{"Negative", "Score 0 (none)", "Block A."}
                                  << QStringList{"Label2 Result:@60", "txtResult Negative@60",
                                                 "txtComment Score 0 (none)@345", "lblRemarks Remarks:@630",
                                                 "txtRemarks Block A.@630"}
                                  << 915.0;
    }
    void everyControlOfAFullRow()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QStringList, printed);
        QFETCH(double, height);
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(section, values);
        QStringList shown;
        // Follows the order of p.shown, so the comparison also catches a control that is extra,
        // absent or out of order.
        for (const QString &name : p.shown)
            shown << QStringLiteral("%1 %2@%3").arg(name, p.text(name)).arg(p.top(name));
        QCOMPARE(shown, printed);
        QCOMPARE(p.height, height);
        // The cytology's remarks caption ends in a hyphen, which prints too.
        if (section == u"A15Cytology")
            QCOMPARE(lab::PrintedSections::instance().create(section, 1)->label(QStringLiteral("lblRemarks"))->caption(),
                     QStringLiteral("Remarks:-"));
    }

    // The expected picture lists the layout's rows in order as text@top, then the remarks with
    // their caption, then the height, parted by bars. A "-" is a field that does not print, while
    // a bare "@645" is one that prints with no text.
    void closesUpWhatIsEmpty_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Returns the started data row with the last column still open, so the expected
            // picture can be streamed in at the call. The engine's tag in the name keeps the rows
            // of different engines apart.
            const auto row = [&e](const char *name, const char *section, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << QString::fromLatin1(section) << values;
            };
            // Without remarks the section ends 270 earlier, at 1230 instead of 1500.
            row("cytology, no remarks", "A15Cytology", {"Thyroid", "C73", "Cellular.", "Benign.", ""})
                << "Thyroid@60 C73@330 Cellular.@645 Benign.@915 | | 1230";
            // The empty lines vanish but their space stays: the report is still at 645 and the
            // height still 1500.
            row("cytology, no site nor ICD", "A15Cytology", {"", "", "Cellular.", "Benign.", "x"})
                << "- - Cellular.@645 Benign.@915 | Remarks:-@1185 'x'@1185 | 1500";
            // Unlike site, ICD and diagnosis, an empty report still counts as printed, hence
            // "@645" and not "-".
            row("cytology, no report", "A15Cytology", {"Thyroid", "C73", "", "Benign.", "x"})
                << "Thyroid@60 C73@330 @645 Benign.@915 | Remarks:-@1185 'x'@1185 | 1500";
            row("cytology, no diagnosis", "A15Cytology", {"Thyroid", "C73", "Cellular.", "", "x"})
                << "Thyroid@60 C73@330 Cellular.@645 - | Remarks:-@1185 'x'@1185 | 1500";
            // A single space is not empty here, so the field prints at 915. The stains of the
            // fluid analysis treat a space the other way.
            row("cytology, a blank diagnosis prints", "A15Cytology", {"Thyroid", "C73", "Cellular.", " ", "x"})
                << "Thyroid@60 C73@330 Cellular.@645  @915 | Remarks:-@1185 'x'@1185 | 1500";
            row("Her2/neu, no remarks", "A36Her2Neu", {"Positive", "Score 3+", ""})
                << "Positive@60 Score 3+@345 | | 645";
            const QStringList fluid = {"Pleural fluid", "20.0", "Turbid", "Polys", "Sugar", "NO AFB", "Benign", "x"};
            // Works on a copy, so the full row stays intact for the next case. The indexes follow
            // the section's columns: 5 is the staining, 6 the cytology, 7 the remarks.
            const auto fluidWithout = [&fluid](QList<int> empty) {
                QStringList values = fluid;
                for (int i : empty)
                    values[i].clear();
                return values;
            };
            row("fluid blocks, all", "A16FluidCytology1", fluid)
                << "Pleural fluid@30 20.0@315 Turbid@885 Polys@1485 Sugar@2070 NO AFB@2655 Benign@2970 | "
                   "Remarks:@3240 'x'@3240 | 3585";
            // A missing staining leaves a gap, as the cytology below it stays at 2970.
            row("fluid blocks, no staining", "A16FluidCytology1", fluidWithout({5}))
                << "Pleural fluid@30 20.0@315 Turbid@885 Polys@1485 Sugar@2070 - Benign@2970 | "
                   "Remarks:@3240 'x'@3240 | 3585";
            // A missing cytology does close up: the remarks move from 3240 to 2970 and the height
            // drops by the same 270, from 3585 to 3315.
            row("fluid blocks, no cytology", "A16FluidCytology1", fluidWithout({6}))
                << "Pleural fluid@30 20.0@315 Turbid@885 Polys@1485 Sugar@2070 NO AFB@2655 - | "
                   "Remarks:@2970 'x'@2970 | 3315";
            row("fluid blocks, no cytology nor remarks", "A16FluidCytology1", fluidWithout({6, 7}))
                << "Pleural fluid@30 20.0@315 Turbid@885 Polys@1485 Sugar@2070 NO AFB@2655 - | | 3045";
            const QStringList analysis = {"Ascitic", "20.0", "Clear", "1.02", "3.000", "0", "80", "1250", "300",
                                          "60", "40", "5", "Counted", "Negative", "No AFB Seen", "None seen", "R"};
            // Takes pairs of column index and new text over a copy of the full row. Indexes 3 to 6
            // are gravity, protein in gm, protein in mg and sugar; 7 to 11 are the counts, 12 the
            // message, 13 and 14 the stains, 15 the cytology and 16 the remarks.
            const auto analysisWith = [&analysis](QList<std::pair<int, const char *>> changes) {
                QStringList values = analysis;
                for (const auto &[i, value] : changes)
                    values[i] = QString::fromLatin1(value);
                return values;
            };
            // The part from the red cells to the AFB stain, shared by most cases because it keeps
            // its place whatever closes up above it. The stored 1250 prints with a thousands
            // separator.
            const char *counts = "1,250@2520 300@2775 Counted@3060 60@3330 40@3555 5@3780 Negative@4050 "
                                 "No AFB Seen@4305";
            // The two protein fields share the top 1710. The one without a value appears as "_"
            // beside the one that has it.
            row("fluid analysis, all", "A16FluidCytology", analysis)
                << QStringLiteral("1.02@1455 3.000@1710 _@1710 80@1965 %1 None seen@4590 | Remarks:@4860 'R'@4860 | 5295")
                       .arg(QLatin1String(counts));
            // Both "0." and "0" count as no value. The protein moves up by 255 into the gravity's
            // place at 1455, while the counts stay put.
            row("fluid analysis, no gravity nor sugar", "A16FluidCytology", analysisWith({{3, "0."}, {6, "0"}}))
                << QStringLiteral("- 3.000@1455 _@1455 - %1 None seen@4590 | Remarks:@4860 'R'@4860 | 5295")
                       .arg(QLatin1String(counts));
            row("fluid analysis, no protein", "A16FluidCytology", analysisWith({{4, "0.000"}}))
                << QStringLiteral("1.02@1455 - - 80@1710 %1 None seen@4590 | Remarks:@4860 'R'@4860 | 5295")
                       .arg(QLatin1String(counts));
            // Two lines are gone, so the sugar rises by twice 255, from 1965 to 1455.
            row("fluid analysis, no gravity nor protein", "A16FluidCytology",
                analysisWith({{3, "0."}, {4, "0.000"}, {5, "0"}}))
                << QStringLiteral("- - - 80@1455 %1 None seen@4590 | Remarks:@4860 'R'@4860 | 5295")
                       .arg(QLatin1String(counts));
            row("fluid analysis, milligrams", "A16FluidCytology", analysisWith({{4, "0.000"}, {5, "250"}}))
                << QStringLiteral("1.02@1455 _@1710 250@1710 80@1965 %1 None seen@4590 | Remarks:@4860 'R'@4860 | 5295")
                       .arg(QLatin1String(counts));
            // A zero white cell count still prints, whereas "/" drops the red cells and zero drops
            // the three differential counts. With those three gone the message stands at 3420
            // instead of 3060.
            row("fluid analysis, no count", "A16FluidCytology",
                analysisWith({{9, "0"}, {10, "0"}, {11, "0"}, {12, "These Are Lymphocytes"}, {7, "/"}, {8, "0"}}))
                << "1.02@1455 3.000@1710 _@1710 80@1965 - 0@2775 These Are Lymphocytes@3420 - - - Negative@4050 "
                   "No AFB Seen@4305 None seen@4590 | Remarks:@4860 'R'@4860 | 5295";
            // It is the cytology that is left out here. The remarks rise by 270 to 4590, and the
            // height falls from 5295 to 5025.
            row("fluid analysis, only the cytology", "A16FluidCytology", analysisWith({{15, ""}}))
                << QStringLiteral("1.02@1455 3.000@1710 _@1710 80@1965 %1 - | Remarks:@4590 'R'@4590 | 5025")
                       .arg(QLatin1String(counts));
            row("fluid analysis, nor remarks", "A16FluidCytology", analysisWith({{15, ""}, {16, ""}}))
                << QStringLiteral("1.02@1455 3.000@1710 _@1710 80@1965 %1 - | | 4755").arg(QLatin1String(counts));
            // A space and an empty text both suppress a stain, and the cytology below does not
            // move up.
            row("fluid analysis, blank stains", "A16FluidCytology", analysisWith({{13, " "}, {14, ""}}))
                << "1.02@1455 3.000@1710 _@1710 80@1965 1,250@2520 300@2775 Counted@3060 60@3330 40@3555 5@3780 - - "
                   "None seen@4590 | Remarks:@4860 'R'@4860 | 5295";
            row("fluid blocks, the first rows always print", "A16FluidCytology1", fluidWithout({0, 1, 2, 3, 4}))
                << "@30 @315 @885 @1485 @2070 NO AFB@2655 Benign@2970 | Remarks:@3240 'x'@3240 | 3585";
        }
    }
    void closesUpWhatIsEmpty()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        // The layout's own row list decides which fields the picture shows and in what order, so a
        // row added to a layout changes the expected texts above.
        QCOMPARE(print(section, values).picture(layoutOf(section).layout().rows), printed);
    }

    // The description's lines grow its field; the remarks move down under it.
    void aDescriptionOfThreeLinesPushesTheRemarksDown()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(QStringLiteral("A36Her2Neu"),
                                     {"Negative", "Score 1+\n(faint staining in more\nthan 10% of tumor cells)", "x"});
        const double comment = p.items[QStringLiteral("txtComment")].rect.height();
        // A single line is 270 high, so more than 600 proves that the field really grew and the
        // next two checks are not met by an ungrown one.
        QVERIFY(comment > 600);
        // 630 is the remarks' top under a one-line comment, and they move by the growth alone. A
        // comment 810 high would put them at 630 + 810 - 270 = 1170.
        QCOMPARE(p.top(QStringLiteral("txtRemarks")), 630 + comment - 270);
        // The grown section ends at the bottom of the remarks, whereas the one-line row keeps 285
        // from their top to its end at 915.
        QCOMPARE(p.height, p.top(QStringLiteral("txtRemarks")) + 270);
    }

    // The stains' captions print whole, not cut at their labels' ends.
    void theStainCaptionsPrintWhole()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(QStringLiteral("A16FluidCytology"),
                                     {"Ascitic", "20.0", "Clear", "1.02", "3.000", "0", "80", "1250", "300", "60", "40",
                                      "5", "Counted", "Negative", "No AFB Seen", "None seen", "R"});
        QCOMPARE(p.text(QStringLiteral("lblGramStain")), QStringLiteral("Gram Stain:"));
        QCOMPARE(p.text(QStringLiteral("lblAFBStain")), QStringLiteral("AFB Stain:"));
        // A caption that prints whole must still end before its value begins, or the two would
        // overlap.
        QVERIFY(p.items[QStringLiteral("lblGramStain")].rect.right()
                <= p.items[QStringLiteral("txtGramStain")].rect.left());
    }

    void printInThePatientResultReport_data() { addDialectRows(); }
    void printInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addNarrativeCatalogue(lab::gCnn);
        // Booking comes first because it yields the serials the result rows are saved under: the
        // first takes the cytology, the second the Her2/neu.
        const auto [visit, details] = narrativeVisit(lab::gCnn, {51, 52});
        saveResultRow(lab::gCnn, QStringLiteral("tblCytology"), details[0], layoutOf(QStringLiteral("A15Cytology")).columns,
                      {"Thyroid", "C73", "Cellular.", "Benign.", ""});
        saveResultRow(lab::gCnn, QStringLiteral("vHer2Neu"), details[1], layoutOf(QStringLiteral("A36Her2Neu")).columns,
                      {"Positive", "Score 3+", ""});
        const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                      lab::results::openPatientResultRows(visit));
        // Comparing with a list of one text also proves that the section printed once, not once
        // for each test of the visit.
        QCOMPARE(textsOf(doc, QStringLiteral("txtDiagnosis"), QStringLiteral("A15Cytology")),
                 QStringList{QStringLiteral("Benign.")});
        QCOMPARE(textsOf(doc, QStringLiteral("txtResult"), QStringLiteral("A36Her2Neu")),
                 QStringList{QStringLiteral("Positive")});
    }
};

LAB_TEST_MAIN(tst_NarrativeSections)
#include "tst_narrativesections.moc"
