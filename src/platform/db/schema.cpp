/*
 * Holds the catalogue of tables, views and upgrade steps in memory and brings a database into line
 * with it. The catalogue is filled once, on first use, and the DDL for both dialects is generated
 * from it. createOrUpgrade() either builds a new database whole or runs the steps above the stored
 * version; the ensure functions and makeKeyAutomatic() are the pieces such steps are made of.
 * requireLaboratoryDatabase() has to come before createOrUpgrade(), which would otherwise make its
 * tables in a database that belongs to something else.
 */
#include "platform/db/schema.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/tables/tables.h"
#include "platform/text/error.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace lab::db {

// Yes/No falls to the default and does not count as a number, although the database holds it as -1
// or 0.
bool isNumericType(ColumnType type)
{
    switch (type) {
    case ColumnType::AutoNumber:
    case ColumnType::Long:
    case ColumnType::Integer:
    case ColumnType::Byte:
    case ColumnType::Double:
    case ColumnType::Currency:
        return true;
    default:
        return false;
    }
}

bool isTextType(ColumnType type)
{
    return type == ColumnType::Text || type == ColumnType::Memo;
}

// Each type has its own case; one added to ColumnType without a case here would report 0.
int Column::definedSize() const
{
    switch (type) {
    case ColumnType::Text:
        return size;
    case ColumnType::AutoNumber:
    case ColumnType::Long:
        return 4;
    case ColumnType::Integer:
    case ColumnType::YesNo:
        return 2;
    case ColumnType::Byte:
        return 1;
    case ColumnType::Double:
    case ColumnType::Currency:
        return 8;
    case ColumnType::DateTime:
        return 16;
    case ColumnType::Memo:
    case ColumnType::Ole:
        return 1073741823;
    }
    return 0;
}

// Shared by tables and views, whose columns are lists of the same type. The first match wins, so
// names that differ only in case cannot both be reached.
template<typename Columns>
static int indexIn(const Columns &columns, QStringView name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Table::indexOf(QStringView column) const
{
    return indexIn(columns, column);
}

const Column *Table::column(QStringView name) const
{
    // The pointer goes into the columns list and holds only while that list is neither changed nor
    // destroyed.
    const int i = indexOf(name);
    return i < 0 ? nullptr : &columns[i];
}

int View::indexOf(QStringView column) const
{
    return indexIn(columns, column);
}

const Column *View::column(QStringView name) const
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : &columns[i];
}

Catalogue::Catalogue()
{
    // This runs while instance() is still making its static object, so definition code must work
    // on the reference it is given; calling instance() from there would re-enter the
    // initialisation.
    defineAllTables(*this);
}

const Catalogue &Catalogue::instance()
{
    static const Catalogue catalogue;
    return catalogue;
}

int Catalogue::latestVersion() const
{
    // The version rises only when a step is added. A table added to the catalogue without a step
    // reaches new databases but not one already marked with this version.
    int version = 0;
    for (const UpgradeStep &step : m_steps)
        version = std::max(version, step.version);
    return version;
}

const Table *Catalogue::table(QStringView name) const
{
    for (const Table &t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const View *Catalogue::view(QStringView name) const
{
    for (const View &v : m_views)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

const Column *Catalogue::column(QStringView source, QStringView column) const
{
    // A table goes before a view of the same name: once the table is found, a column it lacks
    // gives null and the view is not tried.
    if (const Table *t = table(source))
        return t->column(column);
    if (const View *v = view(source))
        return v->column(column);
    return nullptr;
}

void Catalogue::addTable(Table table)
{
    // table() returns the first match, so a second table under the same name could not be found.
    // Q_ASSERT checks this in debug builds only.
    Q_ASSERT(!this->table(table.name));
    m_tables << std::move(table);
}

void Catalogue::addView(View view)
{
    Q_ASSERT(!this->view(view.name));
    m_views << std::move(view);
}

void Catalogue::addStep(UpgradeStep step)
{
    // Sorting after each addition lets definition files add steps in any order, while
    // createOrUpgrade() runs them by ascending version. std::sort does not keep the order of equal
    // elements, so steps that depend on each other need different versions.
    m_steps << std::move(step);
    std::sort(m_steps.begin(), m_steps.end(),
              [](const UpgradeStep &a, const UpgradeStep &b) { return a.version < b.version; });
}

static Column make(const QString &name, ColumnType type, QVariant defaultValue = {}, int size = 0)
{
    Column c;
    c.name = name;
    c.type = type;
    c.size = size;
    c.defaultValue = std::move(defaultValue);
    return c;
}

Column autoNumber(const QString &name) { return make(name, ColumnType::AutoNumber); }
Column longCol(const QString &name, QVariant d) { return make(name, ColumnType::Long, std::move(d)); }
Column integerCol(const QString &name, QVariant d) { return make(name, ColumnType::Integer, std::move(d)); }
Column byteCol(const QString &name, QVariant d) { return make(name, ColumnType::Byte, std::move(d)); }
Column doubleCol(const QString &name, QVariant d) { return make(name, ColumnType::Double, std::move(d)); }
Column currencyCol(const QString &name, QVariant d) { return make(name, ColumnType::Currency, std::move(d)); }
Column yesNo(const QString &name) { return make(name, ColumnType::YesNo, QVariant(false)); }
Column dateTime(const QString &name) { return make(name, ColumnType::DateTime); }
Column text(const QString &name, int size, QVariant d) { return make(name, ColumnType::Text, std::move(d), size); }
Column memo(const QString &name) { return make(name, ColumnType::Memo); }
Column ole(const QString &name) { return make(name, ColumnType::Ole); }

// Works on its own copy and returns it, so it can be wrapped around one of the constructors above.
Column caseSensitive(Column column)
{
    column.noCase = false;
    return column;
}

Column notNull(Column column)
{
    column.notNull = true;
    return column;
}

// Gives the CREATE TABLE first and then one statement for each index. All carry IF NOT EXISTS,
// which ensureColumns() and remakeSqliteTable() rely on: run against a table that is there, they
// add just the indexes it lacks.
QStringList createTableSql(const Table &table, Dialect dialect)
{
    QStringList parts;
    // The key is matched case for case here, unlike the lookups by name, so primaryKey must be
    // spelled exactly as its column.
    for (const Column &c : table.columns)
        parts << columnDefinitionSql(c, dialect, c.name == table.primaryKey);
    for (const ForeignKey &fk : table.foreignKeys)
        parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3) ON DELETE RESTRICT")
                     .arg(quoteIdentifier(fk.column), quoteIdentifier(fk.refTable), quoteIdentifier(fk.refColumn));
    for (const QString &check : table.checks)
        parts << QStringLiteral("CHECK (%1)").arg(check);
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n  %2\n)")
                      .arg(quoteIdentifier(table.name), parts.join(QStringLiteral(",\n  ")));
    // An index name has to be unique beyond its own table, so it includes the table's name:
    // columns A and B of table T give ix_T_A_B.
    for (const QStringList &columns : table.indexes) {
        QStringList quoted;
        for (const QString &c : columns)
            quoted << quoteIdentifier(c);
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(quoteIdentifier(QStringLiteral("ix_%1_%2").arg(table.name, columns.join(QLatin1Char('_')))),
                               quoteIdentifier(table.name), quoted.join(QStringLiteral(", ")));
    }
    return statements;
}

// There is no IF NOT EXISTS, which PostgreSQL does not offer for views, so the caller checks that
// the view is missing.
QString createViewSql(const View &view, Dialect dialect)
{
    return QStringLiteral("CREATE VIEW %1 AS %2")
        .arg(quoteIdentifier(view.name), dialect == Dialect::Postgres ? view.postgresSql : view.sqliteSql);
}

static void insertSeedRows(Connection &connection, const Table &table)
{
    if (table.seedRows.isEmpty())
        return;
    QStringList names, marks;
    for (const Column &c : table.columns) {
        names << quoteIdentifier(c.name);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteIdentifier(table.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // Every column is named in the INSERT, so column defaults do not apply. A row shorter than the
    // column list gives an invalid value for each column it lacks.
    for (const QVariantList &row : table.seedRows) {
        QVariantList params;
        for (int i = 0; i < table.columns.size(); ++i)
            params << toDatabase(row.value(i), table.columns[i].type, connection.dialect());
        connection.execute(sql, params);
    }
}

// The names are taken in the order given. PostgreSQL wants a foreign key's table to exist already,
// so a referenced table has to come before the one that refers to it.
void ensureTables(Connection &connection, const QStringList &names)
{
    const Catalogue &catalogue = Catalogue::instance();
    for (const QString &name : names) {
        const Table *table = catalogue.table(name);
        if (!table)
            throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No table %1 is defined.").arg(name));
        // A table that exists is left wholly alone: no columns, indexes or seed rows are added, so
        // seed rows deleted since do not come back.
        if (connection.hasTable(table->name))
            continue;
        for (const QString &sql : createTableSql(*table, connection.dialect()))
            connection.execute(sql);
        insertSeedRows(connection, *table);
    }
}

void ensureViews(Connection &connection, const QStringList &names)
{
    const Catalogue &catalogue = Catalogue::instance();
    for (const QString &name : names) {
        const View *view = catalogue.view(name);
        if (!view)
            throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No view %1 is defined.").arg(name));
        // An existing view is kept even when its definition in the catalogue has changed; a step
        // that alters a view has to drop it first.
        if (!connection.hasView(view->name))
            connection.execute(createViewSql(*view, connection.dialect()));
    }
}

void ensureColumns(Connection &connection, const QString &name, const QStringList &columns)
{
    const Table *table = Catalogue::instance().table(name);
    if (!table)
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("No table %1 is defined.").arg(name));
    // The condition is never true, so this reads no rows and just gives the column names the
    // database's own table has.
    const QStringList existing =
        connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(quoteIdentifier(table->name))).columns;
    for (const QString &column : columns) {
        const Column *c = table->column(column);
        if (!c)
            throw lab::Error(ErrorCode::BadArguments,
                             QStringLiteral("No column %1.%2 is defined.").arg(table->name, column));
        if (existing.contains(c->name, Qt::CaseInsensitive))
            continue;
        connection.execute(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(quoteIdentifier(table->name), columnDefinitionSql(*c, connection.dialect(), false)));
    }
    // This comes after the columns are added, since a missing index may cover one of them.
    for (const QString &sql : createTableSql(*table, connection.dialect()))
        connection.execute(sql); // the table is there: only its missing indexes are made
}

void numberPastKeys(Connection &connection, const Table &table, qint64 lastGiven)
{
    const Column *key = table.column(table.primaryKey);
    if (!key || key->type != ColumnType::AutoNumber)
        return;
    const QString largest =
        QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoteIdentifier(key->name), quoteIdentifier(table.name));
    // MAX over an empty table is Null, which reads as 0, so lastGiven then decides alone.
    const qint64 last = std::max(lastGiven, connection.scalar(largest).toLongLong());
    if (connection.dialect() == Dialect::Postgres) {
        // nextval is a number never given yet: going on from the larger one
        // never goes back, whatever the sequence had given.
        const QString sequence = QStringLiteral("pg_get_serial_sequence(?, ?)");
        // The false makes the next key the number set itself. With 40 as the largest key and
        // nextval at 12 the next key is 41; with nextval at 57 it is 57. The sequence expression
        // stands twice in the text, hence two pairs of names. Its first argument is parsed as an
        // identifier and needs quoting, the second is taken literally.
        connection.scalar(QStringLiteral("SELECT setval(%1, GREATEST(nextval(%1), ?), false)").arg(sequence),
                          {quoteIdentifier(table.name), key->name, quoteIdentifier(table.name), key->name, last + 1});
        return;
    }
    // SQLite records the last key given, not the next one, so last is compared and stored without
    // adding 1. A table with no entry yet reads as 0.
    const qint64 given =
        connection.scalar(QStringLiteral(R"(SELECT "seq" FROM "sqlite_sequence" WHERE "name" = ?)"), {table.name})
            .toLongLong();
    if (last <= given)
        return;
    // sqlite_sequence has no unique constraint to upsert on; deleting first covers both a table
    // with an entry and one without.
    connection.execute(QStringLiteral(R"(DELETE FROM "sqlite_sequence" WHERE "name" = ?)"), {table.name});
    connection.execute(QStringLiteral(R"(INSERT INTO "sqlite_sequence" ("name", "seq") VALUES (?, ?))"),
                       {table.name, last});
}

// SQLite cannot change a column's definition: the table is made again from
// the catalogue under another name, filled, and takes the old one's place.
static void remakeSqliteTable(Connection &connection, const Table &table)
{
    const QStringList existing =
        connection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 <> 1").arg(quoteIdentifier(table.name))).columns;
    // Only columns found both in the catalogue and in the old table are copied. A new one takes
    // its default or Null, and one the catalogue no longer has goes with the old table.
    QStringList kept;
    for (const Column &c : table.columns)
        if (existing.contains(c.name, Qt::CaseInsensitive))
            kept << quoteIdentifier(c.name);
    Table remade = table;
    remade.name = table.name + QStringLiteral("_remade");
    remade.indexes.clear(); // index names follow the table's name: made after the rename
    for (const QString &sql : createTableSql(remade, Dialect::Sqlite))
        connection.execute(sql);
    // The same list serves INSERT and SELECT, so values are paired by name even where the two
    // tables order their columns differently. The key is among them, so rows keep their numbers.
    connection.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
            .arg(quoteIdentifier(remade.name), kept.join(QStringLiteral(", ")), quoteIdentifier(table.name)));
    // Dropping the table also drops its indexes, which frees their names for the statements at the
    // end.
    connection.execute(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table.name)));
    connection.execute(
        QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(remade.name), quoteIdentifier(table.name)));
    for (const QString &sql : createTableSql(table, Dialect::Sqlite))
        connection.execute(sql); // the table is there: only its indexes are made
}

void makeKeyAutomatic(Connection &connection, const QString &name)
{
    const Table *table = Catalogue::instance().table(name);
    const Column *key = table ? table->column(table->primaryKey) : nullptr;
    if (!key || key->type != ColumnType::AutoNumber)
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("The table %1 has no automatic key defined.").arg(name));
    if (connection.dialect() == Dialect::Postgres) {
        const QVariant sequence = connection.scalar(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                                    {quoteIdentifier(table->name), key->name});
        // PostgreSQL gives Null when no sequence belongs to the column, which reads as empty text
        // here.
        if (!sequence.toString().isEmpty())
            return;
        // BY DEFAULT still accepts rows that bring their own key, as copies and imports do; ALWAYS
        // would refuse them.
        connection.execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 ADD GENERATED BY DEFAULT AS IDENTITY")
                               .arg(quoteIdentifier(table->name), quoteIdentifier(key->name)));
    } else {
        // SQLite keeps the text of the CREATE TABLE statement, and the keyword in it tells whether
        // the key is automatic already.
        const QString made =
            connection
                .scalar(QStringLiteral(R"(SELECT "sql" FROM "sqlite_master" WHERE "type" = 'table' AND "name" = ?)"),
                        {table->name})
                .toString();
        if (made.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive))
            return;
        remakeSqliteTable(connection, *table);
    }
    // A new identity sequence starts at 1 and would run into the keys of the rows already there.
    numberPastKeys(connection, *table);
}

// The catalogue has to define this table too: createOrUpgrade() writes to it but creates it only
// along with the others.
static const QString versionTable = QStringLiteral("SchemaVersion");

int storedSchemaVersion(Connection &connection)
{
    if (!connection.hasTable(versionTable))
        return 0;
    // An empty version table gives Null and so 0, the same as no table at all.
    return connection.scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                 .arg(quoteIdentifier(u"Version"), quoteIdentifier(versionTable)))
        .toInt();
}

void requireLaboratoryDatabase(Connection &connection)
{
    const DataSource &source = connection.dataSource();
    const bool sqlite = connection.dialect() == Dialect::Sqlite;
    const auto refused = [&](const QString &why) {
        return lab::Error(
            ErrorCode::DataSource,
            sqlite ? QStringLiteral("The database file %1 of data source \"%2\" %3").arg(source.file, source.name, why)
                   : QStringLiteral("The database of data source %1 %2").arg(source.describe(), why));
    };
    QVariant anything;
    try {
        // SQLite may not look into a file until a first statement needs it, so a file of another
        // kind can show itself here. For PostgreSQL, anything outside the system schemas counts.
        // Whether a row comes back is all that matters.
        anything = connection.scalar(
            sqlite ? QStringLiteral(R"(SELECT 1 FROM "sqlite_master" LIMIT 1)")
                   : QStringLiteral(
                       R"(SELECT 1 FROM "pg_class" AS c JOIN "pg_namespace" AS n ON n."oid" = c."relnamespace" )"
                       R"(WHERE n."nspname" <> 'information_schema' AND left(n."nspname", 3) <> 'pg_' LIMIT 1)"));
    } catch (const lab::Error &e) {
        // Other failures, such as a locked file, say nothing about whose database it is and go on
        // unchanged.
        if (sqlite && e.number() == SQLITE_NOTADB)
            throw refused(QStringLiteral("is not a database of this program: it is not an SQLite database."));
        throw;
    }
    // A PostgreSQL database has to exist before it can be connected to, so an empty one is
    // accepted as new. The file size below only chooses the wording of the refusal.
    if (!anything.isValid()) {
        if (!sqlite || source.createIfMissing)
            return;
        throw refused(QFileInfo(source.file).size() == 0
                          ? QStringLiteral("is empty: it is not a database of this program.")
                          : QStringLiteral("holds nothing: it is not a database of this program."));
    }
    if (!connection.hasTable(versionTable))
        throw refused(
            QStringLiteral("is not a database of this program: it holds other tables but not the program's."));
}

// Whether the database is up to date. One a newer program has carried
// forward holds what this one does not know how to keep right: refused.
static bool refuseNewer(Connection &connection, int stored, int latest)
{
    if (stored > latest)
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The database of data source %1 was made by a newer version of the program "
                                        "(database version %2; this program knows versions up to %3). Install the "
                                        "newer program on this workstation.")
                             .arg(connection.dataSource().describe())
                             .arg(stored)
                             .arg(latest));
    // With 7 as the latest version, 7 gives true, 5 gives false so that the caller upgrades, and 8
    // has already raised.
    return stored == latest;
}

void createOrUpgrade(Connection &connection)
{
    const Catalogue &catalogue = Catalogue::instance();
    const int latest = catalogue.latestVersion();
    // Cheap check first: every start of every workstation passes here.
    if (connection.hasTable(versionTable) && refuseNewer(connection, storedSchemaVersion(connection), latest))
        return;

    // Both databases take DDL inside a transaction, and commit() is reached only after all the
    // steps and the new version mark have succeeded.
    Transaction transaction(connection);
    // citext is PostgreSQL's text type that compares without case; it must be there before a table
    // can use it.
    if (connection.dialect() == Dialect::Postgres)
        connection.execute(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    const int stored = storedSchemaVersion(connection); // read again under the write lock
    // Another workstation may have finished the same upgrade while this one waited for the lock.
    if (refuseNewer(connection, stored, latest))
        return;
    if (stored == 0) {
        QStringList tables, views;
        for (const Table &t : catalogue.tables())
            tables << t.name;
        for (const View &v : catalogue.views())
            views << v.name;
        // Tables go before views, whose SELECTs read from them. Those already there are skipped.
        ensureTables(connection, tables);
        ensureViews(connection, views);
    } else {
        // From version 3, with steps 2, 4 and 5, steps 4 and 5 run. Each step sees today's
        // catalogue, so a table made by step 4 already has the columns step 5 adds;
        // ensureColumns() passes over those.
        for (const UpgradeStep &step : catalogue.upgradeSteps())
            if (step.version > stored)
                step.apply(connection);
    }
    // The old mark is replaced, not added to, so the table holds one row.
    connection.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(versionTable)));
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                           .arg(quoteIdentifier(versionTable), quoteIdentifier(u"Version")),
                       {latest});
    transaction.commit();
}

} // namespace lab::db
