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

} // namespace lab::accounts
