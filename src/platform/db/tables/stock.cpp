#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

namespace {

// Every movement not yet posted: purchases above the purchase mark, then
// each booked test of an entry above the entry mark times each item the
// test consumes. The first nine columns are the register's movement columns
// in its order; the last two only order the rows (purchases first, then
// consumptions, each by reference).
View nonPostedInAndOut(const Catalogue &catalogue)
{
    const Table *reg = catalogue.table(u"ItemsRegister");
    View view;
    view.name = QStringLiteral("vNonPostedInAndOut");
    for (int i = 1; i <= 9; ++i)
        view.columns << reg->columns[i];
    view.columns << longCol(QStringLiteral("Kind")) << longCol(QStringLiteral("LineNo"));
    const QString sql = QStringLiteral(
        R"(SELECT p."ItemId" AS "ItemId", 'In' AS "Type", p."PurchaseId" AS "ReferenceNo", )"
        R"(p."PurchaseDate" AS "RegisterDate", p."Description" AS "Description", p."SmallQty" AS "StockIn", )"
        R"(p."SmallRate" AS "PurchaseRate", %1 AS "StockOut", p."SupplierId" AS "SupplierId", )"
        R"(0 AS "Kind", 0 AS "LineNo" )"
        R"(FROM "Purchases" p CROSS JOIN "SysValues" s WHERE p."PurchaseId" > s."LastPurchaseId" )"
        R"(UNION ALL )"
        R"(SELECT u."ItemId", 'Out', e."EntrySerial", e."EntryDate", e."PatientNo" || ' ' || d."TestName", )"
        R"(%1, %2, u."ConsumptionInSmallUnit", NULL, 1, d."DetailSerial" )"
        R"(FROM "PatientEntry" e CROSS JOIN "SysValues" s )"
        R"(JOIN "PatEntDetail" d ON d."EntrySerial" = e."EntrySerial" )"
        R"(JOIN "ItemsInTests" u ON u."TestId" = d."TestId" )"
        R"(WHERE e."EntrySerial" > s."LastEntrySerial")");
    view.sqliteSql = sql.arg(QStringLiteral("0.0"), QStringLiteral("0"));
    view.postgresSql =
        sql.arg(QStringLiteral("CAST(0 AS DOUBLE PRECISION)"), QStringLiteral("CAST(0 AS NUMERIC(19,4))"));
    return view;
}

} // namespace

void defineStockTables(Catalogue &catalogue)
{
    // The types come with the database; no window adds one.
    Table types;
    types.name = QStringLiteral("TypeOfItems");
    types.columns = {longCol(QStringLiteral("ItemTypeId")), text(QStringLiteral("TypeName"), 50)};
    types.primaryKey = QStringLiteral("ItemTypeId");
    types.seedRows = {
        {1, QStringLiteral("Kits")},
        {2, QStringLiteral("Reagents")},
        {3, QStringLiteral("Consumables")},
    };
    catalogue.addTable(types);

    // Quantities are in small units; only the posting writes the quantity
    // and the average rate, which start at 0 for an item never posted.
    Table items;
    items.name = QStringLiteral("Items");
    items.columns = {
        text(QStringLiteral("ItemId"), 10),
        text(QStringLiteral("ItemName"), 50),
        text(QStringLiteral("BigUnit"), 50),
        longCol(QStringLiteral("UnitMultiplier"), 1),
        text(QStringLiteral("SmallUnit"), 50),
        notNull(currencyCol(QStringLiteral("AverageRate"), 0)),
        notNull(doubleCol(QStringLiteral("CurrentQty"), 0)),
        longCol(QStringLiteral("ReOrderLevel")),
        longCol(QStringLiteral("ItemTypeId")),
    };
    items.primaryKey = QStringLiteral("ItemId");
    items.checks = {QStringLiteral(R"("UnitMultiplier" >= 1)")};
    items.foreignKeys = {{QStringLiteral("ItemTypeId"), QStringLiteral("TypeOfItems"), QStringLiteral("ItemTypeId")}};
    catalogue.addTable(items);

    // Small units of an item one booking of a test consumes; the editor
    // keeps one row per item and test.
    Table usage;
    usage.name = QStringLiteral("ItemsInTests");
    usage.columns = {
        autoNumber(QStringLiteral("ItemsSerail")),
        text(QStringLiteral("ItemId"), 10),
        longCol(QStringLiteral("TestId")),
        doubleCol(QStringLiteral("ConsumptionInSmallUnit")),
    };
    usage.primaryKey = QStringLiteral("ItemsSerail");
    usage.foreignKeys = {{QStringLiteral("ItemId"), QStringLiteral("Items"), QStringLiteral("ItemId")}};
    usage.indexes = {{QStringLiteral("ItemId"), QStringLiteral("TestId")}, {QStringLiteral("TestId")}};
    catalogue.addTable(usage);

    // One row per item bought; PurchaseId grows in the order of entry, which
    // the posting mark relies on.
    Table purchases;
    purchases.name = QStringLiteral("Purchases");
    purchases.columns = {
        autoNumber(QStringLiteral("PurchaseId")), longCol(QStringLiteral("SupplierId")),
        dateTime(QStringLiteral("PurchaseDate")), text(QStringLiteral("PONo"), 50),
        text(QStringLiteral("Description"), 50),  text(QStringLiteral("ItemId"), 10),
        doubleCol(QStringLiteral("BigQty")),      currencyCol(QStringLiteral("BigRate")),
        doubleCol(QStringLiteral("SmallQty")),    currencyCol(QStringLiteral("SmallRate")),
    };
    purchases.primaryKey = QStringLiteral("PurchaseId");
    purchases.foreignKeys = {{QStringLiteral("ItemId"), QStringLiteral("Items"), QStringLiteral("ItemId")}};
    purchases.indexes = {{QStringLiteral("ItemId")}, {QStringLiteral("SupplierId")}};
    catalogue.addTable(purchases);

    // One row per posted movement, in posting order: the nine movement
    // columns as the unposted movements give them, then the item's state
    // after the movement.
    Table reg;
    reg.name = QStringLiteral("ItemsRegister");
    reg.columns = {
        autoNumber(QStringLiteral("ItemRegisterId")),
        text(QStringLiteral("ItemId"), 10),
        text(QStringLiteral("Type"), 10),
        longCol(QStringLiteral("ReferenceNo")),
        dateTime(QStringLiteral("RegisterDate")),
        text(QStringLiteral("Description"), 100),
        doubleCol(QStringLiteral("StockIn")),
        currencyCol(QStringLiteral("PurchaseRate")),
        doubleCol(QStringLiteral("StockOut")),
        longCol(QStringLiteral("SupplierId")),
        notNull(currencyCol(QStringLiteral("AverageRate"), 0)),
        notNull(currencyCol(QStringLiteral("ValueStocks"), 0)),
        text(QStringLiteral("BalanceStock"), 50),
        longCol(QStringLiteral("BalanceBig")),
        longCol(QStringLiteral("BalanceSmall")),
    };
    reg.primaryKey = QStringLiteral("ItemRegisterId");
    reg.foreignKeys = {{QStringLiteral("ItemId"), QStringLiteral("Items"), QStringLiteral("ItemId")}};
    reg.indexes = {{QStringLiteral("ItemId")}, {QStringLiteral("RegisterDate")}};
    catalogue.addTable(reg);

    catalogue.addView(nonPostedInAndOut(catalogue));

    catalogue.addStep(
        {22, QStringLiteral("the stock items, their use by tests, purchases and the item register"), [](Connection &c) {
             ensureTables(c, {QStringLiteral("TypeOfItems"), QStringLiteral("Items"), QStringLiteral("ItemsInTests"),
                              QStringLiteral("Purchases"), QStringLiteral("ItemsRegister")});
             ensureViews(c, {QStringLiteral("vNonPostedInAndOut")});
         }});
}

} // namespace lab::db
