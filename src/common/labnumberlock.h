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

} // namespace lab
