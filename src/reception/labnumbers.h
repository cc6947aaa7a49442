#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace lab::db {
class Connection;
}

namespace lab::reception {

// What a workstation creates entries under. The windows pass the
// process-wide working date, active shift, operator and lab-number scheme.
struct EntryContext
{
    QDate workingDate;
    int shiftId = 0;
    int employeeId = 0;     // 0 while only the manager is logged in
    int slipSerialType = 0; // 0 lettered (A001 to Z100), 1 numbered (1 to 1000)
};

struct NewEntry
{
    int entrySerial = 0;
    QDateTime entryDate;
    QString labNo; // as it stood in SysValues.PatientNo
};

// The number after `previous` in each scheme. Only the leading number of the
// last three characters (lettered) or of the whole text (numbered) counts.
QString NextLabNoLettered(const QString &previous);
QString NextLabNoNumeric(const QString &previous);

// Issues the next lab number and creates the visit's PatientEntry row with
// its EntryDate (the working date at `clockTime`), PatientNo, ShiftId and
// EmployeeId; every other column keeps its default. The number is read and
// advanced under the database's write lock, in one transaction with the new
// row, so workstations issuing at the same time wait for each other and
// never share a number; on failure nothing is written and the number stays
// unused. Call it outside a transaction or inside a write transaction (it
// then becomes part of the caller's work, which after a failure here can
// only roll back). Raises lab::Error.
NewEntry AddNewPatientEntry(db::Connection &connection, const EntryContext &context,
                            QTime clockTime = QTime::currentTime());

} // namespace lab::reception
