/*
 * Prints the thyroid section and checks that its rows, frame and interpretation table stand in the
 * same place whatever the three values are. The values appear through labels, not through their
 * text fields, and a point at the end of a stored value turns into the words " More Than ".
 * printThyroid() stores and prints one set of values and needs a workstation in m_station first.
 * The last test repeats the check inside the patient result report.
 */
#include "common/printedsections.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a33t3t4tsh.h"
#include "sheets/chemistry/register.h"
#include "printedsectionfixture.h"
#include "serumfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

// The interpretation table as it prints, line by line.
const QStringList TableLines = {
    "1. Conventional hyperthyroidism   Raised         Raised     Very low",
    "   (95% of cases)",
    "2. T3-hyperthyroidism             Raised         Normal     Very low",
    "   (5% of cases)",
    "3. Subclinical hyperthyroidism    Normal         Normal     Very low",
    "4. Primary hypothyroidism         Not sensitive  Low        Raised",
    "                                                        (Usualy>10 mIU/ml)",
    "5. Subclinical hypothyroidism     Not sensitive  Normal     Raised",
    "6. Secondary hypothyroidism       Not sensitive  Low        Very low",
    "   i.e. pituitary or ",
    "   hypothalamic disease",
};

} // namespace

class tst_A33T3T4TSH : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint printThyroid(const QStringList &values)
    {
        // The values go in the order T3, T4, TSH, which the expected lists below rely on.
        return printSaved(QStringLiteral("A33T3T4TSH"), QStringLiteral("tblT3T4TSH"), values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        // Done once for the whole class, since the tests name the section only by its string and
        // never construct it themselves.
        lab::chemistry::registerSections();
    }

    void cleanup() { m_station.reset(); }

    // The rows, the frame, and the whole interpretation table with its
    // blanks, in the fixed-pitch font, however the values read.
    void everyRowAndTheTable()
    {
        m_station = std::make_unique<Workstation>();
        // Three empty values are the extreme case: all rows must still print, and the height must
        // equal the one theValuesPrinted() expects for filled rows.
        const SectionPrint p = printThyroid({"", "", ""});
        // Each entry holds the stem of the control names, the printed name and the range. The
        // blanks inside the ranges count, as the texts are compared exactly.
        const char *const rows[][3] = {
            {"T3", "T3:", "1.0 - 3.0 nmol/L"}, {"T4", "T4:", "60 -160 nmol/L"}, {"TSH", "T S H:", "0.2 - 4.0 miu/ml"}};
        // The rows stand 315 twips apart.
        const int tops[] = {60, 375, 690};
        for (int r = 0; r < 3; ++r) {
            const QString stem = u"lbl" + QString::fromLatin1(rows[r][0]);
            QCOMPARE(p.text(stem + u"Name"), QString::fromLatin1(rows[r][1]));
            QCOMPARE(p.text(stem + u"Range"), QString::fromLatin1(rows[r][2]));
            QVERIFY(p.text(stem + u"Leader").startsWith(u"-----")); // cut where the label ends
            for (const QString &name : QStringList{stem + u"Name", stem + u"Leader", stem + u"Range"})
                QCOMPARE(p.top(name), double(tops[r]));
            // The text field never shows, even when there is a value to print; the label named by
            // the bare stem, such as lblT3, takes its place.
            QVERIFY(!p.shown.contains(u"txt" + QString::fromLatin1(rows[r][0])));
            QCOMPARE(p.text(stem), QString()); // an empty value prints nothing
        }
        QCOMPARE(p.items[QStringLiteral("Shape1")].rect.height(), 1080.0);
        QCOMPARE(p.top(QStringLiteral("Shape1")), 0.0);

        QCOMPARE(p.text(QStringLiteral("lblRemsHead")),
                 QStringLiteral("TYPE OF DISEASES                T3           T4       TSH"));
        QCOMPARE(p.top(QStringLiteral("lblRemsHead")), 1440.0);
        // Compared line by line with every blank, even the one after "pituitary or". The columns
        // are aligned by blanks alone, so they hold only in a fixed-pitch font, which is why the
        // font is checked below.
        QCOMPARE(p.items[QStringLiteral("lblRems")].lines(), TableLines);
        QCOMPARE(p.top(QStringLiteral("lblRems")), 1770.0);
        for (const char *name : {"lblRemsHead", "lblRems"}) {
            const lab::report::Item &item = p.items[QString::fromLatin1(name)];
            QCOMPARE(item.font.name, QStringLiteral("Courier New"));
            // The string_view makes this a comparison of characters; two plain char pointers would
            // be compared by address. The heading is 11 points and bold, the table 10 points and
            // not bold.
            QCOMPARE(item.font.size, name == std::string_view("lblRems") ? 10.0 : 11.0);
            QCOMPARE(item.font.bold, name != std::string_view("lblRems"));
        }
        QCOMPARE(p.height, 4560.0);
    }

    // Each value prints through its label 100 twips right of its field, as
    // stored, or " More Than " and the number when stored with a point at
    // its end.
    void theValuesPrinted_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("printed");
        for (const Engine &e : engines()) {
            // A point inside the number is no marker: "5.0" prints unchanged.
            QTest::addRow("%s: as stored", e.tag)
                << e.dialect << QStringList({"1.5", "5.0", "0.0"}) << QStringList({"1.5", "5.0", "0.0"});
            // The closing point is taken off as the words go in front: "250." becomes " More Than
            // 250", with a blank at the start.
            QTest::addRow("%s: more than T4", e.tag)
                << e.dialect << QStringList({"2.1", "250.", "1.2"}) << QStringList({"2.1", " More Than 250", "1.2"});
            // Only the last point goes, so "0.05." keeps its decimal point. "100" has no closing
            // point and prints as it is.
            QTest::addRow("%s: more than a decimal", e.tag) << e.dialect << QStringList({"3.", "100", "0.05."})
                                                            << QStringList({" More Than 3", "100", " More Than 0.05"});
            // Texts that are not plain positive numbers pass through unchanged; the closing point
            // alone decides.
            QTest::addRow("%s: markers as stored", e.tag)
                << e.dialect << QStringList({"<H>", "-786", "45."}) << QStringList({"<H>", "-786", " More Than 45"});
        }
    }
    void theValuesPrinted()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QStringList, printed);
        const SectionPrint p = printThyroid(values);
        QStringList shown;
        for (const char *name : {"lblT3", "lblT4", "lblTSH"}) {
            // The texts are gathered in the order of the stored values, so the whole list can be
            // compared at once after the loop.
            shown << p.text(QString::fromLatin1(name));
            // 100 twips right of the fields' 4500, from the frame's left edge at 0.
            QCOMPARE(p.items[QString::fromLatin1(name)].rect.left() - p.items[QStringLiteral("Shape1")].rect.left(),
                     4600.0);
        }
        QCOMPARE(shown, printed);
        // The same height as with three empty values: no row closes up or grows.
        QCOMPARE(p.height, 4560.0);
    }

    // Only the dialect changes from row to row; the values are set in the test itself.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addSerumCatalogue(lab::gCnn);
        // "250." is among the values so that the change to " More Than 250" is also seen in the
        // full report.
        const SerumVisit visit = serumVisit(lab::gCnn, {{QStringLiteral("tblT3T4TSH"), {"1.8", "250.", "0.9"}}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit.entrySerial));
        const QString section = QStringLiteral("A33T3T4TSH");
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{"Blood Sugar", "Thyroid Profile"}));
        // Each label has to be found exactly once in the section: a missing or repeated one would
        // change the length of the joined list.
        QCOMPARE(textsOf(doc, QStringLiteral("lblT3"), section) + textsOf(doc, QStringLiteral("lblT4"), section)
                     + textsOf(doc, QStringLiteral("lblTSH"), section),
                 (QStringList{"1.8", " More Than 250", "0.9"}));
        QCOMPARE(itemOf(doc, QStringLiteral("lblRems"), section)->lines(), TableLines);
    }
};

LAB_TEST_MAIN(tst_A33T3T4TSH)
#include "tst_a33t3t4tsh.moc"
