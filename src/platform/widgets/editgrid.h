#pragma once

#include "platform/widgets/cellkind.h"

#include <QFrame>
#include <QIcon>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QKeyEvent;

namespace lab::widgets {

class GridModel;
class GridView;

// The editable grid: captioned columns, rows of cells, one cell editor that
// follows the cursor, one drop-down list shared by the list cells, pictures in
// cells and row headers. Rows and columns count from 0; row -1 addresses a
// column and column -1 a row (see the cell accessors).
//
// Events report what the user did; code that writes cells or moves the cursor
// raises none, except that beginEdit() always asks for the list first.
//
// When each event fires:
//
// Typing a character into a cell. keyDown(key, shift) -> keyPress(ch) ->
//   the character goes into the cell (text is written through at once) ->
//   cellEdited(row, col) -> keyUp(key, shift). A character replaced by code 1
//   (or 0, or any other control code) is refused: the cell stays as it was
//   and no cellEdited follows. A replaced printable character is typed in its
//   place. Backspace (8) passes through keyPress like a character. A character
//   typed on a cell without an open editor opens it first (cellListRequested).
//   The column's limit (its own value, row -1) caps typed and pasted text.
// Pressing Enter. keyDown -> keyPress(13) -> keyUp. The grid itself does not
//   move on Enter; the window's keyPress handler moves and begins editing.
//   Escape (27) closes the editor, keeping what was typed.
// Moving with the arrows or Tab. keyDown -> cellChanged(newRow, newCol,
//   value of the new cell) -> the cursor moves -> cellListRequested(newRow,
//   newCol) and the editor opens there, when the cell can be edited -> keyUp.
//   During cellChanged, currentRow()/currentColumn() still name the cell being
//   left; a handler that moves the cursor itself cancels the grid's move.
//   Left/Right move the caret first and leave the cell at the text's edge;
//   Up/Down change rows; Tab/Shift+Tab walk the row and wrap to the next
//   (previous) row, leaving the grid past the last (first) cell. Hidden and
//   skipped columns are passed over.
// Clicking a cell. (focusGained, when the grid did not have the focus) ->
//   cellChanged as above when it is another cell -> the editor opens ->
//   on release: a tick box cell toggles (cellEdited) -> cellClicked(row, col).
//   A click on the open editor raises cellClicked for its cell.
// Choosing from a drop-down list. cellListRequested(row, col) fires just
//   before the editor opens on a cell, so the handler may fill the list or
//   change the cell's kind. Picking an entry (mouse, or Enter in the open
//   list; Alt+Down or F4 opens it, typing searches it) writes the entry's text
//   into the cell and its data into the cell's value, then cellEdited(row,
//   col).
// Leaving the grid for another widget of the same window. gridLeft(next) ->
//   focusLost(); the editor is then closed. Focus moving to another window (a
//   message box, the list's pop-up) is not leaving.
// Entering the grid. focusGained() before anything the entering click does.
class EditGrid : public QFrame
{
    Q_OBJECT

public:
    explicit EditGrid(QWidget *parent = nullptr);
    ~EditGrid() override;

    // The picture every grid shows in the header of a row marked for deletion.
    static QIcon deletionMark();

    int columns() const;
    void setColumns(int count);
    int rows() const;
    // 0 empties the grid; more rows append empty ones at the end.
    void setRows(int count);
    // Inserts count empty rows before position (rows() appends).
    void addRows(int count, int position);
    void removeRow(int row);
    // Empties every cell and row header; rows, columns and their settings stay.
    void clear();

    // text(-1, c) is column c's caption and text(r, -1) row r's header text.
    // value and tag at row -1 or column -1 are one slot, the column's or the
    // row's own: a column's own value is its typing limit, a row's own value
    // whatever mark the window keeps on it. Bad addresses throw lab::Error.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant &value);
    QString tag(int row, int column) const;
    void setTag(int row, int column, const QString &tag);
    // picture(r, -1) is row r's header picture.
    QIcon picture(int row, int column) const;
    void setPicture(int row, int column, const QIcon &picture);
    // cellKind(-1, c) is the column's kind, which cells follow unless set.
    CellKind cellKind(int row, int column) const;
    void setCellKind(int row, int column, CellKind kind);
    void setRowColor(int row, const QColor &color);
    // Where the text of cells no code has written comes from, read as they
    // are drawn or asked for (a long list filled at once); empty for none.
    void setTextSource(std::function<QString(int row, int column)> source);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int pixels);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setColumnColor(int column, const QColor &color);
    bool isColumnLocked(int column) const;
    void setColumnLocked(int column, bool locked); // shown, never edited
    bool isColumnHidden(int column) const;
    void setColumnHidden(int column, bool hidden);
    bool isColumnSkipped(int column) const;
    void setColumnSkipped(int column, bool skipped); // the cursor passes over it

    // The cursor. Moves by code raise no event and close the editor; a move to
    // a cell outside the grid is ignored. A negative row means no current row.
    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    void setCurrentRow(int row);
    void setCurrentColumn(int column);
    void goToCell(int row, int column);
    // The row the cursor last stood on, unless set apart by code.
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);
    int topRow() const;
    void setTopRow(int row);

    bool allowEdit() const { return m_allowEdit; }
    void setAllowEdit(bool allow);
    bool isEditing() const { return m_editing; }
    // Opens the editor on the current cell when it can be edited (the grid
    // allows editing, the column is shown and not locked, the kind is Text or
    // List), raising cellListRequested first.
    void beginEdit();
    // Closes the editor; its text is already in the cell.
    void endEdit();
    int editorSelectionStart() const;
    int editorSelectionLength() const;
    // Applies to the open text editor, or to the next one opened on this cell.
    void setEditorSelection(int start, int length);

    // The drop-down list shared by every list cell.
    void clearList();
    void addListItem(const QString &text, const QVariant &data = {});
    int listCount() const { return static_cast<int>(m_list.size()); }
    QString listItemText(int index) const;
    QVariant listItemData(int index) const;
    void setListItemData(int index, const QVariant &data);

    QString caption() const;
    void setCaption(const QString &caption);
    // 0 no border, 1 a single line (the windows show it while focused).
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    // Drawing off around bulk changes; on draws everything once.
    bool redraw() const;
    void setRedraw(bool on);
    void refresh();
    QString gridTag() const { return m_gridTag; }
    void setGridTag(const QString &tag) { m_gridTag = tag; }

Q_SIGNALS:
    void focusGained();
    void gridLeft(QWidget *next);
    void focusLost();
    void cellListRequested(int row, int column);
    void cellChanged(int row, int column, const QVariant &value);
    void cellClicked(int row, int column);
    void cellEdited(int row, int column);
    // keyCode is a Qt::Key; a handler setting it to 0 swallows the key.
    void keyDown(int &keyCode, Qt::KeyboardModifiers &shift);
    // The typed character; 13 Enter, 8 Backspace, 27 Escape. A handler may
    // replace it, or refuse the key with code 1.
    void keyPress(QChar &key);
    void keyUp(int keyCode, Qt::KeyboardModifiers shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridView;

    void checkCell(int row, int column) const;
    void checkRow(int row) const;
    void checkColumn(int column) const;
    bool canEdit(int row, int column) const;
    bool canTick(int row, int column) const;
    bool contains(const QWidget *w) const;

    void placeCursor(int row, int column);
    void syncView();
    void userMove(int row, int column);
    int nextColumn(int column, int step) const;
    void tabMove(bool forward);
    void leaveByTab(bool forward);
    void toggleTick(int row, int column);

    void openEditor();
    void placeEditor();
    void fillListEditor();
    QWidget *activeEditor() const;
    int limit(int column) const;
    void editorTextEdited(const QString &text);
    void listPicked(int index);

    bool keyPressed(QKeyEvent *event);
    void typeCharacter(QChar ch, const QKeyEvent *event);
    bool navigate(int key, Qt::KeyboardModifiers shift);
    void focusChanged(QWidget *now);

    // Called by the view.
    void viewPressed(int row, int column);
    void viewReleased(int row, int column);
    void viewDoubleClicked();

    GridModel *m_model;
    GridView *m_view;
    QLabel *m_caption;
    QLineEdit *m_textEditor;
    QComboBox *m_listEditor;
    QWidget *m_editor = nullptr; // the one of the two that is open
    std::vector<std::pair<QString, QVariant>> m_list;

    int m_row = -1;
    int m_column = -1;
    int m_selectedRow = -1;
    int m_pressRow = -1;
    int m_pressColumn = -1;
    unsigned m_moves = 0;   // counts cursor moves, so a handler's own move wins
    unsigned m_editorChanges = 0;

    bool m_editing = false;
    int m_editRow = -1;
    int m_editColumn = -1;
    QString m_editorText;
    int m_pendingStart = -1;
    int m_pendingLength = 0;

    bool m_allowEdit = true;
    bool m_hasFocus = false;
    bool m_askingList = false;
    bool m_forwarding = false;
    int m_borderStyle = 0;
    QString m_gridTag;
};

} // namespace lab::widgets
