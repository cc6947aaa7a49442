// The stock items editor's usage grid: how much of the item shown each test
// consumes, saved when the grid is left.

#include "stock/frmentstockitems.h"

#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "stock/stockstore.h"

#include <QSet>
#include <QTreeWidget>

#include <algorithm>

namespace lab::stock {

namespace {

// Stands as the name of a test id that m_testNames doesn't hold. usageKeyPress and
// SaveItemUseInTests compare the cell's text with it, so a row showing it is sent to the name
// column on Enter and is dropped at the save.
const QString UnknownTest = QStringLiteral("???...");

// The deletion mark lives in the value of the row's header cell, column -1: 1 means marked.
// usageCellClicked writes 4 to take the mark off, which reads here as not marked.
bool isMarked(const widgets::EditGrid *grid, int row)
{
    return text::val(grid->value(row, -1).toString()) == 1;
}

// A row typed in but not stored yet has an empty serial cell and gives a null QVariant, not 0, so
// it can't be taken for a stored row.
QVariant serialAt(const widgets::EditGrid *grid, int row)
{
    const QString serial = grid->text(row, frmEntStockItems::ColSerial);
    return serial.isEmpty() ? QVariant() : QVariant(qint64(text::val(serial)));
}

} // namespace

void frmEntStockItems::SetUpItemUseGrid()
{
    widgets::EditGrid *g = grdItemUseInTests;
    g->setCaption(QStringLiteral("Items"));
    g->setColumns(5);
    const char *captions[] = {"Serial", "TestID", "TestName", "Consumption In Small Unit", "Del X"};
    const int widths[] = {50, 50, 180, 80, 40}; // of the stored layout, drawn half as wide again
    // The stored widths are scaled by 3/2, so the 180 of TestName becomes 270. A caption that
    // needs more room than that, with 12 pixels to spare, wins.
    for (int c = 0; c < 5; ++c) {
        const QString caption = QString::fromLatin1(captions[c]);
        g->setText(-1, c, caption);
        // Wide enough for its caption in the face shown here.
        g->setColumnWidth(c, qMax(widths[c] * 3 / 2, g->fontMetrics().horizontalAdvance(caption) + 12));
    }
    // The header row's values hold the longest text each typed column takes, read back by
    // usageKeyPress: 7 characters for the test id, 60 for the name, 10 for the consumption.
    g->setValue(-1, ColTestId, QStringLiteral("7"));
    g->setValue(-1, ColTestName, QStringLiteral("60"));
    g->setValue(-1, ColConsumption, QStringLiteral("10"));
    g->setCellKind(-1, ColTestName, widgets::CellKind::List);
    for (int c : {ColSerial, ColDelete})
        g->setColumnLocked(c, true);
    g->setColumnColor(ColDelete, QColor(0, 192, 192));
    g->setColumnAlignment(ColDelete, Qt::AlignCenter);

    connect(g, &widgets::EditGrid::focusGained, this, &frmEntStockItems::usageFocusGained);
    // The open edit is ended before the save, because SaveItemUseInTests works on the cells' text
    // and may remove the row being edited.
    connect(g, &widgets::EditGrid::gridLeft, this, [this] {
        grdItemUseInTests->setBorderStyle(0);
        grdItemUseInTests->endEdit();
        trap(QStringLiteral("Stock Items Updation Failed"), [&] { SaveItemUseInTests(); });
    });
    // Ctrl+W must come with no other modifier, as shift is compared whole.
    connect(g, &widgets::EditGrid::keyDown, this, [this](int &key, Qt::KeyboardModifiers &shift) {
        if (key == Qt::Key_F5 || (key == Qt::Key_W && shift == Qt::ControlModifier))
            tree->setFocus();
    });
    connect(g, &widgets::EditGrid::keyPress, this,
            [this](QChar &key) { trap(QStringLiteral("Detail Key press Failed"), [&] { usageKeyPress(key); }); });
    connect(g, &widgets::EditGrid::cellListRequested, this, &frmEntStockItems::usageListRequested);
    connect(g, &widgets::EditGrid::cellEdited, this, &frmEntStockItems::usageCellEdited);
    connect(g, &widgets::EditGrid::cellClicked, this, &frmEntStockItems::usageCellClicked);
}

// Binds the grid to the current record's item and loads its usage rows. The edit is ended before
// the old rows go, and a failure switches redrawing back on before it is passed on, or the grid
// would stay frozen.
void frmEntStockItems::FillItemUseGrid()
{
    widgets::EditGrid *g = grdItemUseInTests;
    g->endEdit();
    g->setRows(0);
    g->setRedraw(false);
    // Taken from the record and not from the id box, so an id typed but not saved can't redirect
    // the rows.
    m_usageItem = recordset().text(u"ItemId");
    try {
        for (const UsageRow &row : usageOf(gCnn, m_usageItem)) {
            const int r = g->rows();
            g->setRows(r + 1);
            g->setText(r, ColSerial, db::valueText(row.serial));
            g->setText(r, ColTestId, QString::number(row.testId));
            // Called as if the id had just been typed, so that the test's name is looked up in one
            // place.
            usageCellEdited(r, ColTestId);
            g->setText(r, ColConsumption, text::shortestText(row.consumption));
            g->setText(r, ColDelete, QStringLiteral("X"));
        }
    } catch (...) {
        g->setRedraw(true);
        throw;
    }
    g->setCaption(boxText(BoxName));
    g->setRedraw(true);
    g->goToCell(0, 0);
}

// The new row has no test id, so if the user leaves it blank SaveItemUseInTests discards it.
void frmEntStockItems::appendUsageRow()
{
    widgets::EditGrid *g = grdItemUseInTests;
    const int r = g->rows();
    g->setRows(r + 1);
    g->setText(r, ColDelete, QStringLiteral("X"));
}

// An empty grid gets a first row to type in, but only when it is bound to an item: without one the
// save returns at once and the typing would be lost.
void frmEntStockItems::usageFocusGained()
{
    widgets::EditGrid *g = grdItemUseInTests;
    g->setBorderStyle(1);
    if (g->rows() == 0 && !m_usageItem.isEmpty()) {
        appendUsageRow();
        g->goToCell(0, ColTestId);
    }
    g->beginEdit();
}

// Enter walks the cells in entry order, and other keys are held to the column's length. The key is
// a reference, so changing it here changes what the grid gets.
void frmEntStockItems::usageKeyPress(QChar &key)
{
    widgets::EditGrid *g = grdItemUseInTests;
    // Backspace is let through before the length check, so a full cell can still be shortened.
    if (g->currentColumn() < 0 || key == QChar(8))
        return;
    if (key == QChar(13)) {
        const int row = g->currentRow();
        switch (g->currentColumn()) {
        // A known test needs no name, so Enter jumps straight to the consumption; an unknown or
        // empty one stops at the name list.
        case ColTestId: {
            const QString name = g->text(row, ColTestName);
            g->goToCell(row, name == UnknownTest || name.isEmpty() ? ColTestName : ColConsumption);
            break;
        }
        case ColTestName: g->goToCell(row, ColConsumption); break;
        case ColConsumption:
            // Enter on the last row's consumption makes the next row first, so that row + 1 exists
            // to move to.
            if (row == g->rows() - 1)
                appendUsageRow();
            g->goToCell(row + 1, ColTestId);
            break;
        default: break;
        }
        g->beginEdit();
        return;
    }
    const int row = g->currentRow();
    // With a limit of 7, a key passes while the cell holds 6 characters and is replaced by control
    // character 1 once it holds 7.
    const int limit = int(text::val(g->value(-1, g->currentColumn()).toString()));
    if (row >= 0 && g->text(row, g->currentColumn()).size() >= limit)
        key = QChar(1);
}

// The choices are loaded at the first opening of the name list and kept. Each carries its test id
// as data, which usageCellEdited reads back.
void frmEntStockItems::usageListRequested(int, int column)
{
    if (column != ColTestName || m_testListFilled)
        return;
    widgets::EditGrid *g = grdItemUseInTests;
    g->clearList();
    for (const auto &[id, name] : std::as_const(m_tests))
        g->addListItem(name, QString::number(id));
    m_testListFilled = true;
}

// Keeps the id and name cells in step in both directions: a typed id brings its name or
// UnknownTest, and a chosen name brings its id.
void frmEntStockItems::usageCellEdited(int row, int column)
{
    widgets::EditGrid *g = grdItemUseInTests;
    if (column == ColTestId) {
        const qint64 id = qint64(text::val(g->text(row, ColTestId)));
        g->setText(row, ColTestId, QString::number(id));
        const auto found = m_testNames.constFind(id);
        g->setText(row, ColTestName, found == m_testNames.constEnd() ? UnknownTest : *found);
    } else if (column == ColTestName) {
        // The cell's value is the id of the list entry chosen; when it gives no positive id, the
        // id cell stays as it was.
        const qint64 id = qint64(text::val(g->value(row, ColTestName).toString()));
        if (id > 0)
            g->setText(row, ColTestId, QString::number(id));
    }
}

// A click in the delete column only toggles the mark; the row goes at the next save, so a second
// click before that keeps it.
void frmEntStockItems::usageCellClicked(int row, int column)
{
    widgets::EditGrid *g = grdItemUseInTests;
    if (column != ColDelete)
        return;
    if (isMarked(g, row)) {
        g->setValue(row, -1, QStringLiteral("4"));
        g->setPicture(row, -1, QIcon());
    } else {
        g->setValue(row, -1, QStringLiteral("1"));
        g->setPicture(row, -1, widgets::EditGrid::deletionMark());
    }
}

void frmEntStockItems::SaveItemUseInTests()
{
    // The rows belong to the item they were filled for, whatever the boxes
    // show now.
    if (m_usageItem.isEmpty())
        return;
    widgets::EditGrid *g = grdItemUseInTests;
    QStringList twice;
    g->setRedraw(false);
    try {
        QList<QVariant> dropped;
        QSet<qint64> tests;
        // The index moves on only when a row is kept: removing row 1 brings the old row 2 to index
        // 1, which must be looked at next.
        for (int i = 0; i < g->rows();) {
            const qint64 test = qint64(text::val(g->text(i, ColTestId)));
            // Rows marked for deletion don't count as uses. If test 12 is marked and then entered
            // again below, the new row is kept; with both unmarked, the upper one wins.
            const bool unusable =
                g->text(i, ColTestId).isEmpty() || g->text(i, ColTestName) == UnknownTest || isMarked(g, i);
            // An item is used once by a test: a second row for it is refused.
            const bool again = !unusable && tests.contains(test);
            if (again)
                twice << QStringLiteral("%1 (Test %2)").arg(g->text(i, ColTestName)).arg(test);
            if (unusable || again) {
                // The serial is read before the row is removed, as it is the only link to the
                // stored row.
                dropped << serialAt(g, i);
                g->removeRow(i);
            } else {
                tests.insert(test);
                ++i;
            }
        }
        QList<UsageRow> rows;
        for (int r = 0; r < g->rows(); ++r)
            rows << UsageRow{serialAt(g, r), qint64(text::val(g->text(r, ColTestId))),
                             text::val(g->text(r, ColConsumption))};
        const QList<UsageRow> stored = saveUsage(gCnn, m_usageItem, rows, dropped);
        // Tests are unique among the rows left, so the test id finds each stored row. Writing the
        // serial back lets a row that was new in this save be known as stored in the next one.
        for (int r = 0; r < g->rows(); ++r) {
            const qint64 test = qint64(text::val(g->text(r, ColTestId)));
            const auto it =
                std::find_if(stored.begin(), stored.end(), [&](const UsageRow &s) { return s.testId == test; });
            g->setText(r, ColSerial, db::valueText(it->serial));
            g->setText(r, ColConsumption, text::shortestText(it->consumption));
        }
    } catch (...) {
        g->setRedraw(true);
        throw;
    }
    g->setRedraw(true);
    // Said only after the save, when the remaining rows are already stored.
    if (!twice.isEmpty())
        ui::msgBox(QStringLiteral("This item is already used by ") + twice.join(QStringLiteral(", "))
                       + QStringLiteral(": the row given the test again is not saved."),
                   ui::Style::Exclamation, QStringLiteral("Korvi Vemo"));
}

} // namespace lab::stock
