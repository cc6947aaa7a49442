#pragma once

// Helpers the chemistry tests share: the result tables' columns and stored
// texts, a list of values with some changed, and a box's background.

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace lab::test {

// The result table's columns after DetailSerial, in order.
inline QStringList resultColumns(const QString &table)
{
    QStringList names;
    for (const lab::db::Column &column : lab::db::Catalogue::instance().table(table)->columns.mid(1))
        names << column.name;
    return names;
}

// The booked test's row as texts, column by column ("<null>" for a Null);
// empty when there is none.
inline QStringList storedTexts(lab::db::Connection &c, const QString &table, int detailSerial)
{
    QStringList quoted;
    for (const QString &column : resultColumns(table))
        quoted << lab::db::quoteIdentifier(column);
    const auto rows = c.query(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                  + lab::db::quoteIdentifier(table) + QStringLiteral(R"( WHERE "DetailSerial" = ?)"),
                              {detailSerial});
    QStringList out;
    for (const QVariant &v : rows.rows.value(0))
        out << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return out;
}

// `values` with the ones at the given indexes replaced.
inline QStringList with(QStringList values, std::initializer_list<std::pair<int, const char *>> changes)
{
    for (const auto &[i, v] : changes)
        values[i] = QString::fromLatin1(v);
    return values;
}

inline QString background(const QWidget *box)
{
    return box->palette().color(QPalette::Base).name();
}

} // namespace lab::test
