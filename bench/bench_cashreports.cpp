// The cash, expenses and recoveries reports over a year: a generated
// database (lab_gendb 365 makes one) is copied, given a year of expense
// vouchers and recoveries of dues, and each report is run for the whole
// year with all shifts, as its window runs it:
//   bench_cashreports <database> [rounds] [pdf folder]
// For each report: its rows opened through the project's recordset against
// the same statement run raw through QSqlQuery with every value read
// ("ratio <report> loading"), and its layout against the raw limit of
// laying out the same pages (layoutbaseline.h, "ratio <report> layout"),
// with milliseconds a page. With a folder, each report of the last three
// days (the list: all accounts) is also written there as PDF to look at,
// and each report of the whole period.

#include "reportbench.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/report/painter.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "reports/ardailycashcollection.h"
#include "reports/ardailyexpenses.h"
#include "reports/ardailyrecoveries.h"
#include "reports/arexpenseslist.h"
#include "reports/arexpensessummary.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace lab;
using namespace lab::reports;

namespace {

// Twenty accounts under the five heads, about ten vouchers a day over the
// visits' days in three shifts, and a recovery for every visit left with a
// due, a few days later.
void addAYearOfCash(QDate from, QDate to)
{
    QRandomGenerator random(20260310);
    db::Transaction transaction(gCnn);
    for (int a = 1; a <= 20; ++a)
        db::insertRow(gCnn, u"Expenses",
                      {{QStringLiteral("AccountId"), 100 + a},
                       {QStringLiteral("AccountName"), QStringLiteral("Account %1").arg(a)},
                       {QStringLiteral("HeadId"), 1 + a % 5}});
    for (QDate day = from; day <= to; day = day.addDays(1))
        for (int v = 0; v < 10; ++v)
            db::insertRow(gCnn, u"DailyExpenses",
                          {{QStringLiteral("Date"), text::wallClock(day, QTime(8 + v, 0))},
                           {QStringLiteral("AccountId"), 101 + int(random.bounded(20))},
                           {QStringLiteral("Narration"), QStringLiteral("Voucher %1 of the day").arg(v + 1)},
                           {QStringLiteral("Amount"),
                            QVariant::fromValue(text::Currency::fromRaw(qint64(random.bounded(5000000)) * 100))},
                           {QStringLiteral("ShiftId"), 1 + v % 3},
                           {QStringLiteral("EmployeeId"), 1}});
    const auto dues = gCnn.query(QStringLiteral(R"(SELECT "EntrySerial", "EntryDate", "DueBalance", "ShiftId" )"
                                                R"(FROM "PatientEntry" WHERE "DueBalance" > 0)"));
    for (const QVariantList &due : dues.rows) {
        const auto entered = text::parseDateTime(due[1].toString());
        db::insertRow(gCnn, u"Recovery",
                      {{QStringLiteral("EntrySerial"), due[0]},
                       {QStringLiteral("PaymentDate"), text::wallClock(entered->date().addDays(3), QTime(12, 0))},
                       {QStringLiteral("Paid"), QVariant::fromValue(*text::Currency::parse(due[2].toString()))},
                       {QStringLiteral("DueBalance"), QVariant::fromValue(text::Currency())},
                       {QStringLiteral("ShiftId"), due[3]}});
    }
    transaction.commit();
}

void measureReports(bench::ReportBench &bench)
{
    db::createOrUpgrade(gCnn); // the reports' views on an older file
    addAYearOfCash(bench.from, bench.to);
    std::printf("database: %s, %s to %s, %d rounds\n", qPrintable(bench.database),
                qPrintable(text::formatDate(bench.from)), qPrintable(text::formatDate(bench.to)), bench.rounds);

    frmARDailyCashCollections cash;
    frmARDailyExpenses expenses;
    frmARExpSummary summary;
    frmARExpList list;
    frmARDailyRecoveries recoveries;
    const QList<bench::WindowReport> runs = {
        {QStringLiteral("daily cash collections"), &cash, [] { return std::make_unique<ARDailyCashCollection>(); }},
        {QStringLiteral("daily expenses"), &expenses, [] { return std::make_unique<ARDailyExpenses>(); }},
        {QStringLiteral("expenses summary"), &summary, [] { return std::make_unique<ARExpensesSummary>(); }},
        {QStringLiteral("expenses list"), &list, [] { return std::make_unique<ARExpensesList>(); }},
        {QStringLiteral("daily recoveries"), &recoveries, [] { return std::make_unique<ARDailyRecoveries>(); }},
    };
    for (const bench::WindowReport &run : runs)
        bench.measureYear(run.name, *run.window, run.layout);
    // The last three days to look at; the cash collections show the
    // days' expenses as their window's Run gives them.
    const QDate last = bench.to.addDays(-2);
    auto netExpenses = [&](report::Report &layout) {
        if (auto *collections = dynamic_cast<ARDailyCashCollection *>(&layout)) {
            ReportQuery sum = bench.statementOf(expenses, last, bench.to);
            sum.sql.replace(QStringLiteral("SELECT *"), QStringLiteral(R"(SELECT SUM("Amount") AS "Amount")"));
            sum.sql.truncate(sum.sql.indexOf(QStringLiteral(" ORDER BY")));
            db::Recordset total;
            total.open(gCnn, sum.sql, sum.params);
            collections->pCurNetExpenses = total.valueAt(1, 0).value<text::Currency>();
        }
    };
    for (const bench::WindowReport &run : runs)
        bench.writeSample(*run.window, run.layout, last, netExpenses);
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_cashreports <database> [rounds]", measureReports, bench::Period::Visits,
                             5);
}
