/*
 * Reads and saves one result row under optimistic concurrency. The values returned by the read
 * come back to the save as the loaded state, and the save compares them with a locked re-read
 * before it updates or inserts inside the same transaction. Reading goes through the source as
 * named, whereas locking and writing go to the base table when the source is a view that has one.
 */
#include "common/sheetrow.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

namespace lab {

namespace {

// Where a source's rows are written: an updatable view writes its base table.
QString storedTable(const QString &source)
{
    const db::View *view = db::Catalogue::instance().view(source);
    return view && !view->baseTable.isEmpty() ? view->baseTable : source;
}

QString selectSql(const SheetRow &row, const QString &from)
{
    // The select list follows the order of row.columns, which the positional comparison in the
    // save relies on. Names are quoted into the SQL, while the serial is bound to the placeholder.
    QStringList quoted;
    for (const QString &column : row.columns)
        quoted << db::quoteIdentifier(column);
    return QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
           + db::quoteIdentifier(from) + QStringLiteral(" WHERE ") + db::quoteIdentifier(row.keyColumn)
           + QStringLiteral(" = ?");
}

std::optional<QVariantList> firstRow(const db::QueryResult &rows)
{
    if (rows.rows.isEmpty())
        return std::nullopt;
    return rows.rows.first();
}

} // namespace

std::optional<QVariantList> readSheetRow(db::Connection &connection, const SheetRow &row)
{
    return firstRow(connection.query(selectSql(row, row.source), {row.serial}));
}

void saveSheetRow(db::Connection &connection, const SheetRow &row, const std::optional<QVariantList> &loaded,
                  const QStringList &texts)
{
    const QString table = storedTable(row.source);
    db::Transaction transaction(connection);
    // The booked test is locked too: with no result row yet there is none to
    // lock, and two first saves would otherwise both insert.
    connection.queryForUpdate(QStringLiteral(R"(SELECT "DetailSerial" FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
                              {row.serial});
    const std::optional<QVariantList> now = firstRow(connection.queryForUpdate(selectSql(row, table), {row.serial}));
    // A row that has appeared or vanished since loading counts as a change too. The presence test
    // comes first, so both optionals hold values when they are dereferenced.
    if (now.has_value() != loaded.has_value() || (now && !db::sameShownValues(*now, *loaded)))
        throw Error(ErrorCode::RowChanged,
                    QStringLiteral("These results were changed at another workstation since this sheet was opened. "
                                   "Nothing was saved: close the sheet and open it again to see the change."));
    db::ColumnValues values;
    // Texts pair with columns by position; value(i) yields an empty string where the list is
    // shorter, instead of reading out of range.
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        values.append({row.columns[i], QVariant(texts.value(i))});
    if (now) {
        db::updateRows(connection, table, values, {{row.keyColumn, row.serial}});
    } else {
        // Only an insert needs the key among its values; an update already finds the row by it.
        values.prepend({row.keyColumn, row.serial});
        db::insertRow(connection, table, values);
    }
    transaction.commit();
}

} // namespace lab
