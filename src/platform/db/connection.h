#pragma once

#include "platform/db/datasource.h"
#include "platform/db/dialect.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace lab::db {

// Rows of a query, as the driver gave them.
struct QueryResult
{
    QStringList columns;
    QVector<QVariantList> rows;
};

// One open database: statements with bound parameters, transactions, and
// errors as lab::Error (the driver's number and text). SQLite connections run
// in WAL mode with foreign keys and a busy timeout, so several programs on
// one machine can share the file.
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

    const DataSource &dataSource() const { return m_source; }
    Dialect dialect() const { return m_dialect; }

    // Runs a statement; returns the number of rows it changed.
    int execute(const QString &sql, const QVariantList &params = {});
    // Runs an INSERT and returns the new value of the table's automatic key.
    QVariant insert(const QString &sql, const QVariantList &params, const QString &keyColumn);
    QueryResult query(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    // Transactions nest: inner levels are savepoints. A write transaction
    // takes the database's write lock at once (SQLite BEGIN IMMEDIATE), so
    // work that reads before it writes cannot be overtaken.
    void beginTransaction();
    void beginWriteTransaction();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

    // Names of existing tables and views, for upgrades.
    bool hasTable(const QString &name);
    bool hasView(const QString &name);

    // For the recordset's streaming load; internal to the data layer.
    class Impl;
    Impl *impl() const { return m_impl.get(); }

private:
    void begin(bool write);
    void transactionEnded();
    std::unique_ptr<Impl> m_impl;
    DataSource m_source;
    Dialect m_dialect = Dialect::Sqlite;
    int m_depth = 0;
};

// Commits explicitly; rolls back in its destructor otherwise, so an early
// return or an exception never leaves half a change behind.
class Transaction
{
public:
    enum class Kind { Read, Write };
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
