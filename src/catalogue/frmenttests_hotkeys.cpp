// The tests editor's hot-key grid: the hot keys of the test shown, saved
// when the grid is left.

#include "catalogue/frmenttests.h"

#include "catalogue/cataloguestore.h"
#include "common/globals.h"

#include "platform/text/numbers.h"
#include "platform/widgets/editgrid.h"

#include <QTreeWidget>

namespace lab::catalogue {

namespace {

// The mark lives in the row's value under column -1. Only "1" counts, so the "4" that
// hotKeysCellClicked writes when a mark is taken back reads as unmarked.
bool isMarked(const widgets::EditGrid *grid, int row)
{
    return text::val(grid->value(row, -1).toString()) == 1;
}

// Null for a row not yet written.
QVariant hotKeyIdAt(const widgets::EditGrid *grid, int row)
{
    // appendHotKeyRow leaves this cell blank and SaveHotKeysGrid fills it from what saveHotKey
    // returns, so the next save passes the stored id instead of null.
    const QString id = grid->text(row, frmEntTests::ColHotKeyId);
    return id.isEmpty() ? QVariant() : QVariant(text::val(id));
}

} // namespace

// Captions and widths are listed in the order of HotKeyColumn and must change together with it.
// Row -1 is the heading: its text is the caption, while its value holds the typing limit that
// hotKeysKeyPress reads back.
void frmEntTests::SetupHotKeysGrid()
{
    widgets::EditGrid *g = grdTestHotKeys;
    g->setCaption(QStringLiteral("Hot Keys"));
    g->setColumns(5);
    const char *captions[] = {"HotKeyId", "TestID", "Hot Key", "Description", "Del X"};
    const int widths[] = {50, 40, 40, 150, 40}; // of the stored layout, drawn twice as wide
    for (int c = 0; c < 5; ++c) {
        g->setText(-1, c, QString::fromLatin1(captions[c]));
        g->setColumnWidth(c, widths[c] * 2);
    }
    // A column's own value is the most it takes; the others take no typing.
    g->setValue(-1, ColHotKey, QStringLiteral("1"));
    g->setValue(-1, ColDescription, QStringLiteral("30"));
    for (int c : {ColHotKeyId, ColTestId, ColDelete})
        g->setColumnLocked(c, true);
    g->setColumnColor(ColDelete, QColor(0, 192, 192));
    g->setColumnAlignment(ColHotKey, Qt::AlignCenter);
    g->setColumnAlignment(ColDelete, Qt::AlignCenter);

    connect(g, &widgets::EditGrid::focusGained, this, &frmEntTests::hotKeysFocusGained);
    connect(g, &widgets::EditGrid::gridLeft, this, [this] {
        grdTestHotKeys->setBorderStyle(0);
        // The edit ends before the save, which reads the cells and may remove rows.
        grdTestHotKeys->endEdit();
        trap(QStringLiteral("Hot Keys Updation Failed"), [&] { SaveHotKeysGrid(); });
    });
    // Moving the focus to the tree leaves the grid, and leaving it is what saves the rows.
    connect(g, &widgets::EditGrid::keyDown, this, [this](int &key, Qt::KeyboardModifiers &shift) {
        if (key == Qt::Key_F5 || (key == Qt::Key_W && shift == Qt::ControlModifier))
            tree->setFocus();
    });
    connect(g, &widgets::EditGrid::keyPress, this, [this](QChar &key) {
        trap(QStringLiteral("Detail Key press Failed"), [&] { hotKeysKeyPress(key); });
    });
    connect(g, &widgets::EditGrid::cellEdited, this, &frmEntTests::hotKeysCellEdited);
    connect(g, &widgets::EditGrid::cellClicked, this, &frmEntTests::hotKeysCellClicked);
}

// Rebuilds the grid from m_hotKeys for the test whose id is in box 0. The rows are dropped first,
// so text or marks not yet saved are lost.
void frmEntTests::RefreshHotKeysGrid()
{
    widgets::EditGrid *g = grdTestHotKeys;
    g->endEdit();
    g->setRedraw(false);
    g->setRows(0);
    try {
        m_hotKeys.setFilter(db::Criteria::equals(QStringLiteral("TestId"), boxText(0)));
        for (; !m_hotKeys.eof(); m_hotKeys.moveNext()) {
            const int r = g->rows();
            g->setRows(r + 1);
            g->setText(r, ColHotKeyId, m_hotKeys.text(u"HotKeyId"));
            g->setText(r, ColTestId, m_hotKeys.text(u"TestId"));
            g->setText(r, ColHotKey, m_hotKeys.text(u"HotKey"));
            g->setText(r, ColDescription, m_hotKeys.text(u"HotKeyText"));
            g->setText(r, ColDelete, QStringLiteral("X"));
        }
        // Lifting the filter gives the record set back its rows for the other tests.
        m_hotKeys.clearFilter();
    } catch (...) {
        // Drawing is switched on again before the error travels on; otherwise the grid would stay
        // frozen.
        g->setRedraw(true);
        throw;
    }
    g->setCaption(boxText(1));
    g->setRedraw(true);
    g->goToCell(0, 0);
}

void frmEntTests::appendHotKeyRow()
{
    widgets::EditGrid *g = grdTestHotKeys;
    const int r = g->rows();
    g->setRows(r + 1);
    // The new row takes its test from the current record, not from a box, and SaveHotKeysGrid
    // later writes it under this TestId.
    g->setText(r, ColTestId, hasCurrentRow() ? recordset().text(u"TestId") : QString());
    g->setText(r, ColDelete, QStringLiteral("X"));
}

void frmEntTests::hotKeysFocusGained()
{
    widgets::EditGrid *g = grdTestHotKeys;
    g->setBorderStyle(1);
    // A test without hot keys gets one blank row to type in. If it is left blank, SaveHotKeysGrid
    // removes it again for want of a hot key.
    if (g->rows() == 0 && hasCurrentRow()) {
        appendHotKeyRow();
        g->goToCell(0, ColHotKey); // ready for the hot key itself
    }
    g->beginEdit();
}

// Enter walks from the hot key to its description and on to the next row. Other keys are held to
// the column's limit by changing the key passed in by reference.
void frmEntTests::hotKeysKeyPress(QChar &key)
{
    widgets::EditGrid *g = grdTestHotKeys;
    // Backspace (8) leaves early, so that a cell already at its limit can still be shortened.
    if (g->currentColumn() < 0 || key == QChar(8))
        return;
    if (key == QChar(13)) {
        const int row = g->currentRow();
        if (g->currentColumn() == ColHotKey) {
            g->goToCell(row, ColDescription);
        } else if (g->currentColumn() == ColDescription) {
            // The next row must exist before the cursor moves there: with 3 rows, Enter in row 2
            // appends row 3 and then goes to it.
            if (row == g->rows() - 1)
                appendHotKeyRow();
            g->goToCell(row + 1, ColHotKey);
        }
        g->beginEdit();
    }
    const int row = g->currentRow();
    // The column is read afresh because Enter may have moved the cursor. With a limit of 30, a
    // description already 30 characters long has the next key replaced by character 1.
    const int limit = int(text::val(g->value(-1, g->currentColumn()).toString()));
    if (row >= 0 && g->text(row, g->currentColumn()).size() >= limit)
        key = QChar(1);
}

void frmEntTests::hotKeysCellEdited(int row, int column)
{
    // One character is the whole hot key: on to its description.
    if (column == ColHotKey && !grdTestHotKeys->text(row, column).isEmpty()) {
        grdTestHotKeys->goToCell(row, ColDescription);
        grdTestHotKeys->beginEdit();
    }
}

void frmEntTests::hotKeysCellClicked(int row, int column)
{
    widgets::EditGrid *g = grdTestHotKeys;
    if (column != ColDelete || g->text(row, column) != QLatin1String("X"))
        return;
    // The click toggles: the first sets "1" and the picture, the second sets "4" and clears it.
    // Nothing is deleted until SaveHotKeysGrid runs.
    if (isMarked(g, row)) {
        g->setValue(row, -1, QStringLiteral("4"));
        g->setPicture(row, -1, QIcon());
    } else {
        g->setValue(row, -1, QStringLiteral("1"));
        g->setPicture(row, -1, widgets::EditGrid::deletionMark());
    }
}

void frmEntTests::SaveHotKeysGrid()
{
    widgets::EditGrid *g = grdTestHotKeys;
    g->setRedraw(false);
    try {
        // Marked rows and rows without a hot key go, from the grid and the table.
        for (int i = 0; i < g->rows();) {
            // The index advances only past a row that stays. After a removal the following row
            // slides into the same index and is tested next.
            if (!isMarked(g, i) && !g->text(i, ColHotKey).isEmpty()) {
                ++i;
                continue;
            }
            deleteHotKey(gCnn, hotKeyIdAt(g, i));
            g->removeRow(i);
        }
        // Every remaining row is written; a new one learns its HotKeyId.
        for (int r = 0; r < g->rows(); ++r) {
            const QVariant id = saveHotKey(gCnn, hotKeyIdAt(g, r), text::val(g->text(r, ColTestId)),
                                           g->text(r, ColHotKey), g->text(r, ColDescription));
            g->setText(r, ColHotKeyId, id.toString());
        }
    } catch (...) {
        g->setRedraw(true);
        // Some rows may already have been deleted or written when the error came, so the record
        // set is read again before the error goes on.
        m_hotKeys.requery();
        throw;
    }
    g->setRedraw(true);
    // The rows in hand follow the table, for the next test shown.
    m_hotKeys.requery();
}

} // namespace lab::catalogue
