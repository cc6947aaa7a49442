// The booked-tests grid of the direct entry: loading a visit's bookings,
// booking by number, by name and from the tests tree, results typed or
// entered on a result sheet, and the marks that strike bookings off.

#include "direct/frmenttestdirect.h"

#include "common/fixformats.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/text/numbers.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"

#include <QStyle>
#include <QTreeWidget>

namespace lab::direct {

using widgets::CellKind;

namespace {

// Test numbers reach a row by typing, by picking a name or from the tree, and each route passes
// through fillFromCatalogue, which copies the test's particulars out of m_tests without a database
// query. CheckRowData then judges the row and setRowState stores the verdict as the row's own
// value, which striking off and opening a sheet go by. Rows loaded by RefreshTestsGrid count as
// Valid without that check. The cell texts are the working copy of the visit; a stored booking is
// told from a new one by its DetailSerial text.
const QString NotInList = QStringLiteral("???...");
// Shown as the result of a test that is entered on a sheet. It is no real result, so
// fillFromCatalogue removes it when the row changes to a test with a plain result.
const QString FixedMark = QStringLiteral("...\u00bb");
// Tree keys are this prefix followed by the test number: test 12 has the key CHILDNO112.
// testChosen tells tests from categories by it.
const QString TestKey = QStringLiteral("CHILDNO1");
const QString CategoryKey = QStringLiteral("CROOTNO0");

// The catalogue row of a test number, or -1.
int findTest(db::Recordset &tests, qint64 testId)
{
    // The result counts from 0 while valueAt counts rows from 1, so callers add 1 to it. The null
    // check matters because a null number converts to 0 and would match a search for test 0.
    for (int p = 0; p < tests.recordCount(); ++p)
        if (tests.valueAt(p + 1, 1).toLongLong() == testId && !tests.valueAt(p + 1, 1).isNull())
            return p;
    return -1;
}

} // namespace

// The four arrays follow the order of the Column enum and are read up to ColumnCount, so a new
// column needs an entry in each of them. Row -1 addresses the column as a whole instead of a
// booking.
void frmEntTestDirect::SetupTestsGrid()
{
    widgets::EditGrid *g = grdTestResults;
    g->setColumns(ColumnCount);
    const char *captions[] = {"DetailSerial", "EntrySerial", "TestID", "Test Name", "Result",
                              "Value", "Remarks", "FixFormatFrom", "Del X"};
    const int widths[] = {40, 40, 50, 260, 110, 90, 160, 60, 40};
    const int limits[] = {10, 10, 6, 60, 30, 0, 255, 0, 1};
    const CellKind kinds[] = {CellKind::None, CellKind::None, CellKind::Text, CellKind::List, CellKind::Text,
                              CellKind::None, CellKind::Text, CellKind::None, CellKind::None};
    for (int c = 0; c < ColumnCount; ++c) {
        g->setText(-1, c, QString::fromLatin1(captions[c]));
        g->setColumnWidth(c, widths[c]);
        g->setValue(-1, c, limits[c]);
        g->setCellKind(-1, c, kinds[c]);
    }
    for (int c : {ColDetailSerial, ColEntrySerial, ColFixFormat})
        g->setColumnHidden(c, true);
    // The unit comes from the catalogue and is never typed: Enter passes it.
    g->setColumnSkipped(ColValue, true);
    g->setColumnColor(ColDelete, QColor(192, 192, 192));
    g->setColumnAlignment(ColDelete, Qt::AlignCenter);
    g->setCaption(QStringLiteral("Test Booked"));
    g->setAllowEdit(false);
}

// Tests come from m_tests, which must be filled before this runs; only the categories are queried
// here.
void frmEntTestDirect::LoadTestsTree()
{
    TVTests->clear();
    QHash<QString, QTreeWidgetItem *> categories;
    const auto rows = gCnn.query(
        QStringLiteral(R"(SELECT "CategoryId", "CategoryName" FROM "TestCategory" ORDER BY "CategoryId")"));
    for (const auto &row : rows.rows) {
        auto *item = new QTreeWidgetItem(TVTests, {db::valueText(row[1])});
        item->setData(0, Qt::UserRole, QString(CategoryKey + db::valueText(row[0])));
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        // Keyed by the number's text, because the tests below look their category up by text.
        categories.insert(db::valueText(row[0]), item);
    }
    for (int p = 0; p < m_tests.recordCount(); ++p) {
        const QString id = m_tests.textAt(p + 1, 1);
        auto *item = new QTreeWidgetItem({m_tests.textAt(p + 1, 2) + QStringLiteral(" : ") + id});
        item->setData(0, Qt::UserRole, QString(TestKey + id));
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        // A test whose category is missing still stands, at the top.
        if (QTreeWidgetItem *category = categories.value(m_tests.textAt(p + 1, 0)))
            category->addChild(item);
        else
            TVTests->addTopLevelItem(item);
    }
}

int frmEntTestDirect::rowState(int row) const
{
    return grdTestResults->value(row, -1).toInt();
}

// Column -1 addresses the row itself. The picture is set even when empty, so a row that becomes
// Valid loses its earlier mark or warning.
void frmEntTestDirect::setRowState(int row, int state)
{
    grdTestResults->setValue(row, -1, state);
    QIcon picture;
    if (state == Marked)
        picture = widgets::EditGrid::deletionMark();
    else if (state == Invalid)
        picture = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    grdTestResults->setPicture(row, -1, picture);
}

// Throws away the grid's rows and builds them again from the stored bookings of the current visit.
// An open edit is ended first, while its row still exists.
void frmEntTestDirect::RefreshTestsGrid()
{
    widgets::EditGrid *g = grdTestResults;
    g->setRedraw(false);
    g->endEdit();
    g->setRows(0);
    m_shownBookings = readBookings(gCnn, recordset().value(u"EntrySerial").toInt());
    for (const auto &row : std::as_const(m_shownBookings)) {
        const int r = g->rows();
        g->setRows(r + 1);
        g->setText(r, ColDetailSerial, db::valueText(row[0]));
        g->setText(r, ColEntrySerial, db::valueText(row[1]));
        g->setText(r, ColTestId, db::valueText(row[2]));
        // The tag remembers which test is stored for this booking. fillFromCatalogue compares the
        // edited number with it to notice a change.
        g->setTag(r, ColTestId, db::valueText(row[2]));
        // A test no longer in the catalogue keeps its line, without unit or format, and its result
        // is then shown as plain text.
        const int test = findTest(m_tests, row[2].toLongLong());
        if (test >= 0) {
            g->setText(r, ColValue, m_tests.textAt(test + 1, 3));
            g->setText(r, ColFixFormat, m_tests.textAt(test + 1, 4).trimmed().isEmpty() ? QString() : m_tests.textAt(test + 1, 4));
        }
        // The booking keeps the name it was booked under.
        g->setText(r, ColTestName, db::valueText(row[3]));
        g->setText(r, ColRemarks, db::valueText(row[5]));
        if (!g->text(r, ColFixFormat).isEmpty()) {
            g->setCellKind(r, ColResult, CellKind::Display);
            g->setText(r, ColResult, FixedMark);
        } else {
            g->setCellKind(r, ColResult, CellKind::Text);
            g->setText(r, ColResult, db::valueText(row[4]));
        }
        g->setText(r, ColDelete, QStringLiteral("X"));
        setRowState(r, Valid);
    }
    // A visit without bookings leaves the caption and the permission to edit as they were.
    if (g->rows() > 0) {
        g->setAllowEdit(false);
        g->setCaption(QString::number(g->rows()) + QStringLiteral(" Tests"));
    }
    g->setRedraw(true);
}

// Expects the number in the row's ColTestId and overwrites what depends on it. It leaves the row
// state alone, so callers follow it with CheckRowData and setRowState.
void frmEntTestDirect::fillFromCatalogue(int row)
{
    widgets::EditGrid *g = grdTestResults;
    const qint64 id = qint64(text::val(g->text(row, ColTestId)));
    g->setText(row, ColTestId, QString::number(id));
    // A stored booking given another test becomes a new booking: the old one
    // goes at the save, with what its sheet stored.
    const QString stored = g->tag(row, ColTestId);
    // If booking 41 of test 7 is given test 9, 41 joins m_replaced and the row loses its serials
    // and tag. A further change to test 12 then adds nothing, as the row already counts as new.
    if (!g->text(row, ColDetailSerial).isEmpty() && !stored.isEmpty() && stored != QString::number(id)) {
        m_replaced << QVariant(int(text::val(g->text(row, ColDetailSerial))));
        g->setText(row, ColDetailSerial, QString());
        g->setText(row, ColEntrySerial, QString());
        g->setTag(row, ColTestId, QString());
    }
    const int test = findTest(m_tests, id);
    if (test < 0) {
        // CheckRowData recognises an unknown test by this text, and enterInGrid stops at the name
        // column because of it.
        g->setText(row, ColTestName, NotInList);
        for (int c : {ColResult, ColValue, ColRemarks, ColFixFormat})
            g->setText(row, c, QString());
        g->setCellKind(row, ColResult, CellKind::Text);
        return;
    }
    g->setText(row, ColTestName, m_tests.textAt(test + 1, 2));
    g->setText(row, ColValue, m_tests.textAt(test + 1, 3));
    g->setText(row, ColRemarks, QString());
    const QString code = m_tests.textAt(test + 1, 4);
    // A format of blanks only is stored as empty, so the other methods need only test for an empty
    // text.
    g->setText(row, ColFixFormat, code.trimmed().isEmpty() ? QString() : code);
    if (!g->text(row, ColFixFormat).isEmpty()) {
        g->setCellKind(row, ColResult, CellKind::Display);
        g->setText(row, ColResult, FixedMark);
    } else {
        g->setCellKind(row, ColResult, CellKind::Text);
        // A result already typed survives a change between two plain tests; only the sheet mark is
        // cleared.
        if (g->text(row, ColResult) == FixedMark)
            g->setText(row, ColResult, QString());
    }
}

// Looks at the number and name texts alone, not at the result or other rows. It reports through
// the caption and returns the state without storing it.
int frmEntTestDirect::CheckRowData(int row)
{
    widgets::EditGrid *g = grdTestResults;
    const QString line = QString::number(row + 1);
    if (g->text(row, ColTestId).trimmed().isEmpty()) {
        g->setCaption(QStringLiteral("Test ID Not Given in Line ") + line);
        return Invalid;
    }
    if (g->text(row, ColTestName) == NotInList) {
        g->setCaption(QStringLiteral("Invalid TestID in Line ") + line);
        return Invalid;
    }
    g->setCaption(QStringLiteral("Test Entry Row ") + line);
    return Valid;
}

// Marking changes only the state and leaves the row in place. Taking the mark off checks the row
// again, so it returns as Valid or Invalid according to its present texts.
void frmEntTestDirect::ToggleRowDeletion(int row)
{
    if (!grdTestResults->gridTag().isEmpty() || grdTestResults->text(row, ColDelete) != QLatin1String("X"))
        return;
    setRowState(row, rowState(row) == Marked ? CheckRowData(row) : int(Marked));
}

void frmEntTestDirect::addEmptyRow()
{
    const int r = grdTestResults->rows();
    grdTestResults->setRows(r + 1);
    grdTestResults->setText(r, ColDelete, QStringLiteral("X"));
    // The row has no test yet, so it stays Invalid until an edit or a choice from the tree gives
    // it one.
    setRowState(r, Invalid);
}

// The name and result columns share the grid's one list, filled on demand. m_testListLoaded tells
// whether it now holds the tests, which saves refilling it for each name cell.
void frmEntTestDirect::gridListRequested(int row, int column)
{
    widgets::EditGrid *g = grdTestResults;
    if (column == ColTestName && !m_testNameTyped) {
        g->setCellKind(row, ColTestName, CellKind::List);
        if (!m_testListLoaded) {
            g->clearList();
            // Each name carries its test number as the item's value, from which gridEdited gets
            // the number back.
            for (int p = 0; p < m_tests.recordCount(); ++p)
                g->addListItem(m_tests.textAt(p + 1, 2), m_tests.valueAt(p + 1, 1));
            m_testListLoaded = true;
        }
    } else if (column == ColResult && g->cellKind(row, ColResult) != CellKind::Display) {
        const qint64 id = qint64(text::val(g->text(row, ColTestId)));
        QStringList texts;
        for (int p = 0; p < m_hotKeys.recordCount(); ++p)
            if (m_hotKeys.valueAt(p + 1, 1).toLongLong() == id)
                texts << m_hotKeys.textAt(p + 1, 2);
        // Without hot keys the result is typed freely, and the shared list is left untouched, so
        // the flag stays true to its contents.
        if (texts.isEmpty()) {
            g->setCellKind(row, ColResult, CellKind::Text);
            return;
        }
        g->setCellKind(row, ColResult, CellKind::List);
        // The texts replace the test names, so the next name cell must fill the list again.
        m_testListLoaded = false;
        g->clearList();
        for (const QString &t : texts)
            g->addListItem(t);
    }
}

void frmEntTestDirect::gridEdited(int row, int column)
{
    widgets::EditGrid *g = grdTestResults;
    if (column == ColTestId) {
        fillFromCatalogue(row);
    } else if (column == ColTestName && !m_testNameTyped) {
        // A picked name is turned into its number, then handled as if the number had been typed. A
        // name typed after F2 skips this, or the catalogue's name would replace it.
        g->setText(row, ColTestId, QString::number(g->value(row, ColTestName).toLongLong()));
        fillFromCatalogue(row);
    }
    setRowState(row, CheckRowData(row));
}

void frmEntTestDirect::gridKeyDown(int &keyCode, Qt::KeyboardModifiers &)
{
    widgets::EditGrid *g = grdTestResults;
    if (keyCode != Qt::Key_F2 || g->currentRow() < 0 || !g->allowEdit() || restricted())
        return;
    // A name typed in place of the catalogue's is kept as the booking's.
    const int row = g->currentRow();
    g->setCellKind(row, ColTestName, CellKind::Text);
    // Set before the cell is opened, so that gridListRequested does not turn it back into a list.
    m_testNameTyped = true;
    g->goToCell(row, ColTestName);
    g->setEditorSelection(0, int(g->text(row, ColTestName).size()));
    g->beginEdit();
    keyCode = 0;
}

void frmEntTestDirect::gridKeyPress(QChar &key)
{
    widgets::EditGrid *g = grdTestResults;
    if (g->currentColumn() < 0 || key == QChar(8) || key != QChar(13))
        return;
    // Enter ends the free typing begun with F2: the name column offers its list again before the
    // cursor moves on.
    if (m_testNameTyped && g->currentRow() >= 0) {
        m_testNameTyped = false;
        g->setCellKind(g->currentRow(), ColTestName, CellKind::List);
    }
    enterInGrid();
}

// From the last column Enter goes to the next row, or adds one when there is none and the grid may
// be edited. Elsewhere it goes to the next column that is neither hidden nor skipped: from Result
// past Value to Remarks, from there past the format to Del X.
void frmEntTestDirect::enterInGrid()
{
    widgets::EditGrid *g = grdTestResults;
    const int row = g->currentRow();
    const int column = g->currentColumn();
    if (row < 0)
        return;
    if (column == ColDelete) {
        if (row + 1 < g->rows()) {
            g->goToCell(row + 1, ColTestId);
        } else if (g->gridTag().isEmpty() && g->allowEdit()) {
            addEmptyRow();
            g->goToCell(row + 1, ColTestId);
        } else {
            return;
        }
        g->beginEdit();
        return;
    }
    int next = column + 1;
    while (next < ColumnCount && (g->isColumnHidden(next) || g->isColumnSkipped(next)))
        ++next;
    if (next >= ColumnCount)
        return;
    // A recognised number already brought its name, so Enter goes from Test ID straight to Result.
    // With an unknown number it stops at the name, where a test can be picked.
    if (next == ColTestName && g->text(row, ColTestName) != NotInList)
        next = ColResult;
    g->goToCell(row, next);
    if (next == ColResult && g->cellKind(row, ColResult) == CellKind::Display) {
        openSheetOfRow(row);
        return;
    }
    g->beginEdit();
}

void frmEntTestDirect::openSheetOfRow(int row)
{
    widgets::EditGrid *g = grdTestResults;
    QString serial = g->text(row, ColDetailSerial).trimmed();
    if (serial.isEmpty() || text::val(serial) == 0) {
        if (rowState(row) != Valid)
            return;
        // The booking is saved first, with the visit, and the sheet opens on
        // that booking: found again by its serial once the grid is reloaded,
        // since the save removes the struck-off rows above it.
        int kept = 0;
        // Counts the Valid rows above, as their number is this booking's place among the saved
        // serials. With rows Valid, Marked, Valid and the sheet wanted for the third, kept is 1
        // and the second saved serial is taken.
        for (int r = 0; r < row; ++r)
            kept += rowState(r) == Valid ? 1 : 0;
        // Emptied first, so a save that writes nothing cannot leave serials of an earlier one to
        // be picked up here.
        m_savedSerials.clear();
        TevCoolBar1->ClickButton(2);
        if (TevCoolBar1->AddMode() || TevCoolBar1->EditMode() || kept >= m_savedSerials.size())
            return; // not saved: the visit stays open as it was
        serial = QString::number(m_savedSerials.at(kept));
        TevCoolBar1->ClickButton(2);
        row = -1;
        for (int r = 0; r < g->rows(); ++r)
            if (g->text(r, ColDetailSerial) == serial)
                row = r;
        if (row < 0)
            return;
        g->goToCell(row, ColResult);
    }
    SheetRequest request;
    request.code = g->text(row, ColFixFormat);
    request.detailSerial = serial;
    request.testName = g->text(row, ColTestName);
    request.labNo = boxText(2);
    request.patientName = boxText(3);
    request.fName = boxText(4);
    openFixFormatSheet(SheetCaller::DirectEntry, request, window());
}

void frmEntTestDirect::gridKeyUp(int keyCode, Qt::KeyboardModifiers shift)
{
    widgets::EditGrid *g = grdTestResults;
    const int row = g->currentRow();
    if (row < 0)
        return;
    // The modifiers must be Ctrl alone. X strikes a row off only in the delete column and outside
    // an edit, so an x typed into a text has no such effect.
    if (shift == Qt::ControlModifier && keyCode == Qt::Key_Home)
        g->goToCell(row, ColTestId);
    else if (shift == Qt::ControlModifier && keyCode == Qt::Key_End)
        g->goToCell(row, ColDelete);
    else if (keyCode == Qt::Key_X && shift != Qt::ControlModifier && g->currentColumn() == ColDelete && !g->isEditing())
        ToggleRowDeletion(row);
}

void frmEntTestDirect::gridFocusGained()
{
    widgets::EditGrid *g = grdTestResults;
    g->setBorderStyle(1);
    if (g->rows() > 0) {
        // Keeps the row within the grid: with 3 rows, a selected row of -1 gives 0 and one of 7
        // gives 2.
        g->goToCell(std::max(0, std::min(g->selectedRow(), g->rows() - 1)), ColDelete);
        return;
    }
    if (!(TevCoolBar1->AddMode() || TevCoolBar1->EditMode()) || !g->gridTag().isEmpty())
        return;
    // An empty grid gets its first line at once, but only while a visit is being added or edited.
    addEmptyRow();
    g->goToCell(0, ColTestId);
    g->beginEdit();
}

void frmEntTestDirect::testChosen(QTreeWidgetItem *item)
{
    widgets::EditGrid *g = grdTestResults;
    const bool adding = TevCoolBar1->AddMode();
    if (!item || !(adding || TevCoolBar1->EditMode()) || restricted())
        return;
    const QString key = item->data(0, Qt::UserRole).toString();
    if (!key.startsWith(TestKey))
        return;
    int row = g->currentRow();
    // A stored booking is never given another test from here: the test
    // chosen is booked on a line of its own.
    const bool append = adding || row < 0 || !g->text(row, ColDetailSerial).isEmpty();
    if (append) {
        // A last line still without a number is used before another is added. While editing, a
        // current line that has no serial is refilled in place instead.
        if (g->rows() == 0 || !g->text(g->rows() - 1, ColTestId).trimmed().isEmpty())
            addEmptyRow();
        row = g->rows() - 1;
    }
    g->setText(row, ColTestId, key.mid(TestKey.size()));
    g->setText(row, ColDelete, QStringLiteral("X"));
    fillFromCatalogue(row);
    setRowState(row, CheckRowData(row));
    g->setSelectedRow(row);
    g->setCaption(QLatin1Char('(') + QString::number(g->rows()) + QStringLiteral(") Tests"));
}

} // namespace lab::direct
