#pragma once

#include "platform/db/schema.h"

#include <QString>

// The definition files of the catalogue, one per subsystem. Each adds its
// tables and views, and the upgrade steps that bring them to an older
// database.

namespace lab::db {

class Catalogue;

// A money column: never Null, zero unless a value is given.
inline Column money(const QString &name)
{
    return notNull(currencyCol(name, 0));
}

void defineShellTables(Catalogue &catalogue);
void defineAccountsTables(Catalogue &catalogue);
void defineCatalogueTables(Catalogue &catalogue);
void defineReceptionTables(Catalogue &catalogue);
void defineResultTables(Catalogue &catalogue);
void defineStockTables(Catalogue &catalogue);

inline void defineAllTables(Catalogue &catalogue)
{
    defineShellTables(catalogue);
    defineAccountsTables(catalogue);
    defineCatalogueTables(catalogue);
    defineReceptionTables(catalogue); // its views join the tables above
    defineResultTables(catalogue);
    defineStockTables(catalogue); // its view reads the entries and booked tests
}

} // namespace lab::db
