#pragma once

// A booked test's row of a result table, written and read as text.

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"

#include <QStringList>

namespace lab::test {

// The row of `table` for the booked test, its columns after DetailSerial in order.
inline void saveResultRow(lab::db::Connection &c, const QString &table, int detailSerial, const QStringList &columns,
                          const QStringList &values)
{
    QStringList names{QStringLiteral(R"("DetailSerial")")}, marks{QStringLiteral("?")};
    QVariantList bound{detailSerial};
    for (int i = 0; i < columns.size(); ++i) {
        names << lab::db::quoteIdentifier(columns[i]);
        marks << QStringLiteral("?");
        bound << values.value(i);
    }
    c.execute(QStringLiteral("INSERT INTO ") + lab::db::quoteIdentifier(table) + QStringLiteral(" (")
                  + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
                  + QStringLiteral(")"),
              bound);
}

// The columns' values in order, "<null>" for a Null; empty when there is no row.
inline QStringList storedRow(lab::db::Connection &c, const QString &table, const QStringList &columns,
                             int detailSerial)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << lab::db::quoteIdentifier(column);
    const QVariantList row = c.query(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                                         + QStringLiteral(" FROM ") + lab::db::quoteIdentifier(table)
                                         + QStringLiteral(R"( WHERE "DetailSerial" = ?)"),
                                     {detailSerial})
                                 .rows.value(0);
    QStringList out;
    for (const QVariant &v : row)
        out << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return out;
}

} // namespace lab::test
