/*
 * Loads a query's rows into memory column by column, lets a caller walk, search, filter and edit
 * them, and writes a changed row back to its table by key. Stored rows keep their index until the
 * rows are cleared, and m_visible lists, in ascending order, those that are not deleted and passed
 * the filter, with m_pos pointing into that list. An edit collects in m_buffer, with m_changed
 * marking the fields set, until update() writes it to the database and then to memory, or
 * cancelUpdate() drops it. Moving away from a pending edit saves it through settleEdit(). A
 * recordset opened without a connection runs the same paths but sends no SQL.
 */
#include "platform/db/recordset.h"

#include "platform/db/connection.h"
#include "platform/db/connection_p.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace lab::db {

using lab::text::Currency;

namespace {

[[noreturn]] void noCurrent()
{
    throw lab::Error(ErrorCode::NoCurrentRecord,
                     QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested "
                                    "operation requires a current record."));
}

// Driver values of a column whose type no catalogue gives: take the type
// the first value has.
template<typename Values>
FieldInfo inferField(const QString &name, const Values &values)
{
    // Stays Text of 255 when the column has no rows, only Nulls, or a first value of a type not
    // listed below.
    FieldInfo info{name, ColumnType::Text, 255, -1};
    for (const QVariant &v : values) {
        if (isNullValue(v))
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Integers of any width become Long here, yet FieldValues packs only an int in its
            // slot; a value still 64 bits wide when it is stored is kept aside unchanged.
            info.type = ColumnType::Long;
            info.definedSize = 4;
            break;
        case QMetaType::Double:
            info.type = ColumnType::Double;
            info.definedSize = 8;
            break;
        case QMetaType::Bool:
            info.type = ColumnType::YesNo;
            info.definedSize = 2;
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            info.type = ColumnType::DateTime;
            info.definedSize = 16;
            break;
        case QMetaType::QByteArray:
            info.type = ColumnType::Ole;
            info.definedSize = 1073741823;
            break;
        default:
            break;
        }
        // The first value that is not Null decides, so the scan ends here; later values of another
        // type do not change the field.
        break;
    }
    return info;
}

} // namespace

// One slot of eight bytes a row, and a tag saying what it holds. A value of
// another type than the field's (an amount kept as its text, a document)
// sits aside in `others`.
class Recordset::FieldValues
{
public:
    enum Tag : quint8 { Null, Typed, Aside };

    // Fixes for the column's whole life how its slots are read. A column whose type changes needs
    // a new FieldValues, which is why open() replaces the object once it has inferred a type.
    explicit FieldValues(ColumnType type)
    {
        switch (type) {
        case ColumnType::AutoNumber:
        case ColumnType::Long:
        case ColumnType::Integer:
        case ColumnType::Byte:
            m_kind = CellView::Kind::Whole;
            break;
        case ColumnType::Double:
            m_kind = CellView::Kind::Double;
            break;
        case ColumnType::Currency:
            m_kind = CellView::Kind::Money;
            break;
        case ColumnType::YesNo:
            m_kind = CellView::Kind::Flag;
            break;
        case ColumnType::DateTime:
            m_kind = CellView::Kind::Date;
            break;
        case ColumnType::Text:
        case ColumnType::Memo:
            m_kind = CellView::Kind::Text;
            break;
        case ColumnType::Ole:
            // typed() refuses this kind, so a document that is not Null goes to m_others.
            m_kind = CellView::Kind::Other;
            break;
        }
    }

    // Gives a view, not a copy: text points into `chars` and a value kept aside into m_others. It
    // holds only until `chars` grows or the row is set again, so stored() turns it into a QVariant
    // at once. A Null row gives a default CellView.
    CellView cell(qsizetype row, const QString &chars) const
    {
        CellView cell;
        switch (m_tags[row]) {
        case Null:
            return cell;
        case Aside:
            cell.kind = CellView::Kind::Other;
            cell.other = &m_others.find(row)->second;
            return cell;
        case Typed:
            break;
        }
        cell.kind = m_kind;
        // For text the slot packs place and length. Five characters starting at 100 are kept as
        // 100 * 16777216 + 5 = 1677721605; shifting right by 24 gives 100 back and the low 24 bits
        // give 5.
        const qint64 slot = m_slots[row];
        if (m_kind == CellView::Kind::Text)
            cell.text = QStringView(chars).mid(slot >> 24, slot & 0xFFFFFF);
        else if (m_kind == CellView::Kind::Double)
            std::memcpy(&cell.real, &slot, sizeof slot);
        else
            cell.number = slot;
        return cell;
    }

    // Puts the value in row `row`, which may be one past the last.
    void set(qsizetype row, const QVariant &value, QString &chars)
    {
        if (row == qsizetype(m_tags.size())) {
            if (m_tags.capacity() == 0) {
                m_tags.reserve(SpareKept);
                m_slots.reserve(SpareKept);
            }
            m_tags.push_back(Null);
            m_slots.push_back(0);
        }
        // The old entry must go before the tag is overwritten: emplace() below does not replace an
        // existing one, and an entry without its Aside tag would stay behind unread.
        if (m_tags[row] == Aside)
            m_others.erase(row);
        qint64 slot = 0;
        // typed() fills the slot only when it returns true, so a Null or a value kept aside leaves
        // 0 there.
        const Tag tag = isNullValue(value) ? Null : typed(value, chars, slot) ? Typed : Aside;
        m_tags[row] = tag;
        m_slots[row] = slot;
        if (tag == Aside)
            m_others.emplace(row, value);
    }

    // Gives back what growing left spare, unless it is a few rows only: a
    // small result is read often and would pay a copy for little.
    void squeeze()
    {
        // A column with room for 1024 rows that holds 600 has 424 spare and is trimmed; one with
        // room for 16 that holds 3 has 13 spare and is left alone.
        if (m_tags.capacity() - m_tags.size() > SpareKept) {
            m_tags.shrink_to_fit();
            m_slots.shrink_to_fit();
        }
    }

private:
    static constexpr size_t SpareKept = 16;

    // Packs the value only when its type is exactly the one cell() will give back. It does not
    // convert: a whole number in a Double column, for example, returns false and is kept aside
    // with its own type.
    bool typed(const QVariant &value, QString &chars, qint64 &slot) const
    {
        switch (m_kind) {
        case CellView::Kind::Whole:
            if (value.typeId() != QMetaType::Int)
                return false;
            slot = value.toInt();
            return true;
        case CellView::Kind::Double:
            if (value.typeId() != QMetaType::Double)
                return false;
            {
                const double d = value.toDouble();
                std::memcpy(&slot, &d, sizeof d);
            }
            return true;
        case CellView::Kind::Money:
            if (value.metaType() != QMetaType::fromType<Currency>())
                return false;
            slot = value.value<Currency>().raw();
            return true;
        case CellView::Kind::Flag:
            if (value.typeId() != QMetaType::Bool)
                return false;
            slot = value.toBool() ? 1 : 0;
            return true;
        case CellView::Kind::Date: {
            if (value.typeId() != QMetaType::QDateTime)
                return false;
            const QDateTime dt = value.toDateTime();
            // The slot keeps milliseconds only, so a time in another zone or in local time would
            // come back as UTC; it is kept aside instead.
            if (dt.timeSpec() != Qt::UTC)
                return false;
            slot = dt.toMSecsSinceEpoch();
            return true;
        }
        case CellView::Kind::Text: {
            if (value.typeId() != QMetaType::QString)
                return false;
            const QString text = value.toString();
            // 40 bits of place, 24 of length: a value too long to fit sits aside.
            if (text.size() > 0xFFFFFF || chars.size() > (qsizetype(1) << 39))
                return false;
            slot = (qint64(chars.size()) << 24) | text.size();
            // Text is appended and never overwritten in place. Setting a cell again leaves its
            // former characters in `chars` until clearRows().
            chars += text;
            return true;
        }
        default:
            return false;
        }
    }

    CellView::Kind m_kind = CellView::Kind::Other;
    // m_tags and m_slots have one entry per row and grow together; m_others has an entry just for
    // the rows tagged Aside.
    std::vector<Tag> m_tags;
    std::vector<qint64> m_slots;
    std::unordered_map<qsizetype, QVariant> m_others;
};

// One stored row as Find and Filter read it.
class Recordset::Cells final : public RowCells
{
public:
    Cells(const Recordset &rs, qsizetype row) : m_rs(rs), m_row(row) {}
    CellView cell(int field) const override { return m_rs.m_columns[field].cell(m_row, m_rs.m_chars); }
    // Lets one object serve a whole scan in find() and rebuildVisible() instead of making one per
    // row.
    void moveTo(qsizetype row) { m_row = row; }

private:
    const Recordset &m_rs;
    qsizetype m_row;
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

QVariant Recordset::stored(qsizetype row, int index) const
{
    return toVariant(m_columns[index].cell(row, m_chars));
}

QVector<QVariant> Recordset::storedRow(qsizetype row) const
{
    QVector<QVariant> values(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i)
        values[i] = stored(row, i);
    return values;
}

// Overwrites an existing row, or appends when `row` equals the number of stored rows; `values`
// needs an entry for each field. The deleted flag is added last, so m_deleted and the columns end
// at the same length.
void Recordset::store(qsizetype row, const QVector<QVariant> &values)
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_columns[i].set(row, values[i], m_chars);
    if (row == qsizetype(m_deleted.size()))
        m_deleted.push_back(false);
}

// Rebuilds the columns from m_fields, so the fields must already have their types. With no fields,
// as in close(), it leaves no columns either.
void Recordset::clearRows()
{
    m_deleted.clear();
    m_chars.clear();
    m_columns.clear();
    for (const FieldInfo &field : m_fields)
        m_columns.emplace_back(field.type);
}

void Recordset::requireOpen() const
{
    if (!m_open)
        throw lab::Error(ErrorCode::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    if (m_pos < 0 || m_pos >= qsizetype(m_visible.size()))
        noCurrent();
}

// A connected recordset can be written only when the lock allows it, one base table was found and
// the result contains that table's key, since writeUpdate() and deleteCurrent() address the row by
// that key. A disconnected one is always writable.
bool Recordset::isReadOnly() const
{
    if (m_disconnected)
        return false;
    return m_lock == LockType::ReadOnly || m_baseTable.isEmpty() || m_keyField < 0;
}

void Recordset::requireWritable() const
{
    requireOpen();
    if (!isReadOnly())
        return;
    QString why = QStringLiteral("Current Recordset does not support updating. This may be a limitation of the "
                                 "provider, or of the selected locktype.");
    if (m_lock != LockType::ReadOnly && m_baseTable.isEmpty())
        why += QStringLiteral(" (The query does not read a single table.)");
    else if (m_lock != LockType::ReadOnly)
        why += QStringLiteral(" (The query does not read the table's key.)");
    throw lab::Error(ErrorCode::NotUpdatable, why);
}

// Finds the table that edits are written to. A table named in m_updateTable wins; otherwise the
// statement must read one plain source. m_sourceName keeps the name as the query has it, perhaps a
// view, for looking up columns, while m_baseTable is the table behind it.
void Recordset::resolveTable(const QString &sql)
{
    m_baseTable.clear();
    QString source = m_updateTable;
    if (source.isEmpty()) {
        // After the source name only WHERE, ORDER, a semicolon or the end may follow. "select *
        // from [Lab Tests] where x = 1" gives Lab Tests, while "from A, B" or "from A a" finds no
        // table and leaves the recordset read-only.
        static const QRegularExpression single(
            QStringLiteral(R"(^\s*select\s+(.*?)\s+from\s+(\[[^\]]+\]|"[^"]+"|[A-Za-z_]\w*)\s*(where\b|order\b|;|$))"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        // A join, grouping or union can also come after a WHERE, where the first pattern would
        // still accept it, and DISTINCT can stand in its column list. Rows of such results do not
        // stand for one table row each.
        static const QRegularExpression grouped(QStringLiteral(R"(\b(join|group\s+by|union|distinct)\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = single.match(sql);
        if (m.hasMatch() && !grouped.match(sql).hasMatch()) {
            source = m.captured(2);
            if (source.startsWith(QLatin1Char('[')) || source.startsWith(QLatin1Char('"')))
                source = source.mid(1, source.size() - 2);
        }
    }
    m_sourceName = source;
    if (source.isEmpty())
        return;
    const Catalogue &catalogue = Catalogue::instance();
    if (const Table *t = catalogue.table(source))
        m_baseTable = t->name;
    else if (const View *v = catalogue.view(source); v && !v->baseTable.isEmpty())
        m_baseTable = v->baseTable;
}

// Describes each result column from the catalogue, looking in the query's source first and then in
// the base table, and notes where the key stands. Without the key in the result m_keyField stays
// -1, which makes isReadOnly() true.
void Recordset::loadFields(const QStringList &columns)
{
    const Catalogue &catalogue = Catalogue::instance();
    const Table *base = m_baseTable.isEmpty() ? nullptr : catalogue.table(m_baseTable);
    m_fields.clear();
    m_keyField = -1;
    m_keyColumn.clear();
    m_keyIsAuto = false;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = columns[i];
        const Column *column = m_sourceName.isEmpty() ? nullptr : catalogue.column(m_sourceName, name);
        if (!column && base)
            column = base->column(name);
        // A column no catalogue describes takes its type from its values once loaded.
        FieldInfo info = column ? fieldInfoFor(name, *column) : FieldInfo{name, ColumnType::Text, -1, -1};
        if (base) {
            // A negative baseColumn marks a field the base table does not have, such as a computed
            // one. It can be edited in memory, but selectList(), writeUpdate() and writeInsert()
            // leave it out.
            info.baseColumn = base->indexOf(name);
            if (info.baseColumn >= 0
                && base->columns[info.baseColumn].name.compare(base->primaryKey, Qt::CaseInsensitive) == 0) {
                m_keyField = i;
                m_keyColumn = base->primaryKey;
                m_keyIsAuto = base->columns[info.baseColumn].type == ColumnType::AutoNumber;
            }
        }
        m_fields << info;
    }
}

// Runs the query and keeps its whole result in memory. The connection is held by pointer and not
// owned, so it must outlive later writes and requery(). The recordset is marked open only after
// loading has succeeded; an exception before that leaves it closed.
void Recordset::open(Connection &connection, const QString &sql, const QVariantList &params, LockType lock)
{
    close();
    Connection::Impl *impl = connection.impl();
    if (!impl)
        throw lab::Error(ErrorCode::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    resolveTable(sql);

    QVector<int> untyped;
    // A column no catalogue describes is held as read until its type is known.
    std::vector<QVector<QVariant>> asRead;
    qsizetype rows = 0;
    const auto read = [&](QSqlQuery &q) {
        const QSqlRecord record = q.record();
        const int n = record.count();
        QStringList columns;
        for (int i = 0; i < n; ++i)
            columns << record.fieldName(i);
        // Must come before clearRows(), which builds the columns from these field types.
        loadFields(columns);
        // A definedSize below zero means that neither the source nor the base table describes the
        // column. `untyped` then lists such columns in ascending order, and asRead has one list
        // for each, in the same order.
        for (int i = 0; i < n; ++i)
            if (m_fields[i].definedSize < 0)
                untyped << i;
        asRead.resize(untyped.size());
        clearRows();
        const ValueReader reader(q, connection.dialect());
        while (q.next()) {
            // `u` walks `untyped` in step with the columns. With untyped = {1, 3}, columns 0 and 2
            // go straight to storage, while 1 and 3 go to asRead[0] and asRead[1].
            for (int i = 0, u = 0; i < n; ++i) {
                if (u < untyped.size() && untyped[u] == i)
                    asRead[u++].push_back(reader.value(q, i));
                else
                    m_columns[i].set(rows, fromDatabase(reader.value(q, i), m_fields[i].type), m_chars);
            }
            m_deleted.push_back(false);
            ++rows;
        }
    };
    // Prepared once per connection, as a window searches again and again.
    // Money as exact text: a double would lose the last digits of large amounts.
    impl->runCached(sql, params, read, true);
    // Now that all values are there, the held columns get their type and are filled from row 0.
    // fromDatabase() has to wait until here because it needs that type.
    for (int u = 0; u < untyped.size(); ++u) {
        const int i = untyped[u];
        m_fields[i] = inferField(m_fields[i].name, asRead[u]);
        m_columns[i] = FieldValues(m_fields[i].type);
        for (qsizetype r = 0; r < rows; ++r)
            m_columns[i].set(r, fromDatabase(asRead[u][r], m_fields[i].type), m_chars);
    }
    for (FieldValues &column : m_columns)
        column.squeeze();
    m_deleted.shrink_to_fit();
    m_chars.squeeze();

    m_connection = &connection;
    m_sql = sql;
    m_params = params;
    m_lock = lock;
    m_open = true;
    m_disconnected = false;
    rebuildVisible();
}

// Builds the field list of a disconnected recordset before openDisconnected(). The fields survive
// close(), so the recordset can be opened again without appending them anew.
void Recordset::appendField(const QString &name, ColumnType type, int size)
{
    if (m_open)
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("Fields can only be appended before the recordset is opened."));
    Column column;
    column.name = name;
    column.type = type;
    column.size = size;
    m_fields << fieldInfoFor(name, column);
}

void Recordset::openDisconnected()
{
    clearRows();
    m_connection = nullptr;
    m_disconnected = true;
    m_open = true;
    m_lock = LockType::Optimistic;
    rebuildVisible();
}

// Drops a pending edit without writing it. The filter is kept, so the next opening applies it
// again in rebuildVisible().
void Recordset::close()
{
    if (m_disconnected) {
        // Appended fields belong to the recordset, not to one opening.
        clearRows();
        m_visible.clear();
        m_open = false;
        m_editMode = EditMode::None;
        return;
    }
    m_open = false;
    // Cleared before clearRows(), so that no columns are built for the old fields.
    m_fields.clear();
    clearRows();
    m_visible.clear();
    m_pos = -1;
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// Runs the same statement again with the same parameters and lock. A pending edit is lost, the
// position returns to the first row, and earlier bookmarks no longer stand for the same records. A
// disconnected recordset has no source to read and stays as it is.
void Recordset::requery()
{
    requireOpen();
    if (m_disconnected)
        return;
    const Criteria filter = m_filter;
    Connection *connection = m_connection;
    const QString sql = m_sql;
    const QVariantList params = m_params;
    const LockType lock = m_lock;
    open(*connection, sql, params, lock);
    if (!filter.isEmpty())
        setFilter(filter);
}

int Recordset::fieldCount() const
{
    return m_fields.size();
}

const FieldInfo &Recordset::fieldInfo(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw lab::Error(ErrorCode::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                        "ordinal: %1.")
                             .arg(index));
    return m_fields[index];
}

int Recordset::fieldIndex(QStringView name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

static int requireField(const Recordset &rs, QStringView name)
{
    const int i = rs.fieldIndex(name);
    if (i < 0)
        throw lab::Error(ErrorCode::ItemNotFound,
                         QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                        "ordinal: %1.")
                             .arg(name.toString()));
    return i;
}

// During an edit the buffer is read, so callers see their own unsaved values. This test comes
// before requireCurrent() because a record being added to an empty recordset has no current row.
QVariant Recordset::current(int index) const
{
    if (m_editMode != EditMode::None)
        return m_buffer[index];
    requireCurrent();
    return stored(m_visible[m_pos], index);
}

QVariant Recordset::value(int index) const
{
    requireOpen();
    fieldInfo(index);
    return current(index);
}

QVariant Recordset::value(QStringView name) const
{
    requireOpen();
    return current(requireField(*this, name));
}

// The first call on a row starts the edit by copying the whole row to the buffer; later calls only
// change the buffer. The database is not touched until update().
void Recordset::setValue(int index, const QVariant &value)
{
    requireWritable();
    const FieldInfo &field = fieldInfo(index);
    if (m_editMode == EditMode::None) {
        requireCurrent();
        m_buffer = storedRow(m_visible[m_pos]);
        m_changed = QVector<bool>(m_fields.size(), false);
        m_editMode = EditMode::Editing;
    }
    m_buffer[index] = coerce(value, field);
    // Marked only after coerce() has returned. Should it throw on the first value set, nothing is
    // marked and settleEdit() drops the edit.
    m_changed[index] = true;
}

void Recordset::setValue(QStringView name, const QVariant &value)
{
    setValue(requireField(*this, name), value);
}

bool Recordset::bof() const
{
    requireOpen();
    return m_visible.empty() || m_pos < 0;
}

bool Recordset::eof() const
{
    requireOpen();
    return m_visible.empty() || m_pos >= qsizetype(m_visible.size());
}

// Saves a pending edit if any field was set and otherwise drops it. An addNew() with no values
// thus vanishes on a move, whereas calling update() directly would insert a row of defaults.
// Callers run it before changing m_pos, so a failed save leaves both position and edit in place.
void Recordset::settleEdit()
{
    if (m_editMode == EditMode::None)
        return;
    if (std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end())
        update();
    else
        cancelUpdate();
}

void Recordset::moveFirst()
{
    requireOpen();
    settleEdit();
    m_pos = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    settleEdit();
    m_pos = m_visible.empty() ? 0 : qsizetype(m_visible.size()) - 1;
}

// A pending add is saved first, which moves to the new row. From the first of 3 rows, settleEdit()
// stores a fourth and sets m_pos to 3; the increment makes it 4, so eof() is true.
void Recordset::moveNext()
{
    requireOpen();
    if (eof())
        noCurrent();
    settleEdit();
    ++m_pos;
}

// From the first row this goes to -1, which is BOF; from EOF it goes back to the last row.
void Recordset::movePrevious()
{
    requireOpen();
    if (bof())
        noCurrent();
    settleEdit();
    --m_pos;
}

int Recordset::recordCount() const
{
    requireOpen();
    return int(m_visible.size());
}

// Counts from 1, while m_pos counts from 0. An empty recordset is at both ends and reports PosEof.
int Recordset::absolutePosition() const
{
    requireOpen();
    if (bof())
        return m_visible.empty() ? PosEof : PosBof;
    if (eof())
        return PosEof;
    return int(m_pos) + 1;
}

void Recordset::requirePosition(int position) const
{
    requireOpen();
    if (position < 1 || position > int(m_visible.size()))
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                        "conflict with one another."));
}

void Recordset::setAbsolutePosition(int position)
{
    requirePosition(position);
    // Comes before the assignment because saving an added record moves m_pos to that record.
    settleEdit();
    m_pos = position - 1;
}

// Reads the stored row without moving. Unlike value(), it does not show unsaved changes of a
// pending edit.
QVariant Recordset::valueAt(int position, int index) const
{
    requirePosition(position);
    fieldInfo(index);
    return stored(m_visible[position - 1], index);
}

// The bookmark is the stored row's index, not its position, so it survives filtering and the
// deletion of other rows, but not a new opening.
Bookmark Recordset::bookmark() const
{
    requireCurrent();
    return m_visible[m_pos];
}

void Recordset::setBookmark(Bookmark bookmark)
{
    requireOpen();
    // The binary search relies on m_visible being ascending: rebuildVisible() fills it in row
    // order and update() appends the highest index. A row hidden by the filter is not found and
    // raises the same error as a deleted one.
    const auto it = std::lower_bound(m_visible.begin(), m_visible.end(), bookmark);
    if (it == m_visible.end() || *it != bookmark || m_deleted[bookmark])
        noCurrent();
    settleEdit();
    m_pos = it - m_visible.begin();
}

// The search includes the current row, so a caller must move one row on before looking for the
// next match. Without a match the position ends at EOF when searching forward and at BOF when
// searching backward.
bool Recordset::find(const Criteria &criteria, bool forward)
{
    requireOpen();
    const CompiledCriteria test(criteria, m_fields);
    settleEdit();
    // Counted after settleEdit(), which may have added a row.
    const qsizetype n = qsizetype(m_visible.size());
    Cells row(*this, 0);
    const auto matches = [&](qsizetype i) {
        row.moveTo(m_visible[i]);
        return test.matches(row);
    };
    if (forward) {
        // From BOF, where m_pos is -1, the search starts at row 0; the backward loop likewise
        // starts from the last row when the position is EOF.
        for (qsizetype i = std::max<qsizetype>(m_pos, 0); i < n; ++i) {
            if (matches(i)) {
                m_pos = i;
                return true;
            }
        }
        m_pos = n;
    } else {
        for (qsizetype i = std::min(m_pos, n - 1); i >= 0; --i) {
            if (matches(i)) {
                m_pos = i;
                return true;
            }
        }
        m_pos = -1;
    }
    return false;
}

void Recordset::setFilter(const Criteria &criteria)
{
    requireOpen();
    CompiledCriteria(criteria, m_fields); // reject a bad condition before changing anything
    settleEdit();
    m_filter = criteria;
    rebuildVisible();
}

// Tests the stored rows that are not deleted against the filter and goes to the first one left.
// Rows are tested only here: one edited or added later stays visible even if it does not match,
// until the filter is set again or the data is reread.
void Recordset::rebuildVisible()
{
    m_visible.clear();
    const CompiledCriteria test(m_filter, m_fields);
    Cells row(*this, 0);
    for (qsizetype i = 0; i < qsizetype(m_deleted.size()); ++i) {
        row.moveTo(i);
        if (!m_deleted[i] && test.matches(row))
            m_visible.push_back(i);
    }
    m_pos = 0;
}

// Starts an empty record in the buffer, with its fields Null. m_visible does not change until
// update(), and the old position is kept for cancelUpdate().
void Recordset::addNew()
{
    requireWritable();
    settleEdit();
    m_posBeforeAdd = m_pos;
    m_buffer = QVector<QVariant>(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
    m_editMode = EditMode::Adding;
}

void Recordset::cancelUpdate()
{
    requireOpen();
    if (m_editMode == EditMode::Adding)
        m_pos = m_posBeforeAdd;
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// Lists the fields of the base table in field order; writeInsert() relies on that order when it
// takes the values read back.
QString Recordset::selectList() const
{
    QStringList names;
    for (const FieldInfo &f : m_fields)
        if (f.baseColumn >= 0)
            names << quoteIdentifier(f.name);
    return names.join(QStringLiteral(", "));
}

// Writes only the fields that were set, and only if they still hold the values read earlier.
// Changing Result from 5 to 6 in the row with key 12 sets Result where the key is 12 and Result is
// 5, binding 6, 12, 5. Two workstations can therefore change different fields of one row without a
// conflict.
void Recordset::writeUpdate(qsizetype row)
{
    const Dialect dialect = m_connection->dialect();
    QStringList sets, checks;
    QVariantList setParams, checkParams;
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldInfo &f = m_fields[i];
        if (!m_changed[i] || f.baseColumn < 0)
            continue;
        const QString column = quoteIdentifier(f.name);
        sets << column + QStringLiteral(" = ?");
        setParams << toDatabase(m_buffer[i], f.type, dialect);
        // The row must still hold what this workstation read.
        const QVariant original = stored(row, i);
        if (isNullValue(original)) {
            // Needs no parameter, so nothing is added to checkParams; the marks and the values
            // must stay equal in number.
            checks << column + QStringLiteral(" IS NULL");
        } else if (f.type == ColumnType::Currency) {
            // Compare money within half its last place: an engine may keep it as a binary number.
            checks << QStringLiteral("ABS(%1 - ?) < 0.00005").arg(column);
            checkParams << toDatabase(original, f.type, dialect);
        } else if (f.type == ColumnType::Ole) {
            checks << column + QStringLiteral(" = ?");
            checkParams << original;
        } else {
            checks << nullSafeEquals(column, QStringLiteral("?"), dialect);
            checkParams << toDatabase(original, f.type, dialect);
        }
    }
    // Only fields outside the base table were set. No SQL is sent, and update() still keeps their
    // values in memory.
    if (sets.isEmpty())
        return;
    // The key comes from the stored row, not from the buffer, so an edit that changes the key
    // itself still finds its row.
    const QVariant key = stored(row, m_keyField);
    if (isNullValue(key))
        noCurrent();
    checks.prepend(quoteIdentifier(m_keyColumn) + QStringLiteral(" = ?"));
    checkParams.prepend(toDatabase(key, m_fields[m_keyField].type, dialect));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoteIdentifier(m_baseTable), sets.join(QStringLiteral(", ")),
                                 checks.join(QStringLiteral(" AND ")));
    // The marks are filled by position, so the SET values come before those of the WHERE clause.
    // When no row matches, the exception leaves update() before the buffer is cleared, so the edit
    // is still pending and the caller can cancel it.
    if (m_connection->execute(sql, setParams + checkParams) == 0)
        throw lab::Error(ErrorCode::RowChanged,
                         QStringLiteral("Row cannot be located for updating. Some values may have been changed since "
                                        "it was last read. Another workstation changed or deleted this record; nothing "
                                        "was written."));
}

// Inserts only the fields that were set, so the database's defaults apply to the others, then
// refreshes the buffer, from which update() stores the row.
void Recordset::writeInsert()
{
    const Dialect dialect = m_connection->dialect();
    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldInfo &f = m_fields[i];
        if (!m_changed[i] || f.baseColumn < 0)
            continue;
        columns << quoteIdentifier(f.name);
        marks << QStringLiteral("?");
        params << toDatabase(m_buffer[i], f.type, dialect);
    }
    QString sql = QStringLiteral("INSERT INTO %1 ").arg(quoteIdentifier(m_baseTable));
    if (columns.isEmpty())
        sql += QStringLiteral("DEFAULT VALUES");
    else
        sql += QStringLiteral("(%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));

    QVariant key = m_buffer[m_keyField];
    // The database gives the key only when the column is an AutoNumber and the caller did not set
    // it; otherwise the key in the buffer is the one written.
    if (m_keyIsAuto && !m_changed[m_keyField]) {
        key = m_connection->insert(sql, params, m_keyColumn);
    } else {
        m_connection->execute(sql, params);
    }
    key = fromDatabase(key, m_fields[m_keyField].type);
    m_buffer[m_keyField] = key;

    // Read the row back: the database filled the key and the defaults. The
    // row is stored by now; failing to read it back must not make the save
    // look failed (it would be saved a second time), so the values as
    // written stand in.
    QueryResult stored;
    try {
        stored = m_connection->query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(selectList(), quoteIdentifier(m_baseTable), quoteIdentifier(m_keyColumn)),
                                     {toDatabase(key, m_fields[m_keyField].type, dialect)});
    } catch (const lab::Error &) {
        return;
    }
    if (stored.rows.isEmpty())
        return;
    // Counts only the fields that selectList() named. With a computed field in second place,
    // fields 0 and 2 take result columns 0 and 1, and the computed one keeps its buffer value.
    int column = 0;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].baseColumn >= 0)
            m_buffer[i] = fromDatabase(stored.rows.first()[column++], m_fields[i].type);
}

// The database is written before memory, so a failed statement leaves the stored row as it was and
// the edit pending. After an edit the buffer is stored without reading the row back, unlike after
// an insert.
void Recordset::update()
{
    requireWritable();
    if (m_editMode == EditMode::None)
        return;
    if (m_editMode == EditMode::Editing) {
        const qsizetype row = m_visible[m_pos];
        if (!m_disconnected)
            writeUpdate(row);
        store(row, m_buffer);
    } else {
        if (!m_disconnected)
            writeInsert();
        // One past the last stored row, deleted ones included, so no index is reused and m_visible
        // stays ascending.
        const qsizetype row = qsizetype(m_deleted.size());
        store(row, m_buffer);
        m_visible.push_back(row);
        m_pos = qsizetype(m_visible.size()) - 1;
    }
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// While a record is being added this only cancels the add. Otherwise pending changes are dropped
// and the row is deleted by its key alone, without comparing the other values as writeUpdate()
// does.
void Recordset::deleteCurrent()
{
    requireWritable();
    if (m_editMode == EditMode::Adding) {
        cancelUpdate();
        return;
    }
    cancelUpdate();
    requireCurrent();
    const qsizetype row = m_visible[m_pos];
    if (!m_disconnected) {
        const QVariant key = stored(row, m_keyField);
        const int deleted = m_connection->execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoteIdentifier(m_baseTable), quoteIdentifier(m_keyColumn)),
            {toDatabase(key, m_fields[m_keyField].type, m_connection->dialect())});
        if (deleted == 0)
            throw lab::Error(ErrorCode::RowChanged,
                             QStringLiteral("Row cannot be located for deleting. Another workstation already deleted "
                                            "this record."));
    }
    // The row is only flagged and its cells stay in place, so the indexes of later rows, and
    // bookmarks to them, remain right.
    m_deleted[row] = true;
    m_visible.erase(m_visible.begin() + m_pos);
    // After the erase m_pos already points to the following row. Deleting the last of 3 rows
    // leaves m_pos at 2 with 2 rows, so it goes back to 1; when no row is left, bof() and eof()
    // are both true.
    if (m_pos >= qsizetype(m_visible.size()) && !m_visible.empty())
        m_pos = qsizetype(m_visible.size()) - 1;
}

} // namespace lab::db
