/*
 * Holds the SQL behind the shell's windows: reading settings, employees and shifts, and writing
 * passwords, the working date and the printing options. Passwords pass through the hashing
 * helpers, which hand a finished hash to a lambda that writes it, so each function here decides
 * only which row is written and on what condition.
 */
#include "shell/shellstore.h"

#include "common/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"

namespace lab::shell {

namespace {

const QString ManagerPassword = QStringLiteral("ManagerPassword");
const QString Password = QStringLiteral("Password");

} // namespace

void openSettings(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "SysValues")"));
}

void openEmployeesByName(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "Employees" ORDER BY "Name")"));
}

void openShiftsInOrder(db::Recordset &rs, db::Connection &connection)
{
    rs.open(connection, QStringLiteral(R"(SELECT * FROM "Shifts" ORDER BY "ShiftId")"));
}

// Reads the password and, if hashClearPassword replaced it, reads it again, because the new hash
// is known only inside the lambda. The caller thus gets what the row holds after the change.
QVariant storedManagerPassword(db::Connection &connection)
{
    const QString read = QStringLiteral(R"(SELECT "ManagerPassword" FROM "SysValues")");
    const QVariant stored = connection.scalar(read);
    const bool replaced = hashClearPassword(connection, stored, [&](const QString &hash) {
        // The old value is part of the condition: if another workstation changes the password
        // between the read and this write, no row matches and the newer password stays.
        return db::updateRows(connection, u"SysValues", {{ManagerPassword, hash}}, {{ManagerPassword, stored}});
    });
    return replaced ? connection.scalar(read) : stored;
}

void hashClearPasswords(db::Connection &connection)
{
    // Called for its replacement of a clear password; the returned value is not needed here.
    storedManagerPassword(connection);
    const db::QueryResult employees =
        connection.query(QStringLiteral(R"(SELECT "EmployeeId", "Password" FROM "Employees")"));
    for (const QVariantList &row : employees.rows)
        hashClearPassword(connection, row[1], [&](const QString &hash) {
            // row[0] and row[1] follow the column order of the SELECT above. Matching the old
            // password as well as the id keeps a password changed meanwhile from being
            // overwritten.
            return db::updateRows(connection, u"Employees", {{Password, hash}},
                                  {{QStringLiteral("EmployeeId"), row[0]}, {Password, row[1]}});
        });
}

void storeManagerPassword(db::Connection &connection, const QString &password)
{
    // The table has one row.
    storePasswordHash(connection, password, [&](const QString &hash) {
        // The empty condition list leaves the update unrestricted, so it replaces whatever
        // password is set, unlike storeFirstManagerPassword.
        return db::updateRows(connection, u"SysValues", {{ManagerPassword, hash}}, {});
    });
}

bool storeFirstManagerPassword(db::Connection &connection, const QString &password)
{
    // Set only while none is set: two workstations cannot both claim the first one.
    const int stored = storePasswordHash(connection, password, [&](const QString &hash) {
        // Both updates are committed together, and the count is returned only after the commit, so
        // success is not reported for a write that failed to commit.
        db::Transaction transaction(connection);
        const db::ColumnValues set = {{ManagerPassword, hash}};
        // The counts of the two updates are added; a total of zero means neither condition
        // matched, which the function reports as false.
        const int rows = db::updateRows(connection, u"SysValues", set, {{ManagerPassword, QVariant()}})
            + db::updateRows(connection, u"SysValues", set, {{ManagerPassword, QStringLiteral("")}});
        transaction.commit();
        return rows;
    });
    return stored > 0;
}

void storeEmployeePassword(db::Connection &connection, const QVariant &employeeId, const QString &password)
{
    storePasswordHash(connection, password, [&](const QString &hash) {
        return db::updateRows(connection, u"Employees", {{Password, hash}},
                              {{QStringLiteral("EmployeeId"), employeeId}});
    });
}

void saveDateAndShift(db::Connection &connection, QDate date, qint32 shiftId)
{
    // Date and shift go into one update, so no reader meets the new date with the old shift.
    db::updateRows(connection, u"SysValues",
                   {{QStringLiteral("EntryDate"), date}, {QStringLiteral("ActiveShiftId"), shiftId}}, {});
}

void savePrintingOptions(db::Connection &connection, bool onLetterPad, qint32 topMargin, int slipStyle)
{
    // Values are written as given; any conversion of what the user typed has to be done before the
    // call.
    db::updateRows(connection, u"SysValues",
                   {{QStringLiteral("PrintOnLetterPad"), onLetterPad},
                    {QStringLiteral("TopMargin"), topMargin},
                    {QStringLiteral("PatientSlipStyle"), slipStyle}},
                   {});
}

} // namespace lab::shell
