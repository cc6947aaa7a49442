/*
 * Turns lists of column names and values into single-table INSERT, UPDATE, DELETE and COUNT
 * statements and runs them. Names are resolved in the catalogue and values converted while the
 * text is built, so a bad one raises before the statement runs. The markers are positional, so the
 * SQL and its parameter list grow in the same loop and must stay in step.
 */
#include "platform/db/rowwrite.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

namespace lab::db {

namespace {

const Table &tableNamed(QStringView name)
{
    const Table *table = Catalogue::instance().table(name);
    if (!table)
        throw lab::Error(ErrorCode::ItemNotFound, QStringLiteral("There is no table %1.").arg(name));
    return *table;
}

const Column &columnNamed(const Table &table, QStringView name)
{
    const Column *column = table.column(name);
    if (!column)
        throw lab::Error(ErrorCode::ItemNotFound,
                         QStringLiteral("The table %1 has no column %2.").arg(table.name, name));
    return *column;
}

// The value as the column stores it, checked for type and size.
QVariant stored(Connection &connection, const Column &column, const QVariant &value)
{
    // coerce() first brings the value to the column's in-memory type, then toDatabase() turns that
    // into the form the dialect stores.
    return toDatabase(coerce(value, fieldInfoFor(column.name, column)), column.type, connection.dialect());
}

// " WHERE ..." for the rows `where` chooses, its values appended to `params`.
QString whereSql(Connection &connection, const Table &table, const ColumnValues &where, QVariantList &params)
{
    QString sql;
    for (const auto &[name, value] : where) {
        const Column &column = columnNamed(table, name);
        sql += sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        sql += quoteIdentifier(column.name);
        const QVariant v = stored(connection, column, value);
        // In SQL "= NULL" is never true, so a Null is written as IS NULL and binds nothing: A = 1
        // and B = Null give "A = ? AND B IS NULL" with one parameter.
        if (isNullValue(v)) {
            sql += QStringLiteral(" IS NULL");
        } else {
            sql += QStringLiteral(" = ?");
            params << v;
        }
    }
    return sql;
}

// `head`, the table and the rows `where` chooses.
QString rowsSql(Connection &connection, const QString &head, QStringView table, const ColumnValues &where,
                QVariantList &params)
{
    const Table &t = tableNamed(table);
    return head + quoteIdentifier(t.name) + whereSql(connection, t, where, params);
}

} // namespace

QVariant insertRow(Connection &connection, QStringView table, const ColumnValues &values)
{
    const Table &t = tableNamed(table);
    QString names, marks;
    QVariantList params;
    params.reserve(values.size());
    for (const auto &[name, value] : values) {
        const Column &column = columnNamed(t, name);
        // Each column here binds a value, even a Null, so a non-empty list means a comma is due.
        // whereSql() tests its text instead, because a Null there adds no parameter.
        if (!params.isEmpty()) {
            names += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        names += quoteIdentifier(column.name);
        marks += QLatin1Char('?');
        params << stored(connection, column, value);
    }
    // Neither dialect accepts empty column and value lists, so a row without values needs its own
    // form.
    const QString sql = values.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(t.name))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoteIdentifier(t.name), names, marks);
    // A table may have no primary key. Only an AutoNumber key goes through insert(), which is told
    // the key column whose new number is wanted.
    const Column *key = t.primaryKey.isEmpty() ? nullptr : t.column(t.primaryKey);
    if (key && key->type == ColumnType::AutoNumber)
        return fromDatabase(connection.insert(sql, params, key->name), key->type);
    connection.execute(sql, params);
    return QVariant();
}

int updateRows(Connection &connection, QStringView table, const ColumnValues &set, const ColumnValues &where)
{
    const Table &t = tableNamed(table);
    if (set.isEmpty())
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("Nothing to write to the table %1.").arg(t.name));
    QString sql = QStringLiteral("UPDATE ") + quoteIdentifier(t.name) + QStringLiteral(" SET ");
    QVariantList params;
    params.reserve(set.size() + where.size());
    for (const auto &[name, value] : set) {
        const Column &column = columnNamed(t, name);
        if (!params.isEmpty())
            sql += QStringLiteral(", ");
        sql += quoteIdentifier(column.name) + QStringLiteral(" = ?");
        params << stored(connection, column, value);
    }
    // The SET values are already in the list, so those of the WHERE follow them as the markers do:
    // two columns set and one matched bind set 1, set 2, where 1.
    sql += whereSql(connection, t, where, params);
    return connection.execute(sql, params);
}

int deleteRows(Connection &connection, QStringView table, const ColumnValues &where)
{
    QVariantList params;
    // Building the text also fills params, so it has to be finished before the call that uses
    // both.
    const QString sql = rowsSql(connection, QStringLiteral("DELETE FROM "), table, where, params);
    return connection.execute(sql, params);
}

qint64 countRows(Connection &connection, QStringView table, const ColumnValues &where)
{
    QVariantList params;
    const QString sql = rowsSql(connection, QStringLiteral("SELECT COUNT(*) FROM "), table, where, params);
    return connection.scalar(sql, params).toLongLong();
}

} // namespace lab::db
