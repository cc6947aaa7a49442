#pragma once

// Culture rows as stored and small medicine lists, for the culture sheets
// and their sections.

#include "common/globals.h"
#include "platform/db/connection.h"

#include <QStringList>

namespace lab::test {

// Three medicines the sample cultures are sensitive to.
inline const QStringList Sensitive = {"Ciprofloxacin", "Gentamicin", "Nitrofurantoin"};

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

// A row of `table` for a booked test, the values in the order of `columns`.
inline void saveRow(lab::db::Connection &c, const QString &table, int detailSerial, const QStringList &columns,
                    const QStringList &row)
{
    QStringList quoted, marks;
    for (const QString &column : columns) {
        quoted << u'"' + column + u'"';
        marks << QStringLiteral("?");
    }
    QVariantList values{detailSerial};
    for (const QString &v : row)
        values << v;
    c.execute(QStringLiteral(R"(INSERT INTO "%1" ("DetailSerial", %2) VALUES (?, %3))")
                  .arg(table, quoted.join(u", "), marks.join(u", ")),
              values);
}

inline void saveCulture(lab::db::Connection &c, int detailSerial, const CultureRow &row)
{
    QStringList columns{QStringLiteral("Sample"), QStringLiteral("Growth"), QStringLiteral("Type")};
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("Sensitivity%1").arg(i);
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("Resistance%1").arg(i);
    columns << QStringLiteral("Remarks");
    saveRow(c, QStringLiteral("tblCulture"), detailSerial, columns, row);
}

// The columns of the second culture sheet's row after DetailSerial.
inline QStringList culture2Columns()
{
    QStringList columns{QStringLiteral("Sample"), QStringLiteral("Smear"), QStringLiteral("Growth"),
                        QStringLiteral("Type"), QStringLiteral("OrganismName")};
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("DrugName%1").arg(i);
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("DrugReaction%1").arg(i);
    return columns << QStringLiteral("Remarks");
}

// A row of the second culture sheet: sample, smear, culture, type,
// organism, up to twenty medicines with their letters, the remark.
inline CultureRow culture2Row(const QString &sample, const QString &smear, const QString &growth, const QString &type,
                              const QString &organism, const QStringList &names, const QStringList &reactions,
                              const QString &remarks)
{
    CultureRow row{sample, smear, growth, type, organism};
    for (int i = 0; i < 20; ++i)
        row << names.value(i);
    for (int i = 0; i < 20; ++i)
        row << reactions.value(i);
    return row << remarks;
}

inline void saveCulture2(lab::db::Connection &c, int detailSerial, const CultureRow &row)
{
    saveRow(c, QStringLiteral("tblCulture2"), detailSerial, culture2Columns(), row);
}

// The medicine list of the first culture sheet, by code.
inline void addMedicines(lab::db::Connection &c, const QList<QStringList> &rows)
{
    for (const QStringList &r : rows)
        c.execute(QStringLiteral(R"(INSERT INTO "tblCultureHelp" ("MediCode", "MedicineName") VALUES (?, ?))"),
                  {r.value(0), r.value(1)});
}

// The medicine list of the second culture sheet: code, name and display
// order (an empty order is Null).
inline void addMedicines2(lab::db::Connection &c, const QList<QStringList> &rows)
{
    for (const QStringList &r : rows)
        c.execute(
            QStringLiteral(R"(INSERT INTO "tblCultureHelp2" ("MediCode", "MedicineName", "dOrder") VALUES (?, ?, ?))"),
            {r.value(0), r.value(1), r.value(2).isEmpty() ? QVariant() : QVariant(r.value(2).toInt())});
}

} // namespace lab::test
