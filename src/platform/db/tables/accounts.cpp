#include "platform/db/schema.h"
#include "platform/db/tables/tables.h"

namespace lab::db {

void defineAccountsTables(Catalogue &catalogue)
{
    // Employees are also the operators who log in; Password holds a salted
    // hash, never the typed text.
    Table employees;
    employees.name = QStringLiteral("Employees");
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
}

} // namespace lab::db
