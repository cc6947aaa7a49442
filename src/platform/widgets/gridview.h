#pragma once

#include <QTableView>

namespace lab::widgets {

class EditGrid;

// The table part of the editable grid. It draws and scrolls; the cursor,
// the editor and every input belong to the grid, so the view's own
// selection, editing and keyboard moves are switched off here.
class GridView : public QTableView
{
    Q_OBJECT

public:
    explicit GridView(EditGrid *grid);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    EditGrid *m_grid;
};

} // namespace lab::widgets
