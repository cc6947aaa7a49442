#include "sheets/microbiology/medicinelist.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

namespace lab::microbiology {

MedicineList MedicineList::read(const QString &table, const QString &order)
{
    const QString by = db::quoteIdentifier(order);
    try {
        const auto result = gCnn.query(QStringLiteral(R"(SELECT "MediCode", "MedicineName" FROM %1 ORDER BY %2)")
                                           .arg(db::quoteIdentifier(table),
                                                order == u"MediCode" ? QStringLiteral("LOWER(%1), %1").arg(by) : by));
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
    for (const Medicine &m : m_rows) {
        if (m.code.compare(code, Qt::CaseInsensitive) == 0)
            return m.name;
    }
    return std::nullopt;
}

} // namespace lab::microbiology
