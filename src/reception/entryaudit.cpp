#include "reception/entryaudit.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"

namespace lab::reception {

using lab::db::Connection;
using lab::db::quoteIdentifier;

namespace {

QStringList columnsOf(Connection &connection, const QString &table)
{
    return connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(quoteIdentifier(table))).columns;
}

// One statement copying the rows of `source` chosen by `where` into `target`
// by position, as the database has the columns: source column i from `from`
// on into target column i + offset, after the `leading` expressions for the
// target columns before them. A Null is copied as Null, which is what an
// audit column without a default would take anyway.
QString copySql(Connection &connection, const QString &target, const QString &source, int from, int offset,
                const QStringList &leading, const QString &where)
{
    const QStringList into = columnsOf(connection, target);
    const QStringList of = columnsOf(connection, source);
    QStringList names, values;
    for (int i = 0; i < leading.size(); ++i) {
        names << quoteIdentifier(into.value(i + 1));
        values << leading[i];
    }
    for (int i = from; i < of.size(); ++i) {
        if (i + offset >= into.size())
            throw lab::Error(ErrorCode::ItemNotFound,
                             QStringLiteral("The audit table %1 has no column %2 for the copy.").arg(target).arg(i + offset));
        names << quoteIdentifier(into[i + offset]);
        values << quoteIdentifier(of[i]);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
        .arg(quoteIdentifier(target), names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             quoteIdentifier(source), where);
}

} // namespace

int SaveEntryAudit(Connection &connection, int entrySerial, const QDateTime &at)
{
    const QString entrySql = connection.schemaText(QStringLiteral("audit copy of PatientEntry"), [&] {
        return copySql(connection, QStringLiteral("AuditPatientEntry"), QStringLiteral("PatientEntry"), 0, 1, {},
                       QStringLiteral(R"("EntrySerial" = ?)"));
    });
    // The copies' keys follow the booked tests' order.
    const QString linesSql = connection.schemaText(QStringLiteral("audit copy of PatEntDetail"), [&] {
        return copySql(connection, QStringLiteral("AuditPatEntDetail"), QStringLiteral("PatEntDetail"), 2, 0,
                       {QStringLiteral("CAST(? AS INTEGER)")},
                       QStringLiteral(R"("EntrySerial" = ? ORDER BY "DetailSerial")"));
    });

    lab::db::Transaction transaction(connection);
    const QVariant auditSerial = connection.insert(entrySql, {entrySerial}, QStringLiteral("AuditEntrySerial"));
    if (!auditSerial.isValid())
        throw lab::Error(ErrorCode::NoCurrentRecord,
                         QStringLiteral("There is no entry with the serial %1 to copy.").arg(entrySerial));
    connection.execute(
        QStringLiteral(R"(UPDATE "AuditPatientEntry" SET "AuditDateTime" = ? WHERE "AuditEntrySerial" = ?)"),
        {lab::text::wallClock(at), auditSerial});
    connection.execute(linesSql, {auditSerial.toInt(), entrySerial});
    transaction.commit();
    return auditSerial.toInt();
}

} // namespace lab::reception
