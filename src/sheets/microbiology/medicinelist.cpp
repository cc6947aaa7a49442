/*
 * Loads a medicine list from a table of the laboratory database and finds a medicine's name by its
 * code. The query settles the order once, and lookups scan the loaded rows, so they need no
 * further query.
 */
#include "sheets/microbiology/medicinelist.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

namespace lab::microbiology {

MedicineList MedicineList::read(const QString &table, const QString &order)
{
    // Codes in any letter case alike; rows with no display order first, and
    // equal orders by code, alike on every engine.
    const QString byCode = QStringLiteral(R"(LOWER("MediCode"), "MediCode")");
    // Both %1 marks take the same quoted column; the CASE key is 0 for a null order and 1
    // otherwise, so nulls lead whatever the engine's own rule is.
    const QString by =
        order == u"MediCode"
            ? byCode
            : QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1, %2").arg(db::quoteIdentifier(order), byCode);
    try {
        const auto result = gCnn.query(QStringLiteral(R"(SELECT "MediCode", "MedicineName" FROM %1 ORDER BY %2)")
                                           .arg(db::quoteIdentifier(table), by));
        QList<Medicine> rows;
        for (const QVariantList &row : result.rows)
            rows << Medicine{db::isNullValue(row[0]) ? QString() : db::valueText(row[0]),
                             db::isNullValue(row[1]) ? QString() : db::valueText(row[1])};
        return MedicineList(rows);
    } catch (const lab::Error &) {
        return {};
    }
}

std::optional<QString> MedicineList::nameOf(const QString &typed) const
{
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt; // an empty box stays empty
    // A matching medicine without a name gives an empty string, which a caller can tell from no
    // match.
    for (const Medicine &m : m_rows) {
        if (m.code.compare(code, Qt::CaseInsensitive) == 0)
            return m.name;
    }
    return std::nullopt;
}

} // namespace lab::microbiology
