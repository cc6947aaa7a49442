#pragma once

#include "platform/widgets/cellkind.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

namespace lab::widgets {

// What the editable grid holds, shown through a table view. The grid checks
// addresses; the model only stores and tells the view what changed.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Cell {
        QString text;
        QVariant value;
        QString tag;
        QIcon picture;
        std::optional<CellKind> kind; // the column's kind unless set
    };
    struct Row {
        std::vector<Cell> cells;
        QVariant own; // value and tag at column -1
        QString headerText;
        QIcon picture;
        QColor color;
    };
    struct Column {
        QString caption;
        QVariant own; // value and tag at row -1: the typing limit
        QIcon picture;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor color;
        CellKind kind = CellKind::Text;
        int width = 80;
        bool locked = false;
        bool hidden = false;
        bool skipped = false;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setColumnCount(int count);
    void insertRowsAt(int position, int count);
    void removeRowsAt(int position, int count);
    void clearCells();

    const Cell &cell(int row, int column) const { return m_rows[row].cells[column]; }
    Cell &cell(int row, int column) { return m_rows[row].cells[column]; }
    const Row &row(int row) const { return m_rows[row]; }
    Row &row(int row) { return m_rows[row]; }
    const Column &column(int column) const { return m_columns[column]; }
    Column &column(int column) { return m_columns[column]; }

    CellKind kind(int row, int column) const;

    // Called after changing what the references above hand out.
    void cellChanged(int row, int column);
    void rowChanged(int row);
    void columnChanged(int column);

    static bool isTicked(const QString &text);

    // Where the text of a cell no code has written comes from: a list of
    // many rows reads each cell only when it is drawn or asked for.
    using TextSource = std::function<QString(int row, int column)>;
    void setTextSource(TextSource source) { m_source = std::move(source); }
    QString cellText(int row, int column) const
    {
        const QString &text = m_rows[row].cells[column].text;
        return text.isNull() && m_source ? m_source(row, column) : text;
    }

    // While drawing is off the changes above are only noted; turning it on
    // tells the view once that everything may have changed.
    void setDeferred(bool deferred);

private:
    TextSource m_source;
    bool m_deferred = false;
    bool m_changedMeanwhile = false;
    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
};

} // namespace lab::widgets
