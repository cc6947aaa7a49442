#pragma once

// Internal to the data layer: the Qt SQL side of a Connection.

#include "platform/db/connection.h"
#include "platform/text/error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace lab::db {

class Connection::Impl
{
public:
    QString name;
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    // Prepares and runs a statement, raising the driver's error.
    QSqlQuery run(const QString &sql, const QVariantList &params, bool forwardOnly = true) const;
};

lab::Error toError(const QSqlError &error, const QString &context = {});

} // namespace lab::db
