/*
 * Carries unposted stock movements into ItemsRegister and brings each item's quantity and average
 * rate up to date. postStock reads all items into memory, applies the movements in order through
 * afterPurchase and afterConsumption, and writes one register row per movement with the balance
 * after it. Item totals and the marks in SysValues are written only after the last movement. It
 * all happens in one write transaction, so a stop asked through the progress callback rolls
 * everything back.
 */
#include "stock/stockposting.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QHash>

#include <algorithm>

namespace lab::stock {

using text::Currency;

// Gives the average weighted by quantity: 10 held at 5.00 and 30 bought at 9.00 make (50 + 270) /
// 40 = 8.00 for 40 held.
ItemState afterPurchase(ItemState item, double quantity, Currency rate)
{
    const double after = item.quantity + quantity;
    // Tested first, as a purchase may just fill a negative stock; an average over zero units would
    // divide by zero.
    if (after == 0)
        return {0, Currency()};
    // With nothing in hand there is no old value to average in, so the purchase sets the rate: -5
    // held and 20 bought at 6.00 leave 15 at 6.00.
    if (item.quantity <= 0)
        return {after, rate};
    const Currency held = item.averageRate * Currency::fromDouble(item.quantity);
    const Currency bought = rate * Currency::fromDouble(quantity);
    return {after, (held + bought) / Currency::fromDouble(after)};
}

// Units leave at the current average, so the rate stays the same until the stock is exactly zero,
// when it is cleared. The quantity may go below zero; afterPurchase allows for that.
ItemState afterConsumption(ItemState item, double quantity)
{
    item.quantity -= quantity;
    if (item.quantity == 0)
        item.averageRate = Currency();
    return item;
}

// Splits a quantity in small units into big and small ones. With a multiplier of 100, 250 gives 2
// and 50, and -250 gives -2 and -50. The quantity is first rounded to a whole number, halves to
// the even one, so 2.5 counts as 2.
Balance balanceOf(double quantity, qint64 multiplier, const QString &bigUnit, const QString &smallUnit)
{
    // readItems turns a null multiplier into 0, so an item without one ends the run here, at its
    // first movement.
    if (multiplier < 1)
        throw Error(ErrorCode::DivisionByZero, QStringLiteral("Division by zero"));
    const qint64 q = text::roundHalfEven(quantity);
    Balance b;
    b.big = q / multiplier; // toward zero; the remainder keeps the quantity's sign
    b.small = q % multiplier;
    const QString big = QString::number(b.big) + QLatin1Char(' ') + bigUnit;
    const QString small = QString::number(b.small) + QLatin1Char(' ') + smallUnit;
    // A part that is zero is left out of the text, but a quantity of 0 still reads as 0 big units.
    if (b.small == 0)
        b.text = big;
    else if (b.big != 0)
        b.text = big + QLatin1Char(' ') + small;
    else
        b.text = small;
    return b;
}

// Counts the same view that Movements selects from, so it matches the run's total unless data
// changes in between.
int countUnposted(db::Connection &connection)
{
    return connection.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "vNonPostedInAndOut")")).toInt();
}

namespace {

// The working copy of an item during a run. Each movement changes its state in memory, and moved
// tells postStock which items to write back at the end.
struct Item
{
    QString id; // as Items holds it
    ItemState state;
    qint64 multiplier = 0;
    QString bigUnit;
    QString smallUnit;
    bool moved = false;
};

// The columns are read by position: 0 to 8 go to the register in the order of RegisterColumns, and
// 9 to 11 serve recordConsumption, so a change here must be made in both places. The sort order
// matters too, as each average builds on the movement before.
const QString Movements = QStringLiteral(
    R"(SELECT "ItemId", "Type", "ReferenceNo", "RegisterDate", "Description", "StockIn", "PurchaseRate", )"
    R"("StockOut", "SupplierId", "Kind", "LineNo", "TestId" FROM "vNonPostedInAndOut" )"
    R"(ORDER BY "Kind", "ReferenceNo", "LineNo", "ItemId")");

// The view's Kind.
constexpr int ConsumptionKind = 1;
constexpr int GivenBackKind = 2;

// The register's columns after its key, in order: the movement's nine, then
// the item's state after it.
const QStringList RegisterColumns = {
    QStringLiteral("ItemId"),       QStringLiteral("Type"),         QStringLiteral("ReferenceNo"),
    QStringLiteral("RegisterDate"), QStringLiteral("Description"),  QStringLiteral("StockIn"),
    QStringLiteral("PurchaseRate"), QStringLiteral("StockOut"),     QStringLiteral("SupplierId"),
    QStringLiteral("AverageRate"),  QStringLiteral("ValueStocks"),  QStringLiteral("BalanceStock"),
    QStringLiteral("BalanceBig"),   QStringLiteral("BalanceSmall"),
};

QHash<QString, Item> readItems(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "ItemId", "UnitMultiplier", "BigUnit", "SmallUnit", "CurrentQty", )"
                                       R"("AverageRate" FROM "Items")"));
    QHash<QString, Item> items;
    for (; !rs.eof(); rs.moveNext()) {
        Item item;
        item.id = rs.text(0);
        // A null multiplier doesn't stop the run by itself; balanceOf refuses it only if the item
        // moves.
        item.multiplier = rs.isNull(1) ? 0 : rs.value(1).toLongLong();
        item.bigUnit = rs.text(2);
        item.smallUnit = rs.text(3);
        item.state.quantity = rs.value(4).toDouble();
        item.state.averageRate = rs.value(5).value<Currency>();
        // The key is lowered, while item.id keeps the stored spelling for the register and the
        // update.
        items.insert(item.id.toLower(), item); // item codes compare without case
    }
    return items;
}

// Null counts as 0, so a mark not set yet starts below every positive reference.
qint64 number(const QVariant &v)
{
    return db::isNullValue(v) ? 0 : v.toLongLong();
}

// Keeps what a booked test's consumption took, or drops what was just given
// back, so each is posted once.
void recordConsumption(db::Connection &connection, const db::Recordset &move)
{
    // LineNo, at position 10, is what PostedConsumption holds as DetailSerial. A movement of
    // another kind, such as a purchase, matches neither branch and leaves that table alone.
    const int kind = int(number(move.value(9)));
    const QVariant detail = move.value(10);
    const QVariant test = move.value(11);
    if (kind == ConsumptionKind)
        db::insertRow(connection, u"PostedConsumption",
                      {{QStringLiteral("DetailSerial"), detail},
                       {QStringLiteral("TestId"), test},
                       {QStringLiteral("EntrySerial"), move.value(2)},
                       {QStringLiteral("ItemId"), move.value(0)},
                       {QStringLiteral("Quantity"), move.value(7)},
                       {QStringLiteral("RegisterDate"), move.value(3)},
                       {QStringLiteral("Description"), move.value(4)}});
    else if (kind == GivenBackKind)
        db::deleteRows(connection, u"PostedConsumption",
                       {{QStringLiteral("DetailSerial"), detail},
                        {QStringLiteral("TestId"), test},
                        {QStringLiteral("ItemId"), move.value(0)}});
}

} // namespace

PostingResult postStock(db::Connection &connection, const PostingProgress &progress)
{
    // Opened before anything is read, so the marks, movements and items all belong to the same
    // locked state.
    db::Transaction transaction(connection, db::Transaction::Kind::Write);
    // Under the lock: what another workstation posted meanwhile is marked.
    const db::QueryResult marks =
        connection.queryForUpdate(QStringLiteral(R"(SELECT "LastPurchaseId", "LastEntrySerial" FROM "SysValues")"));
    if (marks.rows.isEmpty())
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The settings row is missing."));
    PostingResult result;
    result.lastPurchaseId = number(marks.rows[0].value(0));
    result.lastEntrySerial = number(marks.rows[0].value(1));

    db::Recordset moves;
    moves.open(connection, Movements);
    QHash<QString, Item> items = readItems(connection);
    const int total = moves.recordCount();
    // One statement for every register row, its values typed by the columns.
    const db::Table *reg = db::Catalogue::instance().table(u"ItemsRegister");
    // Fields, names and placeholders grow together, so that registerFields[i] describes the value
    // at position i of every row.
    QList<db::FieldInfo> registerFields;
    QStringList names, places;
    for (const QString &name : RegisterColumns) {
        registerFields << db::fieldInfoFor(name, *reg->column(name));
        names << db::quoteIdentifier(name);
        places << QStringLiteral("?");
    }
    const QString insert = QStringLiteral(R"(INSERT INTO "ItemsRegister" (%1) VALUES (%2))")
                               .arg(names.join(QStringLiteral(", ")), places.join(QStringLiteral(", ")));
    for (; !moves.eof(); moves.moveNext()) {
        const QString itemId = moves.text(0);
        const auto found = items.find(itemId.toLower());
        if (found == items.end())
            throw Error(
                ErrorCode::NoCurrentRecord,
                QStringLiteral("The item %1 of %2 %3 is not a stock item.").arg(itemId, moves.text(1), moves.text(2)));
        // A reference into the hash, not a copy: the next movement of the same item must start
        // from the state this one leaves.
        Item &item = *found;
        // Every type other than In is treated as stock going out.
        const bool purchase = moves.text(1) == QLatin1String("In");
        const qint64 reference = number(moves.value(2));
        if (purchase) {
            item.state = afterPurchase(item.state, moves.value(5).toDouble(), moves.value(6).value<Currency>());
            result.lastPurchaseId = std::max(result.lastPurchaseId, reference);
        } else {
            item.state = afterConsumption(item.state, moves.value(7).toDouble());
            // The largest is kept because references don't rise through the whole run: consumption
            // up to entry 40 may be followed by entry 12 given back, and the mark must stay at 40.
            result.lastEntrySerial = std::max(result.lastEntrySerial, reference);
        }
        item.moved = true;
        const Balance balance = balanceOf(item.state.quantity, item.multiplier, item.bigUnit, item.smallUnit);
        QVariantList row;
        row.reserve(RegisterColumns.size());
        // The item's stored id replaces the movement's spelling of it, which is why the copying
        // below starts at column 1.
        row << item.id;
        for (int i = 1; i < 9; ++i)
            row << moves.value(i);
        // The five values after the movement's nine must follow RegisterColumns. The stock value
        // is rate times quantity: 40 at 8.00 gives 320.00.
        row << QVariant::fromValue(item.state.averageRate)
            << QVariant::fromValue(item.state.averageRate * Currency::fromDouble(item.state.quantity)) << balance.text
            << balance.big << balance.small;
        // Already of the columns' types: the movements' columns are the register's.
        for (int i = 0; i < row.size(); ++i)
            row[i] = db::toDatabase(row[i], registerFields[i].type, connection.dialect());
        connection.execute(insert, row);
        recordConsumption(connection, moves);
        ++result.posted;
        // Asked after the row is written but before the commit, so a stop at the very last
        // movement still undoes the whole run. An empty callback is allowed.
        if (progress && !progress(result.posted, total)) {
            transaction.rollback();
            // Reports the marks as they were read, not as the loop has raised them, since the
            // rollback leaves them unchanged.
            return {0, true, number(marks.rows[0].value(0)), number(marks.rows[0].value(1))};
        }
    }
    // A test that uses nothing is posted as it stands too, so a use given
    // to its test later does not reach back; those struck since go.
    connection.execute(
        QStringLiteral(R"(INSERT INTO "PostedConsumption" ("DetailSerial", "TestId", "EntrySerial") )"
                       R"(SELECT d."DetailSerial", d."TestId", d."EntrySerial" FROM "PatEntDetail" d )"
                       R"(WHERE NOT EXISTS (SELECT 1 FROM "ItemsInTests" u WHERE u."TestId" = d."TestId") )"
                       R"(AND NOT EXISTS (SELECT 1 FROM "PostedConsumption" c )"
                       R"(WHERE c."DetailSerial" = d."DetailSerial" AND c."TestId" = d."TestId"))"));
    // Only rows without an item are removed here, the kind the statement above adds. Rows with an
    // item stay until their given-back movement is posted and recordConsumption drops them.
    connection.execute(QStringLiteral(
        R"(DELETE FROM "PostedConsumption" WHERE "ItemId" IS NULL AND NOT EXISTS (SELECT 1 FROM "PatEntDetail" d )"
        R"(WHERE d."DetailSerial" = "PostedConsumption"."DetailSerial" AND d."TestId" = "PostedConsumption"."TestId"))"));
    // An item with many movements is written once, with its state after the last of them;
    // untouched items are not written.
    for (const Item &item : std::as_const(items))
        if (item.moved)
            db::updateRows(connection, u"Items",
                           {{QStringLiteral("CurrentQty"), item.state.quantity},
                            {QStringLiteral("AverageRate"), QVariant::fromValue(item.state.averageRate)}},
                           {{QStringLiteral("ItemId"), item.id}});
    // With no movements the marks would not change, so the settings row is left alone.
    if (result.posted > 0)
        db::updateRows(connection, u"SysValues",
                       {{QStringLiteral("LastPurchaseId"), result.lastPurchaseId},
                        {QStringLiteral("LastEntrySerial"), result.lastEntrySerial}},
                       {});
    transaction.commit();
    return result;
}

} // namespace lab::stock
