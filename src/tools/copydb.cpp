// korvilab-copydb: moves a laboratory from its SQLite file to a PostgreSQL
// server, where several workstations can share it.
//
//   korvilab-copydb <SQLite file> [<data source>]
//
// The data source (dbMicrosoft when not given) is a PostgreSQL definition
// in datasources.ini, so the password never appears on a command line. Its
// database is created when the server does not have it yet.

#include "platform/db/connection.h"
#include "platform/db/databasecopy.h"
#include "platform/db/datasource.h"
#include "platform/db/server.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

using namespace lab;

namespace {

void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

db::DataSource targetNamed(const QString &name)
{
    const auto found = db::DataSources().find(name);
    if (!found)
        throw Error(ErrorCode::DataSource,
                    QStringLiteral("No data source \"%1\" is defined in %2.")
                        .arg(name, db::DataSources::defaultFiles().join(QStringLiteral(" or "))));
    if (found->driver != db::DataSource::Driver::Postgres)
        throw Error(ErrorCode::DataSource,
                    QStringLiteral("Data source %1 is not a PostgreSQL one.").arg(found->describe()));
    return *found;
}

int copy(const QString &file, const QString &targetName)
{
    if (!QFileInfo::exists(file))
        throw Error(ErrorCode::DataSource, QStringLiteral("The database file %1 does not exist.").arg(file));
    db::DataSource source;
    source.name = QStringLiteral("source");
    source.file = QFileInfo(file).absoluteFilePath();
    const db::DataSource target = targetNamed(targetName);

    db::Connection from;
    from.open(source);
    if (!db::databaseExists(target)) {
        db::createDatabase(target);
        say(QStringLiteral("Created the database %1 on %2.").arg(target.database, target.host));
    }
    db::Connection to;
    to.open(target);
    say(QStringLiteral("Copying %1 into %2").arg(source.file, target.describe()));
    qint64 total = 0;
    db::copyDatabase(from, to, [&](const db::CopiedTable &t) {
        say(QStringLiteral("  %1: %2 rows").arg(t.table, -20).arg(t.rows));
        total += t.rows;
    });
    say(QStringLiteral("Done: %1 rows copied.").arg(total));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvilab")); // the program's datasources.ini
    text::registerTextTypes();
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3 || args[1].startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: korvilab-copydb <SQLite file> [<data source>]\n"
                             "Copies the laboratory database in the SQLite file into the PostgreSQL database of the\n"
                             "data source (dbMicrosoft when none is given), creating that database when needed.\n");
        return 1;
    }
    try {
        return copy(args[1], args.size() > 2 ? args[2] : QString::fromLatin1(db::MainDataSourceName));
    } catch (const Error &e) {
        std::fprintf(stderr, "korvilab-copydb: %s (error %d)\n", e.what(), e.number());
        return 2;
    }
}
