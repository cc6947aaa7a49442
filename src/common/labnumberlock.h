#pragma once

#include "platform/db/rowwrite.h"

#include <QString>

namespace lab::db {
class Connection;
}

namespace lab {

// Every window that issues lab numbers takes the same lock first: the
// settings row, read for update and marked FieldLocked, inside the caller's
// write transaction. SQLite's write transaction holds the whole database and
// on PostgreSQL the row is read FOR UPDATE, so a second workstation waits here
// until the first has committed its visit, and then sees it. Returns the
// settings row's PatientNo. Raises lab::Error when the row is missing.
QString lockLabNumbers(db::Connection &connection);

// Clears FieldLocked, writing `also` into the settings row with it; the lock
// itself is held until the transaction ends.
void unlockLabNumbers(db::Connection &connection, const db::ColumnValues &also = {});

// A lab number is held by one visit of its year. These read PatientEntry as
// it stands: call them under lockLabNumbers so that no other workstation
// issues or edits a number meanwhile.

// The highest leading number among the lab numbers of `year`'s visits (0 in
// a year without numbered visits), so that an edited or lettered number of
// the last visit does not send the count back.
double highestLabNo(db::Connection &connection, int year);

// Raises lab::Error when a visit of `year` other than `exceptEntrySerial`
// holds `labNo` (blanks around it do not count), naming that visit.
void requireFreeLabNo(db::Connection &connection, int year, const QString &labNo, int exceptEntrySerial = 0);

} // namespace lab
