/*
 * Fills a new database with the rows of an existing one, going through the catalogue's tables in
 * their order. copyDatabase first checks the source's version, completes the target's schema and
 * looks for data already there. Then, in one transaction on the target, it empties each table,
 * streams the source's rows through a TableWriter into multi-row INSERTs, compares the row counts
 * and moves the automatic numbering on.
 */
#include "platform/db/databasecopy.h"

#include "platform/db/connection.h"
#include "platform/db/connection_p.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"

#include <algorithm>

namespace lab::db {

namespace {

// Rows per INSERT: few statements, and well under either engine's limit of
// bound values.
constexpr int BatchValues = 10000;

qint64 countRows(Connection &c, const Table &table)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(table.name))).toLongLong();
}

// Rows are selected by the catalogue's column names, so a source at another version might lack a
// column or hold one that would be left behind. Older and newer sources are both refused.
void requireSameVersion(Connection &from)
{
    const int stored = storedSchemaVersion(from);
    const int latest = Catalogue::instance().latestVersion();
    if (stored != latest)
        throw lab::Error(ErrorCode::DataSource,
                         QStringLiteral("The database to copy is at schema version %1, this program at %2. Open it once "
                                        "with this version of the program, then copy it.")
                             .arg(stored)
                             .arg(latest));
}

// Only the rows a new database starts with may be there.
void requireNoData(Connection &to)
{
    for (const Table &table : Catalogue::instance().tables()) {
        if (!table.seedRows.isEmpty() || table.name == QLatin1String("SchemaVersion"))
            continue;
        const qint64 rows = countRows(to, table);
        if (rows > 0)
            throw lab::Error(ErrorCode::DataSource,
                             QStringLiteral("The database to copy into already holds data (%1 rows in %2). Copy only "
                                            "into a new database.")
                                 .arg(rows)
                                 .arg(table.name));
    }
}

// Gathers the rows of one table and sends them in batches. The caller must call flush() after the
// last add(), since no destructor sends an unfinished batch. The connection and the table are held
// by reference and must outlive the writer.
class TableWriter
{
public:
    // The value limit divided by the number of columns gives the rows per statement: 8 columns
    // make batches of 10000 / 8 = 1250 rows, 30 columns make 333. The table must have at least one
    // column.
    TableWriter(Connection &to, const Table &table)
        : m_to(to)
        , m_table(table)
        , m_batch(std::max<qsizetype>(1, BatchValues / table.columns.size()))
    {
        QStringList names, marks;
        for (const Column &c : table.columns) {
            names << quoteIdentifier(c.name);
            marks << QStringLiteral("?");
        }
        m_head = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                     .arg(quoteIdentifier(table.name), names.join(QLatin1Char(',')));
        m_row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    // The query must stand on a row whose values come in the order of the table's columns, as
    // copyRows selects them.
    void add(const QSqlQuery &source)
    {
        for (int i = 0; i < m_table.columns.size(); ++i) {
            const ColumnType type = m_table.columns[i].type;
            // Each value is turned into the program's own form for the column type and then into
            // the form the target's dialect stores.
            m_values << toDatabase(fromDatabase(source.value(i), type), type, m_to.dialect());
        }
        if (++m_pending == m_batch)
            flush();
    }

    void flush()
    {
        // When the row count is an exact multiple of the batch, the final flush finds nothing
        // left, and VALUES without a row would not be valid SQL.
        if (m_pending == 0)
            return;
        QStringList rows;
        // Two columns and three pending rows give (?,?),(?,?),(?,?), filled by the six values of
        // m_values, row after row.
        rows.fill(m_row, m_pending);
        m_to.execute(m_head + rows.join(QLatin1Char(',')), m_values);
        m_values.clear();
        m_pending = 0;
    }

private:
    Connection &m_to;
    const Table &m_table;
    const qsizetype m_batch;
    QString m_head, m_row;
    QVariantList m_values;
    qsizetype m_pending = 0;
};

qint64 copyRows(Connection &from, Connection &to, const Table &table)
{
    QStringList names;
    for (const Column &c : table.columns)
        names << quoteIdentifier(c.name);
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), quoteIdentifier(table.name));
    if (!table.primaryKey.isEmpty())
        select += QStringLiteral(" ORDER BY ") + quoteIdentifier(table.primaryKey);

    // Streamed: the largest tables do not fit in memory as values.
    QSqlQuery source = from.impl()->run(select, {});
    TableWriter writer(to, table);
    qint64 rows = 0;
    while (source.next()) {
        writer.add(source);
        ++rows;
    }
    // next() returns false at the end and on a failed read alike. Without this check a broken read
    // would pass for a shorter table, and the later count would still agree, as it is compared
    // with the rows read.
    if (source.lastError().isValid())
        throw toError(source.lastError(), QStringLiteral("Reading %1").arg(table.name));
    writer.flush();
    return rows;
}

// The largest key the source's automatic numbering ever gave to `table`:
// SQLite does not reuse the keys of deleted rows either.
qint64 lastKeyGiven(Connection &from, const Table &table, const Column &key)
{
    const QString largest = QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoteIdentifier(key.name), quoteIdentifier(table.name));
    qint64 last = from.scalar(largest).toLongLong();
    if (from.dialect() == Dialect::Sqlite) {
        // If keys 1 to 50 were given and 41 to 50 deleted, MAX finds 40 but this table still holds
        // 50, so numbering goes on after 50.
        const QVariant given =
            from.scalar(QStringLiteral(R"(SELECT "seq" FROM "sqlite_sequence" WHERE "name" = ?)"), {table.name});
        last = std::max(last, given.toLongLong());
    }
    return last;
}

// The copied rows bring their own keys, which does not advance a PostgreSQL sequence, so a later
// automatic key could collide with a copied one.
void moveNumberingOn(Connection &from, Connection &to, const Table &table)
{
    if (const Column *key = table.column(table.primaryKey); key && key->type == ColumnType::AutoNumber)
        numberPastKeys(to, table, lastKeyGiven(from, table, *key));
}

} // namespace

QList<CopiedTable> copyDatabase(Connection &from, Connection &to, const std::function<void(const CopiedTable &)> &progress)
{
    requireSameVersion(from);
    // Comes before requireNoData, which can only count tables that exist.
    createOrUpgrade(to);
    requireNoData(to);

    QList<CopiedTable> copied;
    Transaction transaction(to);
    for (const Table &table : Catalogue::instance().tables()) {
        if (table.name == QLatin1String("SchemaVersion"))
            continue; // the new database has its own, at the same version
        // Takes out the seed rows, whose keys could clash with the same rows arriving from the
        // source.
        to.execute(QStringLiteral("DELETE FROM %1").arg(quoteIdentifier(table.name)));
        const qint64 rows = copyRows(from, to, table);
        // Counted on the connection that holds the open transaction, so the uncommitted rows are
        // seen.
        const qint64 stored = countRows(to, table);
        if (stored != rows)
            throw lab::Error(ErrorCode::DataSource,
                             QStringLiteral("%1: %2 rows read, %3 stored.").arg(table.name).arg(rows).arg(stored));
        moveNumberingOn(from, to, table);
        copied << CopiedTable{table.name, rows};
        if (progress)
            progress(copied.last());
    }
    // PostgreSQL refuses VACUUM inside a transaction block, so the commit has to come first. From
    // here on the copied rows stay, even if the VACUUM fails.
    transaction.commit();
    // Settles the freshly loaded tables once, rather than in the
    // workstations' first statements: the server's statistics of them, and
    // the marks on every row it would otherwise write at the first reads.
    if (to.dialect() == Dialect::Postgres)
        to.execute(QStringLiteral("VACUUM ANALYZE"));
    return copied;
}

} // namespace lab::db
