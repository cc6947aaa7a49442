// The recordset against the raw limit, on 100,000 rows of a fresh embedded
// database: loading (the same query through QSqlQuery into a vector of
// rows), finding by key and by a contained text, filtering, updating one
// row (one prepared UPDATE) and moving through every row (a loop over the
// vector); the two take turns. Then the memory a loaded PatientEntry row
// takes over the bytes of its values (text two bytes a character, numbers,
// money and dates their size, Null nothing), on the given database or on
// visits generated here:
//   bench_recordset [rows] [rounds] [database with visits]
// Prints the medians and a "ratio recordset ..." line per comparison.

#include "labdata.h"
#include "ratio.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lab;
using namespace lab::db;

namespace {

// Both sides load with this text. CustomerId runs from 1 to count, so the ordering puts key count
// in the last row, and the find by key has to pass every other row first.
const QString AllCustomers = QStringLiteral("Select * from Customers Order By CustomerId");

// Prepares a statement once, so the raw turns that reuse it pay for running it but not for parsing
// it. A failure is thrown with the driver's text and ends the run in main.
QSqlQuery prepared(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Qt wants this set before the statement is prepared or run. It lets the driver hand out rows
    // without caching them, which keeps the raw side lean.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(ErrorCode::DataSource, q.lastError().text());
    return q;
}

// Runs a prepared query with its current bindings. QSqlQuery reports failure only by returning
// false; throwing stops a failed turn from being timed as a fast one.
void exec(QSqlQuery &q)
{
    if (!q.exec())
        throw Error(ErrorCode::DataSource, q.lastError().text());
}

using RawRows = std::vector<QVector<QVariant>>;

// Runs the prepared query again and copies every value into memory. The result no longer depends
// on the query, so later comparisons can loop over it freely.
RawRows readRows(QSqlQuery &q)
{
    exec(q);
    RawRows rows;
    const int columns = q.record().count();
    while (q.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    // Ends this run but keeps the statement prepared, so the next round can execute it again.
    q.finish();
    return rows;
}

// Counts what a value needs at the least, as the yardstick for memoryPerRow: a text of 10
// characters counts 20, an Int 4 and a Null 0, with nothing added for QVariant or QString
// themselves.
qsizetype valueBytes(const QVariant &v)
{
    // Tested first because a Null can still carry a type and would otherwise be counted at that
    // type's size.
    if (isNullValue(v))
        return 0;
    // Currency is the program's own type, with no QMetaType constant to use as a case label, so it
    // is compared before the switch.
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return sizeof(qint64);
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().size() * 2;
    case QMetaType::Bool:
        return 1;
    case QMetaType::Int:
        return 4;
    case QMetaType::QDate:
        return 4;
    default:
        return 8; // long long, double, date and time
    }
}

// Bytes in blocks malloc has handed out, a glibc figure. It covers the whole process, so only the
// difference between two readings tells anything.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// Fills Customers through c, then times each operation. The load comparison must come first: the
// recordset and the vector left by its last turns are what all later comparisons work on. The raw
// handle has to be open on the same file as c.
void customers(int count, int rounds, Connection &c, QSqlDatabase &raw)
{
    {
        // One transaction for all inserts, as a commit for each row would dominate the set-up. It
        // must be committed before the raw connection can see the rows.
        Transaction t(c);
        for (int i = 1; i <= count; ++i)
            c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title, Doctor, City, Amount, Notes) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {i, QStringLiteral("Panel %1").arg(i), QStringLiteral("Dr. %1").arg(i % 997),
                       QStringLiteral("City %1").arg(i % 50), QStringLiteral("%1.25").arg(i % 10000),
                       QStringLiteral("Notes of customer %1").arg(i)});
        t.commit();
    }

    QSqlQuery load = prepared(raw, AllCustomers);
    auto rs = std::make_unique<Recordset>();
    RawRows rows;
    bench::printComparison(
        QStringLiteral("recordset load"),
        bench::interleave(rounds,
                          [&] {
                              // Replacing the old recordset frees its rows inside the timed turn;
                              // the raw side likewise frees its old vector when it assigns rows.
                              rs = std::make_unique<Recordset>();
                              rs->open(c, AllCustomers, {}, LockType::Optimistic);
                          },
                          [&] { rows = readRows(load); }));
    // These positions also index the raw rows, which holds because both sides ran the same Select
    // * and so have the same column order.
    const int titleColumn = rs->fieldIndex(u"Title");
    const int cityColumn = rs->fieldIndex(u"City");
    const int amountColumn = rs->fieldIndex(u"Amount");

    // Collects something from the turns so that the raw loops have a visible result and the
    // compiler cannot drop them.
    qsizetype sink = 0;
    bench::printComparison(QStringLiteral("recordset find by key (last row)"),
                           bench::interleave(
                               rounds,
                               [&] {
                                   // Each round must start from the first row, wherever the round
                                   // before left the cursor.
                                   rs->moveFirst();
                                   sink += rs->find(Criteria::equals(QStringLiteral("CustomerId"), count));
                               },
                               [&] {
                                   for (const auto &row : rows)
                                       if (row[0].toLongLong() == count) {
                                           ++sink;
                                           break;
                                       }
                               }));
    bench::printComparison(QStringLiteral("recordset find contained text, no match"),
                           bench::interleave(
                               rounds,
                               [&] {
                                   rs->moveFirst();
                                   sink += rs->find(u"Title like '*nobody*'");
                               },
                               [&] {
                                   // Titles read "Panel" and a number, so nothing matches and the
                                   // loop never breaks early: every row is tested.
                                   for (const auto &row : rows)
                                       if (row[titleColumn].toString().contains(u"nobody", Qt::CaseInsensitive)) {
                                           ++sink;
                                           break;
                                       }
                               }));
    const text::Currency hundred = text::Currency::fromLong(100);
    std::vector<qsizetype> passing;
    bench::printComparison(QStringLiteral("recordset filter (text and money)"),
                           bench::interleave(
                               rounds,
                               [&] {
                                   rs->setFilter(u"City = 'City 7' And Amount > 100");
                                   sink += rs->recordCount();
                                   // Timed as part of the filter's cost, and needed so that the
                                   // update and the move below work on all rows again.
                                   rs->clearFilter();
                               },
                               [&] {
                                   // Keeps the vector's capacity, so later rounds do not pay for
                                   // growing it again.
                                   passing.clear();
                                   // With 100,000 rows, 2,000 are in City 7. Amounts repeat every
                                   // 10,000 rows, and in each such stretch rows 7 and 57 (7.25 and
                                   // 57.25) fail the money test, so 1,980 pass.
                                   for (size_t i = 0; i < rows.size(); ++i)
                                       if (rows[i][cityColumn].toString().compare(u"City 7", Qt::CaseInsensitive) == 0
                                           && text::Currency::parse(rows[i][amountColumn].toString()).value_or(hundred)
                                               > hundred)
                                           passing.push_back(qsizetype(i));
                               }));

    QSqlQuery update = prepared(raw, QStringLiteral("UPDATE Customers SET Title = ? WHERE CustomerId = ?"));
    // Shared by both sides, so no two updates write the same title and each one really changes the
    // row.
    int changes = 0;
    bench::printComparison(QStringLiteral("recordset update one row"),
                           bench::interleave(
                               rounds,
                               [&] {
                                   rs->setAbsolutePosition(count / 2);
                                   rs->setValue(u"Title", QStringLiteral("Changed %1").arg(++changes));
                                   rs->update();
                               },
                               [&] {
                                   update.bindValue(0, QStringLiteral("Raw %1").arg(++changes));
                                   update.bindValue(1, count / 2 + 1);
                                   exec(update);
                               }));
    bench::printComparison(QStringLiteral("recordset move through every row"),
                           bench::interleave(
                               rounds,
                               [&] {
                                   for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                                       sink += rs->value(0).toInt();
                               },
                               [&] {
                                   for (const auto &row : rows)
                                       sink += row[0].toInt();
                               }));
    if (sink == 0)
        std::printf("(nothing found)\n");
}

// Divides the heap's growth by the rows, then by the bare size of their values. Growth of 600,000
// bytes over 1,000 rows holding 150,000 bytes of values gives 600 against 150, a ratio of 4.
void memoryPerRow(Connection &c)
{
    malloc_trim(0);
    const size_t before = heapInUse();
    auto rs = std::make_unique<Recordset>();
    rs->open(c, QStringLiteral("SELECT * FROM PatientEntry"));
    // Read before the values are visited below, so copies made while counting them do not enter
    // the figure.
    const size_t after = heapInUse();
    const int rows = rs->recordCount();
    qsizetype values = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        for (int i = 0; i < rs->fieldCount(); ++i)
            values += valueBytes(rs->value(i));
    // Both counts are divisors below, so an empty table has to stop here.
    if (rows == 0 || values == 0)
        throw Error(ErrorCode::DataSource, QStringLiteral("No visits to load."));
    const double perRow = double(after - before) / rows;
    const double valuesPerRow = double(values) / rows;
    std::printf("%-52s project %10.0f bytes a row   values %6.0f bytes a row (%d rows)\n",
                "recordset memory per PatientEntry row", perRow, valuesPerRow, rows);
    bench::printRatio(QStringLiteral("recordset memory per PatientEntry row"), perRow / valuesPerRow);
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt needs the application object before it can load its SQL driver plugins.
    QCoreApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 100000;
    const int rounds = args.size() > 2 ? args[2].toInt() : 7;
    try {
        // Declared before the connections, so it is destroyed after them and the files are closed
        // when the folder is deleted.
        QTemporaryDir dir;
        DataSource source = DataSources::embeddedDefault();
        source.file = dir.filePath(QStringLiteral("bench.sqlite"));
        Connection c;
        c.open(source);
        createOrUpgrade(c);
        {
            // The inner block ends this handle, and customers ends its queries, before
            // removeDatabase, which Qt requires to find the connection unused.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(source.file);
            // Two connections share the file, so a statement meeting the other's lock waits up to
            // 15 seconds instead of failing at once.
            raw.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
            if (!raw.open())
                throw Error(ErrorCode::DataSource, raw.lastError().text());
            customers(count, rounds, c, raw);
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));

        DataSource visits;
        visits.name = QStringLiteral("visits");
        visits.file = args.size() > 3 ? args[3] : dir.filePath(QStringLiteral("visits.sqlite"));
        // Only the generated database may be created; a mistyped path should not leave a new file
        // behind.
        visits.createIfMissing = args.size() <= 3;
        Connection v;
        v.open(visits);
        if (args.size() <= 3) {
            // A month of a busy counter.
            createOrUpgrade(v);
            QRandomGenerator random(1);
            bench::addReferenceData(v, random);
            bench::VisitMaker maker(v, 2);
            // Again one transaction for everything: 30 days at 150 visits each, 4,500 when all are
            // made.
            Transaction t(v);
            for (int d = 0; d < 30; ++d)
                for (const bench::Visit &visit : maker.day(QDate(2025, 6, 1).addDays(d), 150))
                    reception::saveNewEntry(v, visit.context, visit.fields, visit.lines, visit.time);
            t.commit();
        }
        memoryPerRow(v);
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
