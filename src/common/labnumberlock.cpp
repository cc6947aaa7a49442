/*
 * Guards the giving of lab numbers through the FieldLocked mark in SysValues and checks numbers
 * against the visits of one year. A caller locks first, then looks for the highest or a free
 * number, and unlocks when saving. All of it runs on the caller's connection, and no transaction
 * is started or committed here.
 */
#include "common/labnumberlock.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QDate>
#include <algorithm>

namespace lab {

QString lockLabNumbers(db::Connection &connection)
{
    const auto settings = connection.queryForUpdate(QStringLiteral(R"(SELECT "PatientNo" FROM "SysValues")"));
    if (settings.rows.isEmpty())
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The settings row SysValues is missing."));
    db::updateRows(connection, u"SysValues", {{QStringLiteral("FieldLocked"), true}}, {});
    // The number as read before the mark was set.
    return settings.rows.first().first().toString();
}

void unlockLabNumbers(db::Connection &connection, const db::ColumnValues &also)
{
    // The caller's values join the cleared mark in a single update, so both are written together.
    db::ColumnValues values = also;
    values.append({QStringLiteral("FieldLocked"), false});
    db::updateRows(connection, u"SysValues", values, {});
}

namespace {

constexpr int LabNoTaken = 3022;

QVariantList yearBounds(int year)
{
    // The upper bound is excluded, so for 2024 a visit late on 31 December still counts and one at
    // midnight on 1 January 2025 does not.
    return {text::wallClock(QDate(year, 1, 1)), text::wallClock(QDate(year + 1, 1, 1))};
}

} // namespace

double highestLabNo(db::Connection &connection, int year)
{
    // The leading number of a text is not something both engines can take
    // in SQL alike, so the year's numbers are read and counted here.
    const auto numbers = connection.query(
        QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry" WHERE "EntryDate" >= ? AND "EntryDate" < ?)"),
        yearBounds(year));
    // Stays 0 for a year without visits. A number such as "12A" counts as 12.
    double highest = 0;
    for (const auto &row : numbers.rows)
        highest = std::max(highest, text::val(row.first().toString()));
    return highest;
}

void requireFreeLabNo(db::Connection &connection, int year, const QString &labNo, int exceptEntrySerial)
{
    QVariantList arguments = yearBounds(year);
    // Excluding the visit's own serial lets it be saved again under the number it already has.
    arguments << labNo.trimmed() << exceptEntrySerial;
    const auto holder = connection.query(
        QStringLiteral(R"(SELECT "EntrySerial", "PatientName", "EntryDate" FROM "PatientEntry" )"
                       R"(WHERE "EntryDate" >= ? AND "EntryDate" < ? AND TRIM("PatientNo") = ? AND "EntrySerial" <> ? )"
                       R"(ORDER BY "EntrySerial" LIMIT 1)"),
        arguments);
    if (holder.rows.isEmpty())
        return;
    const QVariantList &visit = holder.rows.first();
    const QDate date = visit[2].toDateTime().date();
    throw Error(LabNoTaken,
                QStringLiteral("Lab No %1 is already given to the visit %2 of %3 (Entry Serial %4). "
                               "A lab number is used only once in a year: nothing was saved.")
                    .arg(labNo.trimmed(), visit[1].toString().trimmed(), text::formatDate(date), visit[0].toString()));
}

} // namespace lab
