#include "platform/db/connection.h"

#include "platform/db/connection_p.h"
#include "platform/db/schema.h"
#include "platform/text/characters.h"
#include "platform/text/dates.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace lab::db {

namespace {

QAtomicInt connectionCounter;

// Driver failures that carry no number of their own.
constexpr int GeneralFailure = -2147467259;

// The engine would open a file it may not write read-only, and the first
// save, far from here, would fail. Asked without opening the file: closing
// any descriptor of it would drop the locks this process's other connections
// hold on it, and another program would then take the file for unused and
// remove the write-ahead log they still write into.
void requireWritable(const DataSource &source)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(source.file).constData(), W_OK, AT_EACCESS) != 0)
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The database file %1 of data source \"%2\" cannot be written: %3.")
                             .arg(source.file, source.name, QString::fromLocal8Bit(std::strerror(errno))));
}

// The engine gives the journals it creates the database file's mode, but
// the group of whoever made them: those we made join the laboratory's group.
void protectOwnJournals(const DataSource &source)
{
    if (source.group.isEmpty())
        return;
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString journal = source.file + QLatin1String(suffix);
        struct stat entry;
        if (::stat(QFile::encodeName(journal).constData(), &entry) == 0 && entry.st_uid == ::geteuid())
            protectDataFile(source, journal);
    }
}

// SQLite's "database is locked" and PostgreSQL's lock_not_available, the
// ends of a bounded lock wait.
bool isLockWaitEnd(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("55P03");
}

} // namespace

lab::Error toError(const QSqlError &error, const QString &context)
{
    if (isLockWaitEnd(error))
        return lab::Error(DatabaseBusy, QStringLiteral("The database is busy: another workstation has kept it locked "
                                                       "too long. Please try again."));
    bool ok = false;
    int number = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        number = GeneralFailure;
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    return lab::Error(number, text);
}

namespace {

void bindValues(QSqlQuery &query, const QVariantList &params, Dialect dialect)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params[i];
        // A date and time is the laboratory's wall-clock time: bound as
        // text, or the driver would add this workstation's zone.
        if (p.typeId() == QMetaType::QDateTime)
            query.bindValue(i, toDatabase(p, ColumnType::DateTime, dialect));
        // Without what one engine would keep and the other refuse or change.
        else if (p.typeId() == QMetaType::QString)
            query.bindValue(i, lab::text::storableText(p.toString()));
        else
            query.bindValue(i, p);
    }
}

// Statements after which prepared ones may read columns that are gone.
bool changesSchema(const QString &statement)
{
    const QString start = statement.trimmed().left(6);
    for (const char *word : {"CREATE", "ALTER", "DROP"})
        if (start.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

// The server's number for TIMESTAMP (WITHOUT TIME ZONE); its catalogue
// header is not part of the client library's.
constexpr Oid TimestampType = 1114;

// The driver's result of a PostgreSQL statement: in forward-only mode one
// row at a time, replaced at every move. Qt names the type by the struct
// behind libpq's typedef.
const PGresult *postgresResult(const QSqlQuery &query)
{
    const QVariant handle = query.result()->handle();
    const char *type = handle.typeName();
    if (!type || (qstrcmp(type, "pg_result*") != 0 && qstrcmp(type, "PGresult*") != 0))
        return nullptr;
    return *static_cast<const PGresult *const *>(handle.constData());
}

// Digits from `text` at `pos`, exactly `width` of them.
std::optional<int> digitsAt(const char *text, int length, int pos, int width)
{
    if (pos + width > length)
        return std::nullopt;
    int value = 0;
    for (int i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A TIMESTAMP as the server writes it in ISO style, "2026-03-08 02:30:00"
// with any fraction of a second; other forms (infinity, BC, a fifth digit
// of the year) are not read here.
std::optional<QDateTime> wallClockFromServer(const char *text, int length)
{
    if (length < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto year = digitsAt(text, length, 0, 4), month = digitsAt(text, length, 5, 2),
               day = digitsAt(text, length, 8, 2), hour = digitsAt(text, length, 11, 2),
               minute = digitsAt(text, length, 14, 2), second = digitsAt(text, length, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    int msec = 0;
    if (length > 19) {
        if (text[19] != '.')
            return std::nullopt;
        int place = 100;
        for (int i = 20; i < length; ++i, place /= 10) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            msec += (text[i] - '0') * place;
        }
    }
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, msec);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return lab::text::wallClock(date, time);
}

} // namespace

ValueReader::ValueReader(const QSqlQuery &query, Dialect dialect)
{
    if (dialect != Dialect::Postgres)
        return;
    const PGresult *result = postgresResult(query);
    if (!result)
        return;
    const int columns = PQnfields(result);
    for (int i = 0; i < columns; ++i) {
        if (PQftype(result, i) != TimestampType)
            continue;
        m_timestamps.resize(columns);
        m_timestamps[i] = true;
    }
}

QVariant ValueReader::timestamp(const QSqlQuery &query, int column) const
{
    const PGresult *result = postgresResult(query);
    const int row = query.isForwardOnly() ? 0 : query.at();
    if (result && !PQgetisnull(result, row, column))
        if (auto when = wallClockFromServer(PQgetvalue(result, row, column), PQgetlength(result, row, column)))
            return *when;
    return query.value(column);
}

QSqlQuery Connection::Impl::run(const QString &sql, const QVariantList &params)
{
    const QString statement = dialect == Dialect::Postgres ? postgresStatement(sql) : sql;
    QSqlQuery query(db());
    query.setForwardOnly(true);
    // Only statements with values are prepared: PostgreSQL cannot prepare
    // BEGIN, SAVEPOINT, CREATE DATABASE and most DDL.
    if (params.isEmpty()) {
        if (!query.exec(statement))
            throw toError(query.lastError());
        return query;
    }
    if (!query.prepare(statement))
        throw toError(query.lastError());
    bindValues(query, params, dialect);
    if (!query.exec()) {
        const lab::Error error = toError(query.lastError());
        retire(std::move(query));
        throw error;
    }
    return query;
}

void Connection::Impl::runCached(const QString &sql, const QVariantList &params,
                                 const std::function<void(QSqlQuery &)> &read, bool exactNumbers)
{
    const QString statement = dialect == Dialect::Postgres ? postgresStatement(sql) : sql;
    const QSql::NumericalPrecisionPolicy precision = exactNumbers ? QSql::HighPrecision : QSql::LowPrecisionDouble;
    if (dialect == Dialect::Postgres && params.isEmpty()) {
        QSqlQuery query(db());
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(precision);
        if (!query.exec(statement))
            throw toError(query.lastError());
        read(query);
    } else {
        QSqlQuery &query = cachedStatement(statement);
        query.setNumericalPrecisionPolicy(precision);
        bindValues(query, params, dialect);
        // Finished whatever happens: an SQLite statement left unfinished
        // keeps its snapshot of the database, and blocks COMMIT if it writes.
        const auto finish = qScopeGuard([&query] { query.finish(); });
        if (!query.exec())
            throw toError(query.lastError());
        read(query);
    }
    if (changesSchema(statement))
        clearStatements();
}

QSqlQuery &Connection::Impl::cachedStatement(const QString &statement)
{
    const auto found = m_statements.find(statement);
    if (found != m_statements.end()) {
        found->second.lastUse = ++m_uses;
        return found->second.query;
    }
    QSqlQuery query(db());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw toError(query.lastError());
    if (m_statements.size() >= StatementCacheSize) {
        auto oldest = m_statements.begin();
        for (auto it = m_statements.begin(); it != m_statements.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse)
                oldest = it;
        retire(std::move(oldest->second.query));
        m_statements.erase(oldest);
    }
    Cached &cached = m_statements[statement];
    cached.query = std::move(query);
    cached.lastUse = ++m_uses;
    return cached.query;
}

void Connection::Impl::retire(QSqlQuery &&query)
{
    if (dialect == Dialect::Postgres && inTransaction)
        failed.push_back(std::move(query));
}

void Connection::Impl::clearStatements()
{
    for (auto &[statement, cached] : m_statements)
        retire(std::move(cached.query));
    m_statements.clear();
    derived.clear();
}

static Connection::Impl &requireOpen(Connection::Impl *impl)
{
    if (!impl)
        throw lab::Error(ErrorCode::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *impl;
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::open(const DataSource &source)
{
    close();
    m_source = source;
    m_dialect = source.driver == DataSource::Driver::Postgres ? Dialect::Postgres : Dialect::Sqlite;

    const QString name = QStringLiteral("lab-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db;
    if (m_dialect == Dialect::Sqlite) {
        // A missing file is an error, never a fresh empty database: the file
        // may sit on a share that is not mounted.
        if (!source.createIfMissing && !QFileInfo::exists(source.file))
            throw lab::Error(ErrorCode::DataSource,
                             QStringLiteral("The database file %1 of data source \"%2\" does not exist.")
                                 .arg(source.file, source.name));
        if (source.createIfMissing && !QFileInfo::exists(source.file)) {
            QDir().mkpath(QFileInfo(source.file).absolutePath());
            createDataFile(source, source.file);
        }
        requireWritable(source);
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(source.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(DefaultLockWait.count()));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(source.host);
        db.setPort(source.port);
        db.setDatabaseName(source.database);
        db.setUserName(source.user);
        db.setPassword(source.password);
    }
    m_impl = std::make_unique<Impl>();
    m_impl->name = name;
    m_impl->dialect = m_dialect;

    if (!db.open()) {
        // Names the server and database, never the password.
        const lab::Error error = toError(db.lastError(),
                                         QStringLiteral("Cannot open data source %1").arg(source.describe()));
        db = QSqlDatabase();
        m_impl.reset();
        QSqlDatabase::removeDatabase(name);
        throw error;
    }
    if (m_dialect == Dialect::Sqlite) {
        // The Qt driver and this program use the one system library.
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_impl->sqlite = *static_cast<sqlite3 *const *>(handle.constData());
        if (!m_impl->sqlite) {
            db = QSqlDatabase();
            close();
            throw lab::Error(ErrorCode::DataSource, QStringLiteral("The database connection is not an open SQLite file."));
        }
    }
    // Before the journal mode below rewrites the file's header.
    if (source.laboratory) {
        try {
            requireLaboratoryDatabase(*this);
        } catch (...) {
            db = QSqlDatabase();
            close();
            throw;
        }
    }
    m_lockWait = DefaultLockWait;
    if (m_dialect == Dialect::Postgres) {
        // Notices ("already exists, skipping") are for a person at a prompt.
        execute(QStringLiteral("SET client_min_messages TO warning"));
        // A workstation that stops in the middle of a save must not hold the
        // others up without end.
        applyLockWait();
        execute(QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(IdleTransactionLimit.count()));
    } else {
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        // What a row held before it was changed or deleted (a password kept
        // in clear, say) is overwritten, not left in the file's free space.
        execute(QStringLiteral("PRAGMA secure_delete = ON"));
        // journal_mode answers with a row; run it through query().
        query(QStringLiteral("PRAGMA journal_mode = WAL"));
        protectOwnJournals(source);
    }
}

void Connection::close()
{
    if (!m_impl)
        return;
    const QString name = m_impl->name;
    // Freed while the session is there to free them.
    m_impl->clearStatements();
    m_impl->failed.clear();
    {
        QSqlDatabase db = m_impl->db();
        if (db.isOpen())
            db.close();
    }
    m_impl.reset();
    m_depth = 0;
    m_joined.clear();
    m_doomed = -1;
    QSqlDatabase::removeDatabase(name);
}

void Connection::setDataSource(const DataSource &source)
{
    close();
    m_source = source;
    m_dialect = source.driver == DataSource::Driver::Postgres ? Dialect::Postgres : Dialect::Sqlite;
}

void Connection::reopen()
{
    const DataSource source = m_source;
    open(source);
}

bool Connection::isOpen() const
{
    return m_impl && m_impl->db().isOpen();
}

void Connection::setLockWait(std::chrono::milliseconds wait)
{
    m_lockWait = wait;
    applyLockWait();
}

void Connection::applyLockWait()
{
    if (m_dialect == Dialect::Postgres)
        execute(QStringLiteral("SET lock_timeout = %1").arg(m_lockWait.count()));
    else
        setBusyTimeout(m_lockWait);
}

// Set on the engine's handle rather than by a statement: a write
// transaction sets it twice.
void Connection::setBusyTimeout(std::chrono::milliseconds wait)
{
    sqlite3_busy_timeout(requireOpen(m_impl.get()).sqlite, int(wait.count()));
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    int changed = 0;
    requireOpen(m_impl.get()).runCached(sql, params, [&](QSqlQuery &q) { changed = q.numRowsAffected(); });
    return changed;
}

QVariant Connection::insert(const QString &sql, const QVariantList &params, const QString &keyColumn)
{
    Impl &impl = requireOpen(m_impl.get());
    QVariant key;
    if (m_dialect == Dialect::Postgres) {
        impl.runCached(sql + QStringLiteral(" RETURNING ") + quoteIdentifier(keyColumn), params, [&](QSqlQuery &q) {
            if (q.next())
                key = q.value(0);
        });
    } else {
        // SQLite keeps the connection's last key when nothing was inserted.
        impl.runCached(sql, params, [&](QSqlQuery &q) {
            if (q.numRowsAffected() > 0)
                key = q.lastInsertId();
        });
    }
    return key;
}

QueryResult Connection::query(const QString &sql, const QVariantList &params)
{
    QueryResult result;
    requireOpen(m_impl.get()).runCached(sql, params, [&](QSqlQuery &q) {
        const QSqlRecord record = q.record();
        const int n = record.count();
        result.columns.reserve(n);
        for (int i = 0; i < n; ++i)
            result.columns << record.fieldName(i);
        const ValueReader reader(q, m_dialect);
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << reader.value(q, i);
            result.rows << std::move(row);
        }
    });
    return result;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    QVariant value;
    requireOpen(m_impl.get()).runCached(sql, params, [&](QSqlQuery &q) {
        if (q.next())
            value = ValueReader(q, m_dialect).value(q, 0);
    });
    return value;
}

QString Connection::forUpdate(const QString &sql) const
{
    if (m_depth == 0 || !m_writeLocked)
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("Rows read to be saved over must be read inside a write transaction."));
    return m_dialect == Dialect::Postgres ? sql + QStringLiteral(" FOR UPDATE") : sql;
}

QueryResult Connection::queryForUpdate(const QString &sql, const QVariantList &params)
{
    return query(forUpdate(sql), params);
}

QVariant Connection::scalarForUpdate(const QString &sql, const QVariantList &params)
{
    return scalar(forUpdate(sql), params);
}

void Connection::begin(bool write)
{
    requireOpen(m_impl.get());
    if (m_depth == 0) {
        if (m_dialect == Dialect::Sqlite && write)
            beginSqliteWrite();
        else
            execute(QStringLiteral("BEGIN"));
        // Any PostgreSQL transaction may write; a save locks the rows it
        // compares as it reads them (queryForUpdate).
        m_writeLocked = write || m_dialect == Dialect::Postgres;
    } else {
        execute(QStringLiteral("SAVEPOINT lab_sp%1").arg(m_depth));
    }
    ++m_depth;
    m_joined.push_back(false);
    m_impl->inTransaction = true;
}

void Connection::joinWriteTransaction()
{
    requireOpen(m_impl.get());
    if (m_depth == 0 || !m_writeLocked) {
        begin(true);
        return;
    }
    ++m_depth;
    m_joined.push_back(true);
}

int Connection::ownLevel() const
{
    int level = m_depth - 1;
    while (level > 0 && m_joined[level])
        --level;
    return level;
}

// SQLite's own wait sleeps longer and longer between tries (up to 100 ms),
// so among many writers one that has waited a while seldom finds the lock
// free while newcomers keep taking it, and it can starve past its bound.
// Here every waiter asks again after a short random pause, so each has the
// same chance at every release.
void Connection::beginSqliteWrite()
{
    const QDeadlineTimer deadline(m_lockWait);
    setBusyTimeout(std::chrono::milliseconds(0));
    // The transaction's statements wait in the engine again.
    const auto restore = qScopeGuard([this] { setBusyTimeout(m_lockWait); });
    for (;;) {
        try {
            execute(QStringLiteral("BEGIN IMMEDIATE"));
            return;
        } catch (const lab::Error &e) {
            if (e.number() != DatabaseBusy || deadline.hasExpired())
                throw;
        }
        QThread::usleep(QRandomGenerator::global()->bounded(1000, 5000));
    }
}

void Connection::beginTransaction()
{
    begin(false);
}

void Connection::beginWriteTransaction()
{
    begin(true);
}

void Connection::commit()
{
    if (m_depth == 0)
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No transaction is active."));
    if (m_joined.back()) {
        m_joined.pop_back();
        --m_depth;
        return;
    }
    // Left open, as after any failed commit, for the caller to roll back.
    if (m_doomed == m_depth - 1)
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("Part of the work failed, so none of it was saved."));
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT lab_sp%1").arg(m_depth - 1));
    --m_depth;
    m_joined.pop_back();
    if (m_depth == 0)
        transactionEnded();
}

void Connection::rollback()
{
    if (m_depth == 0)
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No transaction is active."));
    if (m_joined.back()) {
        // Its work is mixed into the level it joined, which may no longer
        // commit.
        m_joined.pop_back();
        --m_depth;
        const int level = ownLevel();
        if (m_doomed < 0 || level < m_doomed)
            m_doomed = level;
        return;
    }
    --m_depth;
    m_joined.pop_back();
    if (m_doomed >= m_depth)
        m_doomed = -1;
    if (m_depth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT lab_sp%1").arg(m_depth));
        execute(QStringLiteral("RELEASE SAVEPOINT lab_sp%1").arg(m_depth));
    }
    if (m_depth == 0)
        transactionEnded();
    else
        m_impl->failed.clear(); // the transaction is usable again
}

void Connection::transactionEnded()
{
    m_doomed = -1;
    m_writeLocked = false;
    m_impl->inTransaction = false;
    m_impl->failed.clear();
}

QString Connection::schemaText(const QString &key, const std::function<QString()> &make)
{
    Impl &impl = requireOpen(m_impl.get());
    const auto found = impl.derived.constFind(key);
    if (found != impl.derived.constEnd())
        return *found;
    const QString text = make();
    impl.derived.insert(key, text);
    return text;
}

bool Connection::hasTable(const QString &name)
{
    return requireOpen(m_impl.get()).db().tables(QSql::Tables).contains(name, Qt::CaseInsensitive);
}

bool Connection::hasView(const QString &name)
{
    return requireOpen(m_impl.get()).db().tables(QSql::Views).contains(name, Qt::CaseInsensitive);
}

Transaction::Transaction(Connection &connection, Kind kind)
    : m_connection(connection)
{
    if (kind == Kind::Write)
        m_connection.beginWriteTransaction();
    else if (kind == Kind::Joined)
        m_connection.joinWriteTransaction();
    else
        m_connection.beginTransaction();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        m_connection.rollback();
    } catch (const lab::Error &) {
        // The connection is gone; the database has already undone the work.
    }
}

void Transaction::commit()
{
    m_connection.commit();
    m_open = false;
}

void Transaction::rollback()
{
    m_open = false;
    m_connection.rollback();
}

} // namespace lab::db
