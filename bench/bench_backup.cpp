// The backup of a database (lab_gendb 1827 makes five years), written and
// checked by the program's own backup, against the raw limit: `cp` of the
// same file to the same folder and `sync` of the copy:
//   bench_backup <database> [rounds]
// Prints the medians and "ratio backup with its check".

#include "ratio.h"

#include "platform/db/datasource.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "shell/compactlabdatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace lab;

namespace {

void run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Error(ErrorCode::DataSource, QStringLiteral("%1 failed.").arg(program));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    text::registerTextTypes();
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo::exists(args[1])) {
        std::fprintf(stderr, "usage: bench_backup <database> [rounds]\n");
        return 1;
    }
    const int rounds = args.size() > 2 ? args[2].toInt() : 5;
    try {
        // The copies go beside the database, on the same disk.
        QTemporaryDir dir(QFileInfo(args[1]).absolutePath() + QStringLiteral("/bench_backup-XXXXXX"));
        db::DataSource source;
        source.name = QStringLiteral("bench");
        source.file = args[1];
        const QString backup = dir.filePath(QStringLiteral("backup.sqlite"));
        const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));

        const auto project = [&] {
            QFile::remove(backup);
            shell::CompactLabDatabase(source, backup);
        };
        const auto raw = [&] {
            QFile::remove(copy);
            run(QStringLiteral("cp"), {args[1], copy});
            run(QStringLiteral("sync"), {copy});
        };
        const bench::Comparison c = bench::interleave(rounds, project, raw);
        std::printf("%s: %.1f MB, backup %.1f MB\n", qPrintable(args[1]), QFileInfo(args[1]).size() / 1048576.0,
                    QFileInfo(backup).size() / 1048576.0);
        bench::printComparison(QStringLiteral("backup with its check"), c);
    } catch (const Error &e) {
        std::fprintf(stderr, "error %d: %s\n", e.number(), e.what());
        return 2;
    }
    return 0;
}
