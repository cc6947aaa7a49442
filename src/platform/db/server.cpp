/*
 * Makes, checks, drops, backs up and compacts the PostgreSQL database that a data source names.
 * Each public function first calls requirePostgres, so a source with another driver or an empty
 * database name raises before a connection or tool is started. Creating, dropping and looking up
 * go through a short-lived connection to the "postgres" database, compaction connects to the
 * database itself, and the backup runs external tools through runTool. Nothing is kept between
 * calls, and the connections are local to the call that opens them.
 */
#include "platform/db/server.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace lab::db {

namespace {

void requirePostgres(const DataSource &source)
{
    if (source.driver != DataSource::Driver::Postgres || source.database.isEmpty())
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("Data source %1 does not name a PostgreSQL database.").arg(source.describe()));
}

// A connection to the server's maintenance database with the same user.
void openMaintenance(Connection &connection, const DataSource &source)
{
    // Only the database name changes in the copy; host, port, user and password stay those of the
    // source.
    DataSource maintenance = source;
    maintenance.database = QStringLiteral("postgres");
    connection.open(maintenance);
}

bool exists(Connection &server, const QString &database)
{
    // "pg_database" is shared by the whole server, so it can be read from "postgres". The name is
    // matched exactly, case included.
    return server.scalar(QStringLiteral(R"(SELECT 1 FROM "pg_database" WHERE "datname" = ?)"), {database}).isValid();
}

constexpr int ToolTimeoutMs = 6 * 60 * 60 * 1000; // a large laboratory on a slow link

// A client tool: on the path, or the newest of the server packages.
QString clientTool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // Versions sort as numbers: 9, 10, 16 leaves 16 last, where a text sort would put 9 last.
        // The loop below has no break, so the last executable found wins.
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        for (const QString &v : versions) {
            const QString candidate = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, name);
            if (QFileInfo(candidate).isExecutable())
                found = candidate;
        }
    }
    if (found.isEmpty())
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The PostgreSQL client tools (%1) are not installed on this workstation.")
                             .arg(name));
    return found;
}

// Runs a client tool against `source`; raises its message when it fails.
void runTool(const DataSource &source, const QString &name, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGHOST"), source.host);
    env.insert(QStringLiteral("PGPORT"), QString::number(source.port));
    env.insert(QStringLiteral("PGUSER"), source.user);
    env.insert(QStringLiteral("PGDATABASE"), source.database);
    // A password inherited from the workstation's environment must not stand in for a source that
    // has none.
    env.remove(QStringLiteral("PGPASSWORD"));
    if (!source.password.isEmpty())
        env.insert(QStringLiteral("PGPASSWORD"), source.password);
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.setStandardOutputFile(QProcess::nullDevice());
    // With --no-password the tool fails at once instead of waiting for someone to type one.
    tool.start(clientTool(name), arguments + QStringList{QStringLiteral("--no-password")});
    const bool finished = tool.waitForFinished(ToolTimeoutMs);
    if (!finished || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        tool.kill();
        const QString message = QString::fromLocal8Bit(tool.readAllStandardError()).trimmed();
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("%1 failed for %2: %3")
                             .arg(name, source.describe(), message.isEmpty() ? tool.errorString() : message));
    }
}

} // namespace

void dumpDatabase(const DataSource &source, const QString &file)
{
    requirePostgres(source);
    runTool(source, QStringLiteral("pg_dump"), {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file});
    // Reached only when pg_dump succeeded, as runTool raises otherwise. --list prints the
    // archive's contents and restores nothing.
    runTool(source, QStringLiteral("pg_restore"), {QStringLiteral("--list"), file});
}

void compactDatabase(const DataSource &source)
{
    requirePostgres(source);
    Connection connection;
    connection.open(source);
    // VACUUM is refused inside a transaction block, so it runs as a lone statement on its own
    // connection.
    connection.execute(QStringLiteral("VACUUM ANALYZE"));
}

bool databaseExists(const DataSource &source)
{
    requirePostgres(source);
    Connection server;
    openMaintenance(server, source);
    return exists(server, source.database);
}

void createDatabase(const DataSource &source)
{
    requirePostgres(source);
    Connection server;
    openMaintenance(server, source);
    if (exists(server, source.database))
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The database %1 already exists on %2.").arg(source.database, source.host));
    // PostgreSQL accepts an encoding or collation that differs from the template's only with
    // template0. A database name cannot be a bound parameter, so it is quoted into the text.
    server.execute(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'")
                       .arg(quoteIdentifier(source.database)));
}

void dropDatabase(const DataSource &source)
{
    requirePostgres(source);
    Connection server;
    // A session cannot drop the database it is connected to, hence the connection to "postgres".
    openMaintenance(server, source);
    if (exists(server, source.database))
        server.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(quoteIdentifier(source.database)));
}

} // namespace lab::db
