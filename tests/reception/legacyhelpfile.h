#pragma once

// A referrers' help file in the older desktop-database format.

#include "legacydatabase.h"

namespace lab::test {

struct LegacyReferrer
{
    QVariant id; // Null: no id
    QVariant name;
    QVariant notes;
};

// Writes `file` holding the table Consultant with `rows`.
inline bool writeLegacyHelpFile(const QString &file, const QList<LegacyReferrer> &rows)
{
    using namespace legacy;
    const QList<Column> consultant = {{"ConsultantId", Long, 4}, {"Name", Text, 100}, {"Notes", Text, 510}};
    QList<QVariantList> values;
    for (const LegacyReferrer &r : rows)
        values << QVariantList{r.id, r.name, r.notes};
    return writeLegacyDatabase(file, QStringLiteral("Consultant"), consultant, values);
}

} // namespace lab::test
