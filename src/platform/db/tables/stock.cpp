#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

namespace {

// Every movement not yet posted: purchases above the purchase mark; each
// booked test not posted as it stands (new, or its test changed) times each
// item the test consumes; and what was posted for a test since struck or
// changed, given back as a negative consumption. The first nine columns are
// the register's movement columns in its order; Kind and LineNo order the
// rows (purchases first, then consumptions, then give-backs, each by
// reference); TestId is the booked test's.
View nonPostedInAndOut(const Catalogue &catalogue)
{
    const Table *reg = catalogue.table(u"ItemsRegister");
    View view;
    view.name = QStringLiteral("vNonPostedInAndOut");
    for (int i = 1; i <= 9; ++i)
        view.columns << reg->columns[i];
    view.columns << longCol(QStringLiteral("Kind")) << longCol(QStringLiteral("LineNo"))
                 << longCol(QStringLiteral("TestId"));
    const QString sql = QStringLiteral(
        R"(SELECT p."ItemId" AS "ItemId", 'In' AS "Type", p."PurchaseId" AS "ReferenceNo", )"
        R"(p."PurchaseDate" AS "RegisterDate", p."Description" AS "Description", p."SmallQty" AS "StockIn", )"
        R"(p."SmallRate" AS "PurchaseRate", %1 AS "StockOut", p."SupplierId" AS "SupplierId", )"
        R"(0 AS "Kind", 0 AS "LineNo", 0 AS "TestId" )"
        R"(FROM "Purchases" p CROSS JOIN "SysValues" s WHERE p."PurchaseId" > s."LastPurchaseId" )"
        R"(UNION ALL )"
        R"(SELECT u."ItemId", 'Out', e."EntrySerial", e."EntryDate", e."PatientNo" || ' ' || d."TestName", )"
        R"(%1, %2, u."ConsumptionInSmallUnit", NULL, 1, d."DetailSerial", d."TestId" )"
        R"(FROM "PatientEntry" e )"
        R"(JOIN "PatEntDetail" d ON d."EntrySerial" = e."EntrySerial" )"
        R"(JOIN "ItemsInTests" u ON u."TestId" = d."TestId" )"
        R"(WHERE NOT EXISTS (SELECT 1 FROM "PostedConsumption" c )"
        R"(WHERE c."DetailSerial" = d."DetailSerial" AND c."TestId" = d."TestId") )"
        R"(UNION ALL )"
        R"(SELECT c."ItemId", 'Out', c."EntrySerial", c."RegisterDate", c."Description", )"
        R"(%1, %2, -c."Quantity", NULL, 2, c."DetailSerial", c."TestId" )"
        R"(FROM "PostedConsumption" c WHERE c."ItemId" IS NOT NULL AND NOT EXISTS )"
        R"((SELECT 1 FROM "PatEntDetail" d WHERE d."DetailSerial" = c."DetailSerial" AND d."TestId" = c."TestId"))");
    view.sqliteSql = sql.arg(QStringLiteral("0.0"), QStringLiteral("0"));
    view.postgresSql =
        sql.arg(QStringLiteral("CAST(0 AS DOUBLE PRECISION)"), QStringLiteral("CAST(0 AS NUMERIC(19,4))"));
    return view;
}

// A column of a table under its own name and definition, the key as a plain
// whole number.
Column columnOf(const Catalogue &catalogue, const char *table, const char *name)
{
    const Column *c = catalogue.column(QString::fromLatin1(table), QString::fromLatin1(name));
    if (!c)
        qFatal("No column %s.%s is defined", table, name);
    Column definition = *c;
    if (definition.type == ColumnType::AutoNumber)
        definition.type = ColumnType::Long;
    return definition;
}

// The register's rows with their item's name and, for a purchase, the
// supplier's company; consumptions have no supplier, hence the outer join.
// RepDate is the movement's day at midnight. The report orders the rows.
View itemsRegister(const Catalogue &catalogue)
{
    View view;
    view.name = QStringLiteral("vItemsRegister");
    view.columns = {
        columnOf(catalogue, "ItemsRegister", "ItemId"),
        columnOf(catalogue, "Items", "ItemName"),
        columnOf(catalogue, "ItemsRegister", "ItemRegisterId"),
        columnOf(catalogue, "ItemsRegister", "RegisterDate"),
        dateTime(QStringLiteral("RepDate")),
        columnOf(catalogue, "ItemsRegister", "ReferenceNo"),
        columnOf(catalogue, "Suppliers", "Company"),
        columnOf(catalogue, "ItemsRegister", "Description"),
        columnOf(catalogue, "ItemsRegister", "StockIn"),
        columnOf(catalogue, "ItemsRegister", "PurchaseRate"),
        columnOf(catalogue, "ItemsRegister", "StockOut"),
        columnOf(catalogue, "ItemsRegister", "AverageRate"),
        columnOf(catalogue, "ItemsRegister", "BalanceStock"),
        columnOf(catalogue, "ItemsRegister", "ValueStocks"),
        columnOf(catalogue, "ItemsRegister", "Type"),
        columnOf(catalogue, "ItemsRegister", "SupplierId"),
    };
    const QString sql = QStringLiteral(
        R"(SELECT r."ItemId" AS "ItemId", i."ItemName" AS "ItemName", r."ItemRegisterId" AS "ItemRegisterId", )"
        R"(r."RegisterDate" AS "RegisterDate", %1 AS "RepDate", r."ReferenceNo" AS "ReferenceNo", )"
        R"(s."Company" AS "Company", r."Description" AS "Description", r."StockIn" AS "StockIn", )"
        R"(r."PurchaseRate" AS "PurchaseRate", r."StockOut" AS "StockOut", r."AverageRate" AS "AverageRate", )"
        R"(r."BalanceStock" AS "BalanceStock", r."ValueStocks" AS "ValueStocks", r."Type" AS "Type", )"
        R"(r."SupplierId" AS "SupplierId" )"
        R"(FROM "ItemsRegister" r JOIN "Items" i ON i."ItemId" = r."ItemId" )"
        R"(LEFT JOIN "Suppliers" s ON s."SupplierId" = r."SupplierId")");
    view.sqliteSql = sql.arg(QStringLiteral(R"(datetime(r."RegisterDate", 'start of day'))"));
    view.postgresSql = sql.arg(QStringLiteral(R"(date_trunc('day', r."RegisterDate"))"));
    return view;
}

// Each item with its type's name and the figures the stock reports print:
// the stock and the re-order level in big units (to two decimals), the
// stock's value at the average rate, and the cost of buying back up to the
// re-order level at that rate (0 for an item not below it). An item without
// a type is still listed, so no stock goes missing from the totals. A level
// never set counts as 0.
View itemsWithTypes(const Catalogue &catalogue)
{
    View view;
    view.name = QStringLiteral("vItemsWithTypes");
    view.columns = {
        columnOf(catalogue, "Items", "ItemTypeId"),
        columnOf(catalogue, "TypeOfItems", "TypeName"),
        columnOf(catalogue, "Items", "ItemId"),
        columnOf(catalogue, "Items", "ItemName"),
        columnOf(catalogue, "Items", "BigUnit"),
        columnOf(catalogue, "Items", "SmallUnit"),
        columnOf(catalogue, "Items", "UnitMultiplier"),
        columnOf(catalogue, "Items", "CurrentQty"),
        doubleCol(QStringLiteral("BigQty")),
        columnOf(catalogue, "Items", "AverageRate"),
        currencyCol(QStringLiteral("StockValue")),
        longCol(QStringLiteral("ReOrderLevelInSmall")),
        doubleCol(QStringLiteral("ReOrderInBig")),
        currencyCol(QStringLiteral("ReOrderAmount")),
    };
    // %1 a quantity divided into big units, %2 a quantity times a rate,
    // both rounded in the engine's exact type.
    const QString sql = QStringLiteral(
        R"(SELECT i."ItemTypeId" AS "ItemTypeId", t."TypeName" AS "TypeName", i."ItemId" AS "ItemId", )"
        R"(i."ItemName" AS "ItemName", i."BigUnit" AS "BigUnit", i."SmallUnit" AS "SmallUnit", )"
        R"(i."UnitMultiplier" AS "UnitMultiplier", i."CurrentQty" AS "CurrentQty", %1 AS "BigQty", )"
        R"(i."AverageRate" AS "AverageRate", %2 AS "StockValue", )"
        R"(COALESCE(i."ReOrderLevel", 0) AS "ReOrderLevelInSmall", %3 AS "ReOrderInBig", )"
        R"(CASE WHEN COALESCE(i."ReOrderLevel", 0) > i."CurrentQty" THEN %4 ELSE 0 END AS "ReOrderAmount" )"
        R"(FROM "Items" i LEFT JOIN "TypeOfItems" t ON t."ItemTypeId" = i."ItemTypeId")");
    const auto make = [&sql](const QString &big, const QString &times) {
        return sql.arg(big.arg(QStringLiteral(R"(i."CurrentQty")")), times.arg(QStringLiteral(R"(i."CurrentQty")")),
                       big.arg(QStringLiteral(R"(COALESCE(i."ReOrderLevel", 0))")),
                       times.arg(QStringLiteral(R"((COALESCE(i."ReOrderLevel", 0) - i."CurrentQty"))")));
    };
    view.sqliteSql = make(QStringLiteral(R"(ROUND(CAST(%1 AS REAL) / i."UnitMultiplier", 2))"),
                          QStringLiteral(R"(ROUND(%1 * i."AverageRate", 4))"));
    view.postgresSql = make(QStringLiteral(R"(ROUND(CAST(%1 AS NUMERIC) / i."UnitMultiplier", 2))"),
                            QStringLiteral(R"(ROUND(CAST(%1 AS NUMERIC) * i."AverageRate", 4))"));
    return view;
}

// One row per purchase with its supplier and item; the amount is the small
// units times their rate. A purchase keeps its row when its supplier or item
// is gone.
View purchasesFromSuppliers(const Catalogue &catalogue)
{
    View view;
    view.name = QStringLiteral("vPurchasesFromSuppliers");
    view.columns = {
        columnOf(catalogue, "Purchases", "SupplierId"),    columnOf(catalogue, "Suppliers", "Company"),
        columnOf(catalogue, "Suppliers", "ContactPerson"), columnOf(catalogue, "Purchases", "PurchaseId"),
        columnOf(catalogue, "Purchases", "PurchaseDate"),  columnOf(catalogue, "Purchases", "PONo"),
        columnOf(catalogue, "Purchases", "ItemId"),        columnOf(catalogue, "Items", "ItemName"),
        columnOf(catalogue, "Purchases", "Description"),   columnOf(catalogue, "Purchases", "BigQty"),
        columnOf(catalogue, "Purchases", "BigRate"),       columnOf(catalogue, "Items", "BigUnit"),
        columnOf(catalogue, "Purchases", "SmallQty"),      columnOf(catalogue, "Purchases", "SmallRate"),
        columnOf(catalogue, "Items", "SmallUnit"),         currencyCol(QStringLiteral("PurchaseAmount")),
    };
    const QString sql = QStringLiteral(
        R"(SELECT p."SupplierId" AS "SupplierId", s."Company" AS "Company", s."ContactPerson" AS "ContactPerson", )"
        R"(p."PurchaseId" AS "PurchaseId", p."PurchaseDate" AS "PurchaseDate", p."PONo" AS "PONo", )"
        R"(p."ItemId" AS "ItemId", i."ItemName" AS "ItemName", p."Description" AS "Description", )"
        R"(p."BigQty" AS "BigQty", p."BigRate" AS "BigRate", i."BigUnit" AS "BigUnit", )"
        R"(p."SmallQty" AS "SmallQty", p."SmallRate" AS "SmallRate", i."SmallUnit" AS "SmallUnit", )"
        R"(%1 AS "PurchaseAmount" )"
        R"(FROM "Purchases" p LEFT JOIN "Suppliers" s ON s."SupplierId" = p."SupplierId" )"
        R"(LEFT JOIN "Items" i ON i."ItemId" = p."ItemId")");
    view.sqliteSql = sql.arg(QStringLiteral(R"(ROUND(p."SmallQty" * p."SmallRate", 4))"));
    view.postgresSql = sql.arg(QStringLiteral(R"(ROUND(CAST(p."SmallQty" AS NUMERIC) * p."SmallRate", 4))"));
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

    // What the posting took from stock for each booked test, one row per
    // item, or one without an item for a test that uses none: a booked test
    // is posted while a row holds its DetailSerial and TestId. A test struck
    // or changed since is given back from these rows, which then go.
    Table posted;
    posted.name = QStringLiteral("PostedConsumption");
    posted.columns = {
        autoNumber(QStringLiteral("PostedId")),   longCol(QStringLiteral("DetailSerial")),
        longCol(QStringLiteral("TestId")),        longCol(QStringLiteral("EntrySerial")),
        text(QStringLiteral("ItemId"), 10),       doubleCol(QStringLiteral("Quantity")),
        dateTime(QStringLiteral("RegisterDate")), text(QStringLiteral("Description"), 100),
    };
    posted.primaryKey = QStringLiteral("PostedId");
    posted.indexes = {{QStringLiteral("DetailSerial"), QStringLiteral("TestId")}};
    catalogue.addTable(posted);

    catalogue.addView(nonPostedInAndOut(catalogue));

    catalogue.addStep(
        {22, QStringLiteral("the stock items, their use by tests, purchases and the item register"), [](Connection &c) {
             ensureTables(c, {QStringLiteral("TypeOfItems"), QStringLiteral("Items"), QStringLiteral("ItemsInTests"),
                              QStringLiteral("Purchases"), QStringLiteral("ItemsRegister")});
             ensureViews(c, {QStringLiteral("vNonPostedInAndOut")});
         }});

    catalogue.addView(itemsRegister(catalogue));
    catalogue.addView(itemsWithTypes(catalogue));
    catalogue.addView(purchasesFromSuppliers(catalogue));
    catalogue.addStep({29, QStringLiteral("the stock reports' views"), [](Connection &c) {
                           ensureViews(c, {QStringLiteral("vItemsRegister"), QStringLiteral("vItemsWithTypes"),
                                           QStringLiteral("vPurchasesFromSuppliers")});
                       }});
    catalogue.addStep(
        {30, QStringLiteral("the consumption posted per booked test"), [](Connection &c) {
             ensureTables(c, {QStringLiteral("PostedConsumption")});
             // The tests of entries behind the entry mark were posted with
             // their tests' use of items, as it stands now the best record.
             c.execute(QStringLiteral(
                 R"(INSERT INTO "PostedConsumption" ("DetailSerial", "TestId", "EntrySerial", "ItemId", "Quantity", )"
                 R"("RegisterDate", "Description") )"
                 R"(SELECT d."DetailSerial", d."TestId", e."EntrySerial", u."ItemId", u."ConsumptionInSmallUnit", )"
                 R"(e."EntryDate", e."PatientNo" || ' ' || d."TestName" )"
                 R"(FROM "PatientEntry" e CROSS JOIN "SysValues" s )"
                 R"(JOIN "PatEntDetail" d ON d."EntrySerial" = e."EntrySerial" )"
                 R"(LEFT JOIN "ItemsInTests" u ON u."TestId" = d."TestId" )"
                 R"(WHERE e."EntrySerial" <= s."LastEntrySerial")"));
             if (c.hasView(QStringLiteral("vNonPostedInAndOut")))
                 c.execute(QStringLiteral(R"(DROP VIEW "vNonPostedInAndOut")"));
             ensureViews(c, {QStringLiteral("vNonPostedInAndOut")});
         }});
}

} // namespace lab::db
