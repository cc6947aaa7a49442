// Entry saves per second with 1, 2, 4 and 8 processes saving at once on one
// SQLite file, as that many reception workstations would:
//   bench_entry_save [saves per process] [database to start from]
// Every round starts from a fresh database with the generated catalogue, or
// from a copy of the given one (a year made by lab_gendb, say). A save is
// the whole new visit: lab number, entry and booked tests in one transaction.

#include "labdata.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace lab;

namespace {

const QDate WorkingDay(2025, 6, 2);

db::DataSource sourceFor(const QString &file, bool create)
{
    db::DataSource source;
    source.name = QStringLiteral("bench");
    source.file = file;
    source.createIfMissing = create;
    return source;
}

// One workstation: waits for "go" on its input, saves, and exits.
int worker(const QString &file, quint32 seed, int saves)
{
    db::Connection c;
    c.open(sourceFor(file, false));
    bench::VisitMaker maker(c, seed);
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    for (int i = 0; i < saves; ++i) {
        const bench::Visit visit = maker.one(WorkingDay, QTime::currentTime());
        reception::saveNewEntry(c, visit.context, visit.fields, visit.lines);
    }
    return 0;
}

void prepare(const QString &file, const QString &base)
{
    if (!base.isEmpty()) {
        if (!QFile::copy(base, file))
            throw Error(ErrorCode::DataSource, QStringLiteral("Cannot copy %1.").arg(base));
        return;
    }
    db::Connection c;
    c.open(sourceFor(file, true));
    db::createOrUpgrade(c);
    QRandomGenerator random(1);
    bench::addReferenceData(c, random);
}

void round(int processes, int saves, const QString &base)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.sqlite"));
    prepare(file, base);

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int p = 0; p < processes; ++p) {
        auto w = std::make_unique<QProcess>();
        w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        w->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--worker"), file, QString::number(100 + p), QString::number(saves)});
        if (!w->waitForReadyRead(60000))
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker did not start."));
        workers.push_back(std::move(w));
    }
    QElapsedTimer timer;
    timer.start();
    for (auto &w : workers)
        w->write("go\n");
    for (auto &w : workers)
        if (!w->waitForFinished(-1) || w->exitStatus() != QProcess::NormalExit || w->exitCode() != 0)
            throw Error(ErrorCode::DataSource, QStringLiteral("A worker failed."));
    const double seconds = timer.nsecsElapsed() / 1e9;

    db::Connection c;
    c.open(sourceFor(file, false));
    const int total = processes * saves;
    std::printf("%d process%s %6d saves %8.2f s %8.0f saves/s %8.2f ms a save per process\n", processes,
                processes == 1 ? "  " : "es", total, seconds, total / seconds, seconds * 1000.0 * processes / total);
    std::fflush(stdout);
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
        for (int processes : {1, 2, 4, 8})
            round(processes, saves, base);
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
