// The editable grid's cursor, cell editor, keyboard, mouse and focus.

#include "platform/widgets/editgrid.h"
#include "platform/widgets/gridmodel.h"
#include "platform/widgets/gridview.h"
#include "platform/text/characters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace lab::widgets {

namespace {

constexpr char16_t Backspace = 8;
constexpr char16_t Enter = 13;
constexpr char16_t Escape = 27;

// The character a key types, as the key press event reports it; none for
// keys that only move or command.
QChar typedCharacter(const QKeyEvent *e)
{
    // Shift is not tested because it takes part in ordinary typing; a Ctrl, Alt or Meta
    // combination raises keyDown but never keyPress.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(Enter);
    case Qt::Key_Backspace: return QChar(Backspace);
    case Qt::Key_Escape: return QChar(Escape);
    default: break;
    }
    // Tab and Delete may carry a control character as their text. isPrint() turns it away, so
    // keyPressed() hands such keys to navigate() instead of raising keyPress.
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() ? t.at(0) : QChar();
}

// The window or MDI child a widget belongs to: focus moving into another one
// (a message box, another child window) is not the grid being left.
const QWidget *formOf(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isWindow() || w->inherits("QMdiSubWindow"))
            return w;
    }
    return nullptr;
}

} // namespace

// ---- state -----------------------------------------------------------------

bool EditGrid::contains(const QWidget *w) const
{
    for (; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

// The range is tested before the model is asked, so callers may pass the cursor as it stands, -1
// included. A skipped column still passes: skipping only affects how the cursor travels.
bool EditGrid::canEdit(int row, int column) const
{
    if (!m_allowEdit || row < 0 || row >= rows() || column < 0 || column >= columns())
        return false;
    const GridModel::Column &c = m_model->column(column);
    const CellKind k = m_model->kind(row, column);
    return !c.locked && !c.hidden && (k == CellKind::Text || k == CellKind::List);
}

// Unlike canEdit(), this checks no range; the caller must pass an existing cell.
bool EditGrid::canTick(int row, int column) const
{
    return m_allowEdit && !m_model->column(column).locked && m_model->kind(row, column) == CellKind::Check;
}

// The limit is the column's own value read as a number: " 12 " gives 12, while blank or
// non-numeric text gives 0, which editorTextEdited() takes as no limit.
int EditGrid::limit(int column) const
{
    return m_model->column(column).own.toString().trimmed().toInt();
}

void EditGrid::setAllowEdit(bool allow)
{
    m_allowEdit = allow;
    if (!allow)
        endEdit();
}

// ---- cursor ----------------------------------------------------------------

void EditGrid::placeCursor(int row, int column)
{
    // An editor already open on the target cell stays open, so placing the cursor where it stands
    // does not interrupt typing.
    if (m_editing && (row != m_editRow || column != m_editColumn))
        endEdit();
    // A pending selection belongs to the cell being left. The move count lets userMove() and
    // beginEdit() notice that a handler moved the cursor; re-placing it on the same cell does not
    // count.
    if (row != m_row || column != m_column) {
        m_pendingStart = -1;
        ++m_moves;
    }
    m_row = row;
    m_column = column;
    // Taking the cursor away (row -1) leaves m_selectedRow on the last real row.
    if (row >= 0)
        m_selectedRow = row;
    syncView();
}

void EditGrid::syncView()
{
    QItemSelectionModel *s = m_view->selectionModel();
    if (m_row < 0 || m_column < 0) {
        s->clear();
        return;
    }
    const QModelIndex i = m_model->index(m_row, m_column);
    s->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
}

// A negative row keeps the column, so a later setCurrentRow(2) comes back to the same column.
void EditGrid::setCurrentRow(int row)
{
    if (row < 0)
        placeCursor(-1, m_column);
    else if (row < rows())
        placeCursor(row, m_column);
}

void EditGrid::setCurrentColumn(int column)
{
    if (column < 0)
        placeCursor(m_row, -1);
    else if (column < columns())
        placeCursor(m_row, column);
}

void EditGrid::goToCell(int row, int column)
{
    if (row >= 0 && row < rows() && column >= 0 && column < columns())
        placeCursor(row, column);
}

void EditGrid::setSelectedRow(int row)
{
    if (row >= -1 && row < rows())
        m_selectedRow = row;
}

int EditGrid::topRow() const
{
    return m_view->rowAt(0);
}

void EditGrid::setTopRow(int row)
{
    if (row >= 0 && row < rows())
        m_view->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
}

// The search begins one step beyond column, so tabMove() can pass -1 or columns() to have a whole
// row searched. From column 0 with column 1 hidden, step 1 gives 2. The -1 for no column found is
// refused by userMove(), which leaves the cursor where it is.
int EditGrid::nextColumn(int column, int step) const
{
    for (int c = column + step; c >= 0 && c < columns(); c += step) {
        const GridModel::Column &col = m_model->column(c);
        if (!col.hidden && !col.skipped)
            return c;
    }
    return -1;
}

// A move the user makes: the event names the new cell while the cursor still
// stands on the old one, then the cursor moves and the editor follows it.
void EditGrid::userMove(int row, int column)
{
    if (row < 0 || row >= rows() || column < 0 || column >= columns())
        return;
    // Clicking the current cell raises no cellChanged; it only reopens the editor if that was
    // closed.
    if (row == m_row && column == m_column) {
        beginEdit();
        return;
    }
    endEdit();
    const unsigned moves = m_moves;
    QPointer<EditGrid> self(this);
    // The value is copied before the signal, since a handler may remove the row it came from.
    const QVariant value = m_model->cell(row, column).value;
    Q_EMIT cellChanged(row, column, value);
    // The handler may have deleted the grid, moved the cursor itself or shrunk the grid. self is
    // tested first because the other tests read members.
    if (!self || moves != m_moves || row >= rows() || column >= columns())
        return;
    placeCursor(row, column);
    beginEdit();
}

// Walks on row by row until a column can take the cursor. With four open columns and the cursor at
// row 2, column 3, Tab finds nothing further, restarts at row 3 from column -1 and lands on column
// 0. Without a current row, Tab starts at the first row and Shift+Tab at the last.
void EditGrid::tabMove(bool forward)
{
    const int step = forward ? 1 : -1;
    const int rowStart = forward ? -1 : columns();
    int row = m_row;
    int column = m_column;
    if (row < 0) {
        row = forward ? 0 : rows() - 1;
        column = rowStart;
    }
    for (; row >= 0 && row < rows(); row += step, column = rowStart) {
        const int next = nextColumn(column, step);
        if (next >= 0) {
            userMove(row, next);
            return;
        }
    }
    leaveByTab(forward);
}

void EditGrid::leaveByTab(bool forward)
{
    const QWidget *form = formOf(this);
    // The grid's own children stand in the focus chain too, so contains() passes over them. If the
    // walk comes back to the grid without finding a widget, the focus stays put.
    for (QWidget *w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (!contains(w) && formOf(w) == form && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void EditGrid::toggleTick(int row, int column)
{
    // The tick is kept as the cell's text. setText() counts as a write by code and raises no
    // event, so cellEdited is raised here.
    setText(row, column, GridModel::isTicked(text(row, column)) ? QStringLiteral("False")
                                                                : QStringLiteral("True"));
    Q_EMIT cellEdited(row, column);
}

// ---- editor ----------------------------------------------------------------

QWidget *EditGrid::activeEditor() const
{
    // m_editor keeps pointing at the last editor used after it closes, so ask here rather than
    // reading m_editor.
    return m_editing ? m_editor : nullptr;
}

void EditGrid::beginEdit()
{
    if (m_askingList || !canEdit(m_row, m_column))
        return;
    // An editor already open here is kept without raising cellListRequested again; typeCharacter()
    // calls this for every character.
    if (m_editing && m_editRow == m_row && m_editColumn == m_column)
        return;
    endEdit();
    const int row = m_row;
    const int column = m_column;
    const unsigned moves = m_moves;
    QPointer<EditGrid> self(this);
    // While the handler runs, a nested beginEdit() returns at once, so filling the list or moving
    // the cursor from there cannot raise the request again.
    m_askingList = true;
    Q_EMIT cellListRequested(row, column);
    if (!self)
        return;
    m_askingList = false;
    // The handler may have moved the cursor or taken the cell's editor away.
    if (moves != m_moves || m_editing || !canEdit(row, column))
        return;
    openEditor();
}

void EditGrid::openEditor()
{
    m_editing = true;
    m_editRow = m_row;
    m_editColumn = m_column;
    // Openings and closings are both counted, so keyPressed() can tell whether a keyDown handler
    // touched the editor.
    ++m_editorChanges;
    const QString text = m_model->cellText(m_row, m_column);
    // The kind is read only now, after cellListRequested, so a handler that changed it decides
    // which editor opens.
    if (m_model->kind(m_row, m_column) == CellKind::List)
        m_editor = m_listEditor;
    else
        m_editor = m_textEditor;
    QWidget *editor = m_editor;
    if (editor == m_textEditor) {
        // Holds the last accepted text, to which editorTextEdited() goes back when the limit is
        // passed.
        m_editorText = text;
        m_textEditor->setText(text);
        m_textEditor->setAlignment(m_model->column(m_column).alignment);
        if (m_pendingStart >= 0)
            m_textEditor->setSelection(m_pendingStart, m_pendingLength);
        else
            m_textEditor->end(false);
    } else {
        fillListEditor();
    }
    m_pendingStart = -1;
    placeEditor();
    editor->show();
    editor->raise();
    if (m_hasFocus)
        editor->setFocus(Qt::OtherFocusReason);
}

void EditGrid::endEdit()
{
    if (!m_editing)
        return;
    // Fetched before m_editing is cleared, because activeEditor() gives null afterwards.
    QWidget *editor = activeEditor();
    // Cleared before the pop-up closes and the focus moves, so a call that leads back here finds
    // nothing to do.
    m_editing = false;
    ++m_editorChanges;
    const bool hadFocus = editor->hasFocus() || (editor == m_listEditor && m_listEditor->view()->isVisible());
    if (editor == m_listEditor)
        m_listEditor->hidePopup();
    // Hiding a focused widget makes Qt pass the focus along the chain, perhaps out of the grid, so
    // the view takes it first.
    if (hadFocus)
        m_view->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

void EditGrid::placeEditor()
{
    if (!m_editing)
        return;
    activeEditor()->setGeometry(m_view->visualRect(m_model->index(m_editRow, m_editColumn)));
}

void EditGrid::fillListEditor()
{
    if (!m_editing || activeEditor() != m_listEditor)
        return;
    const QString text = m_model->cellText(m_editRow, m_editColumn);
    // clear() and addItem() can change the current index; with signals blocked, no listener takes
    // that for a choice.
    const QSignalBlocker quiet(m_listEditor);
    m_listEditor->clear();
    int current = -1;
    for (const auto &[itemText, data] : m_list) {
        // The count before adding is the index this entry will get. When several entries share the
        // text, the first one is chosen.
        if (current < 0 && itemText == text)
            current = m_listEditor->count();
        m_listEditor->addItem(itemText, data);
    }
    // Text that is not in the list still shows, as the placeholder of a box with index -1.
    m_listEditor->setPlaceholderText(text);
    m_listEditor->setCurrentIndex(current);
}

int EditGrid::editorSelectionStart() const
{
    if (activeEditor() != m_textEditor)
        return 0;
    return m_textEditor->hasSelectedText() ? m_textEditor->selectionStart() : m_textEditor->cursorPosition();
}

int EditGrid::editorSelectionLength() const
{
    return activeEditor() == m_textEditor ? static_cast<int>(m_textEditor->selectedText().size()) : 0;
}

void EditGrid::setEditorSelection(int start, int length)
{
    if (activeEditor() == m_textEditor) {
        m_textEditor->setSelection(start, length);
    } else {
        // Kept until openEditor() uses it. Moving to another cell drops it, so move the cursor
        // first and set the selection afterwards.
        m_pendingStart = qMax(0, start);
        m_pendingLength = length;
    }
}

void EditGrid::editorTextEdited(const QString &text)
{
    if (activeEditor() != m_textEditor)
        return;
    // A paste may carry control characters, which a cell never holds.
    QString kept = text;
    int caret = m_textEditor->cursorPosition();
    lab::text::fitToBox(kept, caret, 0, false);
    const int max = limit(m_editColumn);
    // Text that does not grow is accepted even over the limit, so an overlong cell can be
    // shortened: with limit 5 and 8 characters, deleting one is kept, adding one is undone.
    if (max > 0 && lab::text::characterCount(kept) > max && kept.size() > m_editorText.size()) {
        // Over the column's limit (in characters, an emoji being one): the typing or paste is undone.
        caret -= static_cast<int>(kept.size() - m_editorText.size());
        // The caret goes back by what was added: with limit 5, typing x after "ab" in "abcde" puts
        // it at 3, and 3 - (6 - 5) = 2 restores it.
        m_textEditor->setText(m_editorText);
        m_textEditor->setCursorPosition(qMax(0, caret));
        return;
    }
    // setText() moves the caret and clears the undo history, so it is called only when the text
    // was really changed.
    if (kept != text) {
        m_textEditor->setText(kept);
        m_textEditor->setCursorPosition(caret);
    }
    m_editorText = kept;
    m_model->cell(m_editRow, m_editColumn).text = kept;
    m_model->cellChanged(m_editRow, m_editColumn);
    Q_EMIT cellEdited(m_editRow, m_editColumn);
}

void EditGrid::listPicked(int index)
{
    if (activeEditor() != m_listEditor || index < 0 || index >= listCount())
        return;
    // The index fits m_list because fillListEditor() adds the entries in the same order.
    GridModel::Cell &cell = m_model->cell(m_editRow, m_editColumn);
    cell.text = m_list[index].first;
    cell.value = m_list[index].second;
    m_model->cellChanged(m_editRow, m_editColumn);
    Q_EMIT cellEdited(m_editRow, m_editColumn);
}

// ---- keyboard and mouse ----------------------------------------------------

bool EditGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A key sent on by typeCharacter() has already been through keyDown and keyPress; it must go
    // straight to the editor, not round again.
    if (m_forwarding)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key is the grid's once, where it was typed: not again when an
        // editor lets it travel up to the view, nor at a closed editor.
        if (watched == m_view ? QApplication::focusWidget() != m_view : watched != activeEditor())
            return false;
        if (event->type() == QEvent::KeyPress)
            return keyPressed(static_cast<QKeyEvent *>(event));
        Q_EMIT keyUp(static_cast<QKeyEvent *>(event)->key(), static_cast<QKeyEvent *>(event)->modifiers());
        return false;
    case QEvent::Wheel:
        // A turn of the wheel over the list must not pick an entry.
        return watched == m_listEditor;
    case QEvent::MouseButtonPress:
        if (watched != m_view && m_editing && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Q_EMIT cellClicked(m_editRow, m_editColumn);
        return false;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

bool EditGrid::keyPressed(QKeyEvent *event)
{
    QPointer<EditGrid> self(this);
    const unsigned editorChanges = m_editorChanges;
    int key = event->key();
    Qt::KeyboardModifiers shift = event->modifiers();
    Q_EMIT keyDown(key, shift);
    // Swallowed, or the handler sent the focus elsewhere: the key ends here.
    if (!self || key == 0 || !m_hasFocus)
        return true;
    // The character comes from the original event; a key code replaced in keyDown only changes
    // what navigate() does.
    const QChar typed = typedCharacter(event);
    if (typed.isNull()) {
        // A handler that moved the editor has dealt with the key.
        if (editorChanges != m_editorChanges)
            return true;
        return navigate(key, shift);
    }
    QChar ch = typed;
    Q_EMIT keyPress(ch);
    if (!self)
        return true;
    // The test is on the character the handler left, so one replaced by 27 closes the editor too.
    if (ch == QChar(Escape))
        endEdit();
    else if (ch == QChar(Backspace) || ch.isPrint())
        typeCharacter(ch, event);
    // Enter is the window's to act on; any other code refuses the key.
    return true;
}

void EditGrid::typeCharacter(QChar ch, const QKeyEvent *event)
{
    if (m_row < 0 || m_column < 0)
        return;
    // In a tick box cell the space bar toggles and other characters are dropped.
    if (canTick(m_row, m_column)) {
        if (ch == QLatin1Char(' '))
            toggleTick(m_row, m_column);
        return;
    }
    beginEdit();
    QWidget *editor = activeEditor();
    if (!editor)
        return;
    const bool backspace = ch == QChar(Backspace);
    // The key code is passed on only if it still matches the character. For an "a" replaced by
    // "A", the editor gets Key_unknown with the text "A".
    const int key = backspace ? Qt::Key_Backspace : (ch == typedCharacter(event) ? event->key() : Qt::Key_unknown);
    QKeyEvent forwarded(QEvent::KeyPress, key, event->modifiers(), backspace ? QString() : QString(ch));
    m_forwarding = true;
    QCoreApplication::sendEvent(editor, &forwarded);
    m_forwarding = false;
}

bool EditGrid::navigate(int key, Qt::KeyboardModifiers shift)
{
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool textEditing = activeEditor() == m_textEditor;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        // userMove() refuses rows outside the grid, so the cursor stops at both ends. From no
        // current row (-1), Down goes to row 0.
        userMove(m_row + (key == Qt::Key_Up ? -1 : 1), m_column);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // With "abc" and the caret at 3, Right leaves the cell; at 2, or with a selection, false
        // lets the line edit handle the key. A list editor is left at once.
        const bool left = key == Qt::Key_Left;
        // The caret moves inside the text first; the cell is left at its edge.
        if (textEditing && (m_textEditor->hasSelectedText()
                            || m_textEditor->cursorPosition() != (left ? 0 : m_textEditor->text().size())))
            return false;
        userMove(m_row, nextColumn(m_column, left ? -1 : 1));
        return true;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tabMove(key == Qt::Key_Tab && !(shift & Qt::ShiftModifier));
        return true;
    default:
        return false;
    }
}

void EditGrid::viewPressed(int row, int column)
{
    m_pressRow = row;
    m_pressColumn = column;
    userMove(row, column);
}

void EditGrid::viewReleased(int row, int column)
{
    // A press released over another cell is not a click.
    if (row != m_pressRow || column != m_pressColumn)
        return;
    m_pressRow = m_pressColumn = -1;
    QPointer<EditGrid> self(this);
    // The range is checked again here and after the toggle, since handlers may have removed rows
    // or columns meanwhile.
    if (row < rows() && column < columns() && canTick(row, column))
        toggleTick(row, column);
    if (self && row < rows() && column < columns())
        Q_EMIT cellClicked(row, column);
}

void EditGrid::viewDoubleClicked()
{
    // The first click of the pair has been reported; the second is not a click.
    m_pressRow = m_pressColumn = -1;
}

// ---- focus -----------------------------------------------------------------

void EditGrid::focusChanged(QWidget *now)
{
    // A null widget means the application has no focus widget, for instance when another program
    // is in front; the grid still counts as focused.
    if (!now || formOf(now) != formOf(this))
        return;
    const bool inside = contains(now);
    if (inside && !m_hasFocus) {
        m_hasFocus = true;
        QPointer<EditGrid> self(this);
        Q_EMIT focusGained();
        if (self && m_hasFocus && m_editing && QApplication::focusWidget() == m_view)
            activeEditor()->setFocus(Qt::OtherFocusReason); // an editor opened before the focus came
    } else if (!inside && m_hasFocus) {
        // Cleared before gridLeft, so a handler that brings the focus back sets it again;
        // focusLost is then not raised and the editor stays open.
        m_hasFocus = false;
        QPointer<EditGrid> self(this);
        Q_EMIT gridLeft(now);
        if (!self || m_hasFocus)
            return;
        Q_EMIT focusLost();
        // The editor closes last, so handlers of both signals still find it open.
        if (self && !m_hasFocus)
            endEdit();
    }
}

} // namespace lab::widgets
