#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
class Recordset;
} // namespace lab::db

// What the shell's windows read from and write to the database: the one
// settings row, the employees who log in and the shifts.
namespace lab::shell {

void openSettings(db::Recordset &rs, db::Connection &connection);
void openEmployeesByName(db::Recordset &rs, db::Connection &connection);
void openShiftsInOrder(db::Recordset &rs, db::Connection &connection);

// The manager's password as the login compares it: one kept in clear is
// first replaced by a hash of itself (hashClearPassword).
QVariant storedManagerPassword(db::Connection &connection);
// The same for the manager's and every employee's password, before the login
// reads them.
void hashClearPasswords(db::Connection &connection);
void storeManagerPassword(db::Connection &connection, const QString &password);
// Sets the manager password only while none is set; false when another
// workstation set one meanwhile.
bool storeFirstManagerPassword(db::Connection &connection, const QString &password);
void storeEmployeePassword(db::Connection &connection, const QVariant &employeeId, const QString &password);

// The working date and the active shift, in one statement.
void saveDateAndShift(db::Connection &connection, QDate date, qint32 shiftId);
void savePrintingOptions(db::Connection &connection, bool onLetterPad, qint32 topMargin, int slipStyle);

} // namespace lab::shell
