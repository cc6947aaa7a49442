#include "accounts/accountsstore.h"

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace lab::accounts {

void openShiftsInOrder(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "Shifts" ORDER BY "ShiftId")"));
}

void openExpenseHeads(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "ExpensesHead" ORDER BY "HeadId")"));
}

void openExpenseAccounts(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "Expenses" ORDER BY "AccountId")"));
}

int entriesByEmployee(db::Connection &connection, const QVariant &employeeId)
{
    return connection
        .scalar(QStringLiteral(R"(SELECT (SELECT COUNT(*) FROM "PatientEntry" WHERE "EmployeeId" = ?) )"
                               R"(+ (SELECT COUNT(*) FROM "Recovery" WHERE "EmployeeId" = ?) )"
                               R"(+ (SELECT COUNT(*) FROM "DailyExpenses" WHERE "EmployeeId" = ?))"),
                {employeeId, employeeId, employeeId})
        .toInt();
}

int vouchersOfAccount(db::Connection &connection, const QVariant &accountId)
{
    return connection
        .scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "DailyExpenses" WHERE "AccountId" = ?)"), {accountId})
        .toInt();
}

} // namespace lab::accounts
