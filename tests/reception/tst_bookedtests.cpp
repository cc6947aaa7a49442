/*
 * Drives the test booking grid of a reception window with key presses and mouse clicks, then
 * checks what the grid shows, what the total box reads and what a save would take. A new window is
 * built for each test and each row of its data, with the focus outside the grid, so that entering
 * the grid is itself a step under test. Input goes to whatever has the focus or to a view's
 * viewport. Tests of a modification first load stored lines. The outcome of a save is judged by
 * linesToSave(), detailSerialsToDelete() and refusalForSave().
 */
#include "bookingfixture.h"
#include "errorof.h"
#include "recordeditorkit.h"
#include "testmain.h"

#include "platform/text/error.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

using lab::reception::BookedLine;
using lab::reception::BookedTests;
using lab::test::BookingWindow;
using lab::text::Currency;
using lab::widgets::CellKind;
using lab::widgets::EditGrid;

namespace {

// Asked anew for every key, because a key can close one cell editor and open another. It is null
// when no window of the program is active, which is why init() waits for activation.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// Keys as a user types them, each to whatever has the focus by then.
void typeKeys(const QString &keys)
{
    for (QChar c : keys)
        QTest::keyClick(focused(), c.toLatin1());
}

void press(Qt::Key key)
{
    QTest::keyClick(focused(), key);
}

// visualRect() answers in viewport coordinates, so the click must go to the viewport and not to
// the table itself.
void clickCell(EditGrid *grid, int row, int column)
{
    auto *view = grid->findChild<QTableView *>(QStringLiteral("gridTable"));
    const QRect r = view->visualRect(view->model()->index(row, column));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks a test by its name from the open list of the name cell.
void chooseFromList(const QString &name)
{
    // The QVERIFY macros return from this helper only, not from the test that called it. After a
    // failure here the caller goes on, and its later comparisons may fail as well.
    auto *list = qobject_cast<QComboBox *>(focused());
    QVERIFY2(list, "the name cell's list is not open");
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    // The popup opens and closes through the event loop, so both changes are waited for. The
    // item's rectangle is taken only once the list is visible.
    QTRY_VERIFY(list->view()->isVisible());
    const int index = list->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    const QRect item = list->view()->visualRect(list->view()->model()->index(index, 0));
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!list->view()->isVisible());
}

QStringList columnTexts(const EditGrid *grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rows(); ++r)
        texts << grid->text(r, column);
    return texts;
}

// The states of all lines in grid order, as plain numbers, so that one comparison covers the whole
// grid. In the expected values 1 is Marked, 4 is Valid and 2 is a line that failed its check,
// whether for an unknown code or for a duplicate.
QList<int> states(const BookedTests *bookings, const EditGrid *grid)
{
    QList<int> s;
    for (int r = 0; r < grid->rows(); ++r)
        s << bookings->rowState(r);
    return s;
}

// QIcon has no comparison of its own, so both are drawn at 16 by 16 and compared by pixel. Two
// empty icons count as equal.
bool samePicture(const QIcon &a, const QIcon &b)
{
    return a.pixmap(16, 16).toImage() == b.pixmap(16, 16).toImage();
}

BookedLine stored(int serial, int testId, const char *name, const char *rate, const QString &remarks = {})
{
    return {serial, testId, QString::fromLatin1(name), lab::test::money(rate), remarks};
}

// Four stored lines of entry 88.
const QList<BookedLine> &storedLines()
{
    // The rates add up to 1500. The remark of 504 differs on purpose from the catalogue's
    // "fasting" for test 123, so a test can tell a kept remark from one looked up again.
    static const QList<BookedLine> lines{
        stored(501, 12, "Blood Sugar Fasting", "150", QStringLiteral("haemolysed")),
        stored(502, 7, "CBC", "350"),
        stored(503, 1, "ESR", "100", QStringLiteral("Westergren")),
        stored(504, 123, "Lipid Profile", "900", QStringLiteral("old note")),
    };
    return lines;
}

} // namespace

// The three pointers are set by init() before each test; grid and bookings are shortcuts to
// members of the window w.
class tst_BookedTests : public QObject
{
    Q_OBJECT

    BookingWindow *w = nullptr;
    EditGrid *grid = nullptr;
    BookedTests *bookings = nullptr;

    // A modification of entry 88 by a manager, its lines loaded.
    void loadStoredEntry(int lines = 4)
    {
        // Mode, user and serial are in place before the lines are loaded. A test about an operator
        // takes the manager's right away afterwards.
        w->addMode = false;
        w->manager = true;
        w->entrySerial->setText(QStringLiteral("88"));
        w->setModifying(true);
        bookings->RefreshTestsGrid(storedLines().mid(0, lines), 88);
    }

    void doubleClickNode(const QString &key)
    {
        // The node is scrolled into view first, since a click on a rectangle outside the viewport
        // would not reach it.
        QTreeWidgetItem *node = lab::test::nodeOf(w->tree, key);
        QVERIFY2(node, qPrintable(key));
        w->tree->scrollToItem(node);
        // A widget's double click comes alone; the press before it is a user's.
        const QPoint at = w->tree->visualItemRect(node).center();
        QTest::mouseClick(w->tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->tree->viewport(), Qt::LeftButton, {}, at);
    }

    void keyOnNode(const QString &key, Qt::Key pressed)
    {
        // The key acts on the current item, so the node is made current without a click, which
        // would be an action of its own.
        w->tree->setFocus();
        w->tree->setCurrentItem(lab::test::nodeOf(w->tree, key));
        QTest::keyClick(w->tree, pressed);
    }

private Q_SLOTS:
    void initTestCase() { lab::text::registerTextTypes(); }

    void init()
    {
        // A window for every data row keeps options, lines and totals of one case from reaching
        // the next.
        w = new BookingWindow;
        grid = w->grid;
        bookings = w->bookings;
        w->resize(1200, 420);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // With the focus on the serial box, a later grid->setFocus() is a real change of focus and
        // starts whatever the grid does on entry.
        w->entrySerial->setFocus();
        QCOMPARE(focused(), w->entrySerial);
    }

    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    // Only an operator who is modifying an entry is turned away; adding is open to an operator,
    // and a manager may do either.
    void firstFocusStartsALine_data()
    {
        QTest::addColumn<bool>("addMode");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("started");
        QTest::newRow("operator adding") << true << false << true;
        QTest::newRow("operator modifying") << false << false << false;
        QTest::newRow("manager modifying") << false << true << true;
    }

    void firstFocusStartsALine()
    {
        QFETCH(bool, addMode);
        QFETCH(bool, manager);
        QFETCH(bool, started);
        w->addMode = addMode;
        w->manager = manager;

        grid->setFocus();
        if (!started) {
            // Turned away, the focus goes on to the next box instead of staying on a grid that
            // accepts nothing, and no line is left behind.
            QCOMPARE(focused(), w->referedBy);
            QCOMPARE(grid->rows(), 0);
            return;
        }
        QCOMPARE(grid->rows(), 1);
        QCOMPARE(grid->text(0, BookedTests::ColDelete), QStringLiteral("X"));
        QCOMPARE(bookings->rowState(0), int(BookedTests::Pending));
        // Column -1 is the row's header, where the picture of the line's state is shown.
        QVERIFY(samePicture(grid->picture(0, -1), BookedTests::statePicture(BookedTests::Pending)));
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(grid->currentColumn(), int(BookedTests::ColTestId));
        // The code cell is already open for typing, so the first key needs no Enter or click
        // before it.
        QCOMPARE(focused()->objectName(), QStringLiteral("gridTextEditor"));
        QCOMPARE(grid->borderStyle(), 1);
    }

    void typingACode_data()
    {
        QTest::addColumn<bool>("fixedLength");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("line"); // code, name, rate, remark
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("currentRow");

        const QString valid = QStringLiteral("Entry in Row 1");
        const QString invalid = QStringLiteral("Invalid Test ID in Line 1");
        QTest::newRow("leading zero dropped")
            << false << 4 << "012" << QStringList{"12", "Blood Sugar Fasting", "150", ""} << valid << 4 << 0;
        QTest::newRow("not in the catalogue")
            << false << 4 << "999" << QStringList{"999", "???...", "", ""} << invalid << 2 << 0;
        QTest::newRow("letters read as no number")
            << false << 4 << "ab" << QStringList{"0", "???...", "", ""} << invalid << 2 << 0;
        QTest::newRow("the test's own remark")
            << false << 4 << "1" << QStringList{"1", "ESR", "100", "Westergren"} << valid << 4 << 0;
        // On the way to 12 the line held test 1, whose remark test 12 must not keep.
        QTest::newRow("no remark left by a code on the way")
            << false << 4 << "12" << QStringList{"12", "Blood Sugar Fasting", "150", ""} << valid << 4 << 0;
        QTest::newRow("fourth character refused")
            << false << 3 << "1234" << QStringList{"123", "Lipid Profile", "900", "fasting"} << valid << 4 << 0;
        // The third key fills the width of 3, so the line is booked and a new one started without
        // Enter: the current row becomes 1.
        QTest::newRow("full width books and moves on")
            << true << 3 << "123" << QStringList{"123", "Lipid Profile", "900", "fasting"} << valid << 4 << 1;
        QTest::newRow("leading zeros stay short of the width")
            << true << 3 << "007" << QStringList{"7", "CBC", "350", ""} << valid << 4 << 0;
    }

    void typingACode()
    {
        QFETCH(bool, fixedLength);
        QFETCH(int, width);
        QFETCH(QString, keys);
        QFETCH(int, currentRow);
        w->fixedLength = fixedLength;
        bookings->setCodeWidth(width);

        grid->setFocus();
        typeKeys(keys);
        QFETCH(QStringList, line);
        const QStringList shown{grid->text(0, BookedTests::ColTestId), grid->text(0, BookedTests::ColTestName),
                                grid->text(0, BookedTests::ColRate), grid->text(0, BookedTests::ColDefaultRemarks)};
        QCOMPARE(shown, line);
        QTEST(grid->caption(), "caption");
        QTEST(bookings->rowState(0), "state");
        QCOMPARE(grid->currentRow(), currentRow);
        QCOMPARE(grid->currentColumn(), int(BookedTests::ColTestId));
        // A new line is present only when the cursor has moved on to it; otherwise the typed line
        // is the last.
        QCOMPARE(grid->rows(), currentRow + 1);
        if (currentRow == 1) {
            // The new line: "X", still to be completed, its code cell open.
            QCOMPARE(grid->text(1, BookedTests::ColDelete), QStringLiteral("X"));
            QCOMPARE(bookings->rowState(1), int(BookedTests::Pending));
            QVERIFY(grid->isEditing());
        }
        // A line without a rate adds nothing, and the total box then reads "0" and not an empty
        // text.
        QCOMPARE(w->amountTotal->text(), line[2].isEmpty() ? QStringLiteral("0") : line[2]);
    }

    // Enter moves on to a new line only from a booked test. With an unknown code or none it goes
    // to the name cell of the same line, where the test can be chosen by name.
    void enterInTheCodeCell_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("a booked test: the next line") << "7" << 1 << int(BookedTests::ColTestId);
        QTest::newRow("a code not in the catalogue: its name") << "999" << 0 << int(BookedTests::ColTestName);
        QTest::newRow("no code: its name") << "" << 0 << int(BookedTests::ColTestName);
    }

    void enterInTheCodeCell()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, keys);
        grid->setFocus();
        typeKeys(keys);
        press(Qt::Key_Return);
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->currentColumn(), column);
        QCOMPARE(grid->rows(), row + 1);
        QVERIFY(grid->isEditing());
        if (row == 1) {
            QCOMPARE(bookings->rowState(1), int(BookedTests::Pending));
            // The line left behind is valid and shows no picture.
            QVERIFY(grid->picture(0, -1).isNull());
        }
    }

    // CBC is chosen on two lines. If duplicates are refused, the second line keeps its code but
    // gets no rate: the total stays 350 and one line is left to save. If they are allowed, both
    // count: 350 + 350 = 700.
    void choosingANameBooksItsCode_data()
    {
        QTest::addColumn<bool>("duplicates");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("shown"); // caption, rate of line 2, refusal, total
        QTest::newRow("twice refused") << false << 2 << 1
                                       << QStringList{"Duplicate Test ID in Line 2", "", "Duplicate Test ID in Line 2",
                                                      "350"};
        QTest::newRow("twice allowed") << true << 4 << 2 << QStringList{"Entry in Row 2", "350", "", "700"};
    }

    void choosingANameBooksItsCode()
    {
        QFETCH(bool, duplicates);
        w->duplicates = duplicates;
        grid->setFocus();
        for (int line = 0; line < 2; ++line) {
            press(Qt::Key_Return); // no code yet: on to the name
            QCOMPARE(grid->currentColumn(), int(BookedTests::ColTestName));
            chooseFromList(QStringLiteral("CBC"));
            // The choice writes the code back into the code cell, so a line booked by name is
            // checked like one booked by code.
            QCOMPARE(grid->text(line, BookedTests::ColTestId), QStringLiteral("7"));
            if (line == 0) {
                QCOMPARE(grid->text(0, BookedTests::ColRate), QStringLiteral("350"));
                // Enter is pressed after the first line only. The second stays current, so the
                // caption read below is about that line.
                press(Qt::Key_Return); // from the name to the next line's code
                QCOMPARE(grid->currentRow(), 1);
                QCOMPARE(grid->currentColumn(), int(BookedTests::ColTestId));
            }
        }
        QTEST(bookings->rowState(1), "state");
        QTEST(int(bookings->linesToSave().size()), "lines");
        QTEST((QStringList{grid->caption(), grid->text(1, BookedTests::ColRate), bookings->refusalForSave(),
                           w->amountTotal->text()}),
              "shown");
        QCOMPARE(grid->listCount(), 4); // filled once, one entry per test
    }

    // Keys beyond the limit are dropped and the text before them stays. The name typed here has 18
    // + 50 = 68 characters, of which 60 are kept. The amount has 26, so its final 9 is refused and
    // the kept text reads as 1234567890.1234.
    void cellsRefuseKeysPastTheirLength_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("most");
        QTest::addColumn<QString>("rate"); // as the line and the total take it
        const QString longName = QStringLiteral("Glucose tolerance ") + QString(50, QLatin1Char('n'));
        QTest::newRow("a name of 60") << int(Qt::Key_F2) << int(BookedTests::ColTestName) << longName << 60 << "";
        QTest::newRow("a rate as long as any amount")
            << int(Qt::Key_F4) << int(BookedTests::ColRate) << "1,234,567,890.123400000009" << 25 << "1234567890.1234";
    }

    void cellsRefuseKeysPastTheirLength()
    {
        QFETCH(int, key);
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(int, most);
        const QString kept = keys.left(most);
        // The rate cell opens with F4 only for a manager with the option set. A valid code is
        // typed first, so that there is a booked line to change.
        w->manager = true;
        w->changeRate = true;
        grid->setFocus();
        typeKeys(QStringLiteral("12"));
        press(Qt::Key(key));
        QCOMPARE(grid->currentColumn(), column);
        typeKeys(keys); // the first key replaces the selected text
        QCOMPARE(grid->text(0, column), kept);
        // A name that differs from the catalogue's does not make the line invalid, because the
        // check goes by the code.
        QCOMPARE(bookings->rowState(0), int(BookedTests::Valid));

        press(Qt::Key_Return);
        QCOMPARE(grid->currentRow(), 1);
        // value(0) gives a default line when the list is empty, so a failure shows as a wrong
        // comparison and not as an access out of range. The new line opened by Enter is still
        // pending and is not in the list.
        const BookedLine line = bookings->linesToSave().value(0);
        // The typed text and the amount are compared apart: the cell keeps the grouping commas,
        // while the total box shows the plain number.
        if (column == BookedTests::ColRate) {
            QFETCH(QString, rate);
            QCOMPARE(line.rate, lab::test::money(rate.toLatin1().constData()));
            QCOMPARE(w->amountTotal->text(), rate);
        } else {
            // The typed name is the line's, and the cell is a list again.
            QCOMPARE(line.testName, kept);
            QCOMPARE(line.testId, 12);
            QVERIFY(!bookings->freeNameMode());
            QCOMPARE(grid->cellKind(0, BookedTests::ColTestName), CellKind::List);
        }
    }

    // A rate typed by the manager is read as every amount box reads, and the
    // save refuses one that is no amount instead of taking its leading number.
    void aTypedRateIsReadWholeOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("grouped") << "1,200"
                                 << "1200"
                                 << "";
        // The leading 12 must not count as an amount: the total is 0, and the refusal quotes the
        // text as typed, so the user can find it.
        QTest::newRow("letters") << "12abc"
                                 << "0"
                                 << R"(Rate in Line 1: "12abc" is not an amount)";
        // As a floating point number this would be 150, which is also the catalogue rate of test
        // 12. The total of 0 shows that neither of the two was taken.
        QTest::newRow("exponent") << "1.5e2"
                                  << "0"
                                  << R"(Rate in Line 1: "1.5e2" is not an amount)";
    }
    void aTypedRateIsReadWholeOrRefused()
    {
        QFETCH(QString, typed);
        w->manager = true;
        w->changeRate = true;
        grid->setFocus();
        typeKeys(QStringLiteral("12"));
        press(Qt::Key_F4);
        typeKeys(typed);
        press(Qt::Key_Return);
        QTEST(w->amountTotal->text(), "total");
        QTEST(bookings->refusalForSave(), "refusal");
    }

    // Both conditions are needed. If one is missing, F4 does nothing: the cursor stays in the code
    // cell and the rate cell has no editor.
    void changingTheRateNeedsTheOptionAndAManager_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("changes");
        QTest::newRow("manager, option ticked") << true << true << true;
        QTest::newRow("operator, option ticked") << true << false << false;
        QTest::newRow("manager, option clear") << false << true << false;
    }

    void changingTheRateNeedsTheOptionAndAManager()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, manager);
        QFETCH(bool, changes);
        w->changeRate = ticked;
        w->manager = manager;
        grid->setFocus();
        typeKeys(QStringLiteral("12"));
        press(Qt::Key_F4);
        QCOMPARE(grid->currentColumn(), int(changes ? BookedTests::ColRate : BookedTests::ColTestId));
        QCOMPARE(grid->cellKind(0, BookedTests::ColRate), changes ? CellKind::Text : CellKind::None);
        if (changes) {
            typeKeys(QStringLiteral("99"));
            // The total follows each key in the rate cell, before Enter or any move to another
            // cell.
            QCOMPARE(w->amountTotal->text(), QStringLiteral("99")); // counted at once
        }
    }

    void deletionMarkTogglesAndStillCountsAsBooked()
    {
        grid->setFocus();
        typeKeys(QStringLiteral("12"));
        press(Qt::Key_Return);
        typeKeys(QStringLiteral("7"));
        QCOMPARE(w->amountTotal->text(), QStringLiteral("500"));

        clickCell(grid, 0, BookedTests::ColDelete);
        QCOMPARE(bookings->rowState(0), int(BookedTests::Marked));
        QVERIFY(samePicture(grid->picture(0, -1), EditGrid::deletionMark()));
        QCOMPARE(w->amountTotal->text(), QStringLiteral("350"));

        // Taken back, it is looked up again at the catalogue's rate as it now is.
        auto tests = lab::test::sampleCounterTests();
        // The first entry of the sample catalogue is test 12, the one on the marked line.
        tests[0].rate = lab::test::money("175");
        bookings->setCatalogue(tests, lab::test::sampleCounterCategories());
        clickCell(grid, 0, BookedTests::ColDelete);
        QCOMPARE(bookings->rowState(0), int(BookedTests::Valid));
        QCOMPARE(grid->text(0, BookedTests::ColRate), QStringLiteral("175"));
        QCOMPARE(w->amountTotal->text(), QStringLiteral("525"));

        // A line marked for deletion still holds its test against a duplicate.
        clickCell(grid, 0, BookedTests::ColDelete);
        clickCell(grid, 1, BookedTests::ColTestId);
        press(Qt::Key_Return);
        typeKeys(QStringLiteral("12"));
        QCOMPARE(grid->caption(), QStringLiteral("Duplicate Test ID in Line 3"));
        QCOMPARE(states(bookings, grid), (QList<int>{1, 4, 2}));
        QCOMPARE(bookings->refusalForSave(), QStringLiteral("Duplicate Test ID in Line 3"));
    }

    // Covers the three fates of a loaded line at once: 501 and 502 are kept as stored, 503 is
    // deleted, and 504 has its code typed again.
    void loadedLinesAreSavedWithTheirRemarks()
    {
        loadStoredEntry();
        QCOMPARE(grid->caption(), QStringLiteral("4 Test(s)"));
        QCOMPARE(states(bookings, grid), (QList<int>{4, 4, 4, 4}));
        QCOMPARE(columnTexts(grid, BookedTests::ColEntrySerial), QStringList(4, QStringLiteral("88")));

        clickCell(grid, 2, BookedTests::ColDelete);
        // The last line's code typed again: its test's own remark replaces the stored one.
        clickCell(grid, 3, BookedTests::ColTestId);
        // Selecting the whole text makes the first key replace the old code. On the way to 123 the
        // cell holds 1 and then 12, both codes of other lines; only the check of the finished code
        // may count in the end.
        QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("123"));

        const QList<BookedLine> lines = bookings->linesToSave();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0].detailSerial, QVariant(501));
        QCOMPARE(lines[0].remarks, QStringLiteral("haemolysed"));
        QCOMPARE(lines[1].detailSerial, QVariant(502));
        // A missing remark stays null through loading and saving and does not turn into an empty
        // text.
        QVERIFY(lines[1].remarks.isNull());
        // Typing the code again keeps the line's own serial, so the save changes the stored line
        // instead of adding another.
        QCOMPARE(lines[2].detailSerial, QVariant(504));
        QCOMPARE(lines[2].testId, 123);
        QCOMPARE(lines[2].remarks, QStringLiteral("fasting"));
        // A marked line appears here and not among the lines to save; the two lists share no line.
        QCOMPARE(bookings->detailSerialsToDelete(), QList<QVariant>{503});
        QCOMPARE(bookings->refusalForSave(), QString());
        // 150 + 350 + 900, without the marked 100.
        QCOMPARE(bookings->total(), lab::test::money("1400"));
    }

    // A failed line is absent from linesToSave(), so that list alone would drop it without a word;
    // refusalForSave() is what stops the save. A new line that is still empty is no failure and is
    // just left out.
    void lineThatFailedItsCheckRefusesTheSave_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("enterAtEnd");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("lines");
        QTest::newRow("a code not in the catalogue")
            << QStringList{"7", "999"} << false << "Invalid Test ID in Line 2" << 1;
        QTest::newRow("a duplicate") << QStringList{"7", "12", "7"} << false << "Duplicate Test ID in Line 3" << 2;
        QTest::newRow("an empty new line is left out") << QStringList{"7", "12"} << true << "" << 2;
    }

    void lineThatFailedItsCheckRefusesTheSave()
    {
        QFETCH(QStringList, codes);
        QFETCH(bool, enterAtEnd);
        grid->setFocus();
        for (qsizetype i = 0; i < codes.size(); ++i) {
            typeKeys(codes[i]);
            // The last code is left without Enter unless the case asks for it, so a failed line is
            // judged while its cell is still open.
            if (i + 1 < codes.size() || enterAtEnd)
                press(Qt::Key_Return);
        }
        QTEST(bookings->refusalForSave(), "refusal");
        QTEST(int(bookings->linesToSave().size()), "lines");
        // No line here was loaded from a stored entry, so there is no serial to delete, whatever
        // failed.
        QVERIFY(bookings->detailSerialsToDelete().isEmpty());
    }

    // Each test stands indented under its category, as code and name. The order is not that of the
    // codes: 7 comes before 1.
    void treeHoldsCategoriesAndTheirTests()
    {
        QCOMPARE(lab::test::treeTexts(w->tree),
                 (QStringList{"Biochemistry", "  12 : Blood Sugar Fasting", "  123 : Lipid Profile", "Haematology",
                              "  7 : CBC", "  1 : ESR"}));
        // Keys are a prefix and an identifier: "KeyCROOT" with the category's, "KeyTests" with the
        // test's code. The prefix tells the two kinds of node apart.
        QVERIFY(lab::test::nodeOf(w->tree, QStringLiteral("KeyCROOTHAE")));
        QVERIFY(lab::test::nodeOf(w->tree, QStringLiteral("KeyTests123")));

        auto tests = lab::test::sampleCounterTests();
        // A test whose category is not in the category list has no parent node, so loading the
        // tree raises an error instead of leaving the test out.
        tests[1].categoryId = QStringLiteral("MIC");
        bookings->setCatalogue(tests, lab::test::sampleCounterCategories());
        QCOMPARE(errorOf([&] { bookings->LoadTestsTree(); }), lab::ErrorCode::ItemNotFound);
    }

    // A choice in the tree adds a line to a new entry, but in a modification it replaces the line
    // the grid was last on: 12, 7 becomes 12, 1. A category node, or an empty serial box, leaves
    // the lines alone.
    void choosingInTheTree_data()
    {
        QTest::addColumn<bool>("modification");
        QTest::addColumn<bool>("hasSerial"); // the entry serial box holds one
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("how"); // 0 double click, else the key pressed on the tree
        QTest::addColumn<QStringList>("codes");
        const int dbl = 0;
        QTest::newRow("a category does nothing") << false << true << "KeyCROOTHAE" << dbl << QStringList{"7"};
        QTest::newRow("no entry serial does nothing") << false << false << "KeyTests12" << dbl << QStringList{"7"};
        QTest::newRow("new entry: appended") << false << true << "KeyTests12" << dbl << QStringList{"7", "12"};
        QTest::newRow("any key chooses") << false << true << "KeyTests12" << int(Qt::Key_A) << QStringList{"7", "12"};
        QTest::newRow("Enter chooses") << false << true << "KeyTests12" << int(Qt::Key_Return)
                                       << QStringList{"7", "12"};
        QTest::newRow("modification: the line left replaced")
            << true << true << "KeyTests1" << dbl << QStringList{"12", "1"};
    }

    void choosingInTheTree()
    {
        QFETCH(bool, modification);
        QFETCH(bool, hasSerial);
        QFETCH(QString, key);
        QFETCH(int, how);
        if (modification) {
            loadStoredEntry(2);
            grid->setFocus(); // on the last line, which the tree will replace
        } else {
            grid->setFocus();
            typeKeys(QStringLiteral("7"));
        }
        // The focus leaves the grid before the tree is used, as it does for a user, so the grid's
        // current line has to be remembered without the focus.
        w->entrySerial->setFocus();
        if (!hasSerial)
            w->entrySerial->clear();

        if (how == 0) {
            doubleClickNode(key);
        } else {
            keyOnNode(key, Qt::Key(how));
        }
        QFETCH(QStringList, codes);
        QCOMPARE(columnTexts(grid, BookedTests::ColTestId), codes);
        const int last = int(codes.size()) - 1;
        // Checks the last line even where nothing was chosen: the 7 typed before must still be a
        // valid line.
        QCOMPARE(bookings->rowState(last), int(BookedTests::Valid));
        QCOMPARE(grid->text(last, BookedTests::ColDelete), QStringLiteral("X"));
    }

    // Each action is another way into the grid's lines, and all must end alike: focus on the next
    // box, codes and states as loaded.
    void operatorChangesNoLoadedLine_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("focus on the grid") << "focus";
        QTest::newRow("click on X") << "mark";
        QTest::newRow("double click in the tree") << "double";
        QTest::newRow("key on the tree") << "key";
        QTest::newRow("typing once adding ended") << "type";
    }

    void operatorChangesNoLoadedLine()
    {
        QFETCH(QString, action);
        loadStoredEntry(2);
        // Taken away after loading, so the lines are those of a manager's modification and only
        // the right to change them is gone.
        w->manager = false;
        if (action == QLatin1String("focus")) {
            grid->setFocus();
        } else if (action == QLatin1String("mark")) {
            clickCell(grid, 0, BookedTests::ColDelete);
        } else if (action == QLatin1String("double")) {
            doubleClickNode(QStringLiteral("KeyTests123"));
        } else if (action == QLatin1String("key")) {
            keyOnNode(QStringLiteral("KeyTests123"), Qt::Key_A);
        } else {
            // Adding lets the operator open a cell, and the mode ends while the editor is still
            // open. The check on entry has then passed already, so the key itself must be refused.
            w->addMode = true;
            grid->setFocus();
            QCOMPARE(focused()->objectName(), QStringLiteral("gridTextEditor"));
            w->addMode = false;
            typeKeys(QStringLiteral("9"));
        }
        QCOMPARE(focused(), w->referedBy);
        QCOMPARE(columnTexts(grid, BookedTests::ColTestId), (QStringList{"12", "7"}));
        QCOMPARE(states(bookings, grid), (QList<int>{4, 4}));
    }
};

// The include after it is needed because a class with Q_OBJECT defined in a .cpp file has its
// generated code in the .moc file of the same name.
LAB_TEST_MAIN(tst_BookedTests)
#include "tst_bookedtests.moc"
