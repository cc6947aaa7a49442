/*
 * Describes the staff, customer, supplier, recovery and expense tables to the catalogue, together
 * with the view of recoveries by shift and day and the numbered steps that bring them into a
 * database. Nothing here touches a database while the definitions are added: the step lambdas do
 * that later, when they are handed a connection. "Shifts" must already be in the catalogue,
 * because the view copies a column definition from it. The reception's definitions look up columns
 * of these tables, so they have to be added after these.
 */
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

namespace {

// The recoveries listed by shift and day, each with the due its visit had
// before it.
View dailyRecoveries(const Table &recovery, const Catalogue &catalogue)
{
    // The view's columns start as copies of the table's definitions, so type and length follow the
    // table when it changes. The lookups are dereferenced unchecked: a column renamed in Recovery
    // must be renamed here too.
    View view;
    view.name = QStringLiteral("vDailyRecoveries");
    Column due = *recovery.column(u"DueBalance");
    due.name = QStringLiteral("DueAtTime");
    Column givenBy = *recovery.column(u"DiscountGivenBy");
    givenBy.name = QStringLiteral("DiscountGivenByEmp");
    Column repDate = *recovery.column(u"PaymentDate");
    repDate.name = QStringLiteral("RepDate");
    // The order must match the select list below, position by position. PatientNo is spelled out
    // because PatientEntry is not in the catalogue yet at this point; keep its length equal to the
    // 10 given there.
    view.columns = {*recovery.column(u"EntrySerial"), *recovery.column(u"ShiftId"),
                    *catalogue.column(u"Shifts", u"ShiftName"), repDate, text(QStringLiteral("PatientNo"), 10), due,
                    *recovery.column(u"DiscAmount"), givenBy, *recovery.column(u"DiscountReason"),
                    *recovery.column(u"Paid"), *recovery.column(u"DueBalance")};
    // DueAtTime undoes the row: with 300 still due after a payment of 150 and a discount of 50,
    // the due before it was 300 + 150 + 50 = 500. The 4 in ORDER BY is the position of RepDate, so
    // a column put ahead of it changes the sort. A recovery needs its visit to be listed, but not
    // its shift, whose name is then Null.
    const QString select = QStringLiteral(R"(SELECT r."EntrySerial" AS "EntrySerial", r."ShiftId" AS "ShiftId", )"
                                          R"(s."ShiftName" AS "ShiftName", %1 AS "RepDate", e."PatientNo" AS "PatientNo", )"
                                          R"(r."DueBalance" + r."Paid" + r."DiscAmount" AS "DueAtTime", )"
                                          R"(r."DiscAmount" AS "DiscAmount", r."DiscountGivenBy" AS "DiscountGivenByEmp", )"
                                          R"(r."DiscountReason" AS "DiscountReason", r."Paid" AS "Paid", )"
                                          R"(r."DueBalance" AS "DueBalance" )"
                                          R"(FROM "Recovery" r JOIN "PatientEntry" e ON e."EntrySerial" = r."EntrySerial" )"
                                          R"(LEFT JOIN "Shifts" s ON s."ShiftId" = r."ShiftId" )"
                                          R"(ORDER BY r."ShiftId", 4, r."RecoverySerial")");
    // The day as a date-time at midnight, so periods compare as they do on
    // the stored dates.
    view.sqliteSql = select.arg(QStringLiteral(R"(datetime(r."PaymentDate", 'start of day'))"));
    view.postgresSql = select.arg(QStringLiteral(R"(date_trunc('day', r."PaymentDate"))"));
    return view;
}

} // namespace

void defineAccountsTables(Catalogue &catalogue)
{
    // Employees are also the operators who log in; Password holds a salted
    // hash, never the typed text.
    Table employees;
    employees.name = QStringLiteral("Employees");
    // Text otherwise compares with ASCII case folded; the password hash is marked case sensitive,
    // since two hashes that differ in case alone are different hashes.
    employees.columns = {
        autoNumber(QStringLiteral("EmployeeId")),
        text(QStringLiteral("Name"), 50),
        dateTime(QStringLiteral("DateHired")),
        longCol(QStringLiteral("ShiftId")),
        caseSensitive(text(QStringLiteral("Password"), 255)),
        dateTime(QStringLiteral("DateLeft")),
        yesNo(QStringLiteral("Manager")),
    };
    employees.primaryKey = QStringLiteral("EmployeeId");
    catalogue.addTable(employees);

    // Panels and firms that send patients; 0 stands for a counter patient,
    // so no customer may carry it.
    Table customers;
    customers.name = QStringLiteral("Customers");
    // The key is a plain number, not an automatic one, so whoever adds a customer supplies it.
    customers.columns = {
        longCol(QStringLiteral("CustomerId")),
        text(QStringLiteral("Title"), 50),
        text(QStringLiteral("Doctor"), 50),
        text(QStringLiteral("Address"), 50),
        text(QStringLiteral("City"), 50),
        text(QStringLiteral("Phone"), 50),
        text(QStringLiteral("Mobile"), 50),
        currencyCol(QStringLiteral("Amount"), 0),
        memo(QStringLiteral("Notes")),
    };
    customers.primaryKey = QStringLiteral("CustomerId");
    customers.checks = {QStringLiteral(R"("CustomerId" > 0)")};
    catalogue.addTable(customers);

    // The firms the laboratory buys its kits and reagents from; the columns
    // stand as the customers' do.
    Table suppliers;
    suppliers.name = QStringLiteral("Suppliers");
    suppliers.columns = {
        longCol(QStringLiteral("SupplierId")),
        text(QStringLiteral("Company"), 50),
        text(QStringLiteral("ContactPerson"), 50),
        text(QStringLiteral("Address"), 50),
        text(QStringLiteral("City"), 50),
        text(QStringLiteral("Phone"), 50),
        text(QStringLiteral("Mobile"), 50),
        currencyCol(QStringLiteral("Amount"), 0),
        memo(QStringLiteral("Notes")),
    };
    suppliers.primaryKey = QStringLiteral("SupplierId");
    catalogue.addTable(suppliers);
    // The step names the table and leaves its columns to the definition above, so the two cannot
    // disagree.
    catalogue.addStep({7, QStringLiteral("the suppliers"),
                       [](Connection &c) { ensureTables(c, {QStringLiteral("Suppliers")}); }});

    // Payments and discounts taken on a visit after its slip; DueBalance is
    // the visit's due after the row, in RecoverySerial order.
    Table recovery;
    recovery.name = QStringLiteral("Recovery");
    recovery.columns = {
        autoNumber(QStringLiteral("RecoverySerial")),
        longCol(QStringLiteral("EntrySerial")),
        dateTime(QStringLiteral("PaymentDate")),
        money(QStringLiteral("DiscAmount")),
        text(QStringLiteral("DiscountGivenBy"), 50),
        text(QStringLiteral("DiscountReason"), 50),
        money(QStringLiteral("Paid")),
        money(QStringLiteral("DueBalance")),
        longCol(QStringLiteral("EmployeeId")),
        longCol(QStringLiteral("ShiftId")),
        memo(QStringLiteral("EditedBy")),
    };
    recovery.primaryKey = QStringLiteral("RecoverySerial");
    // Finds the recoveries of one visit, which the recovery views also join on EntrySerial.
    recovery.indexes = {{QStringLiteral("EntrySerial")}};
    catalogue.addTable(recovery);
    // Takes the finished Recovery table, so this call stays below the column list.
    catalogue.addView(dailyRecoveries(recovery, catalogue));

    catalogue.addStep({5, QStringLiteral("the recoveries of dues"), [](Connection &c) {
                           // The table comes first: both views below read it, and PostgreSQL
                           // refuses a view on a missing table.
                           ensureTables(c, {QStringLiteral("Recovery")});
                           // The reasons now come from the recoveries too.
                           c.execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoteIdentifier(u"vDiscountsReasons")));
                           // vDiscountsReasons is defined with the reception's views, yet made
                           // here, because its second half selects from Recovery. Dropping it
                           // first lets the present definition replace one that knew the counter's
                           // reasons alone.
                           ensureViews(c, {QStringLiteral("vDiscountsReasons"), QStringLiteral("vDailyRecoveries")});
                       }});

    // The heads come with the database; no window adds, renames or removes one.
    Table heads;
    heads.name = QStringLiteral("ExpensesHead");
    heads.columns = {longCol(QStringLiteral("HeadId")), text(QStringLiteral("HeadName"), 50)};
    heads.primaryKey = QStringLiteral("HeadId");
    // Values stand in column order, HeadId then HeadName. Expense accounts refer to a head by this
    // number, so a changed number would move accounts to another head.
    heads.seedRows = {
        {1, QStringLiteral("Salaries and Wages")},
        {2, QStringLiteral("Rent and Utilities")},
        {3, QStringLiteral("Laboratory Supplies")},
        {4, QStringLiteral("Repairs and Maintenance")},
        {5, QStringLiteral("Office and Sundry")},
    };
    catalogue.addTable(heads);

    Table expenses;
    expenses.name = QStringLiteral("Expenses");
    expenses.columns = {
        longCol(QStringLiteral("AccountId")),
        text(QStringLiteral("AccountName"), 50),
        longCol(QStringLiteral("HeadId")),
    };
    expenses.primaryKey = QStringLiteral("AccountId");
    // An account cannot name a head that does not exist, so the heads have to be stored before the
    // accounts.
    expenses.foreignKeys = {{QStringLiteral("HeadId"), QStringLiteral("ExpensesHead"), QStringLiteral("HeadId")}};
    catalogue.addTable(expenses);

    // One voucher per row; the day's vouchers of one employee and shift are
    // what the daily window lists.
    Table daily;
    daily.name = QStringLiteral("DailyExpenses");
    daily.columns = {
        autoNumber(QStringLiteral("ExpenseSerial")),
        dateTime(QStringLiteral("Date")),
        longCol(QStringLiteral("AccountId")),
        text(QStringLiteral("Narration"), 50),
        money(QStringLiteral("Amount")),
        longCol(QStringLiteral("ShiftId")),
        longCol(QStringLiteral("EmployeeId")),
        memo(QStringLiteral("EditedBy")),
    };
    daily.primaryKey = QStringLiteral("ExpenseSerial");
    // The first index serves the daily window's three conditions and, as Date leads, also a search
    // by date alone. The second finds the vouchers of one account.
    daily.indexes = {{QStringLiteral("Date"), QStringLiteral("EmployeeId"), QStringLiteral("ShiftId")},
                     {QStringLiteral("AccountId")}};
    catalogue.addTable(daily);

    catalogue.addStep({8, QStringLiteral("the expense heads, accounts and daily vouchers"), [](Connection &c) {
                           // ExpensesHead goes before Expenses, whose foreign key refers to it.
                           ensureTables(c, {QStringLiteral("ExpensesHead"), QStringLiteral("Expenses"),
                                            QStringLiteral("DailyExpenses")});
                       }});
}

} // namespace lab::db
