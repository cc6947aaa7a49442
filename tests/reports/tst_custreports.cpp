/*
 * Runs the windows of four customer reports and compares the text of the printed controls with
 * values worked out by hand from known visits. The tests that go to the database open a
 * workstation for their data row first; those with a period seed the visits and set the period
 * before they create the window, because it takes its dates over when it opens. They then change
 * criteria, call run() and read the result with shown(), which lists a control's texts in print
 * order. Two tests need no seeded data: one asks the window registry, the other feeds a layout
 * from a recordset in memory.
 */
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/report/controls.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/ui/windowregistry.h"
#include "reports/ardailycustomerstests.h"
#include "reports/frmarcustomerlist.h"
#include "reports/frmarcustomerstestsdtod.h"
#include "reports/frmarcustomerstestsstatement.h"
#include "reports/frmardailycustomerstests.h"
#include "reports/register.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

using namespace lab;
using namespace lab::test;
using namespace lab::reports;

namespace {

const QString Daily = QStringLiteral("ARDailyCustomersTests");
const QString Statement = QStringLiteral("ARCustomersTestsStatement");
const QString DateWise = QStringLiteral("ARCustomersTestsD2D");
const QString CustomerList = QStringLiteral("ARCustomerList");

// The parse result is dereferenced without a test, so the text has to be a well-formed amount. It
// serves the rates with a fraction, 300.50 and 1.50.
text::Currency amount(const char *text)
{
    return *text::Currency::parse(QString::fromLatin1(text));
}

// The address and the phone are derived from the arguments, so a test can tell whose they are: id
// 5 gets the phone 042-5, which customerListInKeyOrder() compares.
void addCustomer(int id, const QString &title, const QString &doctor)
{
    db::insertRow(gCnn, u"Customers",
                  {{QStringLiteral("CustomerId"), id},
                   {QStringLiteral("Title"), title},
                   {QStringLiteral("Doctor"), doctor},
                   {QStringLiteral("Address"), QString(title + QStringLiteral(" Road"))},
                   {QStringLiteral("City"), QStringLiteral("Lahore")},
                   {QStringLiteral("Phone"), QString(QStringLiteral("042-") + QString::number(id))}});
}

// Two customers and their visits over three days, with a counter patient
// among them:
//  c1  Day 09:00, Morning, lab no 101, customer 5, report Day 18:00: CBC 100, ESR 250, Urea 50
//  c2  Day 09:30, Morning, lab no 101 again, customer 5, no report time: Glucose 100, Urea 250, CBC 50
//  -   Day 11:00, Morning, lab no 102, counter patient: CBC 100
//  c4  Day 20:00, Evening, lab no 103, customer 5, report Day+1 10:00: ESR 100
//  c5  Day+1 10:00, Morning, lab no 104, customer 7, no report time: CBC 300.50, Urea 1.50
//  -   Day+2 10:00, Morning, lab no 105, customer 7: CBC 999 (after the period)
// Day to Day+1: Morning 800 on Day and 302 on Day+1, Evening 100; customer
// 5 900, customer 7 302.
void addCustomerDays()
{
    // Customer 7 goes in before customer 5, so that the order of insertion differs from the key
    // order in which the statements are expected.
    addCustomer(7, QStringLiteral("Al Noor Panel"), QStringLiteral("Dr. Rana"));
    addCustomer(5, QStringLiteral("City Clinic"), QStringLiteral("Dr. Khan"));
    const int c1 = addVisit({at(Day, 9), 1, QStringLiteral("101"), QStringLiteral("Amna"), at(Day, 18), 5});
    book(c1, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(100));
    book(c1, 11, QStringLiteral("ESR"), false, QStringLiteral("..."), rupees(250));
    book(c1, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(50));
    // This visit shares the shift, the day, the lab number and the customer with c1. Only the
    // visit itself tells the two apart, which is what the checks for repeated particulars rely on.
    const int c2 = addVisit({at(Day, 9, 30), 1, QStringLiteral("101"), QStringLiteral("Bushra"), QVariant(), 5});
    // The rates add up in booking order to 100, 350 and 400, the running totals that
    // dateWiseByShiftAndCustomer() expects in place of the absent report time.
    book(c2, 20, QStringLiteral("Glucose"), false, QStringLiteral("..."), rupees(100));
    book(c2, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), rupees(250));
    book(c2, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(50));
    // The last value, 0, stands for no customer. The visit falls inside the period and the Morning
    // shift, so its 100 would turn the day's 800 into 900 if a report let it in.
    const int counter = addVisit({at(Day, 11), 1, QStringLiteral("102"), QStringLiteral("Chand"), QVariant(), 0});
    book(counter, 10, QStringLiteral("CBC"));
    const int c4 = addVisit({at(Day, 20), 2, QStringLiteral("103"), QStringLiteral("Dua"), at(Day.addDays(1), 10), 5});
    book(c4, 11, QStringLiteral("ESR"));
    const int c5 = addVisit({at(Day.addDays(1), 10), 1, QStringLiteral("104"), QStringLiteral("Erum"), QVariant(), 7});
    // The two fractions make a whole 302 together, yet each lies on a half when rounded: the
    // running total after the first test is 300.50, printed as 300, and after the second 302.
    book(c5, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), amount("300.50"));
    book(c5, 21, QStringLiteral("Urea"), false, QStringLiteral("..."), amount("1.50"));
    // One day past the end of the period. Were the end date ignored, customer 7's total would be
    // 1,301 and not 302.
    const int later =
        addVisit({at(Day.addDays(2), 10), 1, QStringLiteral("105"), QStringLiteral("Farah"), QVariant(), 7});
    book(later, 10, QStringLiteral("CBC"), false, QStringLiteral("..."), rupees(999));
}

// Formats the expected time with the report's own field formatter, so the tests check which moment
// is printed and do not depend on how the formatter spells it. In this pattern mm is the month and
// nn the minutes.
QString reportTime(QDate day, int hour)
{
    return report::Field::formatValue(at(day, hour), QStringLiteral("dd/mm/yyyy hh:nn AM/PM"));
}

} // namespace

// Qt Test calls a test slot once for each row that the slot of the same name ending in _data has
// added. The station is a member and not a local so that cleanup() can release it however the test
// ended.
class tst_CustReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private slots:
    // Called by Qt Test after each row, also after a failed one. The windows are locals of the
    // test function and are gone by then, so the station outlives them.
    void cleanup() { m_station.reset(); }

    // The menu's items open the windows by these names.
    void windowsAreRegisteredForTheMenu_data()
    {
        QTest::addColumn<QString>("name");
        // The capital T in STatement belongs to the name, as it does to the class; the registry is
        // asked for exactly this spelling.
        for (const char *name : {"frmARDailyCustomersTests", "frmARCustomersTestsSTatement", "frmARCustomersTestsDtoD",
                                 "frmARCustomerList"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    // Runs once per name against one shared registry, so registerWindows() is called four times in
    // the same process and has to bear the repetition.
    void windowsAreRegisteredForTheMenu()
    {
        QFETCH(QString, name);
        registerWindows();
        QVERIFY(ui::WindowRegistry::instance().isRegistered(name));
    }

    // Rows of the same visit print its particulars once; a visit that
    // follows with the lab number of the one before is another visit and
    // prints them again.
    void particularsPrintOncePerVisit_data()
    {
        // The three lists run in parallel: entry i gives the visit's serial, its lab number and
        // the lab number expected in print for row i.
        QTest::addColumn<QVariantList>("serials");
        QTest::addColumn<QStringList>("labNos");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("one visit, three tests")
            << QVariantList{1, 1, 1} << QStringList{"7", "7", "7"} << QStringList{"7", "", ""};
        QTest::newRow("two visits") << QVariantList{1, 2} << QStringList{"7", "8"} << QStringList{"7", "8"};
        QTest::newRow("a lab number used again")
            << QVariantList{1, 1, 2, 2} << QStringList{"7", "7", "7", "7"} << QStringList{"7", "", "7", ""};
        // Only the row just before counts. The third row belongs to visit 1 again, but visit 2
        // stands between, so its particulars print a second time.
        QTest::newRow("a visit between two tests of one")
            << QVariantList{1, 2, 1} << QStringList{"7", "8", "7"} << QStringList{"7", "8", "7"};
    }

    void particularsPrintOncePerVisit()
    {
        QFETCH(QVariantList, serials);
        QFETCH(QStringList, labNos);
        QFETCH(QStringList, printed);
        auto rows = std::make_shared<db::Recordset>();
        // The order of these fields fixes the positions 0 to 5 by which the loop below sets the
        // values.
        rows->appendField(QStringLiteral("ShiftId"), db::ColumnType::Long, 0);
        rows->appendField(QStringLiteral("RepDate"), db::ColumnType::DateTime, 0);
        rows->appendField(QStringLiteral("EntrySerial"), db::ColumnType::Long, 0);
        rows->appendField(QStringLiteral("PatientNo"), db::ColumnType::Text, 10);
        rows->appendField(QStringLiteral("Title"), db::ColumnType::Text, 50);
        rows->appendField(QStringLiteral("TestName"), db::ColumnType::Text, 50);
        rows->openDisconnected();
        for (int i = 0; i < serials.size(); ++i) {
            rows->addNew();
            // Shift and date stay the same in all rows, so no group changes between them and the
            // entry serial alone decides whether the particulars print again.
            rows->setValue(0, 1);
            rows->setValue(1, at(Day, 0));
            rows->setValue(2, serials[i]);
            rows->setValue(3, labNos[i]);
            rows->setValue(4, QStringLiteral("Panel"));
            rows->setValue(5, QStringLiteral("Test %1").arg(i));
            rows->update();
        }
        // The layout gets its rows directly, with no window or query in between, and run() hands
        // back the finished document.
        ARDailyCustomersTests layout;
        layout.dataControl().setRecordset(rows);
        const report::Document doc = layout.run();
        // A suppressed value still leaves an item with empty text on the page, so these lists keep
        // one entry per row and can be compared by position.
        QStringList labNo, title, test;
        for (const auto &page : doc.pages) {
            for (const report::Item *item : page.findAll(QStringLiteral("txtPatientNo")))
                labNo << item->text;
            for (const report::Item *item : page.findAll(QStringLiteral("txtTitle")))
                title << item->text;
            for (const report::Item *item : page.findAll(QStringLiteral("txtTestName")))
                test << item->text;
        }
        QCOMPARE(labNo, printed);
        // The test name is no particular of the visit: it has to print on each row, also where the
        // lab number is blank.
        QCOMPARE(test.size(), serials.size());
        // The title is the same text in all rows, so it is enough to check that it is blank
        // exactly where the lab number is.
        for (int i = 0; i < printed.size(); ++i)
            QCOMPARE(title[i].isEmpty(), printed[i].isEmpty());
    }

    // The customers' tests shift by shift and day by day, counter patients
    // left out, with the day's, the shift's and the period's totals.
    void dailyCustomersTestsByShiftAndDay_data() { addDialectRows(); }

    void dailyCustomersTestsByShiftAndDay()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addCustomerDays();
        setPeriod(Day, Day.addDays(1));
        frmARDailyCustomersTests w;
        w.show();
        QVERIFY(w.ChkShowAll->isChecked());
        run(w);
        QCOMPARE(shown(Daily, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        // Days are grouped inside shifts, so Day comes up twice: first under Morning, before
        // Day+1, and again under Evening.
        QCOMPARE(shown(Daily, QStringLiteral("RepDate")),
                 (QStringList{text::formatDate(Day), text::formatDate(Day.addDays(1)), text::formatDate(Day)}));
        // The second visit with lab number 101 is another visit: its particulars print again.
        QCOMPARE(shown(Daily, QStringLiteral("txtPatientNo")),
                 (QStringList{"101", "", "", "101", "", "", "104", "", "103"}));
        QCOMPARE(shown(Daily, QStringLiteral("txtPatientName")),
                 (QStringList{"Amna", "", "", "Bushra", "", "", "Erum", "", "Dua"}));
        QCOMPARE(shown(Daily, QStringLiteral("txtTitle")),
                 (QStringList{"City Clinic", "", "", "City Clinic", "", "", "Al Noor Panel", "", "City Clinic"}));
        QCOMPARE(shown(Daily, QStringLiteral("txtDoctor")),
                 (QStringList{"Dr. Khan", "", "", "Dr. Khan", "", "", "Dr. Rana", "", "Dr. Khan"}));
        // The register number is not among the suppressed particulars and repeats on each row of a
        // visit.
        QCOMPARE(shown(Daily, QStringLiteral("txtLabRegisterNo")),
                 (QStringList{"R-101", "R-101", "R-101", "R-101", "R-101", "R-101", "R-104", "R-104", "R-103"}));
        // Nine tests from the four visits that count: 3 + 3 + 2 + 1. The counter patient's and the
        // one after the period are missing.
        QCOMPARE(shown(Daily, QStringLiteral("txtTestName")).size(), 9);
        QCOMPARE(shown(Daily, QStringLiteral("txtRate")).first(), QStringLiteral("100"));
        // Morning on Day is 400 from each of the two visits with lab number 101, together 800.
        // Day+1 gives 300.50 + 1.50 = 302, and the evening 100.
        QCOMPARE(shown(Daily, QStringLiteral("txtDayTotal")), (QStringList{"800.00", "302.00", "100.00"}));
        QCOMPARE(shown(Daily, QStringLiteral("txtAmountTotal")), (QStringList{"1,102.00", "100.00"}));
        QCOMPARE(shown(Daily, QStringLiteral("txtGrandTotal")), QStringList{"1,202.00"});
        QCOMPARE(shown(Daily, QStringLiteral("lblDateFrom")), QStringList{text::formatDate(Day)});
        // An empty list means that no such item was placed at all, which is not the same as an
        // item with empty text.
        QCOMPARE(shown(Daily, QStringLiteral("lblLabName")), QStringList{});

        // One shift: the key's.
        w.ChkShowAll->click();
        // Box 0 takes the shift's key, boxes 1 and 2 the first and last day of the period. Key 2
        // is the evening, with the one visit of 100.
        typeInto(w.txtCriteria[0], QStringLiteral("2"));
        run(w);
        QCOMPARE(shown(Daily, QStringLiteral("txtShiftName")), QStringList{"Evening"});
        QCOMPARE(shown(Daily, QStringLiteral("txtGrandTotal")), QStringList{"100.00"});

        // A period without customers' visits: no rows, groups or shift totals.
        w.ChkShowAll->click();
        typeInto(w.txtCriteria[1], text::formatDate(Day.addDays(5)));
        typeInto(w.txtCriteria[2], text::formatDate(Day.addDays(6)));
        run(w);
        QCOMPARE(shown(Daily, QStringLiteral("txtShiftName")), QStringList{});
        QCOMPARE(shown(Daily, QStringLiteral("txtAmountTotal")), QStringList{});
        // The grand total does not depend on a group, so it prints once even without rows, as
        // 0.00.
        QCOMPARE(shown(Daily, QStringLiteral("txtGrandTotal")), QStringList{"0.00"});
    }

    // One statement per customer, each on pages of its own under the
    // laboratory's heading, with the customer's visits of every shift, its
    // total and the notes.
    void statementPerCustomer_data() { addDialectRows(); }

    void statementPerCustomer()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addCustomerDays();
        gLabName = QStringLiteral("Korvi Laboratory");
        setPeriod(Day, Day.addDays(1));
        frmARCustomersTestsSTatement w;
        w.show();
        QCOMPARE(w.DTPicker1->date(), Day);
        // Box 1 mirrors the picker and is disabled: in this window the dates are changed through
        // the pickers, not typed as in the daily list.
        QCOMPARE(w.txtCriteria[1]->text(), text::formatDate(Day));
        QVERIFY(!w.txtCriteria[1]->isEnabled());
        // Clearing the key chooses all customers; there is no check box for it in this test.
        typeInto(w.txtCriteria[0], QString());
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("All Customers"));
        w.txtNotes->setPlainText(QStringLiteral("Kindly pay within a week."));
        run(w);
        // This is a reference to the document of the run just made, and it is read only before the
        // next run(w).
        const report::Document &doc = documentOf(Statement);
        QCOMPARE(doc.pages.size(), 2);
        QCOMPARE(shown(Statement, QStringLiteral("lblLabName")), (QStringList{"Korvi Laboratory", "Korvi Laboratory"}));
        QCOMPARE(shown(Statement, QStringLiteral("Title")), (QStringList{"City Clinic", "Al Noor Panel"}));
        // Customer 5's visits of both shifts in one statement, by date.
        QCOMPARE(shown(Statement, QStringLiteral("txtPatientNo")),
                 (QStringList{"101", "", "", "101", "", "", "103", "104", ""}));
        // The date is suppressed like the other particulars. Visit 103 prints Day again although
        // the visit before it has the same date, because it is another visit.
        QCOMPARE(shown(Statement, QStringLiteral("txtRepDate")),
                 (QStringList{text::formatDate(Day), "", "", text::formatDate(Day), "", "", text::formatDate(Day),
                              text::formatDate(Day.addDays(1)), ""}));
        // Customer 5 has 800 from the morning and 100 from the evening in one total, since a
        // statement does not split by shift.
        QCOMPARE(shown(Statement, QStringLiteral("txtCustomerTotal")), (QStringList{"900.00", "302.00"}));
        QCOMPARE(shown(Statement, QStringLiteral("txtNotes")),
                 (QStringList{"Kindly pay within a week.", "Kindly pay within a week."}));
        QCOMPARE(doc.pages[1].findAll(QStringLiteral("txtCustomerTotal")).size(), 1);

        // Notes alone read nothing again, yet the next run prints them.
        QVERIFY(!w.criteriaChanged());
        w.txtNotes->setPlainText(QStringLiteral("Thank you."));
        QVERIFY(!w.criteriaChanged());
        // Enter in the notes starts a new line.
        w.txtNotes->setFocus();
        // setPlainText() leaves the cursor at the start. Without this move the new line and the
        // word would land in front of "Thank you."
        w.txtNotes->moveCursor(QTextCursor::End);
        QTest::keyClick(w.txtNotes, Qt::Key_Return);
        QTest::keyClicks(w.txtNotes, QStringLiteral("Accounts"));
        QCOMPARE(w.txtNotes->toPlainText(), QStringLiteral("Thank you.\nAccounts"));
        w.txtNotes->setPlainText(QStringLiteral("Thank you."));
        run(w);
        QCOMPARE(shown(Statement, QStringLiteral("txtNotes")), (QStringList{"Thank you.", "Thank you."}));

        // One customer, chosen by key; a key no customer has.
        typeInto(w.txtCriteria[0], QStringLiteral("7"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("Al Noor Panel: Dr. Rana"));
        run(w);
        QCOMPARE(shown(Statement, QStringLiteral("txtCustomerTotal")), QStringList{"302.00"});
        typeInto(w.txtCriteria[0], QStringLiteral("99"));
        // The help box shows this text for a key it cannot find. The run is still allowed and
        // gives a statement without any customer total.
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("???.."));
        run(w);
        QCOMPARE(shown(Statement, QStringLiteral("txtCustomerTotal")), QStringList{});

        // A picker's date fills its box and marks the criteria changed.
        typeInto(w.txtCriteria[0], QString());
        // This run clears the changed mark left by the new key, so that the check after setDate()
        // can only be met by the picker.
        run(w);
        QVERIFY(!w.criteriaChanged());
        w.DTPicker2->setDate(Day);
        QCOMPARE(w.txtCriteria[2]->text(), text::formatDate(Day));
        QVERIFY(w.criteriaChanged());
        run(w);
        // With Day as the last day customer 7 drops out, as the only visit in the old period was
        // on Day+1. The 900 includes the visit at 20:00, so the last day counts to its evening.
        QCOMPARE(shown(Statement, QStringLiteral("txtCustomerTotal")), QStringList{"900.00"});
        w.close();
        // Closing the window stores its end date in the global, where it replaces the Day+1 set at
        // the start.
        QCOMPARE(gReportDateTo.toDate(), Day);
    }

    // Customer by customer within each shift; a visit without a promised
    // time shows its running total there, in whole rupees.
    void dateWiseByShiftAndCustomer_data() { addDialectRows(); }

    void dateWiseByShiftAndCustomer()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addCustomerDays();
        setPeriod(Day, Day.addDays(1));
        frmARCustomersTestsDtoD w;
        w.show();
        // Unlike the daily list, this window opens with the box unchecked, so one click turns it
        // on.
        QVERIFY(!w.ChkShowAll->isChecked());
        w.ChkShowAll->click();
        QVERIFY(w.ChkShowAll->isChecked());
        run(w);
        QCOMPARE(shown(DateWise, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        QCOMPARE(shown(DateWise, QStringLiteral("Title")),
                 (QStringList{"City Clinic", "Al Noor Panel", "City Clinic"}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtPatientNo")),
                 (QStringList{"101", "", "", "101", "", "", "104", "", "103"}));
        // A promised time is not suppressed: it repeats on all three rows of the first visit.
        const QString promised = reportTime(Day, 18);
        // 300.50 rounds to 300 and 1.50 to 2: a half goes to the even neighbour.
        QCOMPARE(shown(DateWise, QStringLiteral("txtReportDateTime")),
                 (QStringList{promised, promised, promised, "100", "350", "400", "300", "302",
                              reportTime(Day.addDays(1), 10)}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtCustomerTotal")), (QStringList{"800.00", "302.00", "100.00"}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtAmountTotal")), (QStringList{"1,102.00", "100.00"}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtGrandTotal")), QStringList{"1,202.00"});

        // Only the summary: no rows, every total; the switch reads nothing again.
        w.options.value(QStringLiteral("chkSummary"))->click();
        // The summary switch changes only what is printed, so the rows already read serve the next
        // run.
        QVERIFY(!w.criteriaChanged());
        run(w);
        QCOMPARE(shown(DateWise, QStringLiteral("txtPatientNo")), QStringList{});
        QCOMPARE(shown(DateWise, QStringLiteral("Title")),
                 (QStringList{"City Clinic", "Al Noor Panel", "City Clinic"}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtCustomerTotal")), (QStringList{"800.00", "302.00", "100.00"}));
        QCOMPARE(shown(DateWise, QStringLiteral("txtGrandTotal")), QStringList{"1,202.00"});

        // One customer; a key without a customer.
        w.ChkShowAll->click();
        typeInto(w.txtCriteria[0], QStringLiteral("5"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("City Clinic: Dr. Khan"));
        run(w);
        QCOMPARE(shown(DateWise, QStringLiteral("txtCustomerTotal")), (QStringList{"800.00", "100.00"}));
        typeInto(w.txtCriteria[0], QStringLiteral("99"));
        QCOMPARE(w.CboHelp->currentText(), QStringLiteral("???.."));
        run(w);
        QCOMPARE(shown(DateWise, QStringLiteral("txtShiftName")), QStringList{});
    }

    // Every customer by key with the count at the end; no customers, no rows.
    void customerListInKeyOrder_data() { addDialectRows(); }

    void customerListInKeyOrder()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        frmARCustomerList w;
        w.show();
        run(w);
        QCOMPARE(shown(CustomerList, QStringLiteral("txtCustomerId")), QStringList{});
        QCOMPARE(shown(CustomerList, QStringLiteral("txtCount")), QStringList{"0"});
        // The customers are added while the window is open and nothing in it changes, so the
        // second run has to read the table again and not reuse the empty result.
        addCustomer(7, QStringLiteral("Al Noor Panel"), QStringLiteral("Dr. Rana"));
        addCustomer(5, QStringLiteral("City Clinic"), QStringLiteral("Dr. Khan"));
        run(w);
        QCOMPARE(shown(CustomerList, QStringLiteral("txtCustomerId")), (QStringList{"5", "7"}));
        QCOMPARE(shown(CustomerList, QStringLiteral("txtTitle")), (QStringList{"City Clinic", "Al Noor Panel"}));
        QCOMPARE(shown(CustomerList, QStringLiteral("txtPhone")), (QStringList{"042-5", "042-7"}));
        QCOMPARE(shown(CustomerList, QStringLiteral("txtCount")), QStringList{"2"});
        QCOMPARE(shown(CustomerList, QStringLiteral("Label26")), QStringList{"Customers List"});
    }
};

// The Q_OBJECT class is defined in this source file, so the code moc generates for it is included
// here, after the class is complete.
LAB_TEST_MAIN(tst_CustReports)
#include "tst_custreports.moc"
