// A printing day's patient result reports, over the last days of a
// generated database (lab_gendb 365 makes a year): every visit entered in
// those days, one after another, its rows opened, a new ARPatientResultsFF
// given its heading switch and laid out (not painted), against the raw
// limit: the same statement prepared once and run per visit through
// QSqlQuery, every value read, and the same pages laid out raw
// (layoutbaseline.h), the two taking turns a whole pass each:
//   bench_result_reports <database> [days] [rounds]
// The database is copied first, so the file given is not changed. Prints
// the visits, pages, milliseconds a pass and a page, the share the raw
// query takes of the project's time, and "ratio result reports".

#include "benchdb.h"
#include "layoutbaseline.h"
#include "ratio.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "results/arpatientresultsff.h"
#include "results/patientresults.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

using namespace lab;

namespace {

// The report's statement, as openPatientResultRows runs it.
const QString RowsSql = QStringLiteral(
    R"(SELECT * FROM "vFixFormatTestResult" WHERE "EntrySerial" = ? ORDER BY "CategoryId", "DetailSerial")");

// The visits entered in the `days` days up to the last one that holds a
// visit, in the order they were entered.
QList<int> lastDaysVisits(int days, QDate &from, QDate &to)
{
    const QVariant last = gCnn.scalar(QStringLiteral(R"(SELECT MAX("EntryDate") FROM "PatientEntry")"));
    const auto lastEntry = text::parseDateTime(last.toString());
    if (!lastEntry)
        throw Error(ErrorCode::BadArguments, QStringLiteral("the database holds no visits"));
    to = lastEntry->date();
    from = to.addDays(1 - days);
    const auto rows = gCnn.query(QStringLiteral(R"(SELECT "EntrySerial" FROM "PatientEntry" WHERE "EntryDate" >= ? )"
                                                R"(ORDER BY "EntryDate", "EntrySerial")"),
                                 {text::wallClock(from)});
    QList<int> visits;
    for (const QVariantList &row : rows.rows)
        visits << row[0].toInt();
    return visits;
}

report::Document layOut(qint32 serial, double &rowsMs)
{
    QElapsedTimer timer;
    timer.start();
    const auto rows = results::openPatientResultRows(serial);
    rowsMs += timer.nsecsElapsed() / 1e6;
    results::ARPatientResultsFF layout;
    layout.blnHideResultLables = results::hidesResultHeadings(*rows);
    layout.dataControl().setRecordset(rows);
    return layout.run();
}

} // namespace

int main(int argc, char *argv[])
{
    bench::offscreenUnlessChosen();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir;
    const QString file = bench::copyDatabase(dir, args, "bench_result_reports <database> [days] [rounds]");
    if (file.isEmpty())
        return 1;
    const int days = args.size() > 2 ? args[2].toInt() : 30;
    const int rounds = args.size() > 3 ? args[3].toInt() : 5;
    if (days < 1 || rounds < 1) {
        std::fprintf(stderr, "days and rounds count from 1\n");
        return 1;
    }
    text::registerTextTypes();
    try {
        bench::openWorkstation(file);
        QDate from, to;
        const QList<int> visits = lastDaysVisits(days, from, to);

        // The pages the raw side lays out again: the project's own, once.
        QList<report::Document> documents;
        qsizetype pages = 0, rowCount = 0, blankResults = 0, fixFormat = 0;
        double unused = 0;
        for (int serial : visits) {
            documents << layOut(serial, unused);
            pages += documents.last().pages.size();
            // What the rows hold: results typed or not, fixed-format tests.
            const auto rows = results::openPatientResultRows(serial);
            rowCount += rows->recordCount();
            for (int pos = 1; pos <= rows->recordCount(); ++pos) {
                const QString result = rows->textAt(pos, rows->fieldIndex(u"Result")).trimmed();
                blankResults += result.isEmpty() || result == u"...";
                fixFormat += !rows->textAt(pos, rows->fieldIndex(u"FixFormatFrom")).trimmed().isEmpty();
            }
        }
        std::printf("database: %s, visits entered %s to %s (%d days)\n", qPrintable(args[1]),
                    qPrintable(text::formatDate(from)), qPrintable(text::formatDate(to)), days);
        std::printf(
            "visits %lld, pages %lld, rows %lld (%lld with no result typed, %lld of fixed-format tests), %d rounds\n",
            qlonglong(visits.size()), qlonglong(pages), qlonglong(rowCount), qlonglong(blankResults),
            qlonglong(fixFormat), rounds);

        QSqlDatabase rawDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        rawDb.setDatabaseName(file);
        if (!rawDb.open())
            throw Error(ErrorCode::DataSource, rawDb.lastError().text());
        QSqlQuery query(rawDb);
        query.setForwardOnly(true);
        if (!query.prepare(RowsSql))
            throw Error(ErrorCode::DataSource, query.lastError().text());

        std::vector<double> projectRows, rawQuery;
        auto project = [&]() -> double {
            QElapsedTimer timer;
            timer.start();
            double rowsMs = 0;
            for (int serial : visits)
                layOut(serial, rowsMs);
            const double ms = timer.nsecsElapsed() / 1e6;
            projectRows.push_back(rowsMs);
            return ms;
        };
        bench::RawLayout layout;
        qsizetype sink = 0;
        auto raw = [&]() -> double {
            QElapsedTimer timer;
            timer.start();
            qint64 queryNs = 0;
            for (qsizetype i = 0; i < visits.size(); ++i) {
                const qint64 start = timer.nsecsElapsed();
                query.bindValue(0, visits[i]);
                if (!query.exec())
                    throw Error(ErrorCode::DataSource, query.lastError().text());
                const int columns = query.record().count();
                while (query.next())
                    for (int c = 0; c < columns; ++c)
                        sink += query.value(c).toString().size();
                query.finish();
                queryNs += timer.nsecsElapsed() - start;
                sink += layout.run(documents[i]);
            }
            rawQuery.push_back(queryNs / 1e6);
            return timer.nsecsElapsed() / 1e6;
        };

        const bench::Comparison c = bench::interleave(rounds, project, raw);
        // The warm turn's figures are not the rounds'.
        projectRows.erase(projectRows.begin());
        rawQuery.erase(rawQuery.begin());
        const double rowsMs = bench::median(projectRows);
        const double queryMs = bench::median(rawQuery);
        std::printf("project: %.1f ms in all, %.3f ms a page, %.3f ms a visit; opening the rows %.1f ms (%.0f%%)\n",
                    c.project, c.project / double(pages), c.project / double(visits.size()), rowsMs,
                    100 * rowsMs / c.project);
        std::printf("raw query: %.1f ms, %.0f%% of the project's time; raw query and layout %.1f ms\n", queryMs,
                    100 * queryMs / c.project, c.raw);
        bench::printComparison(QStringLiteral("result reports"), {c.project / double(pages), c.raw / double(pages)},
                               "ms a page");
        std::printf("raw side checksum %lld\n", qlonglong(sink));
        query = QSqlQuery();
        rawDb.close();
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        gCnn.close();
        return 2;
    }
    gCnn.close();
    return 0;
}
