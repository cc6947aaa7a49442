#include "platform/db/connection.h"

#include "platform/db/connection_p.h"
#include "platform/db/schema.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lab::db {

namespace {

QAtomicInt connectionCounter;

// Driver failures that carry no number of their own.
constexpr int GeneralFailure = -2147467259;

// The engine would open a file it may not write read-only, and the first
// save, far from here, would fail.
void requireWritable(const DataSource &source)
{
    const int fd = ::open(QFile::encodeName(source.file).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The database file %1 of data source \"%2\" cannot be written: %3.")
                             .arg(source.file, source.name, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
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

QSqlQuery Connection::Impl::run(const QString &sql, const QVariantList &params, bool forwardOnly, bool exactNumbers)
{
    const QString statement = dialect == Dialect::Postgres ? postgresStatement(sql) : sql;
    QSqlQuery query(db());
    query.setForwardOnly(forwardOnly);
    if (exactNumbers)
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // Only statements with values are prepared: PostgreSQL cannot prepare
    // BEGIN, SAVEPOINT, CREATE DATABASE and most DDL.
    if (params.isEmpty()) {
        if (!query.exec(statement))
            throw toError(query.lastError());
        return query;
    }
    if (!query.prepare(statement))
        throw toError(query.lastError());
    for (const QVariant &p : params) {
        // A date and time is the laboratory's wall-clock time: bound as
        // text, or the driver would add this workstation's zone.
        if (p.typeId() == QMetaType::QDateTime)
            query.addBindValue(toDatabase(p, ColumnType::DateTime, dialect));
        else
            query.addBindValue(p);
    }
    if (!query.exec()) {
        const lab::Error error = toError(query.lastError());
        if (dialect == Dialect::Postgres && inTransaction)
            failed.push_back(std::move(query));
        throw error;
    }
    return query;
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
    m_impl->failed.clear(); // freed while the session is there to free them
    {
        QSqlDatabase db = m_impl->db();
        if (db.isOpen())
            db.close();
    }
    m_impl.reset();
    m_depth = 0;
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
        execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(m_lockWait.count()));
}

static Connection::Impl &requireOpen(Connection::Impl *impl)
{
    if (!impl)
        throw lab::Error(ErrorCode::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return *impl;
}

int Connection::execute(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = requireOpen(m_impl.get()).run(sql, params);
    return q.numRowsAffected();
}

QVariant Connection::insert(const QString &sql, const QVariantList &params, const QString &keyColumn)
{
    Impl &impl = requireOpen(m_impl.get());
    if (m_dialect == Dialect::Postgres) {
        QSqlQuery q = impl.run(sql + QStringLiteral(" RETURNING ") + quoteIdentifier(keyColumn), params);
        return q.next() ? q.value(0) : QVariant();
    }
    QSqlQuery q = impl.run(sql, params);
    return q.lastInsertId();
}

QueryResult Connection::query(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = requireOpen(m_impl.get()).run(sql, params);
    QueryResult result;
    const QSqlRecord record = q.record();
    const int n = record.count();
    result.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        result.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        result.rows << std::move(row);
    }
    return result;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = requireOpen(m_impl.get()).run(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Connection::begin(bool write)
{
    requireOpen(m_impl.get());
    if (m_depth == 0) {
        if (m_dialect == Dialect::Sqlite && write)
            beginSqliteWrite();
        else
            execute(QStringLiteral("BEGIN"));
    } else {
        execute(QStringLiteral("SAVEPOINT lab_sp%1").arg(m_depth));
    }
    ++m_depth;
    m_impl->inTransaction = true;
}

// SQLite's own wait sleeps longer and longer between tries (up to 100 ms),
// so among many writers one that has waited a while seldom finds the lock
// free while newcomers keep taking it, and it can starve past its bound.
// Here every waiter asks again after a short random pause, so each has the
// same chance at every release.
void Connection::beginSqliteWrite()
{
    const QDeadlineTimer deadline(m_lockWait);
    execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    for (;;) {
        try {
            execute(QStringLiteral("BEGIN IMMEDIATE"));
            break;
        } catch (const lab::Error &e) {
            if (e.number() != DatabaseBusy || deadline.hasExpired()) {
                applyLockWait();
                throw;
            }
        }
        QThread::usleep(QRandomGenerator::global()->bounded(1000, 5000));
    }
    applyLockWait();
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
    if (m_depth == 1)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT lab_sp%1").arg(m_depth - 1));
    --m_depth;
    if (m_depth == 0)
        transactionEnded();
}

void Connection::rollback()
{
    if (m_depth == 0)
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No transaction is active."));
    --m_depth;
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
    m_impl->inTransaction = false;
    m_impl->failed.clear();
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
