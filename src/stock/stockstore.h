#pragma once

#include "platform/text/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
}

// What the stock windows read and write beside their own records: the use
// of an item by tests and the rules of a purchase.
namespace lab::stock {

// One row of an item's usage grid: Serial (null for a row not yet stored),
// the test and the small units one booking consumes.
struct UsageRow
{
    QVariant serial;
    qint64 testId = 0;
    double consumption = 0;
};

// The item's usage rows, by test.
QList<UsageRow> usageOf(db::Connection &connection, const QString &itemId);

// Stores an item's usage rows in one transaction: the `dropped` serials go,
// each kept row is written for the item (one row per item and test: a test
// given twice keeps its last consumption, in the first row that names it).
// Rows stored for another item are never touched. Returns the rows as stored,
// in the order given, without the merged ones.
QList<UsageRow> saveUsage(db::Connection &connection, const QString &itemId, const QList<UsageRow> &rows,
                          const QList<QVariant> &dropped);

// The purchase mark: purchases up to it are posted.
qint64 lastPostedPurchase(db::Connection &connection);
bool isPurchasePosted(db::Connection &connection, const QVariant &purchaseId);

// What a purchase must hold before it is stored; empty when it may be.
struct PurchaseCheck
{
    QString supplierId;
    QString date; // as typed, day/month/year
    QString itemId;
    QString quantity;
};
QString purchaseProblem(db::Connection &connection, const PurchaseCheck &purchase);

} // namespace lab::stock
