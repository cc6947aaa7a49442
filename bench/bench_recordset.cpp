// Loads, searches, filters and updates 100,000 rows through the recordset,
// on a fresh embedded database, and prints rows per second.

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace lab::db;

namespace {

void report(const char *what, qint64 rows, qint64 nsecs)
{
    const double seconds = double(nsecs) / 1e9;
    std::printf("%-40s %10lld rows %10.1f ms %14.0f rows/s\n", what, static_cast<long long>(rows), seconds * 1e3,
                seconds > 0 ? double(rows) / seconds : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir dir;
    DataSource source = DataSources::embeddedDefault();
    source.file = dir.filePath(QStringLiteral("bench.sqlite"));
    Connection c;
    c.open(source);
    createOrUpgrade(c);

    QElapsedTimer timer;
    timer.start();
    {
        Transaction t(c);
        for (int i = 1; i <= count; ++i)
            c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title, Doctor, City, Amount, Notes) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {i, QStringLiteral("Panel %1").arg(i), QStringLiteral("Dr. %1").arg(i % 997),
                       QStringLiteral("City %1").arg(i % 50), QStringLiteral("%1.25").arg(i % 10000),
                       QStringLiteral("Notes of customer %1").arg(i)});
        t.commit();
    }
    report("insert (one transaction)", count, timer.nsecsElapsed());

    Recordset rs;
    timer.restart();
    rs.open(c, QStringLiteral("Select * from Customers Order By CustomerId"), {}, LockType::Optimistic);
    report("open and load", rs.recordCount(), timer.nsecsElapsed());

    timer.restart();
    rs.moveFirst();
    const bool found = rs.find(Criteria::equals(QStringLiteral("CustomerId"), count));
    report(found ? "find by key (last row)" : "find by key: NOT FOUND", count, timer.nsecsElapsed());

    timer.restart();
    rs.moveFirst();
    rs.find(u"Title like '*nobody*'");
    report("find, contains, no match (whole scan)", count, timer.nsecsElapsed());

    timer.restart();
    rs.setFilter(u"City = 'City 7' And Amount > 100");
    const int filtered = rs.recordCount();
    report("filter (text and money)", count, timer.nsecsElapsed());
    std::printf("%-40s %10d rows\n", "  rows passing the filter", filtered);
    rs.clearFilter();

    timer.restart();
    rs.setAbsolutePosition(count / 2);
    rs.setValue(u"Title", QStringLiteral("Changed"));
    rs.update();
    report("update one row", 1, timer.nsecsElapsed());

    timer.restart();
    qint64 sum = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        sum += rs.value(0).toInt();
    report("move through every row, read a field", count, timer.nsecsElapsed());
    return sum > 0 ? 0 : 1;
}
