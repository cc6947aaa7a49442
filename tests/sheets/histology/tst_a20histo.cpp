/*
 * Checks the printed histopathology section, first alone and then inside the whole patient result
 * report. A row is stored in tblHisto, the section is created by name from the registry, and the
 * printed texts, their positions and the band height are compared. The sections are therefore
 * registered once before any test runs. Each test needs its own Workstation in m_station before it
 * touches gCnn, and cleanup lets it go again.
 */
#include "common/printedsections.h"
#include "histologyfixture.h"
#include "printedsectionfixture.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/histology/a20histo.h"
#include "sheets/histology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;

namespace {

// One value per entry of HistoColumns, in that order: index 2 is the summary, 3 the embedding, 4
// the microscopy, 5 the diagnosis and 6 the remarks. The texts all differ, so a swapped column
// shows up.
const QStringList Full = {"C50.9", "Two cores.", "A1-A3", "Three blocks", "Ductal carcinoma.", "Carcinoma.",
                          "Review."};

// Full with the values at the given indexes emptied; an index must lie between 0 and 6. For
// example, without({2}) empties "A1-A3" and keeps the other six.
QStringList without(QList<int> empty)
{
    QStringList values = Full;
    for (int i : empty)
        values[i].clear();
    return values;
}

} // namespace

class tst_A20Histo : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // The caller must have set m_station first. No visit is booked: the row and the section are
    // tied together by DetailSerial 1 alone, so one call per workstation is enough.
    SectionPrint print(const QStringList &values)
    {
        saveResultRow(lab::gCnn, QStringLiteral("tblHisto"), 1, HistoColumns, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A20Histo"), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::histology::registerSections();
    }
    // Qt Test also calls this after a failed comparison has ended a test early, and after each
    // data row.
    void cleanup() { m_station.reset(); }

    void everyControlOfAFullReport()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(Full);
        // Name, text, left and top. The microscopy and diagnosis texts stand 270 below their
        // captions (1125 and 1395, 1665 and 1935); the other texts share their caption's top.
        const QList<std::tuple<const char *, const char *, int, int>> expected = {
            {"lblICD", "ICD#", 90, 45},
            {"txtICDNo", "C50.9", 930, 45},
            {"lblGross", "Gross:", 90, 315},
            {"txtGross", "Two cores.", 930, 315},
            {"lblSummary", "Summary of Section:", 90, 585},
            {"txtSummary", "A1-A3", 2355, 585},
            {"lblEmbeded", "Embeded:", 90, 855},
            {"txtEmbeded", "Three blocks", 2355, 855},
            {"lblMicroExam", "Microscopy:", 90, 1125},
            {"txtMicroExam", "Ductal carcinoma.", 930, 1395},
            {"lblDiag", "Diagnosis:", 90, 1665},
            {"txtDiagnosis", "Carcinoma.", 930, 1935},
            {"lblRemarks", "Remarks:", 90, 2220},
            {"txtRemarks", "Review.", 1200, 2220},
        };
        for (const auto &[name, text, left, top] : expected) {
            const QString n = QString::fromLatin1(name);
            QCOMPARE(p.text(n), QString::fromLatin1(text));
            QCOMPARE(p.top(n), double(top));
            // Lefts are measured from lblAfter, so the result does not depend on where the section
            // is placed across the page.
            QCOMPARE(p.items[n].rect.left() - p.doc.pages.first().find(u"lblAfter")->rect.left(), double(left));
        }
        QCOMPARE(p.height, 2505.0);
    }

    // Empty texts lose their labels; summary, embedding, microscopy and
    // diagnosis also give back a line each, remarks their caption's.
    void closesUpWhatIsEmpty_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // Each case runs once per engine, with the engine's tag in the row name. The lambda fills
        // the first two columns and returns the row, so the expected picture can be streamed after
        // it.
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // A picture lists each text with its top, "-" for one not printed, then the remarks'
            // caption and text between bars, then the band height.
            row("all seven", Full) << "C50.9@45 Two cores.@315 A1-A3@585 Three blocks@855 Ductal carcinoma.@1395 "
                                      "Carcinoma.@1935 | Remarks:@2220 'Review.'@2220 | 2505";
            // One line of 270 is given back: the embedding rises from 855 to 585, the remarks from
            // 2220 to 1950, and the height falls from 2505 to 2235.
            row("no summary", without({2})) << "C50.9@45 Two cores.@315 - Three blocks@585 Ductal carcinoma.@1125 "
                                               "Carcinoma.@1665 | Remarks:@1950 'Review.'@1950 | 2235";
            row("no summary nor embedding", without({2, 3}))
                << "C50.9@45 Two cores.@315 - - Ductal carcinoma.@855 Carcinoma.@1395 | Remarks:@1680 'Review.'@1680 "
                   "| 1965";
            // Caption and text together take two lines, from 1125 to 1665, yet only one is given
            // back: the diagnosis rises from 1935 to 1665.
            row("no microscopy", without({4}))
                << "C50.9@45 Two cores.@315 A1-A3@585 Three blocks@855 - Carcinoma.@1665 | Remarks:@1950 "
                   "'Review.'@1950 | 2235";
            row("no remarks", without({6}))
                << "C50.9@45 Two cores.@315 A1-A3@585 Three blocks@855 Ductal carcinoma.@1395 Carcinoma.@1935 | | 2235";
            // These two keep their space when empty, so nothing below them moves.
            row("no ICD nor gross", without({0, 1}))
                << "- - A1-A3@585 Three blocks@855 Ductal carcinoma.@1395 Carcinoma.@1935 | Remarks:@2220 "
                   "'Review.'@2220 | 2505";
            // A single space does not count as empty: the summary keeps its place at 585 and the
            // height stays 2505.
            row("a blank summary prints", [] { auto v = Full; v[2] = " "; return v; }())
                << "C50.9@45 Two cores.@315  @585 Three blocks@855 Ductal carcinoma.@1395 Carcinoma.@1935 | "
                   "Remarks:@2220 'Review.'@2220 | 2505";
            // Five of the seven give back 270 each: 2505 - 5 * 270 = 1155.
            row("nothing", without({0, 1, 2, 3, 4, 5, 6})) << "- - - - - - | | 1155";
        }
    }
    void closesUpWhatIsEmpty()
    {
        // Sets up the workstation for the row's engine, so it has to come before print uses gCnn.
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QCOMPARE(print(values).picture(lab::histology::A20Histo().rows), printed);
    }

    // A long text grows its field and pushes the blocks under it down.
    void longTextsGrow()
    {
        m_station = std::make_unique<Workstation>();
        // Without the summary, the microscopy text starts one line higher, at 1395 - 270 = 1125.
        QStringList values = without({2});
        values[4] = QStringLiteral("Line one.\nLine two.\nLine three.");
        const SectionPrint p = print(values);
        QCOMPARE(p.top(QStringLiteral("txtMicroExam")), 1125.0);
        // Three lines of 270 would be 810 and two only 540, so 700 proves the growth while leaving
        // room for font differences.
        QVERIFY(p.items[QStringLiteral("txtMicroExam")].rect.height() > 700);
        QVERIFY(p.top(QStringLiteral("lblDiag")) >= 1125 + p.items[QStringLiteral("txtMicroExam")].rect.height());
        // The band ends under the remarks as they were pushed down.
        QCOMPARE(p.height, p.top(QStringLiteral("txtRemarks")) + 270);
    }

    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addNarrativeCatalogue(lab::gCnn);
        const auto [visit, details] = narrativeVisit(lab::gCnn, {50});
        saveResultRow(lab::gCnn, QStringLiteral("tblHisto"), details[0], HistoColumns, Full);
        const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                      lab::results::openPatientResultRows(visit));
        // Looking only at texts from A20Histo shows that the report really used this section for
        // the booked test.
        QCOMPARE(textsOf(doc, QStringLiteral("txtDiagnosis"), QStringLiteral("A20Histo")),
                 QStringList{QStringLiteral("Carcinoma.")});
        // Blood Sugar comes first because narrativeVisit books it first. The extra parentheses
        // keep the comma in the list from splitting the macro's arguments.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{QStringLiteral("Blood Sugar"), QStringLiteral("Histopathology")}));
    }
};

LAB_TEST_MAIN(tst_A20Histo)
#include "tst_a20histo.moc"
