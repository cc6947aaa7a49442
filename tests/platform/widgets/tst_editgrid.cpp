/*
 * Drives EditGrid with simulated keys, clicks, pastes and input-method commits, then checks cell
 * contents, cursor position and the order of events. Tests of the window's behaviour use the
 * DemoWindow made by init and compare its log, while those on limits, characters and row changes
 * use a bare EditGrid, where no window handler can interfere. Keys are sent to the widget that has
 * the focus, which changes as the grid opens and closes editors. A test therefore places the
 * cursor, gives the grid the focus, clears the log if it needs to, and only then types.
 */
#include "demowindow.h"
#include "testmain.h"

#include "platform/text/error.h"
#include "platform/widgets/editgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using lab::widgets::CellKind;
using lab::widgets::EditGrid;

namespace {

// Ask again after each step that may move the cursor, since another editor may hold the focus by
// then. The result is null when no widget of the application has it.
QWidget *focused()
{
    return QApplication::focusWidget();
}

QTableView *tableOf(EditGrid *grid)
{
    return grid->findChild<QTableView *>(QStringLiteral("gridTable"));
}

// visualRect gives viewport coordinates, so the click must go to the viewport and not to the view.
// The cell has to be scrolled into sight for the point to hit it.
void clickCell(EditGrid *grid, int row, int column)
{
    QTableView *view = tableOf(grid);
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Gives an empty list for a grid without rows, which is what the "zero empties" row compares with.
QStringList columnTexts(const EditGrid &grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid.rows(); ++r)
        texts << grid.text(r, column);
    return texts;
}

} // namespace

class TestEditGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init and cleanup around each data row as well as each plain test, so no cell, tag
    // or log entry carries over.
    void init();
    void cleanup();

    void typingAHotKeyThenEnter();
    void keyPressFiltersTyping_data();
    void keyPressFiltersTyping();
    void movingNamesTheNewCellBeforeMoving_data();
    void movingNamesTheNewCellBeforeMoving();
    void leavingTheGridKeepsTheTypedText_data();
    void leavingTheGridKeepsTheTypedText();
    void choosingFromTheList();
    void clickingTheDeleteMarkTogglesTheRow();
    void columnLimitCapsTyping_data();
    void columnLimitCapsTyping();
    void cellsCountCharactersAndTakeNoControls_data();
    void cellsCountCharactersAndTakeNoControls();
    void tickBoxTogglesOnClickAndSpace();
    void rowsAddAndRemove_data();
    void rowsAddAndRemove();
    void badAddressThrows_data();
    void badAddressThrows();

private:
    void startEditing(int row, int column);

    DemoWindow *w = nullptr;
    // Borrowed from w, which owns it as a child. It is valid from init until cleanup.
    EditGrid *grid = nullptr;
};

void TestEditGrid::init()
{
    w = new DemoWindow;
    grid = w->grid;
    w->resize(560, 360);
    w->show();
    // Focus and key events depend on the window being active, so nothing is sent before that.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Starting in the name box makes a test's first move into the grid raise focusGained.
    w->nameBox->setFocus();
    QCOMPARE(focused(), w->nameBox);
    w->log.clear();
}

void TestEditGrid::cleanup()
{
    delete w;
    w = nullptr;
}

// The rows must exist before goToCell can address them. setFocus then opens the editor through the
// focusGained handler, which leaves the cursor alone because the grid has rows. Clearing the log
// last leaves only the events the test causes.
void TestEditGrid::startEditing(int row, int column)
{
    w->fillSample();
    grid->goToCell(row, column);
    grid->setFocus();
    w->log.clear();
}

void TestEditGrid::typingAHotKeyThenEnter()
{
    // The grid is empty here, so the handler adds row 0 and starts editing in it. The list request
    // comes for a text column too, hence "list 0 0".
    grid->setFocus();
    QCOMPARE(w->log, (QStringList{"focusGained", "list 0 0"}));
    QCOMPARE(grid->rows(), 1);
    QCOMPARE(focused()->objectName(), QStringLiteral("gridTextEditor"));

    w->log.clear();
    // The press is logged before the handler upper-cases it, so the entry reads "press p" although
    // the cell gets "P".
    QTest::keyClick(focused(), 'p');
    // The character is in the cell when cellEdited fires; the handler moves on.
    QCOMPARE(w->log, (QStringList{"down P", "press p", "edited 0 0", "list 0 1", "up P"}));
    QCOMPARE(grid->text(0, DemoWindow::Key), QStringLiteral("P"));
    QCOMPARE(grid->currentColumn(), int(DemoWindow::Text));

    // Typing in Text does not move the cursor, so a single call of focused() serves for the three
    // characters.
    QTest::keyClicks(focused(), "Pos");
    QCOMPARE(grid->text(0, DemoWindow::Text), QStringLiteral("Pos"));

    w->log.clear();
    // Character 13 is not printable, so the log shows its number.
    QTest::keyClick(focused(), Qt::Key_Return);
    // Enter changes no text; the window's handler appended a row and moved.
    QCOMPARE(w->log, (QStringList{"down Return", "press 13", "list 1 0", "up Return"}));
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->text(1, DemoWindow::Delete), QStringLiteral("X"));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), int(DemoWindow::Key));
    QVERIFY(grid->isEditing());
    QCOMPARE(grid->text(0, DemoWindow::Text), QStringLiteral("Pos"));
}

// The edited column tells whether cellEdited must fire. A refused character must leave the text
// alone and raise no edit, while Backspace in a full Key cell does both.
void TestEditGrid::keyPressFiltersTyping_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("before");
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("edited");

    // Thirty characters are exactly the limit in the heading tag of Text, so the next one is the
    // first to be refused.
    const QString full(30, QLatin1Char('x'));
    QTest::newRow("hot key upper-cased") << int(DemoWindow::Key) << "" << 'b' << "B" << true;
    QTest::newRow("second hot key character refused") << int(DemoWindow::Key) << "B" << 'c' << "B" << false;
    QTest::newRow("backspace passes the filter") << int(DemoWindow::Key) << "B" << '\b' << "" << true;
    QTest::newRow("description takes text") << int(DemoWindow::Text) << "Pos" << 'i' << "Posi" << true;
    QTest::newRow("thirty-first character refused") << int(DemoWindow::Text) << full << 'y' << full << false;
    QTest::newRow("delete mark takes no typing") << int(DemoWindow::Delete) << "X" << 'a' << "X" << false;
}

void TestEditGrid::keyPressFiltersTyping()
{
    QFETCH(int, column);
    QFETCH(QString, before);
    QFETCH(char, key);
    QFETCH(QString, after);
    QFETCH(bool, edited);

    // The row must be there before the grid gets the focus: on an empty grid the focusGained
    // handler would move the cursor to Key, whatever column the row asks for.
    grid->setRows(1);
    grid->setText(0, DemoWindow::Delete, QStringLiteral("X"));
    grid->setText(0, column, before);
    grid->goToCell(0, column);
    grid->setFocus();
    w->log.clear();

    QTest::keyClick(focused(), key);

    // Read by the tested column and not the current one, because an accepted hot key has already
    // moved the cursor to Text.
    QCOMPARE(grid->text(0, column), after);
    QCOMPARE(w->log.contains(QStringLiteral("edited 0 %1").arg(column)), edited);
    // A refused key still reached the window's handlers.
    QVERIFY(w->log.size() >= 3);
    QVERIFY(w->log[0].startsWith(QLatin1String("down ")));
    QVERIFY(w->log[1].startsWith(QLatin1String("press ")));
    QVERIFY(w->log.last().startsWith(QLatin1String("up ")));
}

// Each row gives a start cell, a key and the cell expected afterwards. Equal cells mean no move:
// Up in row 0, Down in row 2, or Left while the caret is still inside the text. Tab in the last
// column wraps, from 0,3 to 1,0.
void TestEditGrid::movingNamesTheNewCellBeforeMoving_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");

    QTest::newRow("down") << 0 << 1 << int(Qt::Key_Down) << 1 << 1;
    QTest::newRow("up at the top") << 0 << 1 << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("down at the bottom") << 2 << 1 << int(Qt::Key_Down) << 2 << 1;
    QTest::newRow("right at the end of the text") << 0 << 1 << int(Qt::Key_Right) << 0 << 2;
    QTest::newRow("left inside the text") << 0 << 1 << int(Qt::Key_Left) << 0 << 1;
    QTest::newRow("right from the list") << 0 << 2 << int(Qt::Key_Right) << 0 << 3;
    QTest::newRow("tab") << 1 << 2 << int(Qt::Key_Tab) << 1 << 3;
    QTest::newRow("tab wraps to the next row") << 0 << 3 << int(Qt::Key_Tab) << 1 << 0;
    QTest::newRow("shift+tab wraps back") << 1 << 0 << int(Qt::Key_Backtab) << 0 << 3;
}

void TestEditGrid::movingNamesTheNewCellBeforeMoving()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);

    startEditing(row, column);
    const QString name = QKeySequence(key).toString();
    // Shift+Tab arrives as Key_Backtab. With the modifier set, QTest also sends the Shift key
    // itself, which accounts for the extra "down Shift" and "up Shift" around the entries.
    const Qt::KeyboardModifiers shift = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;

    // The release goes where the focus is by then, as a keyboard's would.
    QTest::keyPress(focused(), Qt::Key(key), shift);
    QTest::keyRelease(focused(), Qt::Key(key), shift);

    // For the wrapping Tab the list becomes "down Tab", "changed 1 0 from 0 3", "list 1 0", "up
    // Tab". These keys give no "press" entry.
    QStringList expected{"down " + name};
    if (shift)
        expected.prepend(QStringLiteral("down Shift"));
    if (toRow != row || toColumn != column) {
        // currentRow/Column still name the cell being left while the event runs.
        expected << QStringLiteral("changed %1 %2 from %3 %4").arg(toRow).arg(toColumn).arg(row).arg(column);
        // The Delete column is locked, so no editor opens there and no list is asked for.
        if (toColumn != DemoWindow::Delete)
            expected << QStringLiteral("list %1 %2").arg(toRow).arg(toColumn);
    }
    expected << "up " + name;
    if (shift)
        expected << QStringLiteral("up Shift");
    QCOMPARE(w->log, expected);
    QCOMPARE(grid->currentRow(), toRow);
    QCOMPARE(grid->currentColumn(), toColumn);
    QCOMPARE(grid->isEditing(), toColumn != DemoWindow::Delete);

    w->log.clear();
    grid->goToCell(2, 0); // moves by code raise nothing
    QVERIFY(w->log.isEmpty());
}

void TestEditGrid::leavingTheGridKeepsTheTypedText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click on another box") << "click";
    QTest::newRow("F5 handled by the window") << "F5";
    QTest::newRow("tab past the last cell") << "tab";
}

void TestEditGrid::leavingTheGridKeepsTheTypedText()
{
    QFETCH(QString, how);

    // Row 2 is the last row, which lets Tab run out of cells. The x typed next is appended to
    // "Haemolysed sample" and must survive the loss of focus.
    startEditing(2, DemoWindow::Text);
    QTest::keyClick(focused(), 'x');
    w->log.clear();

    if (how == QLatin1String("click")) {
        QTest::mouseClick(w->nameBox, Qt::LeftButton);
    } else if (how == QLatin1String("F5")) {
        QTest::keyClick(focused(), Qt::Key_F5);
    } else {
        // Tab goes from Text to Unit, then to Delete, then out of the grid, so three are enough.
        // The focus check stops the loop as soon as the name box is reached.
        for (int i = 0; i < 3 && focused() != w->nameBox; ++i)
            QTest::keyClick(focused(), Qt::Key_Tab);
    }

    QCOMPARE(focused(), w->nameBox);
    const qsizetype left = w->log.indexOf(QStringLiteral("gridLeft"));
    QVERIFY(left >= 0);
    // value() gives an empty string past the end, so a missing focusLost fails the comparison
    // instead of reading out of range.
    QCOMPARE(w->log.value(left + 1), QStringLiteral("focusLost"));
    // The Tabs also pass the focus between the grid's own widgets, and that must not count as
    // leaving.
    QCOMPARE(w->log.count(QStringLiteral("gridLeft")), 1);
    QVERIFY(!grid->isEditing());
    // focusGained had set the style to 1, so 0 shows that the gridLeft handler ran.
    QCOMPARE(grid->borderStyle(), 0);
    QCOMPARE(grid->text(2, DemoWindow::Text), QStringLiteral("Haemolysed samplex"));
}

void TestEditGrid::choosingFromTheList()
{
    w->fillSample();
    // This entry must be gone once the handler has called clearList, which the count of 3 below
    // confirms.
    grid->addListItem(QStringLiteral("left from another column"));
    // The cursor is placed before the focus arrives, so the first list request is already for 1,2.
    // The log is not cleared here, and the comparison thus also shows that filling and moving by
    // code raise no events.
    grid->goToCell(1, DemoWindow::Unit);
    grid->setFocus();

    // The list is asked for before it opens, so the handler's entries are shown.
    QCOMPARE(w->log, (QStringList{"focusGained", "list 1 2"}));
    auto *list = grid->findChild<QComboBox *>(QStringLiteral("gridListEditor"));
    QCOMPARE(focused(), list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("mg/dl"));

    w->log.clear();
    // Alt+Down opens the list instead of moving to the next row. The popup may appear later than
    // the key event, so the check retries.
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(list->view()->isVisible());
    // Index 1 is the second entry, "mg/dl", which the handler added with the number 2. The cell
    // then gives the caption as its text and 2 as its value.
    const QRect item = list->view()->visualRect(list->view()->model()->index(1, 0));
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, item.center());

    QTRY_COMPARE(grid->text(1, DemoWindow::Unit), QStringLiteral("mg/dl"));
    QCOMPARE(grid->value(1, DemoWindow::Unit), QVariant(2));
    QCOMPARE(w->log.count(QStringLiteral("edited 1 2")), 1);
    // Choosing an entry must not ask for the list again.
    QVERIFY(!w->log.contains(QStringLiteral("list 1 2")));
    QCOMPARE(grid->currentRow(), 1);
}

void TestEditGrid::clickingTheDeleteMarkTogglesTheRow()
{
    w->fillSample();
    w->log.clear();

    // The focusGained handler begins editing in the old cell, 0,0, before the cursor moves, which
    // is where "list 0 0" comes from.
    clickCell(grid, 2, DemoWindow::Delete);
    // The grid takes the focus first, then the cursor moves, then the click.
    QCOMPARE(w->log, (QStringList{"focusGained", "list 0 0", "changed 2 3 from 0 0", "clicked 2 3"}));
    QCOMPARE(grid->tag(2, -1), QStringLiteral("1"));
    QCOMPARE(grid->value(2, -1), QVariant(QStringLiteral("1"))); // one slot
    QVERIFY(!grid->picture(2, -1).isNull());

    w->log.clear();
    // The grid has the focus and the cursor is already on this cell, so only the click is logged.
    clickCell(grid, 2, DemoWindow::Delete);
    QCOMPARE(w->log, (QStringList{"clicked 2 3"}));
    QCOMPARE(grid->tag(2, -1), QStringLiteral("4"));
    QVERIFY(grid->picture(2, -1).isNull());

    clickCell(grid, 1, DemoWindow::Delete); // marked by the sample: taken back
    QCOMPARE(grid->tag(1, -1), QStringLiteral("4"));
}

// In the last row six characters are stored under a limit of 3. Backspace leaves "abcde", and the
// x is refused because five are still too many.
void TestEditGrid::columnLimitCapsTyping_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");

    QTest::newRow("stops at the limit") << "3" << "" << "abcd" << "abc";
    QTest::newRow("no limit") << "" << "" << "abcd" << "abcd";
    QTest::newRow("longer stored text can shrink") << "3" << "abcdef" << "\bx" << "abcde";
}

// No DemoWindow handler is connected here, so the grid itself must apply the limit from the
// heading tag.
void TestEditGrid::columnLimitCapsTyping()
{
    QFETCH(QString, limit);
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(QString, after);

    EditGrid raw;
    raw.setColumns(1);
    raw.setRows(1);
    raw.setTag(-1, 0, limit);
    raw.setText(0, 0, before);
    raw.show();
    QVERIFY(QTest::qWaitForWindowActive(&raw));
    raw.goToCell(0, 0);
    raw.setFocus();
    // The bare grid has no focusGained handler to open the editor, so the test does it.
    raw.beginEdit();
    QVERIFY(raw.isEditing());

    // keyClicks takes a char pointer, and the temporary byte array lives until the end of this
    // statement.
    QTest::keyClicks(focused(), keys.toLatin1().constData());
    QCOMPARE(raw.text(0, 0), after);
}

// The emoji takes two UTF-16 units but counts as one character, so a limit of 2 admits two of
// them, four units in all. A third must be refused as a whole, not cut in half.
void TestEditGrid::cellsCountCharactersAndTakeNoControls_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("paste"); // else composed, as an emoji arrives
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    const QString emoji = QStringLiteral("\U0001F600");

    QTest::newRow("an emoji is one character") << "2" << false << emoji + emoji << emoji + emoji;
    QTest::newRow("an emoji beyond the limit is refused whole") << "2" << false << emoji.repeated(3) << emoji + emoji;
    // The null, the bell, the tab and the line end are dropped, and the letters around them join
    // to "abc".
    QTest::newRow("a paste loses control characters")
        << "" << true << QStringLiteral("a") + QChar(0) + QStringLiteral("b\x07\tc\r\n") << "abc";
    QTest::newRow("a paste of emoji within the limit") << "2" << true << emoji + emoji << emoji + emoji;
}

void TestEditGrid::cellsCountCharactersAndTakeNoControls()
{
    QFETCH(QString, limit);
    QFETCH(bool, paste);
    QFETCH(QString, entered);
    QFETCH(QString, after);

    EditGrid raw;
    raw.setColumns(1);
    raw.setRows(1);
    raw.setTag(-1, 0, limit);
    raw.show();
    QVERIFY(QTest::qWaitForWindowActive(&raw));
    raw.goToCell(0, 0);
    raw.setFocus();
    raw.beginEdit();
    QVERIFY(raw.isEditing());

    if (paste) {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keyClick(focused(), Qt::Key_V, Qt::ControlModifier);
    } else {
        // One character at a time, as an input method commits them.
        for (qsizetype i = 0; i < entered.size(); i += entered.at(i).isHighSurrogate() ? 2 : 1) {
            // A high surrogate and the unit after it are sent together. Sending them apart would
            // commit half a character.
            QInputMethodEvent composed;
            composed.setCommitString(entered.mid(i, entered.at(i).isHighSurrogate() ? 2 : 1));
            QApplication::sendEvent(focused(), &composed);
        }
    }
    QCOMPARE(raw.text(0, 0), after);
}

void TestEditGrid::tickBoxTogglesOnClickAndSpace()
{
    grid->setRows(1);
    // A kind set on one cell overrides the heading's, which makes this column a list in
    // DemoWindow.
    grid->setCellKind(0, DemoWindow::Unit, CellKind::Check);
    grid->setText(0, DemoWindow::Unit, QStringLiteral("False"));

    // This first click also brings the focus and moves the cursor, so only the last two log
    // entries are compared below.
    clickCell(grid, 0, DemoWindow::Unit);
    QCOMPARE(grid->text(0, DemoWindow::Unit), QStringLiteral("True"));
    // The click handler sees the box already toggled.
    QCOMPARE(w->log.mid(w->log.size() - 2), (QStringList{"edited 0 2", "clicked 0 2"}));

    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(grid->text(0, DemoWindow::Unit), QStringLiteral("False"));
}

// The cursor stays with its row when rows are added or removed above it: two rows inserted at 1
// move it from 1 to 3. If its own row goes, it keeps the index, now showing "c", or falls back to
// the last row. Without rows it is -1.
void TestEditGrid::rowsAddAndRemove_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentAfter");

    QTest::newRow("one more appends") << "setRows 4" << 1 << QStringList{"a", "b", "c", ""} << 1;
    QTest::newRow("insert two at 1") << "addRows 2 1" << 1 << QStringList{"a", "", "", "b", "c"} << 3;
    QTest::newRow("insert below current") << "addRows 1 2" << 1 << QStringList{"a", "b", "", "c"} << 1;
    QTest::newRow("remove above current") << "removeRow 0" << 1 << QStringList{"b", "c"} << 0;
    QTest::newRow("remove current") << "removeRow 1" << 1 << QStringList{"a", "c"} << 1;
    QTest::newRow("remove current last") << "removeRow 2" << 2 << QStringList{"a", "b"} << 1;
    QTest::newRow("fewer cuts the end") << "setRows 1" << 2 << QStringList{"a"} << 0;
    QTest::newRow("zero empties") << "setRows 0" << 1 << QStringList{} << -1;
}

void TestEditGrid::rowsAddAndRemove()
{
    QFETCH(QString, change);
    QFETCH(int, current);
    QFETCH(QStringList, texts);
    QFETCH(int, currentAfter);

    EditGrid raw;
    raw.setColumns(2);
    raw.setRows(3);
    for (int r = 0; r < 3; ++r) {
        // Tag and text start equal, so the loop below notices if a row is shifted without its tag.
        // In an inserted row both are empty.
        raw.setText(r, 0, QString(QChar(u'a' + r)));
        raw.setTag(r, -1, raw.text(r, 0)); // a row's own mark travels with it
    }
    raw.goToCell(current, 1);

    // The first word names the call and the rest are its arguments. For addRows they are the count
    // and then the position.
    const QStringList words = change.split(QLatin1Char(' '));
    if (words[0] == QLatin1String("setRows"))
        raw.setRows(words[1].toInt());
    else if (words[0] == QLatin1String("addRows"))
        raw.addRows(words[1].toInt(), words[2].toInt());
    else
        raw.removeRow(words[1].toInt());

    QCOMPARE(columnTexts(raw, 0), texts);
    for (int r = 0; r < raw.rows(); ++r)
        QCOMPARE(raw.tag(r, -1), raw.text(r, 0));
    QCOMPARE(raw.currentRow(), currentAfter);
    QCOMPARE(raw.currentColumn(), currentAfter < 0 ? -1 : 1);
}

// The sample has 3 rows and 4 columns, so row 3 and column 4 are the first ones outside. Row -1
// and column -1 are valid on their own, as heading and row mark, but not together.
void TestEditGrid::badAddressThrows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("corner") << -1 << -1;
    QTest::newRow("row past the end") << 3 << 0;
    QTest::newRow("column past the end") << 0 << 4;
    QTest::newRow("row below -1") << -2 << 0;
}

void TestEditGrid::badAddressThrows()
{
    QFETCH(int, row);
    QFETCH(int, column);
    w->fillSample();
    // Reading and writing are both tried, since a bad address must be refused in either direction.
    QVERIFY_THROWS_EXCEPTION(lab::Error, grid->text(row, column));
    QVERIFY_THROWS_EXCEPTION(lab::Error, grid->setTag(row, column, QStringLiteral("1")));
}

LAB_TEST_MAIN(TestEditGrid)
#include "tst_editgrid.moc"
