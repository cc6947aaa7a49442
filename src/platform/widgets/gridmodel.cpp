/*
 * Serves a grid's rows, columns and cells to Qt's views and announces changes to them. Changes of
 * size are wrapped in Qt's begin and end calls, and each row keeps as many cells as there are
 * columns. cellChanged(), rowChanged() and columnChanged() report new content; while the model is
 * deferred they only note that something changed, and setDeferred(false) then sends one refresh
 * for the whole grid.
 */
#include "platform/widgets/gridmodel.h"

namespace lab::widgets {

int GridModel::rowCount(const QModelIndex &parent) const
{
    // Qt asks for the children of a cell in the same way; a table's cells have none.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

CellKind GridModel::kind(int row, int column) const
{
    // A kind set on the cell itself goes before its column's.
    const auto &k = cell(row, column).kind;
    return k ? *k : m_columns[column].kind;
}

bool GridModel::isTicked(const QString &text)
{
    const QString t = text.trimmed();
    bool number = false;
    const double d = t.toDouble(&number);
    // A number is ticked unless it is zero, so "-1" is and "0" is not. Anything else, the empty
    // text included, is ticked only if it reads "True".
    return number ? d != 0 : t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Cell &c = cell(index.row(), index.column());
    const Column &col = m_columns[index.column()];
    const bool check = kind(index.row(), index.column()) == CellKind::Check;
    switch (role) {
    case Qt::DisplayRole:
        // A check cell gives no text, or the view would write it beside the tick.
        return check ? QVariant() : QVariant(cellText(index.row(), index.column()));
    case Qt::CheckStateRole:
        return check ? QVariant(isTicked(cellText(index.row(), index.column())) ? Qt::Checked : Qt::Unchecked)
                     : QVariant();
    case Qt::DecorationRole:
        return c.picture.isNull() ? QVariant() : QVariant(c.picture);
    case Qt::TextAlignmentRole:
        return QVariant(col.alignment);
    case Qt::BackgroundRole: {
        // The row's colour wins over the column's.
        const QColor &colour = m_rows[index.row()].color.isValid() ? m_rows[index.row()].color : col.color;
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        const Column &c = m_columns[section];
        switch (role) {
        case Qt::DisplayRole: return c.caption;
        case Qt::DecorationRole: return c.picture.isNull() ? QVariant() : QVariant(c.picture);
        default: return {};
        }
    }
    if (section < 0 || section >= rowCount())
        return {};
    const Row &r = m_rows[section];
    switch (role) {
    case Qt::DisplayRole: return r.headerText;
    case Qt::DecorationRole: return r.picture.isNull() ? QVariant() : QVariant(r.picture);
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignCenter);
    default: return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    // Neither editable nor user-checkable, so a view cannot change texts or ticks by itself.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridModel::setColumnCount(int count)
{
    const int old = columnCount();
    if (count == old)
        return;
    // Must be announced before the vectors change, with both ends included: going from 3 columns
    // to 5 inserts 3 to 4, and going from 5 to 3 removes 3 to 4.
    if (count > old)
        beginInsertColumns({}, old, count - 1);
    else
        beginRemoveColumns({}, count, old - 1);
    m_columns.resize(count);
    for (Row &r : m_rows)
        r.cells.resize(count);
    if (count > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

void GridModel::insertRowsAt(int position, int count)
{
    // With a count of 0 the last row announced would lie before the first, which Qt does not
    // allow.
    if (count <= 0)
        return;
    beginInsertRows({}, position, position + count - 1);
    Row blank;
    blank.cells.resize(m_columns.size());
    m_rows.insert(m_rows.begin() + position, count, blank);
    endInsertRows();
}

void GridModel::removeRowsAt(int position, int count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, position, position + count - 1);
    m_rows.erase(m_rows.begin() + position, m_rows.begin() + position + count);
    endRemoveRows();
}

void GridModel::clearCells()
{
    Row blank;
    blank.cells.resize(m_columns.size());
    // Rows stay in number but lose their header text, picture and colour too, hence the header
    // signal below.
    for (Row &r : m_rows)
        r = blank;
    if (!m_rows.empty()) {
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        if (!m_columns.empty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void GridModel::cellChanged(int row, int column)
{
    if (m_deferred) {
        m_changedMeanwhile = true;
        return;
    }
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

void GridModel::rowChanged(int row)
{
    if (m_deferred) {
        m_changedMeanwhile = true;
        return;
    }
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
    if (!m_columns.empty())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::setDeferred(bool deferred)
{
    m_deferred = deferred;
    if (deferred || !m_changedMeanwhile)
        return;
    m_changedMeanwhile = false;
    // Which cells changed was not recorded, so everything is refreshed.
    if (!m_rows.empty())
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    if (!m_rows.empty() && !m_columns.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::columnChanged(int column)
{
    if (m_deferred) {
        m_changedMeanwhile = true;
        // The horizontal header is announced even while deferred, because setDeferred() later
        // repeats only the vertical one.
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
        return;
    }
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column));
}

} // namespace lab::widgets
