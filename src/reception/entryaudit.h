#pragma once

#include <QDateTime>

namespace lab::db {
class Connection;
}

namespace lab::reception {

// Copies the entry `entrySerial` and its booked tests into AuditPatientEntry
// and AuditPatEntDetail before a modification overwrites them, and returns
// the copy's AuditEntrySerial. The copy goes by position: entry column i to
// audit column i + 1, test-row column i (from TestId on) to audit column i,
// with the copy's key in column 1; a Null is copied as Null. The copy's
// last column, AuditDateTime, takes `at`, the time of the modification. The copy is
// one transaction (a savepoint inside the caller's), so it is whole or
// absent. Raises lab::Error; the windows report it as "Save Audit Error".
int SaveEntryAudit(db::Connection &connection, int entrySerial, const QDateTime &at = QDateTime::currentDateTime());

} // namespace lab::reception
