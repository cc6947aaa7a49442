/*
 * Reads and rewrites the rows that say how much of an item a test consumes, and checks a purchase
 * before it is stored. Saving runs in two passes inside one transaction: the first clears dropped
 * and re-assigned rows and merges repeated tests, the second writes what is left by item and test.
 * The purchase mark is read from the settings row when asked for, so nothing is cached between
 * calls.
 */
#include "stock/stockstore.h"

#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

#include <QHash>

namespace lab::stock {

namespace {

const QString ItemId = QStringLiteral("ItemId");
const QString TestId = QStringLiteral("TestId");
const QString Serial = QStringLiteral("ItemsSerail");
const QString Consumption = QStringLiteral("ConsumptionInSmallUnit");

} // namespace

QList<UsageRow> usageOf(db::Connection &connection, const QString &itemId)
{
    const db::QueryResult result = connection.query(
        QStringLiteral(R"(SELECT "ItemsSerail", "TestId", "ConsumptionInSmallUnit" FROM "ItemsInTests" )"
                       R"(WHERE "ItemId" = ? ORDER BY "TestId", "ItemsSerail")"),
        {itemId});
    QList<UsageRow> rows;
    for (const QVariantList &r : result.rows)
        rows << UsageRow{r.value(0), r.value(1).toLongLong(), r.value(2).toDouble()};
    return rows;
}

QList<UsageRow> saveUsage(db::Connection &connection, const QString &itemId, const QList<UsageRow> &rows,
                          const QList<QVariant> &dropped)
{
    db::Transaction transaction(connection);
    // The item id is part of the delete key, so a serial that belongs to another item removes
    // nothing.
    for (const QVariant &serial : dropped)
        if (!db::isNullValue(serial))
            db::deleteRows(connection, u"ItemsInTests", {{Serial, serial}, {ItemId, itemId}});

    // A row given another test gives up its stored one; the test it names now
    // is written below, into the row stored for it if there is one.
    QList<UsageRow> kept;
    // Maps a test to its index in `kept`, so a repeated test finds the row it merges into.
    QHash<qint64, qsizetype> byTest;
    for (const UsageRow &row : rows) {
        if (!db::isNullValue(row.serial)) {
            const QVariant stored = connection.scalar(
                QStringLiteral(R"(SELECT "TestId" FROM "ItemsInTests" WHERE "ItemsSerail" = ? AND "ItemId" = ?)"),
                {row.serial, itemId});
            // These deletes finish before the second pass writes. If serials 1 and 2 swap tests 5
            // and 6, both stored rows go here and both are inserted anew below.
            if (stored.isValid() && stored.toLongLong() != row.testId)
                db::deleteRows(connection, u"ItemsInTests", {{Serial, row.serial}});
        }
        const auto seen = byTest.constFind(row.testId);
        if (seen != byTest.constEnd()) {
            // Consumptions 2 and then 3 for one test leave a single row with 3; they are not
            // added.
            kept[*seen].consumption = row.consumption;
            continue;
        }
        byTest.insert(row.testId, kept.size());
        kept << row;
    }
    for (UsageRow &row : kept) {
        const db::ColumnValues key = {{ItemId, itemId}, {TestId, row.testId}};
        // An update that matches no row means the pair is new. Either branch refreshes the serial
        // the caller gets back.
        if (db::updateRows(connection, u"ItemsInTests", {{Consumption, row.consumption}}, key) == 0)
            row.serial =
                db::insertRow(connection, u"ItemsInTests", key + db::ColumnValues{{Consumption, row.consumption}});
        else
            row.serial = connection.scalar(
                QStringLiteral(R"(SELECT "ItemsSerail" FROM "ItemsInTests" WHERE "ItemId" = ? AND "TestId" = ?)"),
                {itemId, row.testId});
    }
    transaction.commit();
    return kept;
}

qint64 lastPostedPurchase(db::Connection &connection)
{
    return connection.scalar(QStringLiteral(R"(SELECT "LastPurchaseId" FROM "SysValues")")).toLongLong();
}

bool isPurchasePosted(db::Connection &connection, const QVariant &purchaseId)
{
    // The mark is inclusive: at mark 10, purchase 10 is posted and 11 is not.
    return !db::isNullValue(purchaseId) && purchaseId.toLongLong() <= lastPostedPurchase(connection);
}

// The first failing check decides the message, and the empty string means none failed.
QString purchaseProblem(db::Connection &connection, const PurchaseCheck &p)
{
    if (p.supplierId.trimmed().isEmpty()
        || db::countRows(connection, u"Suppliers", {{QStringLiteral("SupplierId"), text::val(p.supplierId)}}) == 0)
        return QStringLiteral("Choose the supplier of the purchase in the tree.");
    if (!text::parseDate(p.date.trimmed()))
        return QStringLiteral("\"Dated:\" needs the date of the purchase, as day/month/year.");
    if (p.itemId.trimmed().isEmpty() || db::countRows(connection, u"Items", {{ItemId, p.itemId.trimmed()}}) == 0)
        return QStringLiteral("\"Item Id:\" needs an item of the stock items.");
    if (text::val(p.quantity) <= 0)
        return QStringLiteral("\"Qty:\" needs the quantity bought, above 0.");
    return {};
}

} // namespace lab::stock
