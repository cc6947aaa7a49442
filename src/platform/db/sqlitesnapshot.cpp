#include "platform/db/sqlitesnapshot.h"

#include "platform/db/connection_p.h"

#include <QFile>

#include <sqlite3.h>

#include <memory>

namespace lab::db {

namespace {

// The engine's own number and text, through the mapping every statement's
// failure takes (a lock waited on too long is DatabaseBusy).
lab::Error engineError(int code, const char *text)
{
    return toError(QSqlError(QString(), QString::fromUtf8(text), QSqlError::StatementError, QString::number(code)));
}

sqlite3 *handleOf(Connection &connection)
{
    sqlite3 *handle = connection.impl() ? connection.impl()->sqlite : nullptr;
    if (!handle)
        throw lab::Error(ErrorCode::DataSource, QStringLiteral("The database connection is not an open SQLite file."));
    return handle;
}

struct Closer
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using Handle = std::unique_ptr<sqlite3, Closer>;

void run(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw engineError(sqlite3_extended_errcode(db) & 0xff, sqlite3_errmsg(db));
}

} // namespace

void copySqliteSnapshot(Connection &connection, const QString &file)
{
    sqlite3 *source = handleOf(connection);
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const Handle copy(opened);
    if (rc != SQLITE_OK)
        throw engineError(rc, opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
    // The file is new and only kept once it is checked and flushed whole: a
    // journal or a flush per step would only slow the copy down.
    run(copy.get(), "PRAGMA journal_mode = OFF");
    run(copy.get(), "PRAGMA synchronous = OFF");

    // All pages in one step, under one read transaction: one moment's database.
    sqlite3_backup *backup = sqlite3_backup_init(copy.get(), "main", source, "main");
    if (!backup)
        throw engineError(sqlite3_extended_errcode(copy.get()) & 0xff, sqlite3_errmsg(copy.get()));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        const int code = (stepped != SQLITE_DONE ? stepped : finished) & 0xff;
        throw engineError(code, sqlite3_errstr(code));
    }

    // The pages carry the live database's WAL mark; a backup opens in
    // rollback mode, so it is read with no log or shared memory beside it.
    run(copy.get(), "PRAGMA journal_mode = DELETE");
}

} // namespace lab::db
