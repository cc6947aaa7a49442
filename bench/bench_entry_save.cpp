// Entry saves per second with 1, 2, 4 and 8 processes saving at once, as
// that many reception workstations would, on an SQLite file and, when a
// server is given, on PostgreSQL; and how long a save waits for the lab
// number while the others hold it:
//   bench_entry_save [saves per process] [database to start from]
// The PostgreSQL rounds run on the server named by LAB_TEST_PGHOST (with
// LAB_TEST_PGPORT, LAB_TEST_PGUSER and LAB_TEST_PGPASSWORD, as for the
// tests); that user creates and drops a database for each round.
//
// Every round starts from a fresh database with the generated catalogue, or
// from a copy of the given SQLite file (a year made by lab_gendb, say). A
// save is the whole new visit: lab number, entry and booked tests in one
// transaction. Each save first takes the settings row's lock as the lab
// number does (SQLite's write lock, PostgreSQL's row lock), timed: that is
// the wait; the save then runs inside that transaction.

#include "labdata.h"

#include "platform/db/connection.h"
#include "platform/db/databasecopy.h"
#include "platform/db/datasource.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/text/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace lab;

namespace {

const QDate WorkingDay(2025, 6, 2);
const QString PostgresPrefix = QStringLiteral("postgres:");

bool postgresGiven()
{
    return !qEnvironmentVariableIsEmpty("LAB_TEST_PGHOST");
}

// A database for a worker: an SQLite file, or "postgres:" and a database
// name on the given server (the password stays in the environment).
db::DataSource sourceAt(const QString &where, bool create = false)
{
    db::DataSource source;
    source.name = QStringLiteral("bench");
    if (where.startsWith(PostgresPrefix)) {
        source.driver = db::DataSource::Driver::Postgres;
        source.host = qEnvironmentVariable("LAB_TEST_PGHOST");
        source.port = qEnvironmentVariableIntValue("LAB_TEST_PGPORT") ? qEnvironmentVariableIntValue("LAB_TEST_PGPORT") : 5432;
        source.user = qEnvironmentVariable("LAB_TEST_PGUSER");
        source.password = qEnvironmentVariable("LAB_TEST_PGPASSWORD");
        source.database = where.mid(PostgresPrefix.size());
    } else {
        source.file = where;
        source.createIfMissing = create;
    }
    return source;
}

// One workstation: waits for "go" on its input, saves, and prints the
// microseconds each save waited for the lab number.
int worker(const QString &where, quint32 seed, int saves)
{
    db::Connection c;
    c.open(sourceAt(where));
    bench::VisitMaker maker(c, seed);
    const QString lockSettings = QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")") + db::lockRowsSql(c.dialect());
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    QList<qint64> waits;
    QElapsedTimer timer;
    for (int i = 0; i < saves; ++i) {
        const bench::Visit visit = maker.one(WorkingDay, QTime::currentTime());
        timer.start();
        db::Transaction transaction(c, db::Transaction::Kind::Write);
        c.query(lockSettings);
        waits << timer.nsecsElapsed() / 1000;
        reception::saveNewEntry(c, visit.context, visit.fields, visit.lines);
        transaction.commit();
    }
    for (qint64 w : waits)
        std::printf("%lld ", static_cast<long long>(w));
    std::printf("\n");
    return 0;
}

void fill(db::Connection &c, const QString &base)
{
    if (!base.isEmpty()) {
        db::Connection from;
        from.open(sourceAt(base));
        db::copyDatabase(from, c);
        return;
    }
    db::createOrUpgrade(c);
    QRandomGenerator random(1);
    bench::addReferenceData(c, random);
}

// A fresh database of the round; returns where it is.
QString prepare(bool postgres, const QTemporaryDir &dir, int round, const QString &base)
{
    if (postgres) {
        const QString where =
            PostgresPrefix + QStringLiteral("lab_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(round);
        db::dropDatabase(sourceAt(where));
        db::createDatabase(sourceAt(where));
        db::Connection c;
        c.open(sourceAt(where));
        fill(c, base);
        return where;
    }
    const QString file = dir.filePath(QStringLiteral("bench%1.sqlite").arg(round));
    if (!base.isEmpty()) {
        if (!QFile::copy(base, file))
            throw Error(ErrorCode::DataSource, QStringLiteral("Cannot copy %1.").arg(base));
        return file;
    }
    db::Connection c;
    c.open(sourceAt(file, true));
    fill(c, {});
    return file;
}

struct Result
{
    double savesPerSecond = 0;
    double meanWaitMs = 0;
    double p95WaitMs = 0;
    double maxWaitMs = 0;
};

Result round(const QString &where, int processes, int saves)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int p = 0; p < processes; ++p) {
        auto w = std::make_unique<QProcess>();
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), where, QString::number(100 + p), QString::number(saves)});
        if (!w->waitForReadyRead(60000))
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker did not start."));
        w->readLine(); // "ready"
        workers.push_back(std::move(w));
    }
    QElapsedTimer timer;
    timer.start();
    // Written through at once: a QProcess sends its input only when asked to.
    for (auto &w : workers) {
        w->write("go\n");
        w->waitForBytesWritten(-1);
    }
    std::vector<qint64> waits;
    for (auto &w : workers) {
        if (!w->waitForFinished(-1) || w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0)
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker failed."));
        for (const QByteArray &us : w->readAll().simplified().split(' '))
            waits.push_back(us.toLongLong());
    }
    const double seconds = timer.nsecsElapsed() / 1e9;

    Result r;
    r.savesPerSecond = processes * saves / seconds;
    std::sort(waits.begin(), waits.end());
    qint64 sum = 0;
    for (qint64 w : waits)
        sum += w;
    r.meanWaitMs = sum / 1000.0 / waits.size();
    r.p95WaitMs = waits[waits.size() * 95 / 100] / 1000.0;
    r.maxWaitMs = waits.back() / 1000.0;
    return r;
}

void engine(const char *name, bool postgres, int saves, const QString &base)
{
    QTemporaryDir dir;
    int n = 0;
    for (int processes : {1, 2, 4, 8}) {
        const QString where = prepare(postgres, dir, ++n, base);
        const Result r = round(where, processes, saves);
        if (postgres)
            db::dropDatabase(sourceAt(where));
        std::printf("%-10s %9d %7d %9.0f %10.2f %9.2f %9.2f\n", name, processes, processes * saves, r.savesPerSecond,
                    r.meanWaitMs, r.p95WaitMs, r.maxWaitMs);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    try {
        if (args.size() == 5 && args[1] == QLatin1String("--worker"))
            return worker(args[2], args[3].toUInt(), args[4].toInt());
        const int saves = args.size() > 1 ? args[1].toInt() : 200;
        const QString base = args.size() > 2 ? args[2] : QString();
        if (saves < 1) {
            std::fprintf(stderr, "usage: bench_entry_save [saves per process] [database to start from]\n");
            return 1;
        }
        std::printf("%-10s %9s %7s %9s %10s %9s %9s\n", "", "", "", "", "lab-number", "wait (ms)", "");
        std::printf("%-10s %9s %7s %9s %10s %9s %9s\n", "engine", "processes", "saves", "saves/s", "mean", "p95", "max");
        engine("SQLite", false, saves, base);
        if (postgresGiven())
            engine("PostgreSQL", true, saves, base);
        else
            std::printf("PostgreSQL: no server given (LAB_TEST_PGHOST); its rounds are left out.\n");
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
