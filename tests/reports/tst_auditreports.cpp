/*
 * Runs three report windows (the audit of modified entries, the test listing and the test rate
 * ratio) against a seeded database and checks the texts their previews print. A test starts a
 * workstation, writes rows through gCnn, opens a window, types or clicks its criteria, runs it,
 * and compares what shown() finds for a layout and an item name. Where a report has a period,
 * setPeriod comes before the window is created, and the rows must be in place before run(). The
 * rounding of the discount ratio is tested apart, with neither window nor database. The expected
 * figures follow from the amounts in addEdits and addRatioDay, so a change there moves them.
 */
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "reception/entryaudit.h"
#include "reports/frmaraudittests.h"
#include "reports/frmartestlist.h"
#include "reports/frmartestrateratio.h"
#include "reports/register.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace lab;
using namespace lab::test;
using namespace lab::reports;
using text::Currency;

namespace {

// Layout names, under which a report's preview is looked up. They must match the layouts letter
// for letter, so the spelling stays as it is.
const QString Audit = QStringLiteral("ARAuditTestEntires");
const QString TestList = QStringLiteral("ARTestList");
const QString Ratio = QStringLiteral("ARTestRateRatio");

int addEmployee(const QString &name)
{
    // The inserted row's key comes back as a QVariant; addEdits stores it in the entries'
    // EmployeeId.
    return db::insertRow(gCnn, u"Employees", {{QStringLiteral("Name"), name}}).toInt();
}

// Visit 1 of the test day (booked on Day, paid 1000) modified twice on
// Day+2: the first time its payment went to 1200 and Glucose was dropped,
// the second time nothing paid changed. Visit 4 (booked on Day-1) was
// modified on Day+5.
struct Edits
{
    // The visits the edits are made on; v1 and v4 are the ones that get copies.
    TestDay day;
    // What SaveEntryAudit returned for the two copies of v1 and the one of v4, in the order they
    // were taken.
    int first, second, later;
};

Edits addEdits()
{
    Edits e;
    e.day = addTestDay();
    const int operatorId = addEmployee(QStringLiteral("Farah"));
    // Without a WHERE this gives the operator to the whole table, so the entries are his before a
    // copy is taken.
    gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "EmployeeId" = ?)"), {operatorId});
    // The copy holds the entry as it stands at the call, so it has to come before the changes
    // below: it keeps 1000 paid and both CBC and Glucose.
    e.first = reception::SaveEntryAudit(gCnn, e.day.v1, at(Day.addDays(2), 10));
    gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "Paid" = 1200 WHERE "EntrySerial" = ?)"), {e.day.v1});
    gCnn.execute(QStringLiteral(R"(DELETE FROM "PatEntDetail" WHERE "EntrySerial" = ? AND "TestId" = 20)"), {e.day.v1});
    // This copy holds 1200 paid and CBC alone. The payment stays at 1200 afterwards, so the report
    // has no difference to print for it.
    e.second = reception::SaveEntryAudit(gCnn, e.day.v1, at(Day.addDays(2), 11));
    // Written after both copies of v1 were taken, so the notes the audit test expects come from
    // the entry itself. There is one line per modification, and the text ends in a line break.
    gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "EditedBy" = ? WHERE "EntrySerial" = ?)"),
                 {QStringLiteral("ShiftId=1,EmployeeId=3,EmployeeName=Farah,EditsDateTime=12/03/2026 10:00:00 AM;\r\n"
                                 "ShiftId=1,EmployeeId=3,EmployeeName=Farah,EditsDateTime=12/03/2026 11:00:00 AM;\r\n"),
                  e.day.v1});
    // The entry of another day, modified three days after v1, shows up only when the period is
    // widened to Day+5.
    e.later = reception::SaveEntryAudit(gCnn, e.day.v4, at(Day.addDays(5), 9));
    return e;
}

// A period's bookings for the rate ratio: two entries of Day with amounts
// 1,000 (CBC) and 3,000 (Glucose), 200 discount on the visit and 100 on a
// later recovery; between them an entry of Day+1 with its own discount.
struct RatioDay
{
    // Entry serials in booking order. Since other lies between first and second, picking entries
    // by a range of serials would wrongly take it in.
    int first, other, second;
};

RatioDay addRatioDay()
{
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("01")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Haematology")}});
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QStringLiteral("02")},
                   {QStringLiteral("CategoryName"), QStringLiteral("Chemistry")}});
    // The two categories get one test each, so a category's figures in the report are also those
    // of its test.
    addTest(10, QStringLiteral("CBC"), QStringLiteral("01"), QVariant(), QString(), 1000);
    addTest(20, QStringLiteral("Glucose"), QStringLiteral("02"), QVariant(), QString(), 3000);
    RatioDay r;
    // 1000 is settled as 800 paid and 200 discount.
    r.first = addVisit({at(Day, 9), 1, QStringLiteral("001"), QStringLiteral("Asma"), QVariant(), 0, 1000, 800, 200});
    book(r.first, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(1000));
    // Its discount of 500 must not reach a report on Day: with it the ratio would be 800 of 5000,
    // or 0.16, instead of 300 of 4000, or 0.075.
    r.other = addVisit(
        {at(Day.addDays(1), 9), 1, QStringLiteral("002"), QStringLiteral("Bilal"), QVariant(), 0, 1000, 500, 500});
    book(r.other, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(1000));
    // Booked half an hour before midnight, so a period ending on Day must run to the end of that
    // day. 2000 of the 3000 is paid and 1000 stays due.
    r.second =
        addVisit({at(Day, 23, 30), 2, QStringLiteral("003"), QStringLiteral("Chand"), QVariant(), 0, 3000, 2000});
    book(r.second, 20, QStringLiteral("Glucose"), false, QStringLiteral("..."), rupees(3000));
    // Settles the remaining 1000 as 900 paid and 100 discount. It is dated Day+3, outside the
    // period, yet its discount belongs to an entry of Day and counts there.
    db::insertRow(gCnn, u"Recovery",
                  {{QStringLiteral("EntrySerial"), r.second},
                   {QStringLiteral("PaymentDate"), at(Day.addDays(3), 12)},
                   {QStringLiteral("DiscAmount"), QVariant::fromValue(rupees(100))},
                   {QStringLiteral("Paid"), QVariant::fromValue(rupees(900))},
                   {QStringLiteral("DueBalance"), QVariant::fromValue(rupees(0))},
                   {QStringLiteral("ShiftId"), 1}});
    return r;
}

} // namespace

// The workstation is a member and the windows are locals of the slots, so a window is destroyed
// when its slot returns, before cleanup() takes the workstation away.
class tst_AuditReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private slots:
    // Qt Test calls this once, before the first test.
    void initTestCase() { text::registerTextTypes(); }
    // Runs after each data row, also after a failed one, so the next row starts without the
    // previous row's workstation. Resetting an empty pointer does nothing.
    void cleanup() { m_station.reset(); }

    // The menu opens each window by its name.
    void menuItemsOpenTheirWindows()
    {
        m_station = std::make_unique<Workstation>();
        addRatioDay();
        setPeriod(Day, Day);
        registerWindows();
        QMdiArea area;
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        registry.setMdiArea(&area);
        // The registry is a single instance that outlives this function, while the area is a
        // local. The guard is declared after the area and so runs before the area is destroyed,
        // also when a failed check returns early.
        const auto noArea = qScopeGuard([&registry] { registry.setMdiArea(nullptr); });
        // Stands before the loop so that message boxes raised while a window opens are collected
        // for the check at the end.
        ui::BoxGuard boxes;
        for (const auto &[window, title] :
             {std::pair{"frmARAuditTests", "Audit Of Tests"}, std::pair{"frmARTestList", "Tests Listing"},
              std::pair{"frmARTestRateRatio", "Test Rate Ratio"}}) {
            const QString name = QString::fromLatin1(window);
            QVERIFY(registry.show(name));
            // The cast gives null both when nothing is registered under the name and when the
            // window is not a criteria window; the message then names the window.
            auto *opened = qobject_cast<ReportCriteriaWindow *>(registry.find(name));
            QVERIFY2(opened, window);
            QCOMPARE(opened->lblTitle->text(), QString::fromLatin1(title));
            // Unloaded before the next one is shown, so a window is not left behind in the area.
            QVERIFY(registry.unload(name));
        }
        // value(0) gives an empty request when the list is empty, so the message can be built in
        // either case.
        QVERIFY2(boxes.requests().isEmpty(), qPrintable(boxes.requests().value(0).text));
    }

    // By the day of the modification, not of the entry: an entry of Day
    // modified twice on Day+2 prints its audit lines once, then each copy
    // with the tests it held; amounts only where the payment changed.
    void auditListsEachCopyOfAModifiedEntry_data() { addDialectRows(); }

    void auditListsEachCopyOfAModifiedEntry()
    {
        // Comes first, as the helpers after it write through gCnn.
        LAB_WORKSTATION_FOR_ROW(m_station);
        addEdits();
        // The day of both modifications of v1, two days after the entry was booked.
        setPeriod(Day.addDays(2), Day.addDays(2));
        frmARAuditTests w;
        w.show();
        QCOMPARE(w.lblTitle->text(), QStringLiteral("Audit Of Tests"));
        run(w);
        const QStringList notes = shown(Audit, QStringLiteral("txtCurrentNotes"));
        // Two copies match the period but the notes stand once, because they belong to the entry
        // and not to a copy.
        QCOMPARE(notes.size(), 1);
        // Splitting the stored text would give a third, empty piece after its last line break; two
        // pieces mean that break is not printed.
        QCOMPARE(notes.first().split(QLatin1Char('\n')).size(), 2);
        QVERIFY(notes.first().startsWith(QStringLiteral("ShiftId=1,EmployeeId=3,EmployeeName=Farah,")));
        // One heading per copy, so the same patient appears twice.
        QCOMPARE(shown(Audit, QStringLiteral("txtPatientNo")), (QStringList{"001", "001"}));
        QCOMPARE(shown(Audit, QStringLiteral("txtPatientName")), (QStringList{"Asma", "Asma"}));
        // CBC and Glucose from the first copy, then CBC alone from the second, taken after Glucose
        // was deleted.
        QCOMPARE(shown(Audit, QStringLiteral("txtTestName")), (QStringList{"CBC", "Glucose", "CBC"}));
        QCOMPARE(shown(Audit, QStringLiteral("txtResult")), (QStringList{"...", "...", "..."}));
        QCOMPARE(shown(Audit, QStringLiteral("txtEmpName")), (QStringList{"Farah", "Farah", "Farah"}));
        // One pair of amounts for two copies: the first held 1000 against 1200 afterwards, the
        // second held 1200, which is still the entry's payment.
        QCOMPARE(shown(Audit, QStringLiteral("txtPaidOld")), QStringList{"1000"});
        QCOMPARE(shown(Audit, QStringLiteral("txtPaidNow")), QStringList{"1200"});
        QCOMPARE(shown(Audit, QStringLiteral("lblDateFrom")), QStringList{text::formatDate(Day.addDays(2))});
        QCOMPARE(report::findPreview(Audit)->windowTitle(), QStringLiteral("Audit For Modified Test Entries"));
        QVERIFY(shown(Audit, QStringLiteral("lblLabName")).isEmpty());

        // The entry's own day saw no modification.
        typeInto(w.txtCriteria[1], text::formatDate(Day));
        typeInto(w.txtCriteria[2], text::formatDate(Day));
        run(w);
        QVERIFY(shown(Audit, QStringLiteral("txtPatientNo")).isEmpty());
        QVERIFY(shown(Audit, QStringLiteral("txtTestName")).isEmpty());

        // A wider period: entry by entry, copy by copy.
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(5)));
        run(w);
        QCOMPARE(shown(Audit, QStringLiteral("txtPatientNo")), (QStringList{"001", "001", "003"}));
        // Three copies of two entries, hence two sets of notes.
        QCOMPARE(shown(Audit, QStringLiteral("txtCurrentNotes")).size(), 2);
        w.close();
        // Closing the window leaves its typed end date in the global, so this is read after
        // close().
        QCOMPARE(gReportDateTo.toString(), text::formatDate(Day.addDays(5)));
    }

    // A database kept before the time of each copy was recorded: the step
    // adds the column, and the copies it already held count by the entry's
    // date, while new ones count by when they were taken.
    void olderCopiesCountByTheEntrysDate_data() { addDialectRows(); }

    void olderCopiesCountByTheEntrysDate()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        db::Connection &c = gCnn;
        const auto &catalogue = db::Catalogue::instance();
        // The views go before the table, since a database may refuse to drop a table that a view
        // still reads.
        for (const char *view : {"vEditAuditsReport", "vEditAudits"})
            c.execute(QStringLiteral("DROP VIEW %1").arg(db::quoteIdentifier(QString::fromLatin1(view))));
        c.execute(QStringLiteral(R"(DROP TABLE "AuditPatientEntry")"));
        // A changed copy of the catalogue's table. It relies on the time of the copy being the
        // last column; a column added behind it would be the one removed here.
        db::Table old = *catalogue.table(u"AuditPatientEntry");
        old.columns.removeLast();
        // The index list is replaced as well, because an index on the removed column could not be
        // created.
        old.indexes = {{QStringLiteral("EntrySerial")}};
        // One table may take several statements, which are executed one by one.
        for (const QString &sql : db::createTableSql(old, c.dialect()))
            c.execute(sql);
        const TestDay d = addTestDay();
        // The old copy is written by hand from v4, booked on Day-1, with columns that the older
        // table has.
        c.execute(QStringLiteral(R"(INSERT INTO "AuditPatientEntry" ("EntrySerial", "EntryDate", "PatientNo", )"
                                 R"("PatientName", "Paid") SELECT "EntrySerial", "EntryDate", "PatientNo", )"
                                 R"("PatientName", "Paid" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                  {d.v4});
        // The table was just created anew, so the highest serial is that of the one copy inserted
        // above.
        c.execute(QStringLiteral(R"(INSERT INTO "AuditPatEntDetail" ("AuditEntrySerial", "TestId", "TestName") )"
                                 R"(SELECT MAX("AuditEntrySerial"), 20, 'Glucose' FROM "AuditPatientEntry")"));
        // Sets the stored version back, so that createOrUpgrade finds steps to run; with the
        // latest version stored, the missing column would not be added.
        c.execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 26)"));

        db::createOrUpgrade(c);
        QCOMPARE(db::storedSchemaVersion(c), catalogue.latestVersion());
        // Taken after the upgrade, so this copy has its own time, Day+3.
        reception::SaveEntryAudit(c, d.v2, at(Day.addDays(3), 9));

        // The entry date of v4, and the one day on which its old copy can be found.
        setPeriod(Day.addDays(-1), Day.addDays(-1));
        frmARAuditTests w;
        w.show();
        run(w);
        QCOMPARE(shown(Audit, QStringLiteral("txtPatientNo")), QStringList{"003"});
        typeInto(w.txtCriteria[1], text::formatDate(Day));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(3)));
        run(w);
        // The old copy still counts for Day-1, outside this range, so v2's new copy stands alone.
        QCOMPARE(shown(Audit, QStringLiteral("txtPatientNo")), QStringList{"002"});
        QCOMPARE(shown(Audit, QStringLiteral("txtTestName")), (QStringList{"ESR", "Urea"}));
    }

    // Every test comes under its category's one heading, in category
    // order, even where identifiers interleave; one category lists its
    // tests by name.
    void testListGroupsByCategory_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("category"); // empty: show all
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<QStringList>("total");
        for (const Engine &e : engines()) {
            // Within a heading the tests follow their ids: 10, 11 and 30, then 20 and 21, which
            // puts Urea before Glucose. The headings follow the category ids; by name Chemistry
            // would come first.
            QTest::addRow("%s: all tests", e.tag) << e.dialect << "" << QStringList{"Haematology", "Chemistry"}
                                                  << QStringList{"CBC", "ESR", "Platelets", "Urea", "Glucose"}
                                                  << QStringList{"1,500.00", "80.00", "250.00", "0.00", "120.00"}
                                                  << QStringList{"3", "2"} << QStringList{"5"};
            // Here the order is by name, so Glucose (21) comes before Urea (20).
            QTest::addRow("%s: one category by name", e.tag)
                << e.dialect << "02" << QStringList{"Chemistry"} << QStringList{"Glucose", "Urea"}
                << QStringList{"120.00", "0.00"} << QStringList{"2"} << QStringList{"2"};
            // Category 03 exists but has no tests: no heading and no count, yet the total line
            // still prints 0.
            QTest::addRow("%s: a category without tests", e.tag) << e.dialect << "03" << QStringList{} << QStringList{}
                                                                 << QStringList{} << QStringList{} << QStringList{"0"};
        }
    }

    void testListGroupsByCategory()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, tests);
        QFETCH(QStringList, rates);
        QFETCH(QStringList, counts);
        QFETCH(QStringList, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        for (const auto &[id, name] :
             {std::pair{"01", "Haematology"}, std::pair{"02", "Chemistry"}, std::pair{"03", "Serology"}})
            db::insertRow(gCnn, u"TestCategory",
                          {{QStringLiteral("CategoryId"), QString::fromLatin1(id)},
                           {QStringLiteral("CategoryName"), QString::fromLatin1(name)}});
        addTest(10, QStringLiteral("CBC"), QStringLiteral("01"), QVariant(), QString(), 1500, QStringLiteral("/cmm"));
        addTest(11, QStringLiteral("ESR"), QStringLiteral("01"), QVariant(), QString(), 80, QStringLiteral("mm/hr"));
        addTest(20, QStringLiteral("Urea"), QStringLiteral("02"), QVariant(), QString(), 0, QStringLiteral("mg/dl"));
        addTest(21, QStringLiteral("Glucose"), QStringLiteral("02"), QVariant(), QString(), 120,
                QStringLiteral("mg/dl"));
        // Id 30 lies behind the Chemistry tests but belongs to 01. Rows ordered by id alone would
        // go back to Haematology and print its heading twice.
        addTest(30, QStringLiteral("Platelets"), QStringLiteral("01"), QVariant(), QString(), 250, QString());
        frmARTestList w;
        w.show();
        // The window opens with everything listed, and the category box stays disabled until the
        // switch is cleared.
        QVERIFY(w.ChkShowAll->isChecked());
        QVERIFY(!w.txtCriteria[0]->isEnabled());
        if (!category.isEmpty()) {
            // The click has to come before the typing, because it is what enables the box.
            w.ChkShowAll->click();
            QVERIFY(w.txtCriteria[0]->isEnabled());
            typeInto(w.txtCriteria[0], category);
        }
        run(w);
        QCOMPARE(shown(TestList, QStringLiteral("txtCategoryName")), headings);
        if (category.isEmpty())
            QCOMPARE(shown(TestList, QStringLiteral("txtCategoryId")), (QStringList{"01", "02"}));
        QCOMPARE(shown(TestList, QStringLiteral("txtTestName")), tests);
        QCOMPARE(shown(TestList, QStringLiteral("txtRate")), rates);
        QCOMPARE(shown(TestList, QStringLiteral("Field3")), counts);
        QCOMPARE(shown(TestList, QStringLiteral("Field2")), total);
        QCOMPARE(report::findPreview(TestList)->windowTitle(), QStringLiteral("Test Listing"));
    }

    void discountRatioIsRoundedToFourDecimals_data()
    {
        QTest::addColumn<QString>("discounts");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ratio");
        // 300 / 4000 is 0.075 exactly, and the text carries no trailing zero.
        QTest::newRow("exact") << "300"
                               << "4000"
                               << "0.075";
        QTest::newRow("a third") << "1"
                                 << "3"
                                 << "0.3333";
        QTest::newRow("two thirds") << "2"
                                    << "3"
                                    << "0.6667";
        // 1 / 20000 is 0.00005, halfway between 0 and 0.0001; the even neighbour is 0.
        QTest::newRow("half a ten-thousandth, down to even") << "1"
                                                             << "20000"
                                                             << "0";
        // 3 / 20000 is 0.00015, halfway between 0.0001 and 0.0002; the even last digit is 2.
        QTest::newRow("half a ten-thousandth, up to even") << "3"
                                                           << "20000"
                                                           << "0.0002";
        // A zero amount gives a ratio of 0 instead of a division by zero.
        QTest::newRow("no amount") << "50"
                                   << "0"
                                   << "0";
    }

    void discountRatioIsRoundedToFourDecimals()
    {
        QFETCH(QString, discounts);
        QFETCH(QString, amount);
        QFETCH(QString, ratio);
        // A static call, so no window or workstation is needed. The parsed results are
        // dereferenced unchecked, so the texts in the rows must be valid amounts.
        QCOMPARE(frmARTestRateRatio::discountRatio(*Currency::parse(discounts), *Currency::parse(amount)).toString(),
                 ratio);
    }

    // The period's discounts, on its entries and on their later
    // recoveries, spread over the tests by amount; an entry of another day
    // counts nothing, whatever its serial.
    void rateRatioSpreadsThePeriodsDiscounts_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("discounts");
        QTest::addColumn<QStringList>("nets");
        QTest::addColumn<QStringList>("netRates");
        QTest::addColumn<QStringList>("groupNets");
        QTest::addColumn<QStringList>("percent");
        for (const Engine &e : engines()) {
            // Discounts of 200 + 100 on amounts of 4000 give 0.075: 75 of 1000 and 225 of 3000,
            // leaving 925 and 2,775. The percentage, 7.5, is shown as a whole number.
            QTest::addRow("%s: every category", e.tag)
                << e.dialect << "" << QStringList{"Haematology", "Chemistry"} << QStringList{"75", "225"}
                << QStringList{"925", "2,775"} << QStringList{"925.00", "2,775.00"} << QStringList{"925", "2775"}
                << QStringList{"8 %"};
            // The ratio is still that of the whole period: 3000 x 0.075 = 225, whereas Chemistry's
            // own discount was 100. No percentage is printed for a single category.
            QTest::addRow("%s: one category", e.tag)
                << e.dialect << "02" << QStringList{"Chemistry"} << QStringList{"225"} << QStringList{"2,775"}
                << QStringList{"2,775.00"} << QStringList{"2775"} << QStringList{};
        }
    }

    void rateRatioSpreadsThePeriodsDiscounts()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, discounts);
        QFETCH(QStringList, nets);
        QFETCH(QStringList, netRates);
        QFETCH(QStringList, groupNets);
        QFETCH(QStringList, percent);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addRatioDay();
        setPeriod(Day, Day);
        frmARTestRateRatio w;
        w.show();
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("All Categories"));
        // In the first kind of row the text is empty, and the report covers every category.
        typeInto(w.txtCriteria[0], category);
        run(w);
        QCOMPARE(shown(Ratio, QStringLiteral("Field17")), categories);
        QCOMPARE(shown(Ratio, QStringLiteral("txtTestDiscount")), discounts);
        QCOMPARE(shown(Ratio, QStringLiteral("txtTestNetAmount")), nets);
        QCOMPARE(shown(Ratio, QStringLiteral("txtNetRate")), netRates);
        QCOMPARE(shown(Ratio, QStringLiteral("txtSumRate")), groupNets);
        QCOMPARE(shown(Ratio, QStringLiteral("txtPercent")), percent);
        // A period of one day prints a single date.
        QCOMPARE(shown(Ratio, QStringLiteral("lblReportHeader")),
                 QStringList{QStringLiteral("Test Rate Ratio Dated ") + text::formatDate(Day)});
        QCOMPARE(report::findPreview(Ratio)->windowTitle(), QStringLiteral("Test Rate Ratio"));
    }

    // Whole-number discounts round a half to the even number; a test
    // booked three times shows its net rate to two decimals; a period
    // without amounts has no percentage.
    void rateRatioRoundsAndDivides_data() { addDialectRows(); }

    void rateRatioRoundsAndDivides()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        db::insertRow(gCnn, u"TestCategory",
                      {{QStringLiteral("CategoryId"), QStringLiteral("01")},
                       {QStringLiteral("CategoryName"), QStringLiteral("Haematology")}});
        addTest(10, QStringLiteral("CBC"), QStringLiteral("01"), QVariant(), QString(), 1250);
        addTest(11, QStringLiteral("ESR"), QStringLiteral("01"), QVariant(), QString(), 1270);
        addTest(12, QStringLiteral("MP"), QStringLiteral("01"), QVariant(), QString(), 0);
        // 126 of 2,520: a ratio of 0.05, so 62.5 and 63.5.
        const int v =
            addVisit({at(Day, 9), 1, QStringLiteral("001"), QStringLiteral("Asma"), QVariant(), 0, 2520, 2394, 126});
        book(v, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(1250));
        book(v, 11, QStringLiteral("ESR"), false, QStringLiteral("..."), rupees(1270));
        // A visit without amounts, on a day of its own so that it can be reported apart.
        const int free =
            addVisit({at(Day.addDays(1), 9), 1, QStringLiteral("002"), QStringLiteral("Bilal"), QVariant()});
        for (int i = 0; i < 3; ++i)
            book(free, 12, QStringLiteral("MP"), false, QStringLiteral("..."), rupees(0));
        const int three = addVisit(
            {at(Day.addDays(2), 9), 1, QStringLiteral("003"), QStringLiteral("Chand"), QVariant(), 0, 1000, 1000});
        // 334 + 333 + 333 makes the visit's 1000, so the net rate must come from the booked
        // amounts and not from the test's own rate of 1270.
        for (int i = 0; i < 3; ++i)
            book(three, 11, QStringLiteral("ESR"), false, QStringLiteral("..."), rupees(i == 0 ? 334 : 333));

        setPeriod(Day, Day);
        frmARTestRateRatio w;
        w.show();
        run(w);
        // 62.5 goes down to the even 62 and 63.5 up to the even 64; rounding halves up would give
        // 63 and 64.
        QCOMPARE(shown(Ratio, QStringLiteral("txtTestDiscount")), (QStringList{"62", "64"}));
        // The net is the amount less the rounded discount: 1250 - 62 and 1270 - 64.
        QCOMPARE(shown(Ratio, QStringLiteral("txtTestNetAmount")), (QStringList{"1,188", "1,206"}));
        QCOMPARE(shown(Ratio, QStringLiteral("txtPercent")), QStringList{"5 %"});

        // The period is changed through the date pickers this time, without typing into the boxes.
        w.DTPicker1->setDate(Day.addDays(1));
        w.DTPicker2->setDate(Day.addDays(1));
        run(w);
        QCOMPARE(shown(Ratio, QStringLiteral("txtNoOfTest")), QStringList{"3"});
        QCOMPARE(shown(Ratio, QStringLiteral("txtNetRate")), QStringList{"0.00"});
        // With nothing to divide by, a dash stands in place of a number; the next period has
        // amounts but no discount and prints 0 % instead.
        QCOMPARE(shown(Ratio, QStringLiteral("txtPercent")), QStringList{QStringLiteral("\u2013")});

        w.DTPicker1->setDate(Day.addDays(2));
        w.DTPicker2->setDate(Day.addDays(2));
        run(w);
        // 1000 over three bookings, to two decimals.
        QCOMPARE(shown(Ratio, QStringLiteral("txtNetRate")), QStringList{"333.33"});
        QCOMPARE(shown(Ratio, QStringLiteral("txtPercent")), QStringList{"0 %"});

        // A period without bookings: no rows, and still a footer.
        w.DTPicker1->setDate(Day.addDays(10));
        w.DTPicker2->setDate(Day.addDays(11));
        run(w);
        QVERIFY(shown(Ratio, QStringLiteral("txtServiceID")).isEmpty());
        QCOMPARE(shown(Ratio, QStringLiteral("txtPercent")), QStringList{QStringLiteral("\u2013")});
        // A period of more than one day prints both of its dates.
        QCOMPARE(shown(Ratio, QStringLiteral("lblReportHeader")),
                 QStringList{QStringLiteral("Test Rate Ratio ") + text::formatDate(Day.addDays(10)) + " : "
                             + text::formatDate(Day.addDays(11))});
        w.close();
        // Read after close(), which leaves the picked start date in the global.
        QCOMPARE(gReportDateFrom.toDate(), Day.addDays(10));
    }

    // A key no category has finds nothing and prints no rows.
    void rateRatioOfAnUnknownCategoryIsEmpty()
    {
        m_station = std::make_unique<Workstation>();
        addRatioDay();
        setPeriod(Day, Day);
        frmARTestRateRatio w;
        w.show();
        typeInto(w.txtCriteria[0], QStringLiteral("99"));
        // The text the list box shows when the typed key matches no category.
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("???.."));
        run(w);
        QVERIFY(shown(Ratio, QStringLiteral("txtServiceID")).isEmpty());
        // Unlike an empty period over every category, which prints a dash, this report has no
        // percentage at all.
        QVERIFY(shown(Ratio, QStringLiteral("txtPercent")).isEmpty());
    }
};

// The class is declared in a .cpp, so the moc output is included behind it, and that include must
// carry this file's name.
LAB_TEST_MAIN(tst_AuditReports)
#include "tst_auditreports.moc"
