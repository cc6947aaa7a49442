#pragma once

#include <QVariant>

namespace lab::db {
class Connection;
class Recordset;
} // namespace lab::db

// What the employees and expenses windows read beside their own rows.
namespace lab::accounts {

void openShiftsInOrder(db::Recordset &rs, db::Connection &connection);
void openExpenseHeads(db::Recordset &rs, db::Connection &connection);
void openExpenseAccounts(db::Recordset &rs, db::Connection &connection);

// The visits, recoveries and vouchers an employee entered.
int entriesByEmployee(db::Connection &connection, const QVariant &employeeId);
// The vouchers charged to an expense account.
int vouchersOfAccount(db::Connection &connection, const QVariant &accountId);

} // namespace lab::accounts
