// The stock reports over a year: a generated database (lab_gendb 365 makes
// one) is copied and given a year of stock: forty items of three types, five
// suppliers, two purchases a day, and one test in five consuming an item;
// everything is posted. Each report is then run as its window runs it, over
// the whole year with everything shown:
//   bench_stockrep_reports <database> [rounds] [pdf folder]
// For each report: its rows opened through the project's recordset against
// the same statement run raw through QSqlQuery with every value read
// ("ratio <report> loading"), and its layout against the raw limit of
// laying out the same pages (layoutbaseline.h, "ratio <report> layout"),
// with milliseconds a page. With a folder, each report of the last week
// (the item window: the first item) is also written there as PDF, and each
// report of the whole year.

#include "reportbench.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/report/painter.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "reports/arcurrentstocks.h"
#include "reports/arpurchasessupplier.h"
#include "reports/arreorderlevels.h"
#include "reports/arstockregister.h"
#include "reports/frmarcurrentstocks.h"
#include "reports/frmarkitbysupp.h"
#include "reports/frmarpurchasesfromsuppliers.h"
#include "reports/frmarreorderslevels.h"
#include "reports/frmarstockregisters.h"
#include "stock/stockposting.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace lab;
using namespace lab::reports;

namespace {

constexpr int Items = 40;

QString itemId(int i)
{
    return QStringLiteral("IT%1").arg(i, 3, 10, QLatin1Char('0'));
}

void addAYearOfStock(QDate from, QDate to)
{
    QRandomGenerator random(20260504);
    db::Transaction transaction(gCnn);
    const char *units[][2] = {{"Box", "Vial"}, {"Pack", "Strip"}, {"Bottle", "ml"}, {"Kit", "Test"}};
    for (int s = 1; s <= 5; ++s)
        db::insertRow(gCnn, u"Suppliers",
                      {{QStringLiteral("SupplierId"), s},
                       {QStringLiteral("Company"), QStringLiteral("Supplier %1 Diagnostics").arg(s)},
                       {QStringLiteral("ContactPerson"), QStringLiteral("Contact %1").arg(s)}});
    for (int i = 1; i <= Items; ++i) {
        const auto &u = units[i % 4];
        db::insertRow(gCnn, u"Items",
                      {{QStringLiteral("ItemId"), itemId(i)},
                       {QStringLiteral("ItemName"), QStringLiteral("Item %1").arg(i)},
                       {QStringLiteral("BigUnit"), QString::fromLatin1(u[0])},
                       {QStringLiteral("UnitMultiplier"), 10 + 10 * (i % 5)},
                       {QStringLiteral("SmallUnit"), QString::fromLatin1(u[1])},
                       {QStringLiteral("ReOrderLevel"), 2000 + 100 * (i % 7)},
                       {QStringLiteral("ItemTypeId"), 1 + i % 3}});
    }
    const auto tests = gCnn.query(QStringLiteral(R"(SELECT "TestId" FROM "Tests" ORDER BY "TestId")"));
    for (qsizetype t = 0; t < tests.rows.size(); t += 5)
        db::insertRow(gCnn, u"ItemsInTests",
                      {{QStringLiteral("ItemId"), itemId(1 + int(random.bounded(Items)))},
                       {QStringLiteral("TestId"), tests.rows[t][0]},
                       {QStringLiteral("ConsumptionInSmallUnit"), 0.5 * (1 + random.bounded(4))}});
    for (QDate day = from; day <= to; day = day.addDays(1))
        for (int p = 0; p < 2; ++p)
            db::insertRow(gCnn, u"Purchases",
                          {{QStringLiteral("SupplierId"), 1 + int(random.bounded(5))},
                           // The purchases editor keeps the day alone.
                           {QStringLiteral("PurchaseDate"), text::wallClock(day)},
                           {QStringLiteral("PONo"), QStringLiteral("PO-%1-%2").arg(day.dayOfYear()).arg(p)},
                           {QStringLiteral("Description"), QStringLiteral("standing order")},
                           {QStringLiteral("ItemId"), itemId(1 + int(random.bounded(Items)))},
                           {QStringLiteral("BigQty"), 10},
                           {QStringLiteral("BigRate"), QVariant::fromValue(text::Currency::fromLong(500))},
                           {QStringLiteral("SmallQty"), 100 + int(random.bounded(400))},
                           {QStringLiteral("SmallRate"),
                            QVariant::fromValue(text::Currency::fromRaw(qint64(5000 + random.bounded(100000))))}});
    transaction.commit();
}

void measureReports(bench::ReportBench &bench)
{
    db::createOrUpgrade(gCnn); // the reports' views on an older file
    addAYearOfStock(bench.from, bench.to);
    QElapsedTimer posting;
    posting.start();
    const int posted = stock::postStock(gCnn).posted;
    std::printf("database: %s, %s to %s, %d rounds; %d movements posted in %.0f ms\n", qPrintable(bench.database),
                qPrintable(text::formatDate(bench.from)), qPrintable(text::formatDate(bench.to)), bench.rounds, posted,
                posting.nsecsElapsed() / 1e6);

    frmARStockRegisters reg;
    frmARCurrentStocks current;
    frmARReOrdersLevels reorder;
    frmARPurchasesFromSuppliers suppliers;
    frmARKitBySupp kit;
    const QList<bench::WindowReport> runs = {
        {QStringLiteral("stock register"), &reg, [] { return std::make_unique<ARStockRegister>(); }},
        {QStringLiteral("current stocks"), &current, [] { return std::make_unique<ARCurrentStocks>(); }},
        {QStringLiteral("re-order levels"), &reorder, [] { return std::make_unique<ARReOrderLevels>(); }},
        {QStringLiteral("supplier purchases"), &suppliers, [] { return std::make_unique<ARPurchasesSupplier>(); }},
        {QStringLiteral("kit purchases"), &kit, [] { return std::make_unique<ARPurchasesSupplier>(); }},
    };
    for (const bench::WindowReport &run : runs)
        bench.measureYear(run.name, *run.window, run.layout);
    // The last week to look at.
    for (const bench::WindowReport &run : runs)
        bench.writeSample(*run.window, run.layout, bench.to.addDays(-6));
}

} // namespace

int main(int argc, char *argv[])
{
    return bench::runReports(argc, argv, "bench_stockrep_reports <database> [rounds] [pdf folder]", measureReports,
                             bench::Period::Visits, 5);
}
