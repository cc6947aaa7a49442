#include "common/labnumberlock.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/error.h"

namespace lab {

QString lockLabNumbers(db::Connection &connection)
{
    const auto settings = connection.queryForUpdate(QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")"));
    if (settings.rows.isEmpty())
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The settings row SysValues is missing."));
    db::updateRows(connection, u"SysValues", {{QStringLiteral("FieldLocked"), true}}, {});
    return settings.rows.first().first().toString();
}

void unlockLabNumbers(db::Connection &connection, const db::ColumnValues &also)
{
    db::ColumnValues values = also;
    values.append({QStringLiteral("FieldLocked"), false});
    db::updateRows(connection, u"SysValues", values, {});
}

} // namespace lab
