#pragma once

// Internal to the data layer: the Qt SQL side of a Connection.

#include "platform/db/connection.h"
#include "platform/text/error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <vector>

namespace lab::db {

class Connection::Impl
{
public:
    QString name;
    Dialect dialect = Dialect::Sqlite;
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    // Runs a statement, raising the driver's error. Statements with values
    // are prepared and the values bound; text meant for SQLite is made fit
    // for PostgreSQL first (postgresStatement). With exactNumbers, NUMERIC
    // values come as their exact text rather than as doubles.
    QSqlQuery run(const QString &sql, const QVariantList &params, bool forwardOnly = true, bool exactNumbers = false);

    // Failed prepared statements on PostgreSQL, kept until their transaction
    // has ended: the driver frees a statement when it is dropped, which an
    // aborted transaction refuses.
    bool inTransaction = false;
    std::vector<QSqlQuery> failed;
};

lab::Error toError(const QSqlError &error, const QString &context = {});

} // namespace lab::db
