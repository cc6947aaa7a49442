#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace lab::db {

class Connection;

struct CopiedTable
{
    QString table;
    qint64 rows = 0;
};

// Copies a laboratory's database into a new one, as a laboratory moves from
// the embedded SQLite file to a shared PostgreSQL server. `to` is made
// complete from the catalogue and must hold no data yet besides the rows a
// new database starts with, which the copy replaces. Every row of every
// table is copied with its keys, and automatic keys go on after the largest
// key the source ever gave. `from` must be at the program's schema version
// and is only read. One transaction on `to`: a failure leaves it without
// copied rows. Each table's row count is checked after it is copied, and
// `progress` hears of each table. A server then vacuums and analyzes the
// copied tables. Raises lab::Error.
QList<CopiedTable> copyDatabase(Connection &from, Connection &to,
                                const std::function<void(const CopiedTable &)> &progress = {});

} // namespace lab::db
