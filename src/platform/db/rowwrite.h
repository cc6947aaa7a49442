#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace lab::db {

class Connection;

// Column names of one table with a value for each, in order.
using ColumnValues = QList<std::pair<QString, QVariant>>;

// Rows written by column name. Every value is converted by its column's type
// in the catalogue and bound: Yes/No as -1 or 0 whatever stands for it (a
// bool, "True", 1, -1), money as exact Currency, dates as the laboratory's
// wall-clock time, text as text, Null as Null; a value the column cannot take
// raises lab::Error before anything is written. Names are looked up without
// case and written in the catalogue's spelling; a table or column the
// catalogue does not know raises lab::Error (ItemNotFound).
//
// A `where` list chooses the rows whose columns all equal its values (a Null
// matches Null); an empty one chooses every row.

// Inserts one row; returns its new key where the table numbers its rows, and
// an invalid value otherwise.
QVariant insertRow(Connection &connection, QStringView table, const ColumnValues &values);

// Returns the number of rows changed.
int updateRows(Connection &connection, QStringView table, const ColumnValues &set, const ColumnValues &where);

// Returns the number of rows deleted.
int deleteRows(Connection &connection, QStringView table, const ColumnValues &where);

qint64 countRows(Connection &connection, QStringView table, const ColumnValues &where);

} // namespace lab::db
