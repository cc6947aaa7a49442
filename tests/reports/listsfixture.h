#pragma once

// A small test catalogue for the price and normal-range lists: three
// categories, priced and unpriced tests, a hidden price, units and normal
// ranges present, empty, blank or Null, a range of two lines, names in
// either letter case.

#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVariant>

namespace lab::test {

struct CatalogueTest
{
    int id;
    const char *name;
    const char *category;
    qint64 rate; // whole rupees
    QVariant unit;
    QVariant normals;
    bool hidePrice = false;
};

inline void addCatalogueTest(const CatalogueTest &t)
{
    db::insertRow(gCnn, u"Tests",
                  {{QStringLiteral("TestId"), t.id},
                   {QStringLiteral("TestName"), QString::fromLatin1(t.name)},
                   {QStringLiteral("CategoryId"), QString::fromLatin1(t.category)},
                   {QStringLiteral("Rate"), QVariant::fromValue(text::Currency::fromLong(t.rate))},
                   {QStringLiteral("Value"), t.unit},
                   {QStringLiteral("Normals"), t.normals},
                   {QStringLiteral("HidePrice"), t.hidePrice},
                   {QStringLiteral("Sample"), QStringLiteral("Blood")},
                   {QStringLiteral("Performed"), QStringLiteral("Daily")},
                   {QStringLiteral("Report"), QString(QStringLiteral("Day ") + QString::number(t.id))}});
}

inline void addCategory(const char *id, const char *name)
{
    db::insertRow(gCnn, u"TestCategory",
                  {{QStringLiteral("CategoryId"), QString::fromLatin1(id)},
                   {QStringLiteral("CategoryName"), QString::fromLatin1(name)}});
}

// Priced and shown: CBC 300, ESR 150 (01); Calcium 400, Glucose 250,
// urea 1,500 (02). Haemoglobin's price is hidden. With a unit and a range:
// Bleeding Time, ESR, Haemoglobin (01); Glucose, Potassium, urea (02).
// Serology (03) has one test, without rate, unit or range.
inline void addListCatalogue()
{
    addCategory("01", "Haematology");
    addCategory("02", "Chemistry");
    addCategory("03", "Serology");
    const QVariant null;
    for (const CatalogueTest &t : {
             CatalogueTest{10, "CBC", "01", 300, QString(), QString()},
             CatalogueTest{11, "ESR", "01", 150, QStringLiteral("mm/hr"), QStringLiteral("0 - 20")},
             CatalogueTest{12, "Haemoglobin", "01", 200, QStringLiteral("g/dl"), QStringLiteral("11.5 - 16.5"), true},
             CatalogueTest{13, "Bleeding Time", "01", 0, QStringLiteral("min"), QStringLiteral("4.5")},
             CatalogueTest{20, "Glucose", "02", 250, QStringLiteral("mg/dl"),
                           QStringLiteral("Fasting: 70 - 110\nRandom: below 140")},
             CatalogueTest{21, "urea", "02", 1500, QStringLiteral("mmol/L"), QStringLiteral("2.5 - 7.5")},
             CatalogueTest{22, "Potassium", "02", 0, QStringLiteral("mmol/L"), QStringLiteral("3.5 - 5.0")},
             CatalogueTest{23, "Calcium", "02", 400, QStringLiteral("mg/dl"), QStringLiteral("   ")},
             CatalogueTest{30, "HIV", "03", 0, null, null},
         })
        addCatalogueTest(t);
}

} // namespace lab::test
