/*
 * Each add function inserts rows through the connection it is given, and the readers at the end
 * fetch what posting left behind. Nothing here works out stock or checks that an id exists, so a
 * test adds the items, tests and suppliers it relies on itself. Quantities and averages change
 * only when other code computes them.
 */
#pragma once

// A small laboratory's stock: a supplier, items, tests with their use of
// items, purchases and visits booking the tests, written straight into a
// database for the stock tests and the posting process.

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace lab::test::stock {

using text::Currency;

// The text must be an amount that Currency::parse accepts, because the result is dereferenced
// unchecked.
inline Currency money(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

inline void addSupplier(db::Connection &c, int id, const QString &company)
{
    db::insertRow(c, u"Suppliers", {{QStringLiteral("SupplierId"), id}, {QStringLiteral("Company"), company}});
}

// CurrentQty and AverageRate are not set, so a new item starts with whatever the table gives by
// default.
inline void addItem(db::Connection &c, const QString &id, const QString &name, int multiplier,
                    const QString &big = QStringLiteral("Box"), const QString &small = QStringLiteral("Vial"),
                    int type = 1)
{
    db::insertRow(c, u"Items",
                  {{QStringLiteral("ItemId"), id},
                   {QStringLiteral("ItemName"), name},
                   {QStringLiteral("BigUnit"), big},
                   {QStringLiteral("UnitMultiplier"), multiplier},
                   {QStringLiteral("SmallUnit"), small},
                   {QStringLiteral("ItemTypeId"), type}});
}

inline void addTest(db::Connection &c, int id, const QString &name)
{
    db::insertRow(c, u"Tests", {{QStringLiteral("TestId"), id}, {QStringLiteral("TestName"), name}});
}

inline void addUsage(db::Connection &c, const QString &item, int test, double consumption)
{
    db::insertRow(c, u"ItemsInTests",
                  {{QStringLiteral("ItemId"), item},
                   {QStringLiteral("TestId"), test},
                   {QStringLiteral("ConsumptionInSmallUnit"), consumption}});
}

// Quantity and rate are stored as given, in small units; UnitMultiplier is not applied. The
// default date is one day before that of addVisit, so by default stock is bought before it is
// used.
inline qint64 addPurchase(db::Connection &c, const QString &item, double smallQty, Currency smallRate,
                          QDate date = QDate(2024, 3, 1), int supplier = 1)
{
    return db::insertRow(c, u"Purchases",
                         {{QStringLiteral("SupplierId"), supplier},
                          {QStringLiteral("PurchaseDate"), QVariant(date.startOfDay())},
                          {QStringLiteral("PONo"), QStringLiteral("PO-1")},
                          {QStringLiteral("Description"), QStringLiteral("bought")},
                          {QStringLiteral("ItemId"), item},
                          {QStringLiteral("SmallQty"), smallQty},
                          {QStringLiteral("SmallRate"), QVariant::fromValue(smallRate)}})
        .toLongLong();
}

// A visit booking `tests`; returns its EntrySerial.
inline qint64 addVisit(db::Connection &c, const QString &labNo, const QList<int> &tests, QDate date = QDate(2024, 3, 2))
{
    // The visit goes in first because its detail rows need the serial.
    const qint64 serial = db::insertRow(c, u"PatientEntry",
                                        {{QStringLiteral("EntryDate"), QVariant(date.startOfDay())},
                                         {QStringLiteral("PatientNo"), labNo},
                                         {QStringLiteral("PatientName"), QVariant(QStringLiteral("Patient ") + labNo)}})
                              .toLongLong();
    // A repeated id books the test twice, and an empty list leaves a visit without details. The
    // name is made from the id, 7 giving "Test 7", and ignores the one passed to addTest.
    for (int test : tests)
        db::insertRow(c, u"PatEntDetail",
                      {{QStringLiteral("EntrySerial"), serial},
                       {QStringLiteral("TestId"), test},
                       {QStringLiteral("TestName"), QVariant(QStringLiteral("Test %1").arg(test))}});
    return serial;
}

struct ItemNow
{
    double quantity = 0;
    Currency averageRate;
};

// Columns are read by position, so keep the SELECT order in step with the indexes. A null quantity
// reads as 0.
inline ItemNow itemNow(db::Connection &c, const QString &id)
{
    db::Recordset rs;
    rs.open(c, QStringLiteral(R"(SELECT "CurrentQty", "AverageRate" FROM "Items" WHERE "ItemId" = ?)"), {id});
    return {rs.value(0).toDouble(), rs.value(1).value<Currency>()};
}

// A column name cannot be bound as a parameter, so it is quoted and placed into the SQL. A null
// value reads as 0.
inline qint64 mark(db::Connection &c, const char *column)
{
    return c
        .scalar(QStringLiteral(R"(SELECT %1 FROM "SysValues")").arg(db::quoteIdentifier(QString::fromLatin1(column))))
        .toLongLong();
}

// Counts the rows of all items together, so compare the counts before and after a step.
inline int registerRows(db::Connection &c)
{
    return c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "ItemsRegister")")).toInt();
}

} // namespace lab::test::stock
