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
// (the item window: the first item) is also written there as PDF.

#include "benchdb.h"
#include "layoutbaseline.h"
#include "ratio.h"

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

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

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

struct Run
{
    QString name;
    ReportCriteriaWindow *window;
    std::function<std::unique_ptr<report::Report>()> layout;
    ReportQuery query = {}; // the year's
};

// Values bound as the raw side binds them: dates as the stored text.
QVariantList rawParams(const QVariantList &params)
{
    QVariantList raw;
    for (const QVariant &p : params)
        raw << (p.typeId() == QMetaType::QDateTime ? QVariant(text::isoDateTime(p.toDateTime())) : p);
    return raw;
}

void measure(const Run &run, QSqlDatabase &rawDb, int rounds)
{
    QSqlQuery query(rawDb);
    query.setForwardOnly(true);
    if (!query.prepare(run.query.sql))
        throw Error(ErrorCode::DataSource, query.lastError().text());
    const QVariantList params = rawParams(run.query.params);
    qsizetype sink = 0;
    std::shared_ptr<db::Recordset> rows;
    const bench::Comparison loading = bench::interleave(
        rounds,
        [&] {
            rows = std::make_shared<db::Recordset>();
            rows->open(gCnn, run.query.sql, run.query.params);
        },
        [&] {
            for (int i = 0; i < params.size(); ++i)
                query.bindValue(i, params[i]);
            if (!query.exec())
                throw Error(ErrorCode::DataSource, query.lastError().text());
            const int columns = query.record().count();
            while (query.next())
                for (int c = 0; c < columns; ++c)
                    sink += query.value(c).toString().size();
            query.finish();
        });

    auto layOut = [&] {
        std::unique_ptr<report::Report> layout = run.layout();
        layout->dataControl().setRecordset(rows);
        return layout->run();
    };
    const report::Document document = layOut();
    const double pages = double(document.pages.size());
    bench::RawLayout raw;
    const bench::Comparison layout = bench::interleave(
        rounds, [&] { layOut(); }, [&] { sink += raw.run(document); });
    std::printf("%s: %d rows, %d pages; opening the rows %.1f ms (raw query %.1f ms)\n", qPrintable(run.name),
                rows->recordCount(), int(pages), loading.project, loading.raw);
    bench::printComparison(run.name + QStringLiteral(" loading"), loading);
    bench::printComparison(run.name + QStringLiteral(" layout"), {layout.project / pages, layout.raw / pages},
                           "ms a page");
    std::printf("raw side checksum %lld\n", qlonglong(sink));
}

// The window's statement with everything shown, over the period where it has one.
ReportQuery statementOf(ReportCriteriaWindow &w, QDate from, QDate to)
{
    if (w.txtCriteria[1]->isVisibleTo(&w)) {
        w.txtCriteria[1]->setText(text::formatDate(from));
        w.txtCriteria[2]->setText(text::formatDate(to));
    }
    if (w.ChkShowAll)
        w.ChkShowAll->setChecked(true);
    if (auto *reg = qobject_cast<frmARStockRegisters *>(&w))
        return reg->reportQuery(w.criteria());
    if (auto *current = qobject_cast<frmARCurrentStocks *>(&w))
        return current->reportQuery(w.criteria());
    if (auto *reorder = qobject_cast<frmARReOrdersLevels *>(&w))
        return reorder->reportQuery(w.criteria());
    if (auto *suppliers = qobject_cast<frmARPurchasesFromSuppliers *>(&w))
        return suppliers->reportQuery(w.criteria());
    return static_cast<frmARKitBySupp &>(w).reportQuery(w.criteria());
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_stockrep_reports <database> [rounds] [pdf folder]");
    if (file.isEmpty())
        return 1;
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;
    const QString pdfFolder = args.size() > 3 ? args[3] : QString();
    text::registerTextTypes();
    try {
        bench::openWorkstation(file);
        db::createOrUpgrade(gCnn); // the reports' views on an older file
        const auto span =
            gCnn.query(QStringLiteral(R"(SELECT MIN("EntryDate"), MAX("EntryDate") FROM "PatientEntry")"));
        const QDate from = text::parseDateTime(span.rows[0][0].toString())->date();
        const QDate to = text::parseDateTime(span.rows[0][1].toString())->date();
        addAYearOfStock(from, to);
        QElapsedTimer posting;
        posting.start();
        const int posted = stock::postStock(gCnn).posted;
        std::printf("database: %s, %s to %s, %d rounds; %d movements posted in %.0f ms\n", qPrintable(args[1]),
                    qPrintable(text::formatDate(from)), qPrintable(text::formatDate(to)), rounds, posted,
                    posting.nsecsElapsed() / 1e6);

        QSqlDatabase rawDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        rawDb.setDatabaseName(file);
        if (!rawDb.open())
            throw Error(ErrorCode::DataSource, rawDb.lastError().text());
        {
            frmARStockRegisters reg;
            frmARCurrentStocks current;
            frmARReOrdersLevels reorder;
            frmARPurchasesFromSuppliers suppliers;
            frmARKitBySupp kit;
            QList<Run> runs = {
                {QStringLiteral("stock register"), &reg, [] { return std::make_unique<ARStockRegister>(); }},
                {QStringLiteral("current stocks"), &current, [] { return std::make_unique<ARCurrentStocks>(); }},
                {QStringLiteral("re-order levels"), &reorder, [] { return std::make_unique<ARReOrderLevels>(); }},
                {QStringLiteral("supplier purchases"), &suppliers,
                 [] { return std::make_unique<ARPurchasesSupplier>(); }},
                {QStringLiteral("kit purchases"), &kit, [] { return std::make_unique<ARPurchasesSupplier>(); }},
            };
            for (Run &run : runs)
                run.query = statementOf(*run.window, from, to);
            for (const Run &run : runs)
                measure(run, rawDb, rounds);
            if (!pdfFolder.isEmpty()) {
                const QDate first = to.addDays(-6);
                for (const Run &run : std::as_const(runs)) {
                    run.window->show();
                    run.window->grab().save(pdfFolder + QLatin1Char('/') + run.window->objectName()
                                            + QStringLiteral(".png"));
                    const ReportQuery q = statementOf(*run.window, first, to);
                    auto rows = std::make_shared<db::Recordset>();
                    rows->open(gCnn, q.sql, q.params);
                    std::unique_ptr<report::Report> layout = run.layout();
                    for (const auto &[name, text] : {std::pair{u"lblDateFrom", text::formatDate(first)},
                                                     std::pair{u"lblDateTo", text::formatDate(to)}})
                        if (auto *label = dynamic_cast<report::Label *>(layout->control(name)))
                            label->setCaption(text);
                    layout->dataControl().setRecordset(rows);
                    const QString pdf =
                        pdfFolder + QLatin1Char('/') + run.window->objectName() + QStringLiteral(".pdf");
                    report::exportPdf(layout->run(), pdf);
                    std::printf("wrote %s\n", qPrintable(pdf));
                }
            }
        }
        rawDb.close();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        gCnn.close();
        return 2;
    }
    gCnn.close();
    return 0;
}
