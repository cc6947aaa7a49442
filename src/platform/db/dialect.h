#pragma once

#include <QString>
#include <QVariant>

namespace lab::db {

struct Column;
enum class ColumnType;

// What differs between the embedded SQLite database and a shared PostgreSQL
// server, in one place.
enum class Dialect { Sqlite, Postgres };

// Quotes a table or column name. Result-table columns hold blanks and signs
// ("A/G Ratio"), and quoted names are case-sensitive on PostgreSQL, so
// callers pass the catalogue's spelling.
QString quoteIdentifier(QStringView name);

QString columnTypeSql(const Column &column, Dialect dialect);
QString columnDefinitionSql(const Column &column, Dialect dialect, bool primaryKey);

// "a IS b" that is true for two Nulls.
QString nullSafeEquals(const QString &lhs, const QString &rhs, Dialect dialect);

// A value as it is bound to a statement of this dialect: Currency as exact
// text, Yes/No as -1/0, dates as ISO text on SQLite.
QVariant toDatabase(const QVariant &value, ColumnType type, Dialect dialect);
// A value read from the database turned into its in-memory form.
QVariant fromDatabase(const QVariant &value, ColumnType type);

} // namespace lab::db
