/*
 * Inserts one referrer, choosing the row's contents by whether the table is empty, and returns the
 * key that the insert yields.
 */
#include "reception/consultants.h"

#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"

namespace lab::reception {

int addNewConsultant(db::Connection &connection, const QString &typedName)
{
    const QString table = QStringLiteral("Consultant");
    // Opened before the count, so that the count and the insert it decides belong to one
    // transaction.
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    const db::ColumnValues row =
        db::countRows(connection, table, {}) == 0
            ? db::ColumnValues{{QStringLiteral("ConsultantId"), SelfReferrerId},
                               {QStringLiteral("Name"), SelfReferrerName}}
            : db::ColumnValues{{QStringLiteral("Name"), QString(typedName + QLatin1Char(' '))}};
    const int id = db::insertRow(connection, table, row).toInt();
    transaction.commit();
    return id;
}

} // namespace lab::reception
