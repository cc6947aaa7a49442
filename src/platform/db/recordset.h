#pragma once

#include "platform/db/criteria.h"
#include "platform/db/values.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

namespace lab::db {

class Connection;

enum class LockType {
    ReadOnly,   // refuses every write
    Optimistic, // writes back by key, checking the row still holds what was read
};

enum class EditMode { None, Editing, Adding };

using Bookmark = qsizetype;

// A client-side snapshot of a query's rows with a current row, as every
// window works with: moves, bookmarks, Find and Filter evaluated in memory,
// and AddNew/Update/Delete written back to the row's table by its key.
//
// Values are typed: whole numbers int, Double double, Currency
// lab::text::Currency, Yes/No bool, dates QDateTime, text QString, Null an
// invalid QVariant. Assigning converts as the data layer always did (see
// coerce()).
//
// Rows are written to the single table (or updatable view's base table) the
// query reads from; a query over several tables, or one without the table's
// key, opens read-only. Moving off a changed row saves it first.
class Recordset
{
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    void open(Connection &connection, const QString &sql, const QVariantList &params = {},
              LockType lock = LockType::ReadOnly);
    // Names the table rows are written to, when the query does not say.
    void setUpdateTable(const QString &table) { m_updateTable = table; }

    // An in-memory recordset: append fields, then openDisconnected().
    void appendField(const QString &name, ColumnType type, int size = 0);
    void openDisconnected();

    void close();
    bool isOpen() const { return m_open; }
    void requery();

    int fieldCount() const;
    const FieldInfo &fieldInfo(int index) const;
    const QList<FieldInfo> &fields() const { return m_fields; }
    int fieldIndex(QStringView name) const; // case-insensitive; -1 when absent

    QVariant value(int index) const;
    QVariant value(QStringView name) const;
    QString text(int index) const { return valueText(value(index)); }
    QString text(QStringView name) const { return valueText(value(name)); }
    bool isNull(int index) const { return isNullValue(value(index)); }
    // A field of the row at a 1-based position as stored, the current row
    // left where it is: a list reads the rows it draws.
    QVariant valueAt(int position, int index) const;
    QString textAt(int position, int index) const { return valueText(valueAt(position, index)); }
    void setValue(int index, const QVariant &value);
    void setValue(QStringView name, const QVariant &value);

    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;
    // 1-based position of the current row; PosBof/PosEof at either end.
    static constexpr int PosBof = -2;
    static constexpr int PosEof = -3;
    int absolutePosition() const;
    void setAbsolutePosition(int position);
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // Searches from the current row (included) for the first row matching;
    // makes it current and returns true, or leaves the recordset at EOF (BOF
    // when searching backward) and returns false.
    bool find(const Criteria &criteria, bool forward = true);
    bool find(QStringView criteria, bool forward = true) { return find(Criteria::parse(criteria), forward); }

    void setFilter(const Criteria &criteria);
    void setFilter(QStringView criteria) { setFilter(Criteria::parse(criteria)); }
    void clearFilter() { setFilter(Criteria()); }
    QString filter() const { return m_filter.toString(); }

    void addNew();
    void update();
    void cancelUpdate();
    // Deletes the current row; the next row becomes current, else the one before.
    void deleteCurrent();
    EditMode editMode() const { return m_editMode; }
    bool isReadOnly() const;
    QString updateTable() const { return m_baseTable; }

private:
    // A field's values, one typed slot a row; text lies in m_chars.
    class FieldValues;
    class Cells;

    void requireOpen() const;
    void requireCurrent() const;
    void requireWritable() const;
    void requirePosition(int position) const;
    QVariant current(int index) const;
    QVariant stored(qsizetype row, int index) const;
    QVector<QVariant> storedRow(qsizetype row) const;
    void store(qsizetype row, const QVector<QVariant> &values);
    void clearRows();
    void settleEdit(); // before moving: save a changed row, drop an untouched new one
    void rebuildVisible();
    void resolveTable(const QString &sql);
    void loadFields(const QStringList &columns);
    QString selectList() const;
    void writeUpdate(qsizetype row);
    void writeInsert();

    Connection *m_connection = nullptr;
    QString m_sql;
    QVariantList m_params;
    LockType m_lock = LockType::ReadOnly;
    bool m_open = false;
    bool m_disconnected = false;

    QList<FieldInfo> m_fields;
    QString m_updateTable;
    QString m_sourceName; // the table or view named after FROM
    QString m_baseTable;
    int m_keyField = -1;
    QString m_keyColumn;
    bool m_keyIsAuto = false;

    std::vector<FieldValues> m_columns;
    std::vector<bool> m_deleted; // one a row
    QString m_chars;             // every text value, one after another
    std::vector<qsizetype> m_visible; // indices into m_rows, ascending
    qsizetype m_pos = -1;              // index into m_visible; -1 BOF, size() EOF
    Criteria m_filter;

    EditMode m_editMode = EditMode::None;
    QVector<QVariant> m_buffer;
    QVector<bool> m_changed;
    qsizetype m_posBeforeAdd = -1;
};

} // namespace lab::db
