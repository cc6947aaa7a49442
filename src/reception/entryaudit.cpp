#include "reception/entryaudit.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

#include <utility>

namespace lab::reception {

using lab::db::Connection;
using lab::db::quoteIdentifier;

namespace {

// An audit table with its columns as the database has them, in order: the
// copy goes by position, so it copies whatever columns the tables have.
struct Target
{
    QString table;
    QString key;
    QStringList columns;

    Target(Connection &connection, const QString &table, const QString &key)
        : table(table)
        , key(key)
        , columns(connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(quoteIdentifier(table))).columns)
    {
    }
};

// Inserts source[i] into column i + offset of the target for every i from
// `from` on whose value is not Null, after the `fixed` values; returns the key.
QVariant insertCopy(Connection &connection, const Target &target, const QVariantList &source, int from, int offset,
                    const QList<std::pair<int, QVariant>> &fixed = {})
{
    QStringList names, marks;
    QVariantList params;
    const auto add = [&](int column, const QVariant &value) {
        if (column >= target.columns.size())
            throw lab::Error(ErrorCode::ItemNotFound, QStringLiteral("The audit table %1 has no column %2 for the copy.")
                                                          .arg(target.table)
                                                          .arg(column));
        names << quoteIdentifier(target.columns[column]);
        marks << QStringLiteral("?");
        params << value;
    };
    for (const auto &[column, value] : fixed)
        add(column, value);
    for (int i = from; i < source.size(); ++i)
        if (!lab::db::isNullValue(source[i]))
            add(i + offset, source[i]);
    return connection.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoteIdentifier(target.table), names.join(QStringLiteral(", ")),
                                      marks.join(QStringLiteral(", "))),
                             params, target.key);
}

} // namespace

int SaveEntryAudit(Connection &connection, int entrySerial)
{
    lab::db::Transaction transaction(connection);
    const auto entry = connection.query(QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                                        {entrySerial});
    if (entry.rows.isEmpty())
        throw lab::Error(ErrorCode::NoCurrentRecord,
                         QStringLiteral("There is no entry with the serial %1 to copy.").arg(entrySerial));

    const Target auditEntry(connection, QStringLiteral("AuditPatientEntry"), QStringLiteral("AuditEntrySerial"));
    const int auditSerial = insertCopy(connection, auditEntry, entry.rows.first(), 0, 1).toInt();

    const auto lines = connection.query(
        QStringLiteral(R"(SELECT * FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"), {entrySerial});
    const Target auditLine(connection, QStringLiteral("AuditPatEntDetail"), QStringLiteral("AuditDetailSerial"));
    for (const QVariantList &line : lines.rows)
        insertCopy(connection, auditLine, line, 2, 0, {{1, auditSerial}});
    transaction.commit();
    return auditSerial;
}

} // namespace lab::reception
