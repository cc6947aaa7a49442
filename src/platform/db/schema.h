#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace lab::db {

class Connection;
enum class Dialect;

// Column types of the laboratory database, named as the data was designed.
enum class ColumnType {
    AutoNumber, // 32-bit key the database numbers
    Long,       // 32-bit integer
    Integer,    // 16-bit integer
    Byte,
    Double,
    Currency,   // four decimals, held as lab::text::Currency
    YesNo,      // -1 or 0 in the database, bool in memory
    DateTime,
    Text,       // sized text
    Memo,       // long text
    Ole,        // binary document
};

bool isNumericType(ColumnType type);
bool isTextType(ColumnType type);

struct Column
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0;          // characters, for Text only
    QVariant defaultValue; // invalid: no default
    bool noCase = true;    // text compares without case (the data's original engine did)
    bool notNull = false;  // Yes/No columns are always NOT NULL

    // The size the windows see: characters for text, and the byte widths the
    // original data layer reported for the other types. A box whose own limit
    // is 0 takes this as its maximum length.
    int definedSize() const;
};

struct ForeignKey
{
    QString column;
    QString refTable;
    QString refColumn;
};

struct Table
{
    QString name;
    QList<Column> columns;     // in the order windows bind them
    QString primaryKey;
    QList<ForeignKey> foreignKeys;
    QStringList checks;        // SQL conditions valid in both dialects
    QList<QVariantList> seedRows; // rows a new database starts with, all columns in order
    QList<QStringList> indexes;   // columns of each index, for the searches the windows make

    int indexOf(QStringView column) const; // case-insensitive, -1 when absent
    const Column *column(QStringView name) const;
};

// A saved query. Its columns are declared so that recordsets over it know
// types and sizes; `baseTable` names the table rows are written to when the
// view is one the windows update through.
struct View
{
    QString name;
    QList<Column> columns;
    QString sqliteSql;   // the SELECT, without CREATE VIEW
    QString postgresSql;
    QString baseTable;   // empty: read-only
    QString key;

    int indexOf(QStringView column) const;
    const Column *column(QStringView name) const;
};

// A numbered step that carries an older database forward to what the
// catalogue defines (adding tables, views and columns, or remaking a table
// that keeps its rows), so a new database is created whole from the
// catalogue and marked with the latest version.
struct UpgradeStep
{
    int version;
    QString description;
    std::function<void(Connection &)> apply;
};

class Catalogue
{
public:
    static const Catalogue &instance();

    const QList<Table> &tables() const { return m_tables; }
    const QList<View> &views() const { return m_views; }
    const QList<UpgradeStep> &upgradeSteps() const { return m_steps; }
    int latestVersion() const;

    const Table *table(QStringView name) const; // case-insensitive
    const View *view(QStringView name) const;
    // The column definition of `column` in table or view `source`, if known.
    const Column *column(QStringView source, QStringView column) const;

    // Building blocks, used by the definition files of each subsystem.
    void addTable(Table table);
    void addView(View view);
    void addStep(UpgradeStep step);

private:
    Catalogue();
    QList<Table> m_tables;
    QList<View> m_views;
    QList<UpgradeStep> m_steps;
};

// Short constructors for the definition files.
Column autoNumber(const QString &name);
Column longCol(const QString &name, QVariant defaultValue = {});
Column integerCol(const QString &name, QVariant defaultValue = {});
Column byteCol(const QString &name, QVariant defaultValue = {});
Column doubleCol(const QString &name, QVariant defaultValue = {});
Column currencyCol(const QString &name, QVariant defaultValue = {});
Column yesNo(const QString &name); // NOT NULL DEFAULT 0
Column dateTime(const QString &name);
Column text(const QString &name, int size, QVariant defaultValue = {});
Column memo(const QString &name);
Column ole(const QString &name);
// Text compared case for case (passwords and hashes).
Column caseSensitive(Column column);
// A column that never holds Null (money that is summed, for one).
Column notNull(Column column);

// DDL for one dialect.
QStringList createTableSql(const Table &table, Dialect dialect);
QString createViewSql(const View &view, Dialect dialect);

// Creates every table and view of the catalogue that is missing, with seed
// rows for new tables, and marks the database with the latest version; or,
// on a database that has a version, runs the steps above it. One transaction.
void createOrUpgrade(Connection &connection);
// Creates the named tables from the catalogue if they are missing (for steps).
void ensureTables(Connection &connection, const QStringList &names);
void ensureViews(Connection &connection, const QStringList &names);
// For a step: adds the named columns of the catalogue's table that the
// database's table lacks, at its end, and the table's missing indexes. Rows
// already there hold the column's default, or Null.
void ensureColumns(Connection &connection, const QString &table, const QStringList &columns);
int storedSchemaVersion(Connection &connection); // 0 when none

// Raises lab::Error naming the file or the server's database unless the open
// database is one this program made (of any version), or holds nothing at all
// and may be made whole: any PostgreSQL database, an SQLite file only where
// its data source may create it. Reads only, so a refused file is left as it was.
void requireLaboratoryDatabase(Connection &connection);

// For a step: makes the key of an existing table the automatic one the
// catalogue now defines, keeping every row with its key; the numbering then
// goes on past them. Nothing happens when the key already is automatic.
void makeKeyAutomatic(Connection &connection, const QString &table);

// After rows were written with keys of their own (a copy, an import), the
// automatic numbering of `table` goes on past every key it holds and past
// `lastGiven`. It never goes back, so no key is given twice.
void numberPastKeys(Connection &connection, const Table &table, qint64 lastGiven = 0);

} // namespace lab::db
