// Entry saves per second with 1, 2, 4 and 8 processes saving at once, as
// that many reception workstations would, on an SQLite file and, when a
// server is given, on PostgreSQL; each against the raw limit, the same
// statements prepared once per process and run straight through QSqlQuery:
//   bench_entry_save [saves per process] [database to start from] [rounds]
// The PostgreSQL rounds run on the server named by LAB_TEST_PGHOST (with
// LAB_TEST_PGPORT, LAB_TEST_PGUSER and LAB_TEST_PGPASSWORD, as for the
// tests); that user creates and drops a database for the run.
//
// Each engine's database starts with the generated catalogue, or as a copy
// of the given SQLite file (a year made by lab_gendb, say). A save is the
// whole new visit: lab number, entry and booked tests in one transaction;
// "with audit" adds the audit copy of the saved visit in a transaction of
// its own, as a correction at the counter makes. The project's rounds and
// the raw rounds take turns on the same database, so both meet it grown
// alike. Prints the median saves per second of each and
//   ratio entry save <engine> <n> processes[ with audit]: raw/project
// (raw throughput over the project's: 1.0 is the limit).

#include "labdata.h"
#include "ratio.h"
#include "rawsaver.h"

#include "platform/db/connection.h"
#include "platform/db/databasecopy.h"
#include "platform/db/datasource.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "reception/entryaudit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lab;

namespace {

using bench::RawSaver;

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

enum class Path { Project, Raw };

// One workstation: waits for "go" on its input, then saves.
int worker(const QString &where, quint32 seed, int saves, Path path, bool audit)
{
    db::Connection c;
    c.open(sourceAt(where));
    bench::VisitMaker maker(c, seed);
    std::unique_ptr<RawSaver> raw;
    if (path == Path::Raw)
        raw = std::make_unique<RawSaver>(sourceAt(where));
    std::vector<bench::Visit> visits;
    for (int i = 0; i < saves; ++i)
        visits.push_back(maker.one(WorkingDay, QTime(8, 0).addSecs(i)));
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    for (const bench::Visit &visit : visits) {
        if (path == Path::Raw) {
            const int serial = raw->save(visit.context, visit.fields, visit.lines, visit.time);
            if (audit)
                raw->audit(serial);
        } else {
            const auto saved = reception::saveNewEntry(c, visit.context, visit.fields, visit.lines, visit.time);
            if (audit)
                reception::SaveEntryAudit(c, saved.entrySerial);
        }
    }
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

// The engine's database for the run; returns where it is.
QString prepare(bool postgres, const QTemporaryDir &dir, const QString &base)
{
    if (postgres) {
        const QString where = PostgresPrefix + QStringLiteral("lab_bench_%1").arg(QCoreApplication::applicationPid());
        db::dropDatabase(sourceAt(where));
        db::createDatabase(sourceAt(where));
        db::Connection c;
        c.open(sourceAt(where));
        fill(c, base);
        return where;
    }
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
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

// Saves per second of `processes` workers saving at once.
double round(const QString &where, int processes, int saves, Path path, bool audit, quint32 seed)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int p = 0; p < processes; ++p) {
        auto w = std::make_unique<QProcess>();
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), where, QString::number(seed + p), QString::number(saves),
                  path == Path::Raw ? QStringLiteral("raw") : QStringLiteral("project"),
                  audit ? QStringLiteral("audit") : QStringLiteral("save")});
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
    for (auto &w : workers)
        if (!w->waitForFinished(-1) || w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0)
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker failed."));
    return processes * saves / (timer.nsecsElapsed() / 1e9);
}

void engine(const char *name, bool postgres, int saves, const QString &base, int rounds)
{
    QTemporaryDir dir;
    const QString where = prepare(postgres, dir, base);
    quint32 seed = 100;
    for (bool audit : {false, true})
        for (int processes : {1, 2, 4, 8}) {
            std::vector<double> project, raw;
            for (int r = 0; r < rounds; ++r) {
                // Turns alternate which path meets the database first.
                const bool rawFirst = r % 2;
                for (Path path : {rawFirst ? Path::Raw : Path::Project, rawFirst ? Path::Project : Path::Raw}) {
                    const double perSecond = round(where, processes, saves, path, audit, seed);
                    seed += processes;
                    (path == Path::Raw ? raw : project).push_back(perSecond);
                }
            }
            const double p = bench::median(project), r = bench::median(raw);
            const QString label = QStringLiteral("entry save %1 %2 process%3%4")
                                      .arg(QLatin1String(name))
                                      .arg(processes)
                                      .arg(processes == 1 ? "" : "es")
                                      .arg(audit ? " with audit" : "");
            std::printf("%-48s project %8.0f saves/s   raw %8.0f saves/s\n", qPrintable(label), p, r);
            bench::printRatio(label, p > 0 ? r / p : 0);
        }
    if (postgres)
        db::dropDatabase(sourceAt(where));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    try {
        if (args.size() == 7 && args[1] == QLatin1String("--worker"))
            return worker(args[2], args[3].toUInt(), args[4].toInt(),
                          args[5] == QLatin1String("raw") ? Path::Raw : Path::Project, args[6] == QLatin1String("audit"));
        const int saves = args.size() > 1 ? args[1].toInt() : 100;
        const QString base = args.size() > 2 ? args[2] : QString();
        const int rounds = args.size() > 3 ? args[3].toInt() : 3;
        if (saves < 1 || rounds < 1) {
            std::fprintf(stderr, "usage: bench_entry_save [saves per process] [database to start from] [rounds]\n");
            return 1;
        }
        engine("SQLite", false, saves, base, rounds);
        if (postgresGiven())
            engine("PostgreSQL", true, saves, base, rounds);
        else
            std::printf("PostgreSQL: no server given (LAB_TEST_PGHOST); its rounds are left out.\n");
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
