/*
 * Each function opens the caller's recordset on all rows and columns of one table, sorted by its
 * id column, because SQL promises no row order without ORDER BY.
 */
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

} // namespace lab::accounts
