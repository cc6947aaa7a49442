#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace lab {

namespace db {
class Connection;
}

// The stored row of a result sheet: `columns` of `source` (a result table or
// an updatable view over one) for the booked test whose `keyColumn` is
// `serial`.
struct SheetRow
{
    QString source;
    QString keyColumn;
    QStringList columns;
    qint64 serial = 0;
};

// The row's columns, or nullopt when the booked test has none yet.
std::optional<QVariantList> readSheetRow(db::Connection &connection, const SheetRow &row);

// Writes `texts` (one per column; an empty box is an empty text, never Null)
// over the row as it was `loaded` (nullopt: there was none), in one
// transaction. The booked test and its row are read again locked first: a
// row another workstation saved since it was loaded here raises RowChanged
// and nothing is written.
void saveSheetRow(db::Connection &connection, const SheetRow &row, const std::optional<QVariantList> &loaded,
                  const QStringList &texts);

} // namespace lab
