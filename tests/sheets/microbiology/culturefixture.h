#pragma once

// Culture rows as stored and a small medicine list, for the culture sheet
// and its section.

#include "common/globals.h"
#include "platform/db/connection.h"

#include <QStringList>

namespace lab::test {

// A culture row as stored: sample, growth, type, ten sensitivities, ten
// resistances and the remark; missing values are empty texts.
using CultureRow = QStringList;

inline CultureRow cultureRow(const QString &sample, const QString &growth, const QString &type,
                             const QStringList &sensitive, const QStringList &resistant, const QString &remarks)
{
    CultureRow row{sample, growth, type};
    for (int i = 0; i < 10; ++i)
        row << sensitive.value(i);
    for (int i = 0; i < 10; ++i)
        row << resistant.value(i);
    return row << remarks;
}

inline void saveCulture(lab::db::Connection &c, int detailSerial, const CultureRow &row)
{
    QStringList columns{QStringLiteral("Sample"), QStringLiteral("Growth"), QStringLiteral("Type")};
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("Sensitivity%1").arg(i);
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("Resistance%1").arg(i);
    columns << QStringLiteral("Remarks");
    QStringList quoted, marks;
    for (const QString &column : columns) {
        quoted << u'"' + column + u'"';
        marks << QStringLiteral("?");
    }
    QVariantList values{detailSerial};
    for (const QString &v : row)
        values << v;
    c.execute(QStringLiteral(R"(INSERT INTO "tblCulture" ("DetailSerial", %1) VALUES (?, %2))")
                  .arg(quoted.join(u", "), marks.join(u", ")),
              values);
}

// The medicine list of the first culture sheet, by code.
inline void addMedicines(lab::db::Connection &c, const QList<QStringList> &rows)
{
    for (const QStringList &r : rows)
        c.execute(QStringLiteral(R"(INSERT INTO "tblCultureHelp" ("MediCode", "MedicineName") VALUES (?, ?))"),
                  {r.value(0), r.value(1)});
}

} // namespace lab::test
