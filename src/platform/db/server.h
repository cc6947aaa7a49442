#pragma once

#include "platform/db/datasource.h"

namespace lab::db {

// The server side of a PostgreSQL data source: its database is made or
// removed through the server's maintenance database "postgres", as the data
// source's own user (who needs the right to create databases).

bool databaseExists(const DataSource &source);

// Creates the database of `source` in UTF-8 with the C collation, so that
// text sorts and compares as in the embedded database (byte order, case
// folded for ASCII). Raises lab::Error when it exists or cannot be made.
void createDatabase(const DataSource &source);

// Removes the database of `source`, closing its other sessions; nothing
// happens when there is none.
void dropDatabase(const DataSource &source);

// The backup of a server's database: pg_dump's custom format (restored with
// pg_restore) written into `file`, then read back by pg_restore as a check.
// Needs the PostgreSQL client tools on the workstation; the password
// reaches them only through their environment. Raises lab::Error with the
// tools' own message when either fails.
void dumpDatabase(const DataSource &source, const QString &file);

// The server's own compaction: VACUUM ANALYZE of the whole database, which
// also refreshes the planner's statistics.
void compactDatabase(const DataSource &source);

} // namespace lab::db
