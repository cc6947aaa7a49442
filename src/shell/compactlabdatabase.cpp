#include "shell/compactlabdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/server.h"
#include "platform/db/sqlitesnapshot.h"
#include "platform/text/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <future>
#include <unistd.h>

namespace lab::shell {

namespace {

constexpr int FileAccessError = 75;

// How long compaction waits for another workstation to finish what it is
// doing before it gives up and says the database is in use.
constexpr std::chrono::milliseconds CompactionLockWait{3000};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file a name leads to, links followed and the folder spelled
// canonically, also when the file does not exist yet.
QString resolved(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

QString cannotWrite(const QString &destination, const QString &cause)
{
    return QStringLiteral("Cannot write the backup %1: %2").arg(QDir::toNativeSeparators(destination), cause);
}

// A new empty file beside the target that nothing else uses. Made here, so
// that a folder that refuses it is reported with the system's reason.
QString createBeside(const QString &target)
{
    for (;;) {
        const QString name = target + QStringLiteral(".part-")
            + QString::number(QRandomGenerator::system()->generate(), 16);
        const int fd = ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST)
            throw Error(FileAccessError, cannotWrite(target, systemError()));
    }
}

// The copy and whatever journal the engine may have begun beside it.
void removeWithJournals(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// The engine's check of every page and every tree of the copy, which holds
// the live database's pages as they were: a page that did not come out whole
// shows here. Comparing each index with its table would judge the database
// itself, which copying does not change, at three times the cost.
void checkCopy(db::Connection &connection, const QString &file)
{
    connection.execute(QStringLiteral(R"(ATTACH DATABASE ? AS "copycheck")"), {file});
    QStringList problems;
    try {
        const db::QueryResult result = connection.query(QStringLiteral(R"(PRAGMA "copycheck".quick_check)"));
        for (const QVariantList &row : result.rows)
            problems << row.value(0).toString();
    } catch (...) {
        connection.execute(QStringLiteral(R"(DETACH DATABASE "copycheck")"));
        throw;
    }
    connection.execute(QStringLiteral(R"(DETACH DATABASE "copycheck")"));
    if (problems != QStringList{QStringLiteral("ok")})
        throw Error(DatabaseCheckFailed, QStringLiteral("The copy of the database is not sound: ")
                                             + problems.join(QStringLiteral("; ")));
}

void flushToDisk(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(FileAccessError, f.errorString());
    if (::fsync(f.handle()) != 0)
        throw Error(FileAccessError, systemError());
}

void replaceWith(const QString &from, const QString &to)
{
    // rename() replaces the old file in one step: it is there, whole, until then.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(FileAccessError, systemError());
}

// A copy needs at most the space the database and its log take now.
void requireRoomFor(const QString &database, const QString &destination)
{
    const qint64 needed = QFileInfo(database).size() + QFileInfo(database + QStringLiteral("-wal")).size();
    const QStorageInfo disk(QFileInfo(destination).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < needed)
        throw Error(FileAccessError, cannotWrite(destination, QStringLiteral("the disk is full (%1 KB needed, %2 KB free)")
                                                                  .arg((needed + 1023) / 1024)
                                                                  .arg(disk.bytesAvailable() / 1024)));
}

// `write` makes a copy in the file it is given, a temporary one beside the
// destination, and `check` raises an error when that copy is not sound; only
// a checked copy on disk replaces the destination. A failure names the
// destination, never the temporary file, and leaves nothing behind.
template<typename Write, typename Check>
void copyInto(const db::DataSource &source, const QString &destination, Write write, Check check)
{
    const QString part = createBeside(destination);
    try {
        write(part);
        db::protectDataFile(source, part);
        // The check reads the copy while the disk takes it: both at once.
        std::future<void> flushed = std::async(std::launch::async, flushToDisk, part);
        check(part);
        flushed.get();
        replaceWith(part, destination);
    } catch (const Error &e) {
        removeWithJournals(part);
        if (e.number() == DatabaseCheckFailed)
            throw;
        throw Error(e.number(), cannotWrite(destination, e.description()));
    } catch (...) {
        removeWithJournals(part);
        throw;
    }
}

// Compaction rewrites the whole file, so it holds the database alone: the
// engine's exclusive lock keeps other workstations out until it is done.
void compactInPlace(db::Connection &connection)
{
    connection.setLockWait(CompactionLockWait);
    connection.query(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    try {
        connection.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        connection.execute(QStringLiteral("COMMIT"));
    } catch (const Error &e) {
        if (e.number() != db::DatabaseBusy)
            throw;
        throw Error(DatabaseInUse, QStringLiteral("The database is in use on another workstation. Close the "
                                                  "program there, then reindex the database again."));
    }
    connection.execute(QStringLiteral("VACUUM"));
    // The compacted pages reach the file itself, which then shrinks.
    const db::QueryResult checkpoint = connection.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (checkpoint.rows.isEmpty() || checkpoint.rows.first().value(0).toInt() != 0)
        throw Error(DatabaseInUse, QStringLiteral("The compacted database could not be written back into its "
                                                  "file while another workstation reads it. Try again later."));
}

} // namespace

// A backup written over the database or one of the files the engine keeps
// beside it while it is open would destroy what it is meant to save.
void RefuseLiveDatabaseFile(const db::DataSource &source, const QString &destination)
{
    if (source.driver != db::DataSource::Driver::Sqlite)
        return;
    const QString target = resolved(destination);
    for (const QString &base : {QFileInfo(source.file).absoluteFilePath(), resolved(source.file)}) {
        for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
            if (resolved(base + QLatin1String(suffix)) == target)
                throw Error(ErrorCode::BadArguments,
                            QStringLiteral("The backup file cannot be the database itself or one of its working "
                                           "files: %1").arg(QDir::toNativeSeparators(destination)));
        }
    }
}

void CompactLabDatabase(const db::DataSource &source, const QString &destination)
{
    if (source.driver == db::DataSource::Driver::Postgres) {
        // A server: the backup is its dump, the compaction its own VACUUM.
        if (destination.isEmpty())
            db::compactDatabase(source);
        else
            copyInto(
                source, destination, [&](const QString &part) { db::dumpDatabase(source, part); },
                [](const QString &) { /* the dump is checked as it is made */ });
        return;
    }
    db::DataSource file = source;
    file.createIfMissing = false;
    if (!destination.isEmpty())
        RefuseLiveDatabaseFile(source, destination);

    db::Connection connection;
    connection.open(file);
    if (destination.isEmpty()) {
        compactInPlace(connection);
    } else {
        requireRoomFor(source.file, destination);
        copyInto(
            source, destination, [&](const QString &part) { db::copySqliteSnapshot(connection, part); },
            [&](const QString &part) { checkCopy(connection, part); });
    }
    connection.close();
}

} // namespace lab::shell
