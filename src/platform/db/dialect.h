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

// A statement as PostgreSQL takes it. The program names tables and columns
// without quotes and in any case, as the embedded engine allows; PostgreSQL
// folds such names to lower case and would miss the catalogue's tables. So
// every bare name the catalogue knows is quoted in the catalogue's spelling,
// and a [bracketed] name becomes a quoted one. Literals, quoted names and
// comments are left as they are.
QString postgresStatement(const QString &sql);

// A value as it is bound to a statement of this dialect: Currency as exact
// text, Yes/No as -1/0, dates as ISO text without a zone on both engines (the
// columns hold the laboratory's wall-clock time, so no workstation's or
// server's time zone may shift it).
QVariant toDatabase(const QVariant &value, ColumnType type, Dialect dialect);
// A value read from the database turned into its in-memory form.
QVariant fromDatabase(const QVariant &value, ColumnType type);

} // namespace lab::db
