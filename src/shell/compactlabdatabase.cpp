#include "shell/compactlabdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/server.h"
#include "platform/text/error.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace lab::shell {

namespace {

constexpr int FileAccessError = 75;

// A name beside the target that nothing else uses.
QString temporaryBeside(const QString &target)
{
    QString name;
    do {
        name = target + QStringLiteral(".part-")
            + QString::number(QRandomGenerator::system()->generate(), 16);
    } while (QFileInfo::exists(name));
    return name;
}

void checkIntegrity(db::Connection &connection, const QString &file)
{
    connection.execute(QStringLiteral("ATTACH DATABASE ? AS copycheck"), {file});
    QStringList problems;
    try {
        const db::QueryResult result = connection.query(QStringLiteral("PRAGMA copycheck.integrity_check"));
        for (const QVariantList &row : result.rows)
            problems << row.value(0).toString();
    } catch (...) {
        connection.execute(QStringLiteral("DETACH DATABASE copycheck"));
        throw;
    }
    connection.execute(QStringLiteral("DETACH DATABASE copycheck"));
    if (problems != QStringList{QStringLiteral("ok")})
        throw Error(DatabaseCheckFailed, QStringLiteral("The copy of the database is not sound: ")
                                             + problems.join(QStringLiteral("; ")));
}

void flushToDisk(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0)
        throw Error(FileAccessError, QStringLiteral("The copy of the database could not be written out: ") + file);
}

void replaceWith(const QString &from, const QString &to)
{
    // rename() replaces the old file in one step: it is there, whole, until then.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(FileAccessError, QStringLiteral("Cannot replace %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno))));
}

// `write` makes a checked copy in the file it is given, a temporary one
// beside the destination, which then replaces the destination.
template<typename Write>
void copyInto(const db::DataSource &source, const QString &destination, Write write)
{
    const QString part = temporaryBeside(destination);
    try {
        write(part);
        db::protectDataFile(source, part);
        flushToDisk(part);
        replaceWith(part, destination);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

} // namespace

void CompactLabDatabase(const db::DataSource &source, const QString &destination)
{
    if (source.driver == db::DataSource::Driver::Postgres) {
        // A server: the backup is its dump, the compaction its own VACUUM.
        if (destination.isEmpty())
            db::compactDatabase(source);
        else
            copyInto(source, destination, [&](const QString &part) { db::dumpDatabase(source, part); });
        return;
    }
    db::DataSource file = source;
    file.createIfMissing = false;
    if (!destination.isEmpty() && QFileInfo::exists(destination)
        && QFileInfo(destination).canonicalFilePath() == QFileInfo(source.file).canonicalFilePath())
        throw Error(ErrorCode::BadArguments, QStringLiteral("The backup file cannot be the database itself."));

    db::Connection connection;
    connection.open(file);
    if (destination.isEmpty()) {
        connection.execute(QStringLiteral("VACUUM"));
        // The compacted pages reach the file itself, which then shrinks.
        connection.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } else {
        copyInto(source, destination, [&](const QString &part) {
            connection.execute(QStringLiteral("VACUUM INTO ?"), {part});
            checkIntegrity(connection, part);
        });
    }
    connection.close();
}

} // namespace lab::shell
