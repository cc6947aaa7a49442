/*
 * Reads one table of a help database into rows of values. readHelpTable tells the kind of file
 * from its first bytes and hands it to readSqlite or readLegacy, which take the same arguments and
 * return rows of the same shape. Library handles sit in unique_ptrs with their own deleters, so a
 * throw at any step releases them. In both readers the file handle is declared before the
 * statement or table made from it, and is therefore released after it.
 */
#include "common/helpdatabase.h"

#include "platform/db/dialect.h"
#include "platform/text/error.h"

#include <QDir>
#include <QFile>

#include <mdbtools.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

namespace lab::helpdb {

namespace {

QString fileError(const QString &file, const QString &reason)
{
    return QStringLiteral("The help database %1 cannot be used: %2").arg(QDir::toNativeSeparators(file), reason);
}

lab::Error missing(const QString &file, const QString &what)
{
    return lab::Error(ErrorCode::ItemNotFound, fileError(file, what));
}

// ------------------------------------------------------------ SQLite files

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};

struct StatementFinisher
{
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};

lab::Error sqliteError(sqlite3 *db, const QString &file)
{
    // The low byte of an extended code is the primary SQLite code: 266, a failed read, becomes 10,
    // the general I/O error.
    return lab::Error(sqlite3_extended_errcode(db) & 0xff, fileError(file, QString::fromUtf8(sqlite3_errmsg(db))));
}

QList<QVariantList> readSqlite(const QString &file, const QString &table, const QStringList &columns)
{
    sqlite3 *opened = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // Takes ownership before the result is checked, because SQLite usually hands out a handle even
    // when opening fails, and that handle must be closed too.
    const std::unique_ptr<sqlite3, SqliteCloser> db(opened);
    if (rc != SQLITE_OK)
        throw lab::Error(rc & 0xff,
                         fileError(file, QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc))));
    // A quoted name that names no column must fail, not read as a text.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    QStringList quoted;
    for (const QString &column : columns)
        quoted << db::quoteIdentifier(column);
    // Table and column names cannot be bound as parameters, so they go into the statement as
    // quoted identifiers.
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), db::quoteIdentifier(table)).toUtf8();
    sqlite3_stmt *prepared = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &prepared, nullptr) != SQLITE_OK)
        throw sqliteError(db.get(), file);
    const std::unique_ptr<sqlite3_stmt, StatementFinisher> rows(prepared);
    QList<QVariantList> read;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c) {
            // The type is asked before the text is fetched, since fetching may convert the value
            // and leave the type undefined. It also keeps a Null apart from an empty text.
            if (sqlite3_column_type(rows.get(), c) == SQLITE_NULL)
                row << QVariant();
            else
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows.get(), c)),
                                         sqlite3_column_bytes(rows.get(), c));
        }
        read << row;
    }
    // The loop ends on any result but a row. Anything other than SQLITE_DONE is a failure midway,
    // and the rows read so far are dropped with the throw.
    if (step != SQLITE_DONE)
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

// Room for the longest text the format stores (a long text of 65535
// characters, each up to three bytes once converted). The library cuts a
// value at the room it is given without saying so, so a value that fills it
// is refused rather than taken cut.
constexpr std::size_t ValueRoom = 65535 * 3 + 2;

// The name's 15 characters follow the 4 leading bytes, hence the minimum of 19. The length 4 is
// given explicitly because the bytes include zeros, which would otherwise end the text early.
bool isLegacySignature(const QByteArray &head)
{
    // A header page: 00 01 00 00, then the format's name.
    return head.size() >= 19 && head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB");
}

// Null stands both for an unreadable catalog and for no match; the caller reports either as a
// missing table. A table returned here belongs to the caller, who must free it.
MdbTableDef *findTable(MdbHandle *mdb, const QString &table)
{
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return nullptr;
    for (unsigned int i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE
            && QString::fromUtf8(entry->object_name).compare(table, Qt::CaseInsensitive) == 0)
            return mdb_read_table(entry);
    }
    return nullptr;
}

QList<QVariantList> readLegacy(const QString &file, const QString &table, const QStringList &columns)
{
    // Opened without the writable flag: the file is never changed.
    const std::unique_ptr<MdbHandle, MdbCloser> mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw lab::Error(ErrorCode::DataSource, fileError(file, QStringLiteral("it is not a help database")));
    // Has to match the size of the buffers bound below, as the library writes up to this many
    // bytes into each.
    mdb_set_bind_size(mdb.get(), ValueRoom);
    const std::unique_ptr<MdbTableDef, TableFreer> def(findTable(mdb.get(), table));
    if (!def)
        throw missing(file, QStringLiteral("it holds no table %1").arg(table));
    if (!mdb_read_columns(def.get()))
        throw lab::Error(ErrorCode::DataSource, fileError(file, QStringLiteral("its table %1 cannot be read").arg(table)));

    // Both vectors get their full size at once and must not be resized later: mdb_bind_column
    // keeps pointers into them, and each fetch writes there.
    std::vector<std::vector<char>> values(columns.size(), std::vector<char>(ValueRoom));
    std::vector<int> lengths(columns.size(), 0);
    for (int c = 0; c < columns.size(); ++c) {
        int number = 0;
        // Columns are bound by a number counted from 1, which leaves 0 free to mean "not found": a
        // match at index 2 gives 3.
        for (unsigned int i = 0; i < def->num_cols && number == 0; ++i) {
            const auto *column = static_cast<const MdbColumn *>(g_ptr_array_index(def->columns, i));
            if (QString::fromUtf8(column->name).compare(columns[c], Qt::CaseInsensitive) == 0)
                number = int(i) + 1;
        }
        if (number == 0)
            throw missing(file, QStringLiteral("its table %1 has no column %2").arg(table, columns[c]));
        mdb_bind_column(def.get(), number, values[c].data(), &lengths[c]);
    }
    mdb_rewind_table(def.get());
    QList<QVariantList> read;
    while (mdb_fetch_row(def.get())) {
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c) {
            const int length = lengths[c];
            // The room is 196607 bytes. The longest legal text, 65535 times 3 or 196605 bytes,
            // passes; from 196606 on the value may have been cut and is refused.
            if (length < 0 || std::size_t(length) + 1 >= ValueRoom)
                throw lab::Error(ErrorCode::ValueDoesNotFit,
                                 fileError(file, QStringLiteral("a value of column %1 is too long").arg(columns[c])));
            row << QString::fromUtf8(values[c].data(), length);
        }
        read << row;
    }
    return read;
}

} // namespace

QList<QVariantList> readHelpTable(const QString &file, const QString &table, const QStringList &columns)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw lab::Error(ErrorCode::DataSource, fileError(file, f.errorString()));
    // 32 bytes cover both signatures, of 16 and 19 bytes. A shorter file simply matches neither
    // and reaches the last error.
    const QByteArray head = f.read(32);
    f.close();
    // The length 16 takes in the zero byte that ends the SQLite header.
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    if (head.startsWith(sqliteHeader))
        return readSqlite(file, table, columns);
    if (isLegacySignature(head))
        return readLegacy(file, table, columns);
    throw lab::Error(ErrorCode::DataSource, fileError(file, QStringLiteral("it is not a help database")));
}

} // namespace lab::helpdb
