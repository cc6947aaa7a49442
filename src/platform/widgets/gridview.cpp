/*
 * Passes mouse input on to the EditGrid: left presses and releases as a row and column, a double
 * click without a position. The view records nothing about a click itself. After each layout or
 * scroll change it asks the grid to place its editor again.
 */
#include "platform/widgets/gridview.h"

#include "platform/widgets/editgrid.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace lab::widgets {

GridView::GridView(EditGrid *grid)
    : QTableView(grid)
    , m_grid(grid)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumWidth(24);
    // One line of text plus 8 pixels: a font 16 pixels high gives rows of 24.
    const int rowHeight = fontMetrics().height() + 8;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

void GridView::mousePressEvent(QMouseEvent *event)
{
    // A point beyond the last row or column gives an invalid index, so the grid hears only of
    // presses on real cells.
    const QModelIndex i = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i.isValid())
        m_grid->viewPressed(i.row(), i.column());
}

void GridView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && i.isValid())
        m_grid->viewReleased(i.row(), i.column());
}

void GridView::mouseDoubleClickEvent(QMouseEvent *)
{
    m_grid->viewDoubleClicked();
}

// Left empty so that the base class cannot select cells while the mouse is dragged.
void GridView::mouseMoveEvent(QMouseEvent *)
{
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // Keys the grid did not take go on to the window.
    event->ignore();
}

void GridView::focusInEvent(QFocusEvent *event)
{
    // Skip the view's habit of making the first cell current on focus.
    QAbstractScrollArea::focusInEvent(event);
    // The base handler skipped above would have asked for this repaint.
    viewport()->update();
}

void GridView::updateGeometries()
{
    // The base call goes first, so that the editor is placed by the new layout.
    QTableView::updateGeometries();
    m_grid->placeEditor();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    m_grid->placeEditor();
}

} // namespace lab::widgets
