#pragma once

#include <QString>

namespace lab::db {

class Connection;

// Copies the SQLite database `connection` has open into `file`, an empty
// file that exists: the engine's online backup, page by page at file speed,
// of one consistent moment while other workstations go on writing. The copy
// is a file that stands alone (no log beside it) and is not yet flushed to
// disk. A failure may leave part of a copy in `file`. Raises lab::Error.
void copySqliteSnapshot(Connection &connection, const QString &file);

} // namespace lab::db
