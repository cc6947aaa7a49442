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
// days (the list: all accounts) is also written there as PDF to look at.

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

#include <QApplication>
#include <QDateTime>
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
    const bench::Comparison layout =
        bench::interleave(rounds, [&] { layOut(); }, [&] { sink += raw.run(document); });
    std::printf("%s: %d rows, %d pages; opening the rows %.1f ms (raw query %.1f ms)\n", qPrintable(run.name),
                rows->recordCount(), int(pages), loading.project, loading.raw);
    bench::printComparison(run.name + QStringLiteral(" loading"), loading);
    bench::printComparison(run.name + QStringLiteral(" layout"), {layout.project / pages, layout.raw / pages},
                           "ms a page");
    std::printf("raw side checksum %lld\n", qlonglong(sink));
}

// The window's statement for the year, all shifts (or all heads).
ReportQuery statementOf(ReportCriteriaWindow &w, QDate from, QDate to)
{
    if (w.txtCriteria[1]->isVisibleTo(&w)) {
        w.txtCriteria[1]->setText(text::formatDate(from));
        w.txtCriteria[2]->setText(text::formatDate(to));
    }
    if (w.ChkShowAll)
        w.ChkShowAll->setChecked(true);
    if (auto *cash = qobject_cast<frmARDailyCashCollections *>(&w))
        return cash->reportQuery(w.criteria());
    if (auto *expenses = qobject_cast<frmARDailyExpenses *>(&w))
        return expenses->reportQuery(w.criteria());
    if (auto *summary = qobject_cast<frmARExpSummary *>(&w))
        return summary->reportQuery(w.criteria());
    if (auto *list = qobject_cast<frmARExpList *>(&w))
        return list->reportQuery(w.criteria());
    return static_cast<frmARDailyRecoveries &>(w).reportQuery(w.criteria());
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_cashreports <database> [rounds]");
    if (file.isEmpty())
        return 1;
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;
    const QString pdfFolder = args.size() > 3 ? args[3] : QString();
    text::registerTextTypes();
    try {
        bench::openWorkstation(file);
        db::createOrUpgrade(gCnn); // the reports' views on an older file
        const auto span = gCnn.query(QStringLiteral(R"(SELECT MIN("EntryDate"), MAX("EntryDate") FROM "PatientEntry")"));
        const QDate from = text::parseDateTime(span.rows[0][0].toString())->date();
        const QDate to = text::parseDateTime(span.rows[0][1].toString())->date();
        addAYearOfCash(from, to);
        std::printf("database: %s, %s to %s, %d rounds\n", qPrintable(args[1]), qPrintable(text::formatDate(from)),
                    qPrintable(text::formatDate(to)), rounds);

        QSqlDatabase rawDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        rawDb.setDatabaseName(file);
        if (!rawDb.open())
            throw Error(ErrorCode::DataSource, rawDb.lastError().text());
        {
            frmARDailyCashCollections cash;
            frmARDailyExpenses expenses;
            frmARExpSummary summary;
            frmARExpList list;
            frmARDailyRecoveries recoveries;
            QList<Run> runs = {
                {QStringLiteral("daily cash collections"), &cash, [] { return std::make_unique<ARDailyCashCollection>(); }},
                {QStringLiteral("daily expenses"), &expenses, [] { return std::make_unique<ARDailyExpenses>(); }},
                {QStringLiteral("expenses summary"), &summary, [] { return std::make_unique<ARExpensesSummary>(); }},
                {QStringLiteral("expenses list"), &list, [] { return std::make_unique<ARExpensesList>(); }},
                {QStringLiteral("daily recoveries"), &recoveries, [] { return std::make_unique<ARDailyRecoveries>(); }},
            };
            for (Run &run : runs)
                run.query = statementOf(*run.window, from, to);
            for (const Run &run : runs)
                measure(run, rawDb, rounds);
            if (!pdfFolder.isEmpty()) {
                const QDate last = to.addDays(-2);
                for (const Run &run : std::as_const(runs)) {
                    // The window as it stands with these criteria.
                    run.window->show();
                    run.window->grab().save(pdfFolder + QLatin1Char('/') + run.window->objectName() + QStringLiteral(".png"));
                    const ReportQuery q = statementOf(*run.window, last, to);
                    auto rows = std::make_shared<db::Recordset>();
                    rows->open(gCnn, q.sql, q.params);
                    std::unique_ptr<report::Report> layout = run.layout();
                    if (auto *collections = dynamic_cast<ARDailyCashCollection *>(layout.get())) {
                        ReportQuery sum = statementOf(expenses, last, to);
                        sum.sql.replace(QStringLiteral("SELECT *"), QStringLiteral(R"(SELECT SUM("Amount") AS "Amount")"));
                        sum.sql.truncate(sum.sql.indexOf(QStringLiteral(" ORDER BY")));
                        db::Recordset total;
                        total.open(gCnn, sum.sql, sum.params);
                        collections->pCurNetExpenses = total.valueAt(1, 0).value<text::Currency>();
                    }
                    for (const auto &[name, text] : {std::pair{u"lblDateFrom", text::formatDate(last)},
                                                     std::pair{u"lblDateTo", text::formatDate(to)}})
                        if (auto *label = dynamic_cast<report::Label *>(layout->control(name)))
                            label->setCaption(text);
                    layout->dataControl().setRecordset(rows);
                    const QString pdf = pdfFolder + QLatin1Char('/') + layout->name() + QStringLiteral(".pdf");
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
