// The stock posting of a month of a generated laboratory's visits (150 a
// day, each booked test consuming one to three items) and the month's
// purchases, against the raw limit: the same statements (the unposted
// movements read in order, the items read, one register row written per
// movement, the items and marks updated, one transaction under the write
// lock) through plain prepared Qt statements. Each run starts from a copy of
// the same unposted database; the copy is not timed.
//   bench_stock_posting [rounds]
// Prints the medians and "ratio stock posting a month: <number>".

#include "labdata.h"
#include "ratio.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/schema.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "reception/entrysave.h"
#include "stock/stockposting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

using namespace lab;

namespace {

// Generates one unposted month as a base file, then posts fresh copies of it in turn with the
// project's code and with plain statements. `generate` fills the base once; `project` and `raw`
// each copy it, open the copy, and time the posting alone. The raw side keeps the items in a hash,
// works out quantity and average rate movement by movement, and writes items and marks back at the
// end. `g_posted` carries the project's count over to the raw side, which reports a difference.
constexpr int Days = 30;
constexpr int VisitsPerDay = 150;
constexpr int Items = 40;
const QDate FirstDay(2024, 1, 1);

// Only the generator asks for the file to be created; the other callers open one that has to
// exist.
db::DataSource sourceAt(const QString &file, bool create = false)
{
    db::DataSource source;
    source.name = QStringLiteral("bench");
    source.file = file;
    source.createIfMissing = create;
    return source;
}

// Items of three types, the tests' use of them, and two purchases a day.
void addStock(db::Connection &c, QRandomGenerator &random)
{
    // One transaction for all the stock rows, which become permanent at the commit at the end.
    db::Transaction t(c);
    const char *units[][2] = {{"Box", "Vial"}, {"Pack", "Strip"}, {"Bottle", "ml"}, {"Kit", "Test"}};
    for (int i = 1; i <= Items; ++i) {
        // The remainders spread the items over units, pack sizes and types. Item 1 becomes IT001
        // in packs of strips, 20 strips to a pack, of type 2; the pack sizes run from 10 to 50.
        const auto &u = units[i % 4];
        c.execute(QStringLiteral(R"(INSERT INTO "Items" ("ItemId", "ItemName", "BigUnit", "UnitMultiplier", )"
                                 R"("SmallUnit", "ReOrderLevel", "ItemTypeId") VALUES (?, ?, ?, ?, ?, ?, ?))"),
                  {QStringLiteral("IT%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(i),
                   QString::fromLatin1(u[0]), 10 + 10 * (i % 5), QString::fromLatin1(u[1]), 50, 1 + i % 3});
    }
    for (int test = 1; test <= bench::Categories * bench::TestsPerCategory; ++test) {
        const int uses = 1 + random.bounded(3);
        QSet<int> taken;
        for (int u = 0; u < uses; ++u) {
            const int item = 1 + random.bounded(Items);
            // An item drawn twice for a test is skipped, not drawn again, so a test may use fewer
            // items than `uses` says.
            if (taken.contains(item))
                continue;
            taken << item;
            // Consumption is 0.5, 1, 1.5 or 2 small units, so stock quantities can hold halves.
            c.execute(QStringLiteral(R"(INSERT INTO "ItemsInTests" ("ItemId", "TestId", "ConsumptionInSmallUnit") )"
                                     R"(VALUES (?, ?, ?))"),
                      {QStringLiteral("IT%1").arg(item, 3, 10, QLatin1Char('0')), test, 0.5 * (1 + random.bounded(4))});
        }
    }
    // Comes before the purchases, which all name supplier 1.
    c.execute(QStringLiteral(R"(INSERT INTO "Suppliers" ("SupplierId", "Company") VALUES (1, 'Acme Diagnostics'))"));
    // Two purchases on each of 30 days make 60, each for a randomly drawn item.
    for (int d = 0; d < Days; ++d)
        for (int p = 0; p < 2; ++p)
            c.execute(QStringLiteral(R"(INSERT INTO "Purchases" ("SupplierId", "PurchaseDate", "PONo", "Description", )"
                                     R"("ItemId", "BigQty", "BigRate", "SmallQty", "SmallRate") )"
                                     R"(VALUES (1, ?, ?, 'monthly order', ?, 10, 500, 500, 10))"),
                      {QDateTime(FirstDay.addDays(d), QTime(9, 0)), QStringLiteral("PO-%1-%2").arg(d).arg(p),
                       QStringLiteral("IT%1").arg(1 + random.bounded(Items), 3, 10, QLatin1Char('0'))});
    t.commit();
}

void generate(const QString &file)
{
    db::Connection c;
    c.open(sourceAt(file, true));
    db::createOrUpgrade(c);
    QRandomGenerator random(20240101);
    // Goes first because the stock refers to the tests by their numbers.
    bench::addReferenceData(c, random);
    addStock(c, random);
    bench::VisitMaker maker(c, 786);
    for (int d = 0; d < Days; ++d) {
        // One transaction a day, so the 150 visits of a day are committed together.
        db::Transaction t(c);
        for (const bench::Visit &v : maker.day(FirstDay.addDays(d), VisitsPerDay))
            reception::saveNewEntry(c, v.context, v.fields, v.lines, v.time);
        t.commit();
    }
    // Moves the write-ahead log into the main file and empties it. copyOf copies the main file
    // alone, so rows still in the log would be missing from the copies.
    c.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

QString copyOf(const QTemporaryDir &dir, const QString &base)
{
    const QString file = dir.filePath(QStringLiteral("run.sqlite"));
    // QFile::copy does not overwrite, so the last run's file has to go first. Its -wal and -shm
    // files go too, or SQLite could take them for part of the new copy.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    if (!QFile::copy(base, file))
        throw Error(ErrorCode::DataSource, QStringLiteral("cannot copy ") + base);
    return file;
}

// Movements posted by the latest project run; 0 until one has finished.
int g_posted = 0;

// Copying and opening come before the timer starts. The connection closes on return, so the next
// run can replace the file.
double project(const QTemporaryDir &dir, const QString &base)
{
    const QString file = copyOf(dir, base);
    db::Connection c;
    c.open(sourceAt(file));
    QElapsedTimer timer;
    timer.start();
    g_posted = stock::postStock(c).posted;
    return timer.nsecsElapsed() / 1e6;
}

// The statement has already run when this is called, so the query passed by reference holds the
// error of that very call.
void check(QSqlQuery &q, bool ok)
{
    if (!ok)
        throw Error(ErrorCode::DataSource, q.lastError().text());
}

// An item's running state during the posting. The first five members are filled by position when
// the items are read, so their order matters.
struct RawItem
{
    double qty = 0;
    // Whole numbers keep the average at four decimals: a rate of 12.5 is held as 125000.
    qint64 avg = 0; // ten-thousandths
    qint64 multiplier = 1;
    QString big, small;
    // Set by a movement, so that untouched items are not written back.
    bool moved = false;
};

double raw(const QTemporaryDir &dir, const QString &base)
{
    const QString file = copyOf(dir, base);
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        if (!db.open())
            throw Error(ErrorCode::DataSource, db.lastError().text());
        QSqlQuery q(db);
        // Both settings are made before the transaction begins, as SQLite does not change them
        // inside one.
        check(q, q.exec(QStringLiteral("PRAGMA foreign_keys = ON")));
        check(q, q.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
        QElapsedTimer timer;
        timer.start();
        // Takes the write lock at once, so no other connection can change the marks or items
        // between reading them and writing them back.
        check(q, q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        check(q, q.exec(QStringLiteral(R"(SELECT "LastPurchaseId", "LastEntrySerial" FROM "SysValues")")));
        q.next();
        qint64 lastPurchase = q.value(0).toLongLong(), lastEntry = q.value(1).toLongLong();
        QHash<QString, RawItem> items;
        check(q, q.exec(QStringLiteral(R"(SELECT "ItemId", "UnitMultiplier", "BigUnit", "SmallUnit", "CurrentQty", )"
                                       R"("AverageRate" FROM "Items")")));
        // Keys are in lower case, so a movement finds its item whatever the case of its id.
        while (q.next())
            items.insert(q.value(0).toString().toLower(),
                         {q.value(4).toDouble(), std::llround(q.value(5).toDouble() * 10000), q.value(1).toLongLong(),
                          q.value(2).toString(), q.value(3).toString()});
        QSqlQuery moves(db);
        moves.setForwardOnly(true);
        // The order decides the result, since each movement's average and balance build on those
        // of the one before.
        check(moves, moves.exec(QStringLiteral(
                         R"(SELECT "ItemId", "Type", "ReferenceNo", "RegisterDate", "Description", "StockIn", )"
                         R"("PurchaseRate", "StockOut", "SupplierId" FROM "vNonPostedInAndOut" )"
                         R"(ORDER BY "Kind", "ReferenceNo", "LineNo", "ItemId")")));
        QSqlQuery insert(db);
        check(
            insert,
            insert.prepare(QStringLiteral(
                R"(INSERT INTO "ItemsRegister" ("ItemId", "Type", "ReferenceNo", "RegisterDate", "Description", )"
                R"("StockIn", "PurchaseRate", "StockOut", "SupplierId", "AverageRate", "ValueStocks", )"
                R"("BalanceStock", "BalanceBig", "BalanceSmall") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))")));
        int posted = 0;
        while (moves.next()) {
            // A reference into the hash, so the changes stay there for the item's next movement.
            // An id not yet present gets a default item, whose multiplier of 1 keeps the division
            // below defined.
            RawItem &item = items[moves.value(0).toString().toLower()];
            const qint64 ref = moves.value(2).toLongLong();
            if (moves.value(1).toString() == QLatin1String("In")) {
                const double in = moves.value(5).toDouble();
                const qint64 rate = std::llround(moves.value(6).toDouble() * 10000);
                const double after = item.qty + in;
                // Average weighted by quantity: 10 in stock at 20 and 30 bought at 24 give (10 *
                // 200000 + 30 * 240000) / 40 = 230000, or 23. With no stock, or less than none,
                // the new rate is taken as it is, and a resulting quantity of 0 avoids the
                // division. The old quantity is needed here, so it is replaced afterwards.
                item.avg = after == 0      ? 0
                           : item.qty <= 0 ? rate
                                           : std::llround((item.qty * item.avg + in * rate) / after);
                item.qty = after;
                // Keeps the highest number seen, whatever order the references come in.
                lastPurchase = std::max(lastPurchase, ref);
            } else {
                // Stock going out leaves the average alone, unless the quantity reaches exactly 0,
                // which clears it. The quantity may fall below 0.
                item.qty -= moves.value(7).toDouble();
                if (item.qty == 0)
                    item.avg = 0;
                lastEntry = std::max(lastEntry, ref);
            }
            item.moved = true;
            // The balance is split after rounding to whole small units: 45.5 becomes 46, which at
            // 20 to a big unit is 2 big and 6 small. For -45.5 both parts are negative, -2 and -6.
            const qint64 whole = std::llround(item.qty);
            const qint64 big = whole / item.multiplier, small = whole % item.multiplier;
            // The first nine columns of the view stand in the same order as the first nine
            // placeholders, so they are passed through unchanged; the other five are worked out
            // here.
            for (int i = 0; i < 9; ++i)
                insert.bindValue(i, moves.value(i));
            insert.bindValue(9, QString::number(item.avg / 10000.0));
            // Uses the exact quantity, not the rounded one: 45.5 at an average of 23 gives 1046.5.
            insert.bindValue(10, QString::number(item.avg * item.qty / 10000.0));
            insert.bindValue(11, QStringLiteral("%1 %2 %3 %4").arg(big).arg(item.big).arg(small).arg(item.small));
            insert.bindValue(12, big);
            insert.bindValue(13, small);
            check(insert, insert.exec());
            ++posted;
        }
        QSqlQuery update(db);
        check(update, update.prepare(QStringLiteral(
                          R"(UPDATE "Items" SET "CurrentQty" = ?, "AverageRate" = ? WHERE "ItemId" = ?)")));
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (!it->moved)
                continue;
            update.bindValue(0, it->qty);
            update.bindValue(1, QString::number(it->avg / 10000.0));
            // The hash key is in lower case, while the generated ids, such as IT001, are in
            // capitals; this turns it back so the WHERE clause matches.
            update.bindValue(2, it.key().toUpper());
            check(update, update.exec());
        }
        QSqlQuery marks(db);
        check(marks,
              marks.prepare(QStringLiteral(R"(UPDATE "SysValues" SET "LastPurchaseId" = ?, "LastEntrySerial" = ?)")));
        // Written once, after the last movement, with the highest purchase and entry numbers
        // posted.
        marks.bindValue(0, lastPurchase);
        marks.bindValue(1, lastEntry);
        check(marks, marks.exec());
        check(q, q.exec(QStringLiteral("COMMIT")));
        // Read after the commit, so writing the transaction out is part of the time.
        ms = timer.nsecsElapsed() / 1e6;
        // A count of 0 means there is no project run to compare with yet.
        if (posted != g_posted && g_posted != 0)
            std::fprintf(stderr, "raw posted %d, the project %d\n", posted, g_posted);
    }
    // Stands outside the block above, where the queries and the database handle have been
    // destroyed, since the connection must be unused when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // At least one round is run; text that is not a number reads as 0 and is raised to 1.
    const int rounds = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    text::registerTextTypes();
    try {
        QTemporaryDir dir;
        const QString base = dir.filePath(QStringLiteral("month.sqlite"));
        QElapsedTimer timer;
        timer.start();
        generate(base);
        {
            // The block closes this connection before the base file is copied for the first run.
            db::Connection c;
            c.open(sourceAt(base));
            std::printf(
                "%d days of %d visits, %lld booked tests, %d movements to post (generated in %.1f s)\n", Days,
                VisitsPerDay,
                static_cast<long long>(c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatEntDetail")")).toLongLong()),
                stock::countUnposted(c), timer.nsecsElapsed() / 1e9);
        }
        // Both sides return their own milliseconds, which leaves the copying of the database out
        // of the comparison.
        const bench::Comparison posting = bench::interleave(
            rounds, [&] { return project(dir, base); }, [&] { return raw(dir, base); });
        std::printf("posted %d movements a run\n", g_posted);
        bench::printComparison(QStringLiteral("stock posting a month"), posting);
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
