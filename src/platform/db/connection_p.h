#pragma once

// Internal to the data layer: the Qt SQL side of a Connection.

#include "platform/db/connection.h"
#include "platform/text/error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QHash>

#include <functional>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace lab::db {

class Connection::Impl
{
public:
    QString name;
    Dialect dialect = Dialect::Sqlite;
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    // The engine's own handle of an open SQLite connection, else null.
    sqlite3 *sqlite = nullptr;

    // Runs a statement, raising the driver's error. Statements with values
    // are prepared and the values bound; text meant for SQLite is made fit
    // for PostgreSQL first (postgresStatement). The query reads forward only.
    QSqlQuery run(const QString &sql, const QVariantList &params);

    // Runs a statement through the cache of prepared statements and hands
    // it to `read` before it is finished, so no cursor stays open. The
    // statement is prepared once per connection; PostgreSQL runs a statement
    // without values directly (it cannot prepare BEGIN and most DDL, and one
    // round trip is all it takes). DDL empties the cache. exactNumbers as
    // for run(), each time, so readers of either kind share a statement.
    void runCached(const QString &sql, const QVariantList &params, const std::function<void(QSqlQuery &)> &read,
                   bool exactNumbers = false);
    void clearStatements();

    // Text derived from the schema, forgotten with the prepared statements.
    QHash<QString, QString> derived;

    // Prepared statements dropped on PostgreSQL inside a transaction, kept
    // until it has ended: the driver frees a statement when it is dropped,
    // which an aborted transaction refuses.
    bool inTransaction = false;
    std::vector<QSqlQuery> failed;

private:
    QSqlQuery &cachedStatement(const QString &statement);
    void retire(QSqlQuery &&query);

    struct Cached
    {
        QSqlQuery query;
        quint64 lastUse = 0;
    };
    // A std container: it never copies a statement, and a reference to one
    // stays valid while others are added.
    std::unordered_map<QString, Cached> m_statements;
    quint64 m_uses = 0;
};

// Reads the values of a statement's rows. The PostgreSQL driver hands a
// TIMESTAMP over in this workstation's local time, which has no 02:30 on the
// night clocks go forward: such columns are read from the server's text, as
// the wall-clock times they hold.
class ValueReader
{
public:
    ValueReader(const QSqlQuery &query, Dialect dialect);

    QVariant value(const QSqlQuery &query, int column) const
    {
        if (!m_timestamps.empty() && m_timestamps[column])
            return timestamp(query, column);
        return query.value(column);
    }

private:
    QVariant timestamp(const QSqlQuery &query, int column) const;
    std::vector<bool> m_timestamps; // empty when the statement reads none
};

// Prepared statements a connection keeps; the least recently used goes first.
inline constexpr int StatementCacheSize = 64;

lab::Error toError(const QSqlError &error, const QString &context = {});

} // namespace lab::db
