#pragma once

#include "platform/db/datasource.h"
#include "platform/db/dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace lab::db {

// A statement that waited its bound for a lock another workstation holds.
inline constexpr int DatabaseBusy = 3218;

// How long a statement waits for a lock another workstation holds before it
// fails with DatabaseBusy (SQLite's busy time, PostgreSQL's lock_timeout).
inline constexpr std::chrono::milliseconds DefaultLockWait{15000};

// A transaction left idle this long, by a workstation that stopped in the
// middle of a save, is ended by the PostgreSQL server, which frees its locks.
inline constexpr std::chrono::milliseconds IdleTransactionLimit{30000};

// Rows of a query, as the driver gave them.
struct QueryResult
{
    QStringList columns;
    QVector<QVariantList> rows;
};

// One open database: statements with bound parameters, transactions, and
// errors as lab::Error (the driver's number and text). SQLite connections run
// in WAL mode with foreign keys and a busy timeout, so several programs on
// one machine can share the file. A wait for another workstation's lock is
// bounded on both engines (DefaultLockWait) and ends in DatabaseBusy.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void open(const DataSource &source);
    void close();
    // Keeps a data source for a later reopen() without opening it now.
    void setDataSource(const DataSource &source);
    void reopen();
    bool isOpen() const;

    // The bound on lock waits for this session, DefaultLockWait when opened.
    void setLockWait(std::chrono::milliseconds wait);

    const DataSource &dataSource() const { return m_source; }
    Dialect dialect() const { return m_dialect; }

    // Runs a statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs an INSERT and returns the new value of the table's automatic key.
    QVariant insert(const QString &sql, const QVariantList &params, const QString &keyColumn);
    QueryResult query(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    // Reads what a save compares with what was loaded before it writes: the
    // rows stay locked until the transaction ends, so of two saves from one
    // reading the second waits and finds them changed. PostgreSQL's plain
    // reads lock nothing (FOR UPDATE is added); SQLite's write transaction
    // holds the whole database already. Only inside a write transaction.
    QueryResult queryForUpdate(const QString &sql, const QVariantList &params = {});
    QVariant scalarForUpdate(const QString &sql, const QVariantList &params = {});

    // Transactions nest: inner levels are savepoints. A write transaction
    // takes the database's write lock at once (SQLite BEGIN IMMEDIATE), so
    // work that reads before it writes cannot be overtaken.
    void beginTransaction();
    void beginWriteTransaction();
    // Inside a transaction that holds the write lock, becomes part of it
    // with no savepoint; a rollback of this level then makes the level it
    // joined refuse to commit (it raises, to be rolled back). Elsewhere
    // a write transaction.
    void joinWriteTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Text made from the database's schema (a statement built from a
    // table's columns, say): made once and kept until the connection closes
    // or the schema changes.
    QString schemaText(const QString &key, const std::function<QString()> &make);

    // Names of existing tables and views, for upgrades.
    bool hasTable(const QString &name);
    bool hasView(const QString &name);

    // For the recordset's streaming load; internal to the data layer.
    class Impl;
    Impl *impl() const { return m_impl.get(); }

private:
    void begin(bool write);
    QString forUpdate(const QString &sql) const;
    void beginSqliteWrite();
    void applyLockWait();
    void setBusyTimeout(std::chrono::milliseconds wait);
    void transactionEnded();
    int ownLevel() const;
    std::unique_ptr<Impl> m_impl;
    DataSource m_source;
    Dialect m_dialect = Dialect::Sqlite;
    int m_depth = 0;
    std::vector<bool> m_joined; // per level: joined rather than begun
    int m_doomed = -1;          // the lowest level that may only roll back
    bool m_writeLocked = false;
    std::chrono::milliseconds m_lockWait = DefaultLockWait;
};

// Commits explicitly; rolls back in its destructor otherwise, so an early
// return or an exception never leaves half a change behind.
class Transaction
{
public:
    // Joined: part of a caller's write transaction (joinWriteTransaction).
    enum class Kind { Read, Write, Joined };
    explicit Transaction(Connection &connection, Kind kind = Kind::Write);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();

private:
    Connection &m_connection;
    bool m_open = true;
};

} // namespace lab::db
