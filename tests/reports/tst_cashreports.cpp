/*
 * Runs the five cash report windows (daily expenses, cash collections, expenses summary, expenses
 * list and daily recoveries) on a small set of vouchers, slips and recoveries and checks the
 * printed figures. A test starts a workstation, seeds it with addExpenses, addCollections or both,
 * fills in the window's boxes, clicks cmdRunReport, and reads the preview back by layout and item
 * name through textsOf or boxesOf. The expected totals are sums over those seeded rows, so a
 * changed amount, shift or date there changes several tests at once. The seed also holds rows just
 * outside the period, which must not be counted.
 */
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"
#include "testdayfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab;
using namespace lab::reports;
using lab::test::at;
using lab::test::Day;
using lab::test::typeInto;

namespace {

// The fixture's period is Day and the next day.
QVariant currencyValue(const char *amount)
{
    // The parsed result is dereferenced unchecked, so the text must be a valid amount.
    return QVariant::fromValue(*text::Currency::parse(QString::fromLatin1(amount)));
}

// Books a voucher for employee 1, whom addExpenses has to insert for the name to print. A shift of
// 0 stands for a voucher without a shift.
void addVoucher(QDate date, int hour, int account, const char *narration, const char *amount, int shift)
{
    db::insertRow(gCnn, u"DailyExpenses",
                  {{QStringLiteral("Date"), at(date, hour)},
                   {QStringLiteral("AccountId"), account},
                   {QStringLiteral("Narration"), QString::fromLatin1(narration)},
                   {QStringLiteral("Amount"), currencyValue(amount)},
                   {QStringLiteral("ShiftId"), shift},
                   {QStringLiteral("EmployeeId"), 1}});
}

// Three accounts (two of them named alike) under two heads, and vouchers
// in and around the period, one of them booked without a shift.
void addExpenses()
{
    // The id is given explicitly because addVoucher refers to employee 1.
    gCnn.execute(QStringLiteral(R"(INSERT INTO "Employees" ("EmployeeId", "Name") VALUES (1, 'Asma'))"));
    // Accounts 11 and 13 are both called Tea, under head 5, so a report that groups by name and
    // one that groups by id give different lines.
    for (const auto &[id, name, head] : {std::tuple{11, "Tea", 5}, std::tuple{12, "Rent", 2}, std::tuple{13, "Tea", 5}})
        gCnn.execute(QStringLiteral(R"(INSERT INTO "Expenses" ("AccountId", "AccountName", "HeadId") VALUES (?, ?, ?))"),
                     {id, QString::fromLatin1(name), head});
    // Shift 1 on Day: Tea 120.50 + 80.25 = 200.75, and with the rent of 5000 that makes 5,200.75.
    addVoucher(Day, 9, 11, "Milk", "120.50", 1);
    addVoucher(Day, 10, 12, "March rent", "5000", 1);
    addVoucher(Day, 11, 11, "Sugar", "80.25", 1);
    // Shift 2 on the next day: 45 for account 13 and 5 for account 11, together 50.
    addVoucher(Day.addDays(1), 18, 13, "Biscuits", "45", 2);
    addVoucher(Day.addDays(1), 19, 11, "Tea leaves", "5", 2);
    // No shift has number 0, so this voucher counts when all shifts are shown and forms a group of
    // its own. It brings the period to 5,550.75.
    addVoucher(Day, 12, 12, "Generator", "300", 0);
    // Midnight is the first moment after the period, so an end date compared as "up to and
    // including Day+2, 0:00" would let it in.
    addVoucher(Day.addDays(2), 0, 11, "After the period", "999", 1);
    // The last hour before the period begins.
    addVoucher(Day.addDays(-1), 23, 11, "Before the period", "777", 2);
}

// Books a slip at 10 o'clock and returns its serial, which addRecovery needs. The due is stored as
// given and not worked out from the other amounts, so the caller has to keep them consistent.
int addEntry(QDate date, int shift, const char *labNo, const char *total, const char *other, const char *discount,
             const char *paid, const char *due, int customer = 0, const char *registerNo = "", const char *edits = "")
{
    // An empty edits text is stored as null, marking a slip that was not edited. Its first
    // character is read to decide this, so the pointer must not be null.
    return db::insertRow(
               gCnn, u"PatientEntry",
               {{QStringLiteral("EntryDate"), at(date, 10)},
                {QStringLiteral("PatientNo"), QString::fromLatin1(labNo)},
                {QStringLiteral("PatientName"), QString(QStringLiteral("Patient ") + QString::fromLatin1(labNo))},
                {QStringLiteral("CustomerId"), customer},
                {QStringLiteral("AmountTotal"), currencyValue(total)},
                {QStringLiteral("OtherCharges"), currencyValue(other)},
                {QStringLiteral("DiscAmount"), currencyValue(discount)},
                {QStringLiteral("Paid"), currencyValue(paid)},
                {QStringLiteral("DueBalance"), currencyValue(due)},
                {QStringLiteral("LabRegisterNo"), QString::fromLatin1(registerNo)},
                {QStringLiteral("ShiftId"), shift},
                {QStringLiteral("EditedBy"), *edits ? QVariant(QString::fromLatin1(edits)) : QVariant()}})
        .toInt();
}

// Books a recovery at 16 o'clock, after the slips of the same day. The due passed in is what is
// left after this payment.
void addRecovery(int entry, QDate date, int shift, const char *discount, const char *paid, const char *due,
                 const char *givenBy = "", const char *reason = "")
{
    db::insertRow(gCnn, u"Recovery",
                  {{QStringLiteral("EntrySerial"), entry},
                   {QStringLiteral("PaymentDate"), at(date, 16)},
                   {QStringLiteral("DiscAmount"), currencyValue(discount)},
                   {QStringLiteral("DiscountGivenBy"), QString::fromLatin1(givenBy)},
                   {QStringLiteral("DiscountReason"), QString::fromLatin1(reason)},
                   {QStringLiteral("Paid"), currencyValue(paid)},
                   {QStringLiteral("DueBalance"), currencyValue(due)},
                   {QStringLiteral("ShiftId"), shift}});
}

// Slips of the two days (a customer's with a register number, since
// edited) and one after them, and two recoveries of dues in the period;
// each slip's due is what is left after its recoveries.
void addCollections()
{
    // 1000 + 50 - 100 - 700 leaves 250, which the recovery on the next day clears with 50 discount
    // and 200 paid; hence a due of 0.
    const int first = addEntry(Day, 1, "1", "1000", "50", "100", "700", "0");
    // Nothing is paid on the slip itself; 1500 of the 2000 comes in by recovery the same day,
    // which leaves 500. It is also the one slip with a customer, a register number and an edit.
    const int second = addEntry(Day, 1, "2", "2000", "0", "0", "0", "500", 7, "R-15", "ShiftId=1,EmployeeId=1;");
    // 500 + 20 paid in full.
    addEntry(Day.addDays(1), 2, "3", "500", "20", "0", "520", "0");
    // Lies after the two days; the test of a day without expenses uses it alone.
    addEntry(Day.addDays(3), 1, "4", "900", "0", "0", "900", "0");
    addRecovery(first, Day.addDays(1), 2, "50", "200", "0", "Dr. Khan", "Staff");
    addRecovery(second, Day, 1, "0", "1500", "500");
}

// Collects an item's texts page by page, in the order the pages hold them.
QStringList textsOf(const QString &layout, const QString &name)
{
    QStringList texts;
    if (report::PreviewWindow *preview = report::findPreview(layout)) {
        for (const auto &page : preview->document().pages)
            for (const report::Item *item : page.findAll(name))
                texts << item->text;
    } else {
        // A missing preview gives a text of its own rather than an empty list, so a test that
        // expects no rows fails when the report did not open.
        texts << QStringLiteral("(no preview of %1)").arg(layout);
    }
    return texts;
}

// How each row box of a layout is drawn: "filled" or "plain", and
// "curved" for rounded corners.
QStringList boxesOf(const QString &layout, const QString &name)
{
    // Without a preview the list stays empty, so callers should expect at least one box.
    QStringList boxes;
    if (report::PreviewWindow *preview = report::findPreview(layout))
        for (const auto &page : preview->document().pages)
            for (const report::Item *item : page.findAll(name))
                boxes << QString(item->fill.isValid() ? "filled" : "plain")
                             + (item->shape == report::ShapeKind::RoundRect ? " curved" : "");
    return boxes;
}

// Clicks a check box on its box, wherever the layout stretches it.
void tick(QCheckBox *box)
{
    // Six pixels from the left edge at half height. A click in the middle of a stretched box could
    // land beside the box and its label, where it has no effect.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Period, shift (empty: all shifts) as a window's boxes take them.
void chooseCriteria(ReportCriteriaWindow &w, QDate from, QDate to, const QString &shift)
{
    // Clicks only when the switch differs from what is wanted: for shift "2" a set switch is
    // cleared, for an empty shift a set one is left alone. The pointer is tested first, as a
    // window may lack the switch. This comes before the typing because the switch governs the
    // shift box.
    if (w.ChkShowAll && w.ChkShowAll->isChecked() != shift.isEmpty())
        tick(w.ChkShowAll);
    if (!shift.isEmpty())
        typeInto(w.txtCriteria[0], shift);
    // Boxes 1 and 2 take the first and last date, in the program's own date format.
    typeInto(w.txtCriteria[1], text::formatDate(from));
    typeInto(w.txtCriteria[2], text::formatDate(to));
}

} // namespace

// A slot creates its workstation in m_station and its window as a local, so the window is gone
// before cleanup() removes the workstation.
class TestCashReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

private slots:
    // Runs after each data row, failed ones too, so rows seeded for one case do not add to the
    // sums of the next.
    void cleanup() { m_station.reset(); }

    void dailyExpensesTotalPerAccountShiftAndPeriod_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("accountShown");
        QTest::addColumn<QStringList>("perAccount");
        QTest::addColumn<QStringList>("perShift");
        QTest::addColumn<QString>("total");
        for (const test::Engine &e : test::engines()) {
            // Every voucher of the two days, the one without a shift too.
            QTest::addRow("%s: all shifts, all accounts", e.tag)
                << e.dialect << Day << "" << "" << "Showing All Accounts ..."
                << QStringList{"300.00", "200.75", "5,000.00", "5.00", "45.00"}
                << QStringList{"300.00", "5,200.75", "50.00"} << "5,550.75";
            QTest::addRow("%s: one shift", e.tag)
                << e.dialect << Day << "1" << "" << "Showing All Accounts ..."
                << QStringList{"200.75", "5,000.00"} << QStringList{"5,200.75"} << "5,200.75";
            // Account 11 alone: 200.75 in shift 1 and 5 in shift 2. The other Tea, with 45, stays
            // out.
            QTest::addRow("%s: one account", e.tag)
                << e.dialect << Day << "" << "11" << "Tea" << QStringList{"200.75", "5.00"}
                << QStringList{"200.75", "5.00"} << "205.75";
            // The unknown key 99 sets no limit, so shift 2 lists both of its accounts.
            QTest::addRow("%s: an account nobody has lists them all", e.tag)
                << e.dialect << Day << "2" << "99" << "Showing All Accounts ..." << QStringList{"5.00", "45.00"}
                << QStringList{"50.00"} << "50.00";
            // An empty total tells the test that no total line is to be looked for.
            QTest::addRow("%s: a period without vouchers", e.tag)
                << e.dialect << Day.addDays(100) << "" << "" << "Showing All Accounts ..." << QStringList{}
                << QStringList{} << "";
        }
    }

    void dailyExpensesTotalPerAccountShiftAndPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QString, shift);
        QFETCH(QString, account);
        QFETCH(QString, accountShown);
        QFETCH(QStringList, perAccount);
        QFETCH(QStringList, perShift);
        QFETCH(QString, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addExpenses();
        frmARDailyExpenses w;
        w.show();
        // The list box offers the three seeded accounts; its opening text is not one of them.
        QCOMPARE(w.CboHelp2->count(), 3);
        QCOMPARE(w.CboHelp2->currentText(), QStringLiteral("Showing All Accounts ..."));
        QVERIFY(!w.lblShow->isEnabled());

        // The period is two days long, beginning at the row's date.
        chooseCriteria(w, from, from.addDays(1), shift);
        typeInto(w.txtCriteria3, account);
        QCOMPARE(w.CboHelp2->currentText(), accountShown);
        // The label is enabled only while a single account limits the report; an unknown key
        // counts as no limit.
        QCOMPARE(w.lblShow->isEnabled(), accountShown != QStringLiteral("Showing All Accounts ..."));
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);

        const QString layout = QStringLiteral("ARDailyExpenses");
        QCOMPARE(textsOf(layout, QStringLiteral("txtAmountTotal")), perAccount);
        QCOMPARE(textsOf(layout, QStringLiteral("Field4")), perShift);
        // Without vouchers the test checks instead that Field1 prints nothing.
        if (!total.isEmpty())
            QCOMPARE(textsOf(layout, QStringLiteral("NetExpenses")), QStringList{total});
        else
            QCOMPARE(textsOf(layout, QStringLiteral("Field1")), QStringList{});
        QCOMPARE(textsOf(layout, QStringLiteral("lblDateFrom")), QStringList{text::formatDate(from)});
    }

    void dailyExpensesListEachVoucherWithItsDayAndEmployee_data()
    {
        test::addDialectRows();
    }

    void dailyExpensesListEachVoucherWithItsDayAndEmployee()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addExpenses();
        frmARDailyExpenses w;
        // Shift 2 has two vouchers, of accounts 11 and 13, both on the second day.
        chooseCriteria(w, Day, Day.addDays(1), QStringLiteral("2"));
        // Cleared again, the account box lifts the account's limit.
        typeInto(w.txtCriteria3, QStringLiteral("13"));
        typeInto(w.txtCriteria3, QString());
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARDailyExpenses");
        QCOMPARE(textsOf(layout, QStringLiteral("txtShiftName")), QStringList{"Evening"});
        QCOMPARE(textsOf(layout, QStringLiteral("txtAccountName")), (QStringList{"Tea", "Tea"}));
        // Tea leaves come first because account 11 precedes 13, although Biscuits was booked an
        // hour earlier.
        QCOMPARE(textsOf(layout, QStringLiteral("txtNarration")), (QStringList{"Tea leaves", "Biscuits"}));
        // Dates print day first; both vouchers are of Day+1.
        QCOMPARE(textsOf(layout, QStringLiteral("txtDate")), (QStringList{"11/03/2026", "11/03/2026"}));
        // The item is named after the id but prints the employee's name.
        QCOMPARE(textsOf(layout, QStringLiteral("txtEmployeeId")), (QStringList{"Asma", "Asma"}));
    }
    void cashCollectionsTotalPerShiftAndSetExpensesAgainstThem_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<bool>("showExpenses");
        QTest::addColumn<QStringList>("paidPerShift");
        QTest::addColumn<QStringList>("paidLessOthersPerShift");
        QTest::addColumn<QStringList>("paid");
        QTest::addColumn<QStringList>("paidLessOthers");
        // The three lines are compared to the letter, with the blank at the end of each line and
        // none after "Balance:".
        QTest::addColumn<QString>("balanceLines"); // empty: hidden
        const QDate next = Day.addDays(1);
        for (const test::Engine &e : test::engines()) {
            // Shift 1 took 700 + 0 + 1500 = 2,200 and shift 2 took 520 + 200 = 720. Less the other
            // charges of 50 and 20 that is 2,150 and 700. The balance sets the full 2920 against
            // 5550.75, which leaves -2630.75.
            QTest::addRow("%s: all shifts, with expenses", e.tag)
                << e.dialect << Day << next << "" << true << QStringList{"2,200", "720"} << QStringList{"2,150", "700"}
                << QStringList{"2,920.00"} << QStringList{"2,850.00"}
                << "Collection: 2920 \nExpense: 5550.75 \nBalance:-2630.75 ";
            // The shift limits the expenses as well: 720 less the 50 of shift 2 gives 670.
            QTest::addRow("%s: one shift, with its expenses", e.tag)
                << e.dialect << Day << next << "2" << true << QStringList{"720"} << QStringList{"700"}
                << QStringList{"720.00"} << QStringList{"700.00"} << "Collection: 720 \nExpense: 50 \nBalance:670 ";
            QTest::addRow("%s: without expenses", e.tag)
                << e.dialect << Day << next << "" << false << QStringList{"2,200", "720"}
                << QStringList{"2,150", "700"} << QStringList{"2,920.00"} << QStringList{"2,850.00"} << "";
            // The switch is on, but there are no vouchers on this day, so the balance lines stay
            // hidden.
            QTest::addRow("%s: a day without expenses", e.tag)
                << e.dialect << Day.addDays(3) << Day.addDays(3) << "" << true << QStringList{"900"}
                << QStringList{"900"} << QStringList{"900.00"} << QStringList{"900.00"} << "";
            // No shift lines, yet the totals still print as 0.00.
            QTest::addRow("%s: a period without collections", e.tag)
                << e.dialect << Day.addDays(100) << Day.addDays(100) << "" << true << QStringList{} << QStringList{}
                << QStringList{"0.00"} << QStringList{"0.00"} << "";
        }
    }

    void cashCollectionsTotalPerShiftAndSetExpensesAgainstThem()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, shift);
        QFETCH(bool, showExpenses);
        QFETCH(QStringList, paidPerShift);
        QFETCH(QStringList, paidLessOthersPerShift);
        QFETCH(QStringList, paid);
        QFETCH(QStringList, paidLessOthers);
        QFETCH(QString, balanceLines);
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Both sets are needed, as the report sets the expenses against the collections.
        addExpenses();
        addCollections();
        frmARDailyCashCollections w;
        w.show();
        // The switch is looked up by name; value() gives null for an unknown name, so the pointer
        // is checked before it is used.
        QCheckBox *expenses = w.options.value(QStringLiteral("chkShowExp"));
        QVERIFY(expenses && expenses->isChecked());
        QVERIFY(w.ChkShowAll->isChecked());
        // The switch starts set, so one click clears it.
        if (!showExpenses)
            tick(expenses);
        chooseCriteria(w, from, to, shift);
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);

        const QString layout = QStringLiteral("ARDailyCashCollection");
        QCOMPARE(textsOf(layout, QStringLiteral("txtSubSumPaid")), paidPerShift);
        QCOMPARE(textsOf(layout, QStringLiteral("txtSubPaid")), paidLessOthersPerShift);
        QCOMPARE(textsOf(layout, QStringLiteral("txtSumPaid")), paid);
        QCOMPARE(textsOf(layout, QStringLiteral("txtNetPaid")), paidLessOthers);
        // Hidden lines leave no item in the preview, which makes an empty list and not an empty
        // text.
        QCOMPARE(textsOf(layout, QStringLiteral("lblNetPaid")),
                 balanceLines.isEmpty() ? QStringList{} : QStringList{balanceLines});
        // The expenses report runs beside it on the same criteria.
        if (showExpenses) {
            // The collections window opens an expenses window of its own and hands it the period
            // and the shift choice.
            QVERIFY(w.expensesWindow());
            QCOMPARE(w.expensesWindow()->txtCriteria[1]->text(), text::formatDate(from));
            QCOMPARE(w.expensesWindow()->ChkShowAll->isChecked(), shift.isEmpty());
            QVERIFY(report::findPreview(QStringLiteral("ARDailyExpenses")));
        } else {
            // With the switch off neither the window nor its preview may come into being.
            QVERIFY(!w.expensesWindow());
            QVERIFY(!report::findPreview(QStringLiteral("ARDailyExpenses")));
        }

        // Cleared after a run, the switch makes the next run leave them out.
        if (showExpenses) {
            // The same window runs again, so what the first run left behind has to go: the balance
            // lines and the expenses preview.
            tick(expenses);
            QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
            QCOMPARE(textsOf(layout, QStringLiteral("lblNetPaid")), QStringList{});
            QVERIFY(!report::findPreview(QStringLiteral("ARDailyExpenses")));
        }
    }

    void cashCollectionsShowEachRowsKind_data()
    {
        test::addDialectRows();
    }

    void cashCollectionsShowEachRowsKind()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addCollections();
        frmARDailyCashCollections w;
        chooseCriteria(w, Day, Day.addDays(1), QString());
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARDailyCashCollection");
        // One name for each of the two shifts that have rows.
        QCOMPARE(textsOf(layout, QStringLiteral("txtShiftName")), (QStringList{"Morning", "Evening"}));
        QCOMPARE(textsOf(layout, QStringLiteral("Field13")), (QStringList{"10/03/2026", "11/03/2026"}));
        // Slips 1 and 2 and the recovery of 2 on the first day, then slip 3 and the recovery of 1.
        // The register number follows the number on the slip, not on its recovery.
        QCOMPARE(textsOf(layout, QStringLiteral("txtPatientNo")), (QStringList{"1", "2 / R-15", "2", "3", "1"}));
        // A customer's slip carries the customer number after the sign, here 7.
        QCOMPARE(textsOf(layout, QStringLiteral("txtType")), (QStringList{"Slip", "Slip=7", "Recv", "Slip", "Recv"}));
        // Slip 2 belongs to a customer and was edited, and its box alone is marked; the recovery
        // of the same entry stays plain.
        QCOMPARE(boxesOf(layout, QStringLiteral("Shape1")),
                 (QStringList{"plain", "filled curved", "plain", "plain", "plain"}));
        // Recoveries add nothing to the amounts: 1000 + 2000 on the first day and 500 on the
        // second.
        QCOMPARE(textsOf(layout, QStringLiteral("txtAmountTotal")), (QStringList{"3,000", "500"}));
        // Discounts do include recoveries: the 50 of the second day was given on one.
        QCOMPARE(textsOf(layout, QStringLiteral("Field10")), (QStringList{"100", "50"}));
        QCOMPARE(textsOf(layout, QStringLiteral("txtSubSumOthers")), (QStringList{"50", "20"}));
        // The 500 left on entry 2 counts once, though both the slip and its recovery carry it.
        QCOMPARE(textsOf(layout, QStringLiteral("txtDue")), (QStringList{"500", "0"}));
        QCOMPARE(textsOf(layout, QStringLiteral("Field3")), QStringList{"3,500.00"});
        QCOMPARE(textsOf(layout, QStringLiteral("Field12")), QStringList{"150.00"});
        QCOMPARE(textsOf(layout, QStringLiteral("txtSumOthers")), QStringList{"70.00"});
        QCOMPARE(textsOf(layout, QStringLiteral("Field5")), QStringList{"500.00"});
    }

    void expensesSummaryTotalsEachAccountNameInEachShift_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("perShift");
        QTest::addColumn<QStringList>("total");
        for (const test::Engine &e : test::engines()) {
            // Sorted by shift and then by name, so Rent comes before Tea in shift 1, where the
            // daily report has them by account id.
            QTest::addRow("%s: all shifts", e.tag)
                << e.dialect << Day << "" << QStringList{"Rent", "Rent", "Tea", "Tea"}
                << QStringList{"300.00", "5,000.00", "200.75", "50.00"} << QStringList{"300.00", "5,200.75", "50.00"}
                << QStringList{"5,550.75"};
            // Two accounts of one name make one line.
            QTest::addRow("%s: one shift", e.tag) << e.dialect << Day << "2" << QStringList{"Tea"}
                                                  << QStringList{"50.00"} << QStringList{"50.00"}
                                                  << QStringList{"50.00"};
            // The total prints as 0.00 here, whereas the daily expenses row for an empty period
            // expects no total.
            QTest::addRow("%s: a period without vouchers", e.tag)
                << e.dialect << Day.addDays(100) << "" << QStringList{} << QStringList{} << QStringList{}
                << QStringList{"0.00"};
        }
    }

    void expensesSummaryTotalsEachAccountNameInEachShift()
    {
        QFETCH(QDate, from);
        QFETCH(QString, shift);
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, perShift);
        QFETCH(QStringList, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addExpenses();
        frmARExpSummary w;
        // The switch must start set, because chooseCriteria clicks it only when a shift is given.
        QVERIFY(w.ChkShowAll->isChecked());
        chooseCriteria(w, from, from.addDays(1), shift);
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARExpensesSummary");
        QCOMPARE(textsOf(layout, QStringLiteral("txtAccountName")), accounts);
        QCOMPARE(textsOf(layout, QStringLiteral("Field1")), amounts);
        QCOMPARE(textsOf(layout, QStringLiteral("Field4")), perShift);
        QCOMPARE(textsOf(layout, QStringLiteral("NetExpenses")), total);
    }

    void expensesListCountsTheAccountsOfEachHead_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("head"); // empty: all heads
        QTest::addColumn<QString>("headShown");
        QTest::addColumn<QStringList>("accounts");
        QTest::addColumn<QStringList>("perHead");
        QTest::addColumn<QStringList>("total");
        for (const test::Engine &e : test::engines()) {
            // Account 12 under head 2, then 11 and 13 under head 5. The list box goes on showing
            // the first head although the switch is set.
            QTest::addRow("%s: all heads", e.tag) << e.dialect << "" << "Salaries and Wages"
                                                  << QStringList{"12", "11", "13"} << QStringList{"1", "2"}
                                                  << QStringList{"3"};
            QTest::addRow("%s: one head", e.tag) << e.dialect << "5" << "Office and Sundry"
                                                 << QStringList{"11", "13"} << QStringList{"2"} << QStringList{"2"};
            // An unknown head prints no accounts and no head count, but still a total of 0.
            QTest::addRow("%s: a head nobody has", e.tag) << e.dialect << "9" << "???.." << QStringList{}
                                                          << QStringList{} << QStringList{"0"};
        }
    }

    void expensesListCountsTheAccountsOfEachHead()
    {
        QFETCH(QString, head);
        QFETCH(QString, headShown);
        QFETCH(QStringList, accounts);
        QFETCH(QStringList, perHead);
        QFETCH(QStringList, total);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addExpenses();
        frmARExpList w;
        // Opened: the first head chosen, the switch clear, no period.
        QVERIFY(!w.ChkShowAll->isChecked());
        QVERIFY(w.txtCriteria[0]->isEnabled());
        // Head 1 has no accounts in the seed, so each case below makes its own choice before
        // running.
        QCOMPARE(w.txtCriteria[0]->text(), QStringLiteral("1"));
        // The date boxes are hidden, so this test fills in its one criterion directly and does
        // without chooseCriteria.
        QVERIFY(w.txtCriteria[1]->isHidden());
        // Setting the switch lifts the limit of the preset head; otherwise the typed head replaces
        // it.
        if (head.isEmpty())
            tick(w.ChkShowAll);
        else
            typeInto(w.txtCriteria[0], head);
        QCOMPARE(w.CboHelp->currentText(), headShown);
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARExpensesList");
        QCOMPARE(textsOf(layout, QStringLiteral("txtAccountId")), accounts);
        QCOMPARE(textsOf(layout, QStringLiteral("Field3")), perHead);
        QCOMPARE(textsOf(layout, QStringLiteral("Field2")), total);
    }

    void dailyRecoveriesTotalPerShiftAndPeriod_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<QStringList>("dueBefore");
        QTest::addColumn<QStringList>("subtotals"); // per shift: due before, discount, paid, due left
        QTest::addColumn<QStringList>("totals");
        for (const test::Engine &e : test::engines()) {
            // The due before is what the recovery settled plus what it left: 0 + 1,500 + 500 =
            // 2,000 and 50 + 200 + 0 = 250. The subtotals stand in groups of four, one group per
            // shift.
            QTest::addRow("%s: all shifts", e.tag)
                << e.dialect << Day << "" << QStringList{"2,000.00", "250.00"}
                << QStringList{"2,000.00", "0.00", "1,500.00", "500.00", "250.00", "50.00", "200.00", "0.00"}
                << QStringList{"2,250.00", "50.00", "1,700.00", "500.00"};
            QTest::addRow("%s: one shift", e.tag)
                << e.dialect << Day << "2" << QStringList{"250.00"}
                << QStringList{"250.00", "50.00", "200.00", "0.00"}
                << QStringList{"250.00", "50.00", "200.00", "0.00"};
            // No lines, but the four grand totals print as zeros.
            QTest::addRow("%s: a period without recoveries", e.tag)
                << e.dialect << Day.addDays(100) << "" << QStringList{} << QStringList{}
                << QStringList{"0.00", "0.00", "0.00", "0.00"};
        }
    }

    void dailyRecoveriesTotalPerShiftAndPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QString, shift);
        QFETCH(QStringList, dueBefore);
        QFETCH(QStringList, subtotals);
        QFETCH(QStringList, totals);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addCollections();
        frmARDailyRecoveries w;
        QVERIFY(w.ChkShowAll->isChecked());
        chooseCriteria(w, from, from.addDays(1), shift);
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARDailyRecoveries");
        QCOMPARE(textsOf(layout, QStringLiteral("Field1")), dueBefore);
        QStringList shown, grand;
        // The number of shifts printed is taken from the first subtotal.
        const int shifts = textsOf(layout, QStringLiteral("txtSubTotal1")).size();
        // The preview is read item by item, so the loops turn it round to four figures per shift,
        // as the rows above list them. value() gives an empty text where an item is missing, which
        // makes the comparison fail instead of reading past the end.
        for (int s = 0; s < shifts; ++s)
            for (int i = 1; i <= 4; ++i)
                shown << textsOf(layout, QStringLiteral("txtSubTotal%1").arg(i)).value(s);
        // Appends the whole list of each item, so a grand total printed twice would show up as an
        // extra figure.
        for (int i = 1; i <= 4; ++i)
            grand << textsOf(layout, QStringLiteral("txtGrandTotal%1").arg(i));
        QCOMPARE(shown, subtotals);
        QCOMPARE(grand, totals);
        // Checked where both recoveries are listed; the first has no discount, so its giver and
        // reason are empty.
        if (!dueBefore.isEmpty() && shift.isEmpty()) {
            QCOMPARE(textsOf(layout, QStringLiteral("txtDiscountGivenBy")), (QStringList{"", "Dr. Khan"}));
            QCOMPARE(textsOf(layout, QStringLiteral("txtDiscountReason")), (QStringList{"", "Staff"}));
            QCOMPARE(textsOf(layout, QStringLiteral("txtRepDate")), (QStringList{"10/03/2026", "11/03/2026"}));
        }
    }
};

// The moc output of the class above is included behind it, as Qt needs for a Q_OBJECT class
// declared in a .cpp file.
LAB_TEST_MAIN(TestCashReports)
#include "tst_cashreports.moc"
