/*
 * Gives windows a grid addressed by row and column, where row -1 is the column headers and column
 * -1 the row headers. Contents and column settings are kept in GridModel, while the cursor, the
 * selected row and the cell being edited are held here as plain numbers, so adding or removing
 * rows has to shift them as well. One text editor and one drop-down list are shared by the cells
 * and laid over the one being edited. A change that takes that cell away, or makes it no longer
 * editable, ends the edit.
 */
#include "platform/widgets/editgrid.h"

#include "platform/text/error.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/gridview.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace lab::widgets {

EditGrid::EditGrid(QWidget *parent)
    : QFrame(parent)
    , m_model(new GridModel(this))
{
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("gridCaption"));
    m_caption->setAutoFillBackground(true);
    m_caption->setContentsMargins(4, 2, 4, 2);
    QPalette p = m_caption->palette();
    // The active colours are set for every colour group, so the caption does not change its look
    // when the window is inactive or disabled.
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::Active, QPalette::HighlightedText));
    m_caption->setPalette(p);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    m_view = new GridView(this);
    m_view->setObjectName(QStringLiteral("gridTable"));
    m_view->setModel(m_model);
    m_view->installEventFilter(this);

    // Both editors are children of the viewport: they are placed in its coordinates, clipped to
    // the cell area and deleted along with the view.
    m_textEditor = new QLineEdit(m_view->viewport());
    m_textEditor->setObjectName(QStringLiteral("gridTextEditor"));
    m_textEditor->setFrame(false);
    m_textEditor->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(highlight); }"));
    m_textEditor->hide();
    m_textEditor->installEventFilter(this);
    // textEdited comes from the user's typing only, not from QLineEdit::setText(), so code can
    // write into the open editor without looking like input.
    connect(m_textEditor, &QLineEdit::textEdited, this, &EditGrid::editorTextEdited);

    m_listEditor = new QComboBox(m_view->viewport());
    m_listEditor->setObjectName(QStringLiteral("gridListEditor"));
    m_listEditor->setFrame(false);
    m_listEditor->hide();
    m_listEditor->installEventFilter(this);
    // activated is likewise raised by a user's choice only, so refilling the list does not count
    // as a pick.
    connect(m_listEditor, &QComboBox::activated, this, &EditGrid::listPicked);

    // With click focus only, the Tab key does not stop at the editors.
    for (QWidget *editor : {static_cast<QWidget *>(m_textEditor), static_cast<QWidget *>(m_listEditor)})
        editor->setFocusPolicy(Qt::ClickFocus);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, &EditGrid::placeEditor);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
    setFocusPolicy(Qt::StrongFocus);
    // Calling setFocus() on the grid gives the focus to the view.
    setFocusProxy(m_view);
    // Needs the layout made above, since it sets the layout's margins.
    setBorderStyle(0);

    // The signal reports focus changes in the whole application, so the grid also learns when the
    // focus goes to a widget outside it.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusChanged(now); });
}

EditGrid::~EditGrid()
{
    // Focus moves while children are torn down must not reach a half-gone grid.
    disconnect(qApp, nullptr, this, nullptr);
    // Nor may the view's last layout pass, which places the editor: the view
    // goes while the grid is still whole.
    delete m_view;
    // A deleted child leaves its parent's list of children, so the base class destructor does not
    // delete the view again.
    m_view = nullptr;
}

// ---- addresses -------------------------------------------------------------

void EditGrid::checkCell(int row, int column) const
{
    // Either number may be -1, but not both: in a grid of 3 rows and 2 columns, (-1, 0) and (2,
    // -1) pass, while (-1, -1) and (3, 0) throw.
    if (row < -1 || row >= rows() || column < -1 || column >= columns() || (row == -1 && column == -1)) {
        throw Error(ErrorCode::BadArguments,
                    tr("The grid has no cell at row %1, column %2").arg(row).arg(column));
    }
}

void EditGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows())
        throw Error(ErrorCode::BadArguments, tr("The grid has no row %1").arg(row));
}

void EditGrid::checkColumn(int column) const
{
    if (column < 0 || column >= columns())
        throw Error(ErrorCode::BadArguments, tr("The grid has no column %1").arg(column));
}

// ---- shape -----------------------------------------------------------------

int EditGrid::columns() const
{
    return m_model->columnCount();
}

void EditGrid::setColumns(int count)
{
    if (count < 0)
        throw Error(ErrorCode::BadArguments, tr("A grid cannot have %1 columns").arg(count));
    // The edit ends while its column still exists in the model.
    if (m_editing && m_editColumn >= count)
        endEdit();
    const int old = columns();
    m_model->setColumnCount(count);
    // The width is held both in the model and in the view; a new column's view width is taken from
    // the model.
    for (int c = old; c < count; ++c)
        m_view->setColumnWidth(c, m_model->column(c).width);
    // Going from 5 to 3 columns moves a cursor in column 4 to column 2. With no columns left both
    // numbers become -1.
    if (m_column >= count)
        placeCursor(rows() > 0 && count > 0 ? m_row : -1, count - 1);
}

int EditGrid::rows() const
{
    return m_model->rowCount();
}

void EditGrid::setRows(int count)
{
    if (count < 0)
        throw Error(ErrorCode::BadArguments, tr("A grid cannot have %1 rows").arg(count));
    const int old = rows();
    if (count > old) {
        addRows(count - old, old);
        return;
    }
    if (count == old)
        return;
    if (m_editing && m_editRow >= count)
        endEdit();
    // Going from 10 rows to 7 removes 3 rows, starting at row 7.
    m_model->removeRowsAt(count, old - count);
    // The selection falls back to the new last row, or to -1 when no row is left.
    if (m_selectedRow >= count)
        m_selectedRow = count - 1;
    if (count == 0)
        placeCursor(-1, -1);
    else if (m_row >= count)
        placeCursor(count - 1, m_column);
    else
        syncView();
}

void EditGrid::addRows(int count, int position)
{
    // A position equal to rows() is allowed and appends.
    if (count < 0 || position < 0 || position > rows())
        throw Error(ErrorCode::BadArguments, tr("Cannot add %1 rows at row %2").arg(count).arg(position));
    if (count == 0)
        return;
    m_model->insertRowsAt(position, count);
    // The edit goes on and moves with its row: with 2 rows added at row 3, an edit in row 4
    // continues in row 6. The selected row and the cursor follow the same rule; a value of -1
    // stays, since position is at least 0.
    if (m_editing && m_editRow >= position) {
        m_editRow += count;
        placeEditor();
    }
    if (m_selectedRow >= position)
        m_selectedRow += count;
    if (m_row >= position)
        m_row += count;
    syncView();
}

void EditGrid::removeRow(int row)
{
    checkRow(row);
    // An edit in the removed row ends before the row goes; one further down goes on, a row higher.
    if (m_editing && m_editRow == row)
        endEdit();
    else if (m_editing && m_editRow > row)
        --m_editRow;
    m_model->removeRowsAt(row, 1);
    const int left = rows();
    // With 5 rows, removing row 1 turns selected row 3 into 2, and removing row 4 while it is
    // selected selects row 3. Removing selected row 2 leaves the number at 2, now the row that
    // followed. Removing the only row gives -1.
    if (m_selectedRow > row || m_selectedRow >= left)
        --m_selectedRow;
    if (left == 0)
        placeCursor(-1, -1);
    else if (m_row > row || m_row >= left)
        placeCursor(m_row - 1, m_column);
    else
        syncView();
    // An edit below the removed row has moved up, so its editor has to follow.
    placeEditor();
}

void EditGrid::clear()
{
    // Ended first, so that no editor stays open over a cell that is being emptied.
    endEdit();
    m_model->clearCells();
}

// ---- cells -----------------------------------------------------------------

QString EditGrid::text(int row, int column) const
{
    checkCell(row, column);
    if (row == -1)
        return m_model->column(column).caption;
    if (column == -1)
        return m_model->row(row).headerText;
    return m_model->cellText(row, column);
}

void EditGrid::setTextSource(std::function<QString(int row, int column)> source)
{
    m_model->setTextSource(std::move(source));
    if (rows() > 0 && redraw())
        refresh();
}

void EditGrid::setText(int row, int column, const QString &text)
{
    checkCell(row, column);
    if (row == -1) {
        m_model->column(column).caption = text;
        m_model->columnChanged(column);
    } else if (column == -1) {
        m_model->row(row).headerText = text;
        m_model->rowChanged(row);
    } else {
        m_model->cell(row, column).text = text;
        m_model->cellChanged(row, column);
        if (m_editing && row == m_editRow && column == m_editColumn) {
            // The open editor shows what code wrote, without raising cellEdited.
            if (activeEditor() == m_textEditor && m_textEditor->text() != text) {
                // Done only when the text differs, because QLineEdit::setText() drops the
                // selection and moves the text cursor to the end.
                m_editorText = text;
                m_textEditor->setText(text);
            }
            fillListEditor();
        }
    }
}

QVariant EditGrid::value(int row, int column) const
{
    checkCell(row, column);
    if (row == -1)
        return m_model->column(column).own;
    if (column == -1)
        return m_model->row(row).own;
    return m_model->cell(row, column).value;
}

void EditGrid::setValue(int row, int column, const QVariant &value)
{
    checkCell(row, column);
    if (row == -1)
        m_model->column(column).own = value;
    else if (column == -1)
        m_model->row(row).own = value;
    else
        m_model->cell(row, column).value = value;
}

QString EditGrid::tag(int row, int column) const
{
    checkCell(row, column);
    // A header has no tag of its own: tag and value share one place there. After setTag(-1, 2,
    // "x"), value(-1, 2) is "x" too, and a later setValue() on that header replaces the tag.
    if (row == -1 || column == -1)
        return value(row, column).toString();
    return m_model->cell(row, column).tag;
}

void EditGrid::setTag(int row, int column, const QString &tag)
{
    checkCell(row, column);
    if (row == -1 || column == -1)
        setValue(row, column, tag);
    else
        m_model->cell(row, column).tag = tag;
}

QIcon EditGrid::picture(int row, int column) const
{
    checkCell(row, column);
    if (row == -1)
        return m_model->column(column).picture;
    if (column == -1)
        return m_model->row(row).picture;
    return m_model->cell(row, column).picture;
}

void EditGrid::setPicture(int row, int column, const QIcon &picture)
{
    checkCell(row, column);
    if (row == -1) {
        m_model->column(column).picture = picture;
        m_model->columnChanged(column);
    } else if (column == -1) {
        m_model->row(row).picture = picture;
        m_model->rowChanged(row);
    } else {
        m_model->cell(row, column).picture = picture;
        m_model->cellChanged(row, column);
    }
}

CellKind EditGrid::cellKind(int row, int column) const
{
    checkCell(row, column);
    // checkCell() lets column -1 pass; this refuses it, as a row header has no kind.
    checkColumn(column);
    return row == -1 ? m_model->column(column).kind : m_model->kind(row, column);
}

void EditGrid::setCellKind(int row, int column, CellKind kind)
{
    checkCell(row, column);
    checkColumn(column);
    // Row -1 changes the whole column and so can concern the edited cell too. The edit goes on if
    // that cell already has the wanted kind.
    if (m_editing && column == m_editColumn && (row == -1 || row == m_editRow)
        && m_model->kind(m_editRow, m_editColumn) != kind)
        endEdit(); // the cell's editor goes with its kind
    if (row == -1) {
        m_model->column(column).kind = kind;
        m_model->columnChanged(column);
    } else {
        m_model->cell(row, column).kind = kind;
        m_model->cellChanged(row, column);
    }
}

void EditGrid::setRowColor(int row, const QColor &color)
{
    checkRow(row);
    m_model->row(row).color = color;
    m_model->rowChanged(row);
}

// ---- columns ---------------------------------------------------------------

int EditGrid::columnWidth(int column) const
{
    checkColumn(column);
    // Qt gives 0 as the width of a hidden column, so the remembered width is returned for it. For
    // a visible one the view is asked, because the user may have dragged the header.
    return m_view->isColumnHidden(column) ? m_model->column(column).width : m_view->columnWidth(column);
}

void EditGrid::setColumnWidth(int column, int pixels)
{
    checkColumn(column);
    m_model->column(column).width = pixels;
    // For a hidden column the width is only remembered; setColumnHidden() applies it when the
    // column is shown again.
    if (!m_view->isColumnHidden(column))
        m_view->setColumnWidth(column, pixels);
}

void EditGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    checkColumn(column);
    m_model->column(column).alignment = alignment;
    m_model->columnChanged(column);
}

void EditGrid::setColumnColor(int column, const QColor &color)
{
    checkColumn(column);
    m_model->column(column).color = color;
    m_model->columnChanged(column);
}

bool EditGrid::isColumnLocked(int column) const
{
    checkColumn(column);
    return m_model->column(column).locked;
}

void EditGrid::setColumnLocked(int column, bool locked)
{
    checkColumn(column);
    m_model->column(column).locked = locked;
    // Asked after the flag is set, so that canEdit() judges the new state.
    if (m_editing && !canEdit(m_editRow, m_editColumn))
        endEdit();
}

bool EditGrid::isColumnHidden(int column) const
{
    checkColumn(column);
    return m_model->column(column).hidden;
}

void EditGrid::setColumnHidden(int column, bool hidden)
{
    checkColumn(column);
    // Saved before the view hides the column, while its real width can still be read. Hiding it a
    // second time stores the same width again, since columnWidth() then returns the remembered
    // one.
    if (hidden)
        m_model->column(column).width = columnWidth(column);
    m_model->column(column).hidden = hidden;
    m_view->setColumnHidden(column, hidden);
    if (!hidden)
        m_view->setColumnWidth(column, m_model->column(column).width);
    if (m_editing && !canEdit(m_editRow, m_editColumn))
        endEdit();
    // An edit in another column goes on, but its cell may have shifted sideways.
    placeEditor();
}

bool EditGrid::isColumnSkipped(int column) const
{
    checkColumn(column);
    return m_model->column(column).skipped;
}

void EditGrid::setColumnSkipped(int column, bool skipped)
{
    checkColumn(column);
    m_model->column(column).skipped = skipped;
}

// ---- list ------------------------------------------------------------------

void EditGrid::clearList()
{
    m_list.clear();
    // The open drop-down holds a copy of the entries, so each change to m_list is followed by a
    // refill.
    fillListEditor();
}

void EditGrid::addListItem(const QString &text, const QVariant &data)
{
    m_list.emplace_back(text, data);
    fillListEditor();
}

QString EditGrid::listItemText(int index) const
{
    if (index < 0 || index >= listCount())
        throw Error(ErrorCode::BadArguments, tr("The list has no entry %1").arg(index));
    return m_list[index].first;
}

QVariant EditGrid::listItemData(int index) const
{
    if (index < 0 || index >= listCount())
        throw Error(ErrorCode::BadArguments, tr("The list has no entry %1").arg(index));
    return m_list[index].second;
}

void EditGrid::setListItemData(int index, const QVariant &data)
{
    if (index < 0 || index >= listCount())
        throw Error(ErrorCode::BadArguments, tr("The list has no entry %1").arg(index));
    m_list[index].second = data;
    fillListEditor();
}

// ---- look ------------------------------------------------------------------

QString EditGrid::caption() const
{
    return m_caption->text();
}

void EditGrid::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void EditGrid::setBorderStyle(int style)
{
    m_borderStyle = style;
    // The margin takes the line's place when there is none, so nothing shifts.
    setFrameStyle(style == 0 ? QFrame::NoFrame : QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // Style 0 has no line and a margin of 1; another style has a line of 1 and a margin of 0. The
    // contents start 1 pixel in either way.
    const int margin = style == 0 ? 1 : 0;
    layout()->setContentsMargins(margin, margin, margin, margin);
}

bool EditGrid::redraw() const
{
    // Also false while a parent widget has its updates switched off, since Qt passes that state
    // down to its children.
    return updatesEnabled();
}

void EditGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
    m_model->setDeferred(!on);
    // Cells may have moved while redrawing was off, so an open editor is put back over its cell.
    if (on)
        placeEditor();
}

void EditGrid::refresh()
{
    // Only schedules the painting: several calls before the event loop runs again end in one
    // repaint.
    m_view->viewport()->update();
}

QIcon EditGrid::deletionMark()
{
    QPixmap p(16, 16);
    // A new pixmap has undefined contents until it is filled; the transparent ground lets the
    // cell's colour show around the cross.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 2.5));
    painter.drawLine(4, 4, 12, 12);
    painter.drawLine(12, 4, 4, 12);
    return QIcon(p);
}

} // namespace lab::widgets
