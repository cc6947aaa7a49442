#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "reports/frmardailyexpenses.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab;
using namespace lab::reports;

namespace {

// The first day of the fixture's period; the period is it and the next day.
const QDate Day(2026, 3, 10);

QVariant money(const char *amount)
{
    return QVariant::fromValue(*text::Currency::parse(QString::fromLatin1(amount)));
}

QVariant at(QDate date, int hour = 0, int minute = 0)
{
    return text::wallClock(date, QTime(hour, minute));
}

void addVoucher(QDate date, int hour, int account, const char *narration, const char *amount, int shift)
{
    db::insertRow(gCnn, u"DailyExpenses",
                  {{QStringLiteral("Date"), at(date, hour)},
                   {QStringLiteral("AccountId"), account},
                   {QStringLiteral("Narration"), QString::fromLatin1(narration)},
                   {QStringLiteral("Amount"), money(amount)},
                   {QStringLiteral("ShiftId"), shift},
                   {QStringLiteral("EmployeeId"), 1}});
}

// Three accounts (two of them named alike) under two heads, and vouchers
// in and around the period, one of them booked without a shift.
void addExpenses()
{
    gCnn.execute(QStringLiteral(R"(INSERT INTO "Employees" ("EmployeeId", "Name") VALUES (1, 'Asma'))"));
    for (const auto &[id, name, head] : {std::tuple{11, "Tea", 5}, std::tuple{12, "Rent", 2}, std::tuple{13, "Tea", 5}})
        gCnn.execute(QStringLiteral(R"(INSERT INTO "Expenses" ("AccountId", "AccountName", "HeadId") VALUES (?, ?, ?))"),
                     {id, QString::fromLatin1(name), head});
    addVoucher(Day, 9, 11, "Milk", "120.50", 1);
    addVoucher(Day, 10, 12, "March rent", "5000", 1);
    addVoucher(Day, 11, 11, "Sugar", "80.25", 1);
    addVoucher(Day.addDays(1), 18, 13, "Biscuits", "45", 2);
    addVoucher(Day.addDays(1), 19, 11, "Tea leaves", "5", 2);
    addVoucher(Day, 12, 12, "Generator", "300", 0);
    addVoucher(Day.addDays(2), 0, 11, "After the period", "999", 1);
    addVoucher(Day.addDays(-1), 23, 11, "Before the period", "777", 2);
}

QStringList textsOf(const QString &layout, const QString &name)
{
    QStringList texts;
    if (report::PreviewWindow *preview = report::findPreview(layout)) {
        for (const auto &page : preview->document().pages)
            for (const report::Item *item : page.findAll(name))
                texts << item->text;
    } else {
        texts << QStringLiteral("(no preview of %1)").arg(layout);
    }
    return texts;
}

void typeInto(QLineEdit *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
}

// Period, shift (empty: all shifts) as a window's boxes take them.
void chooseCriteria(ReportCriteriaWindow &w, QDate from, QDate to, const QString &shift)
{
    if (w.ChkShowAll && w.ChkShowAll->isChecked() != shift.isEmpty())
        QTest::mouseClick(w.ChkShowAll, Qt::LeftButton);
    if (!shift.isEmpty())
        typeInto(w.txtCriteria[0], shift);
    typeInto(w.txtCriteria[1], text::formatDate(from));
    typeInto(w.txtCriteria[2], text::formatDate(to));
}

} // namespace

class TestCashReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

private slots:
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
            QTest::addRow("%s: one account", e.tag)
                << e.dialect << Day << "" << "11" << "Tea" << QStringList{"200.75", "5.00"}
                << QStringList{"200.75", "5.00"} << "205.75";
            QTest::addRow("%s: an account nobody has lists them all", e.tag)
                << e.dialect << Day << "2" << "99" << "Showing All Accounts ..." << QStringList{"5.00", "45.00"}
                << QStringList{"50.00"} << "50.00";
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
        QCOMPARE(w.CboHelp2->count(), 3);
        QCOMPARE(w.CboHelp2->currentText(), QStringLiteral("Showing All Accounts ..."));
        QVERIFY(!w.lblShow->isEnabled());

        chooseCriteria(w, from, from.addDays(1), shift);
        typeInto(w.txtCriteria3, account);
        QCOMPARE(w.CboHelp2->currentText(), accountShown);
        QCOMPARE(w.lblShow->isEnabled(), accountShown != QStringLiteral("Showing All Accounts ..."));
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);

        const QString layout = QStringLiteral("ARDailyExpenses");
        QCOMPARE(textsOf(layout, QStringLiteral("txtAmountTotal")), perAccount);
        QCOMPARE(textsOf(layout, QStringLiteral("Field4")), perShift);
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
        chooseCriteria(w, Day, Day.addDays(1), QStringLiteral("2"));
        // Cleared again, the account box lifts the account's limit.
        typeInto(w.txtCriteria3, QStringLiteral("13"));
        typeInto(w.txtCriteria3, QString());
        QTest::mouseClick(w.cmdRunReport, Qt::LeftButton);
        const QString layout = QStringLiteral("ARDailyExpenses");
        QCOMPARE(textsOf(layout, QStringLiteral("txtShiftName")), QStringList{"Evening"});
        QCOMPARE(textsOf(layout, QStringLiteral("txtAccountName")), (QStringList{"Tea", "Tea"}));
        QCOMPARE(textsOf(layout, QStringLiteral("txtNarration")), (QStringList{"Tea leaves", "Biscuits"}));
        QCOMPARE(textsOf(layout, QStringLiteral("txtDate")), (QStringList{"11/03/2026", "11/03/2026"}));
        QCOMPARE(textsOf(layout, QStringLiteral("txtEmployeeId")), (QStringList{"Asma", "Asma"}));
    }
};

QTEST_MAIN(TestCashReports)
#include "tst_cashreports.moc"
