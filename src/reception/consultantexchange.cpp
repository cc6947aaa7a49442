/*
 * Reads and writes a consultant list as a file and merges such a list into the laboratory's table.
 * Reading picks one of two readers by the file's first sixteen bytes, and both make their rows
 * through helpRow, as the export does. Exporting queries the table, builds a complete SQLite file
 * under a temporary name and renames it over the target. Importing takes rows that were read
 * beforehand, so its transaction does not depend on the file.
 */
#include "reception/consultantexchange.h"

#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <mdbtools.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace lab::reception {

namespace {

const QString Table = QStringLiteral("Consultant");
const char *const Columns[] = {"ConsultantId", "Name", "Notes"};

QString fileError(const QString &file, const QString &reason)
{
    return QStringLiteral("The help file %1 cannot be used: %2").arg(QDir::toNativeSeparators(file), reason);
}

// errno keeps its value only until another call changes it, so this belongs straight after the
// call that failed.
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

HelpConsultant helpRow(const QVariant &id, const QVariant &name, const QVariant &notes)
{
    return {id, name.isNull() ? QString() : name.toString(), notes.isNull() ? QString() : notes.toString()};
}

// ------------------------------------------------------------ SQLite files

struct SqliteCloser
{
    // sqlite3_close_v2 accepts a connection that still has statements and frees it when the last
    // of them is finalized.
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

struct StatementFinisher
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinisher>;

// The low byte of an extended code is the primary one: 2067, a broken unique constraint, becomes
// 19, the general constraint error. Both code and message describe the latest call on the
// connection, so nothing else may run on it first.
lab::Error sqliteError(sqlite3 *db, const QString &file)
{
    return lab::Error(sqlite3_extended_errcode(db) & 0xff, fileError(file, QString::fromUtf8(sqlite3_errmsg(db))));
}

SqliteHandle openSqlite(const QString &file, int flags)
{
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, flags, nullptr);
    // A failed open usually still yields a connection that has to be closed, so the handle takes
    // it before rc is looked at. It is null only when SQLite could not allocate one, and then the
    // message comes from rc alone.
    SqliteHandle handle(opened);
    if (rc != SQLITE_OK)
        throw lab::Error(rc & 0xff,
                         fileError(file, QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc))));
    return handle;
}

Statement prepare(sqlite3 *db, const QString &file, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    // On failure the statement stays null, so there is nothing to finalize before the throw.
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw sqliteError(db, file);
    return Statement(statement);
}

void run(sqlite3 *db, const QString &file, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw sqliteError(db, file);
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    // SQLite keeps a type with each value, not with the column, so one column may give different
    // types from row to row. A number stored as a name arrives as a number and helpRow turns it
    // into text.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

QList<HelpConsultant> readSqliteHelpFile(const QString &file)
{
    // Read only: a help file brought from another laboratory is never changed.
    const SqliteHandle db = openSqlite(file, SQLITE_OPEN_READONLY);
    // Preparing the query is also the check for the table: a file without it fails here, before a
    // row is read.
    const Statement rows =
        prepare(db.get(), file, R"(SELECT "ConsultantId", "Name", "Notes" FROM "Consultant" ORDER BY "ConsultantId")");
    QList<HelpConsultant> read;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
        read << helpRow(columnValue(rows.get(), 0), columnValue(rows.get(), 1), columnValue(rows.get(), 2));
    // The loop ends on the last row and on an error alike. Anything but SQLITE_DONE means the list
    // is incomplete, so it is dropped and the error raised.
    if (rc != SQLITE_DONE)
        throw sqliteError(db.get(), file);
    return read;
}

// ------------------------------------------------------------ older files

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

// The older help files hold numbers as the library prints them.
QVariant legacyNumber(const QString &text)
{
    // A blank id becomes Null, not 0, which would be a real id.
    if (text.trimmed().isEmpty())
        return {};
    // Whole numbers are tried first because a double cannot hold every 64-bit integer exactly.
    bool whole = false;
    const qint64 value = text.trimmed().toLongLong(&whole);
    if (whole)
        return value;
    // A number printed with a fraction or exponent is rounded: "12.0" gives 12 and "2.5" gives 3.
    // Text that is no number at all is handed on as it stands.
    bool number = false;
    const double real = text.trimmed().toDouble(&number);
    return number ? QVariant(qRound64(real)) : QVariant(text);
}

QList<HelpConsultant> readLegacyHelpFile(const QString &file)
{
    const std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw lab::Error(ErrorCode::DataSource, fileError(file, QStringLiteral("it is not a help database")));
    // The library takes names as writable char pointers, so they are passed from local byte arrays
    // and not from the constants.
    QByteArray tableName = Table.toLatin1();
    // Declared after mdb and so freed before it, while the database it belongs to is still open.
    const std::unique_ptr<MdbTableDef, TableFreer> table(
        mdb_read_table_by_name(mdb.get(), tableName.data(), MDB_TABLE));
    if (!table)
        throw lab::Error(ErrorCode::ItemNotFound, fileError(file, QStringLiteral("it holds no table Consultant")));
    // The column definitions have to be loaded before a column can be bound by name, and the
    // binding has to be done before the first fetch.
    mdb_read_columns(table.get());
    mdb_rewind_table(table.get());

    // The library keeps pointers to these buffers and lengths and fills them at each fetch, so
    // they must stay where they are until the loop ends.
    std::vector<std::vector<char>> values(3, std::vector<char>(MDB_BIND_SIZE));
    int lengths[3] = {};
    for (int i = 0; i < 3; ++i) {
        QByteArray column(Columns[i]);
        if (mdb_bind_column_by_name(table.get(), column.data(), values[i].data(), &lengths[i]) < 0)
            throw lab::Error(ErrorCode::ItemNotFound,
                             fileError(file, QStringLiteral("its table Consultant has no column %1")
                                                 .arg(QString::fromLatin1(Columns[i]))));
    }
    QList<HelpConsultant> read;
    while (mdb_fetch_row(table.get())) {
        // fromUtf8 copies the bytes, which the next fetch overwrites.
        auto text = [&](int i) { return QString::fromUtf8(values[i].data(), lengths[i]); };
        read << helpRow(legacyNumber(text(0)), text(1), text(2));
    }
    return read;
}

// ------------------------------------------------------------ writing

// The new help file beside the old one, removed unless it takes its place.
void writeHelpFile(const QString &file, const QList<HelpConsultant> &rows)
{
    const QFileInfo target(file);
    // The temporary file lies in the target's own directory because rename() works only within one
    // file system. For a target list.mdb the name is .list.mdb. followed by six characters that
    // make it unique.
    QTemporaryFile aside(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!aside.open())
        throw lab::Error(ErrorCode::DataSource, fileError(file, aside.errorString()));
    // Closing keeps the empty file and its name, and SQLite accepts an empty file as a new
    // database. The object still removes the file when a later step throws.
    aside.close();
    {
        // The enclosing block ends the statement and the connection before the file is synced and
        // renamed.
        const SqliteHandle db = openSqlite(aside.fileName(), SQLITE_OPEN_READWRITE);
        // Nothing reads the file before it is whole, so it needs no journal.
        run(db.get(), file, "PRAGMA journal_mode = OFF");
        // One transaction covers the table and its rows; otherwise each INSERT would be a
        // transaction of its own. Errors in these statements name the target and not the temporary
        // file, which the user never sees.
        run(db.get(), file, "BEGIN");
        run(db.get(), file,
            R"(CREATE TABLE "Consultant" ("ConsultantId" INTEGER PRIMARY KEY, "Name" VARCHAR(50), "Notes" VARCHAR(255)))");
        const Statement insert =
            prepare(db.get(), file, R"(INSERT INTO "Consultant" ("ConsultantId", "Name", "Notes") VALUES (?, ?, ?))");
        for (const HelpConsultant &row : rows) {
            const QByteArray name = row.name.toUtf8();
            const QByteArray notes = row.notes.toUtf8();
            // A statement that has been stepped must be reset before it takes new values; on the
            // first row this does nothing.
            sqlite3_reset(insert.get());
            sqlite3_bind_int64(insert.get(), 1, row.consultantId.toLongLong());
            // The length counts UTF-8 bytes, not characters, which is why it is taken from the
            // encoded text.
            sqlite3_bind_text(insert.get(), 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 3, notes.constData(), int(notes.size()), SQLITE_TRANSIENT);
            // An INSERT yields no rows, so SQLITE_DONE is its only success. An id that occurs
            // twice fails here on the primary key.
            if (sqlite3_step(insert.get()) != SQLITE_DONE)
                throw sqliteError(db.get(), file);
        }
        run(db.get(), file, "COMMIT");
    }
    // The contents have to reach the disk before the rename, or a crash could leave the target's
    // name on an unfinished file. SQLite's own descriptor is closed by now, and fsync() through a
    // new one flushes the same file.
    QFile written(aside.fileName());
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        throw lab::Error(ErrorCode::DataSource, fileError(file, systemReason()));
    written.close();
    // A temporary file is created for its owner alone, so the replaced file's permissions are
    // carried over to keep it open to the same users.
    if (target.exists())
        QFile::setPermissions(aside.fileName(), QFile::permissions(file));
    // rename() puts the new file in the old one's place in one step.
    if (std::rename(QFile::encodeName(aside.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        throw lab::Error(ErrorCode::DataSource, fileError(file, systemReason()));
    // The temporary name is gone after the rename, so there is nothing left to remove.
    aside.setAutoRemove(false);
}

} // namespace

QList<HelpConsultant> readHelpFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw lab::Error(ErrorCode::DataSource, fileError(file, f.errorString()));
    // The length is given because the header's sixteenth byte is a zero, which a plain C string
    // would drop. A file shorter than this compares unequal and goes to the older reader.
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    const bool sqlite = f.read(sqliteHeader.size()) == sqliteHeader;
    f.close();
    return sqlite ? readSqliteHelpFile(file) : readLegacyHelpFile(file);
}

int laboratoryConsultantCount(db::Connection &connection)
{
    return int(db::countRows(connection, Table, {}));
}

int exportConsultants(db::Connection &connection, const QString &file)
{
    const db::QueryResult result = connection.query(
        QStringLiteral(R"(SELECT "ConsultantId", "Name", "Notes" FROM "Consultant" ORDER BY "ConsultantId")"));
    QList<HelpConsultant> rows;
    for (const QVariantList &row : result.rows)
        rows << helpRow(row[0], row[1], row[2]);
    writeHelpFile(file, rows);
    return int(rows.size());
}

int importConsultants(db::Connection &connection, const QList<HelpConsultant> &rows)
{
    const QString id = QStringLiteral("ConsultantId");
    const QString name = QStringLiteral("Name");
    const QString notes = QStringLiteral("Notes");
    // Leaving the function by an exception skips the commit, so the rows written before the
    // failure do not stay.
    db::Transaction transaction(connection);
    for (const HelpConsultant &row : rows) {
        // The insert follows only when the update met no row. If the list holds id 7 twice, the
        // first row is inserted and the second updates it: the later text wins, the table gains
        // one row and the returned count is still 2.
        if (db::updateRows(connection, Table, {{name, row.name}, {notes, row.notes}}, {{id, row.consultantId}}) == 0)
            db::insertRow(connection, Table, {{id, row.consultantId}, {name, row.name}, {notes, row.notes}});
    }
    // The ids brought in were not numbered by the database.
    db::numberPastKeys(connection, *db::Catalogue::instance().table(Table));
    transaction.commit();
    return int(rows.size());
}

} // namespace lab::reception
