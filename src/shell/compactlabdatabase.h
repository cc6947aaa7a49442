#pragma once

#include <QString>

namespace lab::db {
struct DataSource;
}

namespace lab::shell {

// A database copy or compaction that did not come out sound.
inline constexpr int DatabaseCheckFailed = 3343;
// Another workstation has the database open.
inline constexpr int DatabaseInUse = 3045;

// Copies the database of `source` (an SQLite file) into `destination`, or
// compacts it in place when `destination` is empty. The copy, one consistent
// moment of the live database page by page (free pages, which hold only
// zeros, included), is written to a temporary file beside the destination,
// must pass the engine's check of its pages and trees, is flushed to disk,
// and only then replaces the destination, so a failure leaves an older copy
// as it was and no temporary file behind. The database and its working files
// are refused as the destination. In place, the engine's own compaction runs as
// one transaction, and only while no other workstation has the database
// open. The caller closes its own connections first. Failures raise
// lab::Error.
//
// On a PostgreSQL server the copy is the server's dump (pg_dump's custom
// format, checked by pg_restore, written aside the same way) and the
// compaction in place the server's VACUUM ANALYZE.
void CompactLabDatabase(const db::DataSource &source, const QString &destination);

// Raises lab::Error when `destination` is the database file of `source` or
// one the engine keeps beside it (its log, shared memory or journal), under
// any spelling or through a link.
void RefuseLiveDatabaseFile(const db::DataSource &source, const QString &destination);

} // namespace lab::shell
