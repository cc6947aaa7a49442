/*
 * Prints the glucose tolerance section, a table of five numbered rows with time, blood sugar and
 * urine sugar, and the remarks below it. The rows keep their places even when empty, while the
 * remarks line disappears when there is no remark and grows when there are several lines.
 * samples() supplies the sixteen stored values, and printTolerance() saves and prints them once a
 * workstation exists in m_station. The last test looks for the same values in the patient result
 * report.
 */
#include "common/printedsections.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a34gtt.h"
#include "sheets/chemistry/register.h"
#include "printedsectionfixture.h"
#include "serumfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

// Five samples and the remarks, in the table's order.
QStringList samples(const QString &remarks)
{
    // Five groups of time, blood sugar and urine sugar, then the remarks at index 15. The tests
    // compute positions from this grouping by threes, so the order must not change.
    return {"Fasting : 0",     "92",  "Nil", "Thirty : 30",   "148", "Nil", "1 hour : 60", "171", "+",
            "1.5  hours : 90", "150", "Nil", "2 hours : 120", "118", "Nil", remarks};
}

} // namespace

class tst_A34GTT : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint printTolerance(const QStringList &values)
    {
        // Expects all sixteen values in the order samples() gives them, remarks last.
        return printSaved(QStringLiteral("A34GTT"), QStringLiteral("tblGTT"), values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::chemistry::registerSections();
    }

    void cleanup() { m_station.reset(); }

    // The heading, the numbered rows with their three values where they
    // stand, the remarks below.
    void everyControlOfAFullTable()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = printTolerance(samples(QStringLiteral("Fasting sample.")));
        QCOMPARE((QStringList{p.text(QStringLiteral("lblTime")), p.text(QStringLiteral("lblBloodSugar")),
                              p.text(QStringLiteral("lblUrineSugar"))}),
                 (QStringList{"Time (hours : mins)", "Blood Sugar (mg/dl)", "Urine Sugar (%)"}));
        // Only the first fifteen entries are read from this copy, so its empty remarks do not
        // matter.
        const QStringList values = samples(QString());
        for (int r = 1; r <= 5; ++r) {
            // Row 1 stands at 420 and row 5 at 420 + 4 * 390 = 1980.
            const double top = 420 + 390 * (r - 1);
            const QString time = QStringLiteral("txtSensitivity%1").arg(r);
            // The txtSensitivity names run through two columns: 1 to 5 are the times, 6 to 10 the
            // blood sugar values. Row 3 thus uses txtSensitivity3, txtSensitivity8 and
            // txtResistance3.
            const QString blood = QStringLiteral("txtSensitivity%1").arg(r + 5);
            const QString urine = QStringLiteral("txtResistance%1").arg(r);
            const QString number = QStringLiteral("lblR%1").arg(r);
            // For r = 3 the indexes are 6, 7 and 8, which gives "1 hour : 60", "171" and "+".
            QCOMPARE(
                (QStringList{p.text(number), p.text(time), p.text(blood), p.text(urine)}),
                (QStringList{QStringLiteral("%1.").arg(r), values[3 * r - 3], values[3 * r - 2], values[3 * r - 1]}));
            for (const QString &name : {number, time, blood, urine})
                QCOMPARE(p.top(name), top);
        }
        QCOMPARE(p.text(QStringLiteral("lblRemarks")), QStringLiteral("Remarks:"));
        QCOMPARE(p.height, 2850.0);
    }

    // No row is ever left out, empty ones keep their numbers; empty remarks
    // take their caption's 270 twips with them; a long remark grows the section.
    void theRowsAndTheRemarks_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // The picture shows only the time of each row with its top; the blood and urine values
            // are covered by everyControlOfAFullTable().
            row("full", samples(QStringLiteral("x")))
                << "Fasting : 0@420 Thirty : 30@810 1 hour : 60@1200 1.5  hours : 90@1590 2 hours : 120@1980 "
                   "| Remarks:@2430 'x'@2430 | 2850";
            // Without the remarks line the height is 2850 - 270 = 2580, and the rows above do not
            // move.
            row("empty remarks", samples(QString()))
                << "Fasting : 0@420 Thirty : 30@810 1 hour : 60@1200 1.5  hours : 90@1590 2 hours : 120@1980 "
                   "| | 2580";
            row("a blank remark stays", samples(QStringLiteral(" ")))
                << "Fasting : 0@420 Thirty : 30@810 1 hour : 60@1200 1.5  hours : 90@1590 2 hours : 120@1980 "
                   "| Remarks:@2430 ' '@2430 | 2850";
            // Sixteen empty strings, of which only the remarks at index 15 are filled in. In the
            // picture such a row is a bare "@420" and not a hyphen, because the row is printed
            // although its text is empty.
            QStringList empty(16);
            empty[15] = QStringLiteral("<H>seen");
            row("empty samples keep their numbers", empty)
                << "@420 @810 @1200 @1590 @1980 | Remarks:@2430 '<H>seen'@2430 | 2850";
        }
    }
    void theRowsAndTheRemarks()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = printTolerance(values);
        QCOMPARE(p.picture(lab::chemistry::A34GTT().rows), printed);
        // The row numbers are not part of the picture, so they are looked up separately.
        for (int r = 1; r <= 5; ++r)
            QVERIFY(p.shown.contains(QStringLiteral("lblR%1").arg(r)));
    }

    // Remarks of several lines print whole; what follows the section moves down.
    void longRemarksGrow()
    {
        m_station = std::make_unique<Workstation>();
        // The two line feeds split the remark into three printed lines.
        const SectionPrint p =
            printTolerance(samples(QStringLiteral("Sample 3 haemolysed.\nRepeated next day.\nSee note.")));
        QCOMPARE(p.items[QStringLiteral("txtRemarks")].lines().size(), 3);
        // 2850 is the height with a remark of one line. Only growth beyond it is asked for, and
        // the message gives the height actually reached.
        QVERIFY2(p.height > 2850, qPrintable(QString::number(p.height)));
    }

    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addSerumCatalogue(lab::gCnn);
        const SerumVisit visit = serumVisit(lab::gCnn, {{QStringLiteral("tblGTT"), samples(QString())}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit.entrySerial));
        const QString section = QStringLiteral("A34GTT");
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{"Blood Sugar", "Glucose Tolerance Test"}));
        // Both values belong to the third sample and occur nowhere else in samples(), so a mix-up
        // of rows or columns would show.
        QCOMPARE(textsOf(doc, QStringLiteral("txtSensitivity8"), section), QStringList{"171"});
        QCOMPARE(textsOf(doc, QStringLiteral("txtResistance3"), section), QStringList{"+"});
        // The visit was stored with empty remarks, so the caption must be missing from the report
        // too.
        QCOMPARE(textsOf(doc, QStringLiteral("lblRemarks"), section), QStringList());
    }
};

LAB_TEST_MAIN(tst_A34GTT)
#include "tst_a34gtt.moc"
