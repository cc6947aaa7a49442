/*
 * Drives the stock item and purchase windows as a user would, by keys, clicks and toolbar presses,
 * then compares what the boxes, tree, grid and message boxes show with what the database holds. A
 * fresh workstation is made and logged in before a test function or data row runs, and dropped
 * after it. The tests lay their rows through the global connection before opening a window, since
 * the windows read their records as they open. Where a test posts stock behind an open window, the
 * order of opening, posting and saving is the very thing tested. Tests that depend on leaving a
 * box or grid first make the window active, because focus changes are what trigger the copying and
 * saving.
 */
#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "stock/frmentpurchases.h"
#include "stock/frmentstockitems.h"
#include "stock/stockposting.h"
#include "recordeditorkit.h"
#include "stockfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace lab;
using namespace lab::test;
using namespace lab::test::stock;
using lab::stock::frmEntPurchases;
using lab::stock::frmEntStockItems;

namespace {

using Items = frmEntStockItems;
using Buys = frmEntPurchases;

// Asked anew for every key, because a key may move the focus to another widget; a pointer kept
// from before the last key could send the next one to the wrong place.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// Clicks the middle of the cell as the view lays it out, so the window has to be shown first and
// the cell scrolled into sight. The click goes to the viewport, which is where an item view takes
// its mouse events.
void clickCell(widgets::EditGrid *grid, int row, int column)
{
    auto *view = grid->findChild<QTableView *>(QStringLiteral("gridTable"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, column)).center());
}

// The grid as it stands, one text per row such as "2|Urea|1.5". The serial and delete columns are
// left out, so tests on those look at the cells themselves.
QStringList gridRows(const widgets::EditGrid *g)
{
    QStringList rows;
    for (int r = 0; r < g->rows(); ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(g->text(r, Items::ColTestId), g->text(r, Items::ColTestName),
                         g->text(r, Items::ColConsumption));
    return rows;
}

QStringList usageRows(db::Connection &c, const QString &item)
{
    const auto r = c.query(QStringLiteral(R"(SELECT "TestId", "ConsumptionInSmallUnit" FROM "ItemsInTests" )"
                                          R"(WHERE "ItemId" = ? ORDER BY "TestId")"),
                           {item});
    QStringList rows;
    for (const auto &row : r.rows)
        rows << QStringLiteral("%1=%2").arg(row[0].toLongLong()).arg(row[1].toDouble());
    return rows;
}

// Focus events reach a window's widgets only while it is active, so tests that move the focus
// start here. A failed QVERIFY returns from this helper alone: the failure is recorded, but the
// calling test runs on.
template <class W>
void showActive(W &w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

// The station is held by pointer so that it can be replaced between tests, and within one when a
// row asks for another database. Windows are locals of the test functions and so are gone before
// cleanup() drops the station under them.
class tst_StockEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // A reference to the global and no copy: it is looked up at each call, so it still serves
    // after a test has changed its workstation.
    db::Connection &cnn() { return gCnn; }

    // Two types of item, three tests, a supplier.
    void addSample()
    {
        // K1 is of type 1 with 10 small units to the big one, so 25 vials are 2.5 boxes in the
        // purchase tests. R1 is of type 2, with 5 ml to the pack. Type 3 gets no item, which lets
        // the tree test see an empty type.
        addSupplier(cnn(), 1, QStringLiteral("Acme Diagnostics"));
        addItem(cnn(), QStringLiteral("K1"), QStringLiteral("Glucose Kit"), 10);
        addItem(cnn(), QStringLiteral("R1"), QStringLiteral("Saline"), 5, QStringLiteral("Pack"), QStringLiteral("ml"),
                2);
        addTest(cnn(), 1, QStringLiteral("Blood Sugar"));
        addTest(cnn(), 2, QStringLiteral("Urea"));
        addTest(cnn(), 3, QStringLiteral("Creatinine"));
    }

private Q_SLOTS:
    // Runs once, before the first init(): the text types have to be registered and the user
    // folders set apart before any workstation or window is made.
    void initTestCase()
    {
        text::registerTextTypes();
        isolateUserFolders();
    }

    // Qt Test calls this before each test function and again for each data row, so no row sees
    // what an earlier one stored.
    void init()
    {
        m_station = std::make_unique<Workstation>();
        m_station->logInAsManager();
    }

    // Runs after a failed test too, so a failure leaves no station behind for the next one.
    void cleanup() { m_station.reset(); }

    // ---- stock items ----

    void itemsHangUnderTheirTypes()
    {
        addSample();
        Items w;
        w.show();
        // Types come in the order of their names and not their numbers, hence 3, 1, 2, and a type
        // without items is listed all the same.
        QCOMPARE(treeTexts(w.tree),
                 (QStringList{"3:Consumables", "1:Kits", "  Glucose Kit", "2:Reagents", "  Saline"}));
        // With nothing clicked, the window opens on the first item.
        QCOMPARE(w.boxText(Items::BoxId), QStringLiteral("K1"));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For the ItemId: K1 = Glucose Kit"));
        // Rate and quantity are shown but closed to typing, since they come from posting.
        QVERIFY(!w.txtRsFields[Items::BoxRate]->isEnabled());
        QVERIFY(!w.txtRsFields[Items::BoxQty]->isEnabled());
        // isHidden() tells whether the frame itself was hidden, whatever its parents do, which
        // suits a tab page better than isVisible().
        QVERIFY(w.Frame3->isHidden());
        w.TabStripTests->setCurrentIndex(1);
        QVERIFY(w.Frame2->isHidden());
        QVERIFY(!w.Frame3->isHidden());
    }

    // The reorder level is split by whole division: 12 vials at 5 to a box give 2 boxes and a
    // remainder of 2, and 25 at 10 give 2 and 5. A part that is zero is left out, as in "2 Box"
    // for 10 and "3 Vial" for 3.
    void labelsFollowTheBoxes_data()
    {
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("reorder");
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("reorderLine");
        QTest::newRow("boxes and vials") << "5"
                                         << "12"
                                         << " -> One Box =  5 Vial"
                                         << "2 Box 2 Vial";
        QTest::newRow("whole boxes") << "5"
                                     << "10"
                                     << " -> One Box =  5 Vial"
                                     << "2 Box";
        QTest::newRow("below a box") << "5"
                                     << "3"
                                     << " -> One Box =  5 Vial"
                                     << "3 Vial";
        QTest::newRow("ten to a box") << "10"
                                      << "25"
                                      << " -> One Box =  10 Vial"
                                      << "2 Box 5 Vial";
        // A multiplier of 0 cannot divide, so no split is expected; the empty text stands for the
        // label's "..." in the test below.
        QTest::newRow("no multiplier") << "0"
                                       << "12"
                                       << " -> One Box =  0 Vial"
                                       << "";
    }

    // Nothing is saved here: the labels have to follow the boxes of a record still being filled
    // in.
    void labelsFollowTheBoxes()
    {
        QFETCH(QString, multiplier);
        QFETCH(QString, reorder);
        Items w;
        w.show();
        w.setBoxText(Items::BoxName, QStringLiteral("Glucose Kit"));
        w.setBoxText(Items::BoxBigUnit, QStringLiteral("Box"));
        w.setBoxText(Items::BoxSmallUnit, QStringLiteral("Vial"));
        w.setBoxText(Items::BoxMultiplier, multiplier);
        w.setBoxText(Items::BoxReOrder, reorder);
        w.setBoxText(Items::BoxRate, QStringLiteral("2.5"));
        w.setBoxText(Items::BoxQty, QStringLiteral("4"));
        QFETCH(QString, units);
        QFETCH(QString, reorderLine);
        QCOMPARE(w.lblUnitDescribed->text(), units);
        QCOMPARE(w.lblReOrder->text(), reorderLine.isEmpty()
                                           ? QStringLiteral("...")
                                           : QStringLiteral("Re-Order When Left [ Glucose Kit ... ]\n") + reorderLine);
        // The value is rate times quantity, 2.5 x 4 = 10, in every row: both count small units, so
        // the multiplier plays no part.
        QCOMPARE(w.lblValueStock->text(), QStringLiteral("Valued = Rs. 10"));
        QCOMPARE(w.lblSmallUnit->text(), QStringLiteral("Vial"));
    }

    // The stock and the average are the posting's: a save of the window,
    // edit or new, never writes them, whatever the boxes showed.
    void theEditorNeverWritesStockOrAverage_data() { addDialectRows(); }

    void theEditorNeverWritesStockOrAverage()
    {
        // Puts the station for the row's database in place of the one init() made. The login and
        // the sample have to come after it, or they would go to the station just dropped.
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        Items w;
        w.show();
        // Posted while the window is open.
        addPurchase(cnn(), QStringLiteral("K1"), 40, money("1.5"));
        // The 40 bought are the first stock of K1, so the average is their own rate, 1.5.
        QCOMPARE(lab::stock::postStock(cnn()).posted, 1);
        QCOMPARE(w.boxText(Items::BoxQty), QStringLiteral("0")); // as the window read it
        // The same button begins an edit and, pressed again, saves it. The window still holds
        // quantity 0 at this point, so a save that wrote every box would wipe out the 40 just
        // posted.
        press(w, EditSave);
        type(w, Items::BoxName, QStringLiteral("Glucose Kit 100"));
        type(w, Items::BoxReOrder, QStringLiteral("20"));
        // No message box means the save was accepted; the checks that follow read the table and
        // not the window.
        QCOMPARE(pressAnswering(w, EditSave).size(), 0);
        QCOMPARE(itemNow(cnn(), QStringLiteral("K1")).quantity, 40.0);
        QCOMPARE(itemNow(cnn(), QStringLiteral("K1")).averageRate, money("1.5"));
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT "ItemName" FROM "Items" WHERE "ItemId" = 'K1')")).toString(),
                 QStringLiteral("Glucose Kit 100"));

        // Shown again after the save: the stock as posted.
        QCOMPARE(w.boxText(Items::BoxQty), QStringLiteral("40"));
        QCOMPARE(w.boxText(Items::BoxRate), QStringLiteral("1.5"));
        // A new item with the boxes kept starts with no stock all the same.
        w.ChkEmptyNew->setChecked(false);
        // Begins a new record with the boxes of K1 kept, so 40 and 1.5 are on show when K2 is
        // saved. They must not become K2's stock.
        press(w, AddUndo);
        type(w, Items::BoxId, QStringLiteral("K2"));
        QCOMPARE(pressAnswering(w, EditSave).size(), 0);
        QCOMPARE(itemNow(cnn(), QStringLiteral("K2")).quantity, 0.0);
        QCOMPARE(itemNow(cnn(), QStringLiteral("K2")).averageRate, Currency());
        // The type does carry over from the kept boxes, which shows that only stock and average
        // are held back.
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT "ItemTypeId" FROM "Items" WHERE "ItemId" = 'K2')")).toInt(), 1);
        QCOMPARE(w.boxText(Items::BoxQty), QStringLiteral("0"));
    }

    void addingUnderATypeAndRefusals()
    {
        addSample();
        Items w;
        showActive(w);
        // Choosing a type in the tree fills the type box, and the new record begun next takes that
        // type over.
        clickNode(w, QStringLiteral("KeyTypes2"));
        QCOMPARE(w.boxText(Items::BoxType), QStringLiteral("2"));
        press(w, AddUndo);
        // A new item starts with one small unit to the big one, so the multiplier is not left
        // empty or zero.
        QCOMPARE(w.boxText(Items::BoxMultiplier), QStringLiteral("1"));
        QCOMPARE(w.boxText(Items::BoxType), QStringLiteral("2"));
        type(w, Items::BoxId, QStringLiteral("R2"));
        type(w, Items::BoxName, QStringLiteral("Buffer"));
        type(w, Items::BoxSmallUnit, QStringLiteral("Bottle"));
        // The big unit is filled from the small one as the focus leaves it, so the move has to be
        // a real focus change in an active window.
        w.txtRsFields[Items::BoxReOrder]->setFocus(); // leaving the small unit
        QCOMPARE(w.boxText(Items::BoxBigUnit), QStringLiteral("Bottle"));
        QCOMPARE(pressAnswering(w, EditSave).size(), 0);
        // The first three lines, Consumables, Kits and Glucose Kit, are skipped. The new item
        // hangs after Saline although its name sorts before it.
        QCOMPARE(treeTexts(w.tree).mid(3), (QStringList{"2:Reagents", "  Saline", "  Buffer"}));
        QCOMPARE(w.boxText(Items::BoxId), QStringLiteral("R2"));

        // The key in use: said, and adding again with the texts typed.
        press(w, AddUndo);
        type(w, Items::BoxId, QStringLiteral("K1"));
        // The refusal comes as one message naming the item that holds the key, and the typed key
        // stays in its box for correction.
        auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("K1: is given to Stock Item: Glucose Kit"));
        QCOMPARE(w.boxText(Items::BoxId), QStringLiteral("K1"));
        // While adding, this button undoes; the next press of it begins a new record.
        press(w, AddUndo); // undo

        // No type chosen: refused.
        press(w, AddUndo);
        // The type comes filled in from the record shown before, so it has to be emptied to reach
        // this refusal.
        w.setBoxText(Items::BoxType, QString());
        type(w, Items::BoxId, QStringLiteral("X9"));
        boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Items" WHERE "ItemId" = 'X9')")).toInt(), 0);
    }

    // An item still named by usage, purchases or the register stays.
    void anItemInUseCannotBeDeleted_data()
    {
        // Each row leaves one kind of reference to K1; the empty one leaves none and is the case
        // where the deletion must go through.
        QTest::addColumn<QString>("use");
        QTest::newRow("usage") << "usage";
        QTest::newRow("purchase") << "purchase";
        QTest::newRow("register") << "register";
        QTest::newRow("none") << "";
    }

    void anItemInUseCannotBeDeleted()
    {
        QFETCH(QString, use);
        addSample();
        if (use == QLatin1String("usage")) {
            addUsage(cnn(), QStringLiteral("K1"), 1, 1);
        } else if (use == QLatin1String("purchase")) {
            addPurchase(cnn(), QStringLiteral("K1"), 10, money("1"));
        } else if (use == QLatin1String("register")) {
            // Posting writes the movement to the register, and deleting the purchase afterwards
            // leaves the register as the one place that still names K1. Without that delete the
            // purchase alone could cause the refusal.
            addPurchase(cnn(), QStringLiteral("K1"), 10, money("1"));
            lab::stock::postStock(cnn());
            cnn().execute(QStringLiteral(R"(DELETE FROM "Purchases")"));
        }
        Items w;
        w.show();
        // The Yes answers the question. If the item is in use, the refusal follows as a second
        // box, so the count of boxes tells the two outcomes apart.
        const auto boxes = pressAnswering(w, Delete, {ui::Button::Yes});
        const int left = cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Items" WHERE "ItemId" = 'K1')")).toInt();
        if (use.isEmpty()) {
            QCOMPARE(left, 0);
            QCOMPARE(boxes.size(), 1); // the question alone
            QVERIFY(!nodeOf(w.tree, QStringLiteral("KeyItemsK1")));
        } else {
            QCOMPARE(left, 1);
            QCOMPARE(boxes.size(), 2);
            QVERIFY(boxes[1].text.startsWith(QStringLiteral("The item K1 (Glucose Kit) is used by")));
            QCOMPARE(boxes[1].title, QStringLiteral("Deletion Error"));
            // The node has to stay as well: a tree that dropped it would hide an item still
            // stored.
            QVERIFY(nodeOf(w.tree, QStringLiteral("KeyItemsK1")));
        }
    }

    // ---- the usage grid ----

    void typingUsageAndLeavingTheGridSavesIt()
    {
        addSample();
        // A row of another item, laid so that saving K1's usage can be seen to leave it alone.
        addUsage(cnn(), QStringLiteral("R1"), 3, 2);
        Items w;
        showActive(w);
        widgets::EditGrid *g = w.grdItemUseInTests;
        w.TabStripTests->setCurrentIndex(1);
        QCOMPARE(g->rows(), 0);
        // An empty grid has no row to type in; taking the focus makes the first one and puts the
        // cursor on the test number.
        g->setFocus();
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->currentColumn(), int(Items::ColTestId));
        QTest::keyClick(focused(), '2');
        QTest::keyClick(focused(), Qt::Key_Return);
        // Return looks the number up and fills in the name, then goes past the name column to the
        // consumption.
        QCOMPARE(g->text(0, Items::ColTestName), QStringLiteral("Urea"));
        QCOMPARE(g->currentColumn(), int(Items::ColConsumption));
        QTest::keyClicks(focused(), QStringLiteral("1.5"));
        QTest::keyClick(focused(), Qt::Key_Return);
        // Return on the consumption, the last cell to fill, adds the next row.
        QCOMPARE(g->rows(), 2);
        QTest::keyClicks(focused(), QStringLiteral("99")); // no such test
        QTest::keyClick(focused(), Qt::Key_Return);
        // An unknown test is marked but not refused while typing; it is dropped when the grid is
        // saved.
        QCOMPARE(g->text(1, Items::ColTestName), QStringLiteral("???..."));
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClick(focused(), Qt::Key_Return);       // a third row
        QTest::keyClicks(focused(), QStringLiteral("2")); // Urea again
        QTest::keyClick(focused(), Qt::Key_Return);
        QTest::keyClicks(focused(), QStringLiteral("3"));
        QTest::keyClick(focused(), Qt::Key_Return);

        {
            // One row per item and test: the second row for a test is refused,
            // saying so; the unknown test goes.
            ui::BoxGuard boxes;
            // Moving the focus out of the grid is what saves it. The guard has to be in place
            // before that, since it catches the message the save brings up.
            w.tree->setFocus();
            // One message for three rows: the repeated test is reported, while the unknown one
            // goes silently.
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY2(boxes.requests()[0].text.contains(QStringLiteral("Urea")), qPrintable(boxes.requests()[0].text));
        }
        // The first row for a test wins, so Urea keeps 1.5 and the later 3 is not stored.
        QCOMPARE(usageRows(cnn(), QStringLiteral("K1")), QStringList{"2=1.5"});
        QCOMPARE(gridRows(g), QStringList{"2|Urea|1.5"});
        // A serial in the row shows that it now stands for a stored record.
        QVERIFY(!g->text(0, Items::ColSerial).isEmpty());
        QCOMPARE(usageRows(cnn(), QStringLiteral("R1")), QStringList{"3=2"}); // another item's rows untouched

        // Marked rows go.
        clickCell(g, 0, Items::ColDelete);
        // The mark is kept under column -1, as a value of the whole row and not of the cell
        // clicked. Nothing is deleted from the table yet.
        QCOMPARE(g->value(0, -1).toString(), QStringLiteral("1"));
        // The grid must hold the focus before it can lose it, and losing it is what carries out
        // the marked deletion.
        g->setFocus();
        w.tree->setFocus();
        QCOMPARE(usageRows(cnn(), QStringLiteral("K1")), QStringList());
        QCOMPARE(g->rows(), 0);
    }

    // The grid's rows belong to the item they were filled for; with no item
    // shown it takes nothing.
    void usageIsSavedForTheItemItShows()
    {
        addSample();
        addUsage(cnn(), QStringLiteral("K1"), 1, 1);
        Items w;
        showActive(w);
        widgets::EditGrid *g = w.grdItemUseInTests;
        w.TabStripTests->setCurrentIndex(1);
        QCOMPARE(gridRows(g), QStringList{"1|Blood Sugar|1"});
        // A type node shows no item, so the grid has no owner for its rows and is disabled.
        clickNode(w, QStringLiteral("KeyTypes2"));
        QVERIFY(!g->isEnabled());
        clickNode(w, QStringLiteral("KeyItemsR1"));
        QVERIFY(g->isEnabled());
        // The grid's owner has changed to R1 along with its rows; usage typed from here on must go
        // to R1 and not to K1, whose row was shown first.
        QCOMPARE(w.usageItem(), QStringLiteral("R1"));
        QCOMPARE(g->rows(), 0);
        g->setFocus();
        QTest::keyClick(focused(), '3');
        QTest::keyClick(focused(), Qt::Key_Return);
        // No Return follows: leaving the grid has to take in the cell still being typed before it
        // saves.
        QTest::keyClicks(focused(), QStringLiteral("4"));
        w.tree->setFocus();
        QCOMPARE(usageRows(cnn(), QStringLiteral("R1")), QStringList{"3=4"});
        QCOMPARE(usageRows(cnn(), QStringLiteral("K1")), QStringList{"1=1"});
    }

    // ---- purchases ----

    void unitsAndTotalFollowTheItem()
    {
        addSample();
        Buys w;
        showActive(w);
        // The supplier of a purchase comes from the tree, so it is chosen before the new record is
        // begun.
        clickNode(w, QStringLiteral("KeySuppL1"));
        QCOMPARE(w.txtCompName->text(), QStringLiteral("Acme Diagnostics"));
        press(w, AddUndo);
        // The box for the total is there while a purchase is being added and goes again after the
        // save.
        QVERIFY(w.txtTotalAmount->isVisible());
        QCOMPARE(w.boxText(Buys::BoxDate), text::formatDate(QDate::currentDate()));
        // The list beside the box shows the item the box names, "??.." for none.
        type(w, Buys::BoxItem, QStringLiteral("Z9"));
        QCOMPARE(w.cboItems->currentIndex(), -1);
        QCOMPARE(w.cboItems->placeholderText(), QStringLiteral("??.."));
        type(w, Buys::BoxItem, QStringLiteral("K1"));
        // The entries of the list end with the mark and the item's id, which tells apart items of
        // the same name.
        QVERIFY2(w.cboItems->currentText().endsWith(QStringLiteral("\u00bbK1")), qPrintable(w.cboItems->currentText()));
        QVERIFY(w.cboItems->width() > 100);
        QCOMPARE(w.lblSmallUnit->text(), QStringLiteral(" Vial "));
        // Enter goes on to the quantity, which takes what is typed next; the
        // list comes before the box.
        QTest::keyClick(w.txtRsFields[Buys::BoxItem], Qt::Key_Return);
        // Keys go to the focused widget from here on and not to a named box, so the 25 lands in
        // the quantity only if Enter really moved there.
        QCOMPARE(QApplication::focusWidget(), w.txtRsFields[Buys::BoxQty]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25"));
        QCOMPARE(w.boxText(Buys::BoxQty), QStringLiteral("25"));
        QCOMPARE(w.txtRsFields[Buys::BoxDescription]->nextInFocusChain(), w.cboItems);
        type(w, Buys::BoxRate, QStringLiteral("4"));
        // Ten vials to a box: 25 / 10 = 2.5 boxes, 4 x 10 = 40 a box, and 25 x 4 = 100 in all.
        QCOMPARE(w.boxText(Buys::BoxBigQty), QStringLiteral("2.5"));
        QCOMPARE(w.boxText(Buys::BoxBigRate), QStringLiteral("40"));
        QCOMPARE(w.lblTotals->text(), QStringLiteral("Total Rs. 100"));
        w.txtTotalAmount->setFocus();
        QTest::keyClicks(w.txtTotalAmount, QStringLiteral("150"));
        // A typed total works backwards to the rate: 150 / 25 = 6 a vial, so 60 a box.
        QCOMPARE(w.boxText(Buys::BoxRate), QStringLiteral("6"));
        QCOMPARE(w.boxText(Buys::BoxBigRate), QStringLiteral("60"));
        QCOMPARE(w.lblTotals->text(), QStringLiteral("Total Rs. 150"));
        w.txtTotalAmount->clear(); // emptied: the rate stays
        QCOMPARE(w.boxText(Buys::BoxRate), QStringLiteral("6"));
        type(w, Buys::BoxPONo, QStringLiteral("PO-7"));
        QCOMPARE(pressAnswering(w, EditSave).size(), 0);
        const auto stored = cnn().query(QStringLiteral(
            R"(SELECT "SupplierId", "ItemId", "SmallQty", "SmallRate", "BigQty", "BigRate" FROM "Purchases")"));
        QCOMPARE(stored.rows.size(), 1);
        QCOMPARE(stored.rows[0][0].toInt(), 1);
        QCOMPARE(stored.rows[0][1].toString(), QStringLiteral("K1"));
        QCOMPARE(stored.rows[0][2].toDouble(), 25.0);
        QCOMPARE(stored.rows[0][3].toDouble(), 6.0);
        QCOMPARE(stored.rows[0][4].toDouble(), 2.5);
        QCOMPARE(stored.rows[0][5].toDouble(), 60.0);
        QVERIFY(!w.txtTotalAmount->isVisible());
        // The id is given when the purchase is stored, so it is read from the window's own
        // recordset; the tree then has a node under that id.
        QCOMPARE(w.boxText(Buys::BoxId), stored.rows.isEmpty() ? QString() : w.recordset().text(u"PurchaseId"));
        QVERIFY(nodeOf(w.tree, QStringLiteral("KeyItems") + w.boxText(Buys::BoxId)));
    }

    // The rate or total typed for 25 vials (10 to a box): what the boxes
    // show, the message naming the box that refuses, what is stored.
    void aPurchaseIsBoughtForAnAmount_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("total"); // typed instead, when given
        QTest::addColumn<QString>("rateShown");
        QTest::addColumn<QString>("bigRate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // SmallRate/BigRate; empty: nothing stored
        // The rows are repeated for every engine, with the engine's tag in the name to keep the
        // row names apart.
        for (const Engine &e : engines()) {
            // Starts a row with the dialect already in it and returns it, so the values streamed
            // after the call begin at the rate column.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("a rate") << "4"
                          << ""
                          << "4"
                          << "40"
                          << ""
                          << "4/40";
            // The grouping stays as typed in the rate box, while the box rate is worked out and
            // shown without it: 12345.6789 x 10 = 123456.789. The typed text has eleven
            // characters.
            row("a rate grouped, past nine characters") << "12,345.6789"
                                                        << ""
                                                        << "12,345.6789"
                                                        << "123456.789"
                                                        << ""
                                                        << "12345.6789/123456.789";
            // The comma in the total is read as grouping: 1500 / 25 = 60 a vial and 600 a box.
            row("a total grouped") << ""
                                   << "1,500"
                                   << "60"
                                   << "600"
                                   << ""
                                   << "60/600";
            // Groups other than of three digits are refused and not read as 1234. With no valid
            // rate there is nothing to multiply, so the box rate stays empty.
            row("a rate grouped in twos") << "12,34"
                                          << ""
                                          << "12,34"
                                          << ""
                                          << R"(Rate: "12,34" is not an amount)"
                                          << "";
            // A fifth decimal is refused and not rounded away, so what is stored is what was
            // typed.
            row("a rate of five decimals") << "1.23456"
                                           << ""
                                           << "1.23456"
                                           << ""
                                           << R"(Rate: "1.23456" has more than 4 decimals)"
                                           << "";
            row("a fraction") << "1/2"
                              << ""
                              << "1/2"
                              << ""
                              << R"(Rate: "1/2" is not an amount)"
                              << "";
        }
    }
    void aPurchaseIsBoughtForAnAmount()
    {
        QFETCH(QString, rate);
        QFETCH(QString, total);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        Buys w;
        showActive(w);
        clickNode(w, QStringLiteral("KeySuppL1"));
        press(w, AddUndo);
        // Item and quantity come before the amount: the total is divided by the quantity, and the
        // box rate needs the item's 10 to a box.
        type(w, Buys::BoxItem, QStringLiteral("K1"));
        type(w, Buys::BoxQty, QStringLiteral("25"));
        if (total.isEmpty()) {
            type(w, Buys::BoxRate, rate);
        } else {
            w.txtTotalAmount->setFocus();
            QTest::keyClicks(w.txtTotalAmount, total);
            // The box has to keep the total as typed, comma included, while the rate is worked out
            // from it at each key.
            QCOMPARE(w.txtTotalAmount->text(), total);
        }
        QTEST(w.boxText(Buys::BoxRate), "rateShown");
        QTEST(w.boxText(Buys::BoxBigRate), "bigRate");
        const auto boxes = pressAnswering(w, EditSave);
        QStringList said;
        for (const auto &box : boxes)
            said << box.text;
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        const auto rows = cnn().query(QStringLiteral(R"(SELECT "SmallRate", "BigRate" FROM "Purchases")"));
        // A refused purchase stores nothing, stays in adding and keeps the text as typed, so that
        // it can be put right.
        if (stored.isEmpty()) {
            QCOMPARE(rows.rows.size(), 0);
            QCOMPARE(w.TevCoolBar1->mode(), widgets::EditorMode::Adding);
            QCOMPARE(w.boxText(Buys::BoxRate), rate);
            return;
        }
        QCOMPARE(rows.rows.size(), 1);
        // Both rates are read back as Currency and written out again, so the comparison is on the
        // amount and not on how an engine pads its decimals.
        QCOMPARE(Currency::parse(rows.rows[0][0].toString())->toString() + QLatin1Char('/')
                     + Currency::parse(rows.rows[0][1].toString())->toString(),
                 stored);
    }

    // A purchase begun from one whose rate is below zero (stored by another
    // program) is refused, naming the box, and nothing is stored.
    void aRateBelowZeroIsRefused()
    {
        addSample();
        // Laid straight in the table, past the checks of the window.
        addPurchase(cnn(), QStringLiteral("K1"), 25, money("-5"));
        Buys w;
        showActive(w);
        QCOMPARE(w.boxText(Buys::BoxRate), QStringLiteral("-5"));
        // With the boxes kept, the new purchase begins with the -5 in it, and the save has to
        // catch a rate nobody typed.
        w.ChkEmptyNew->setChecked(false);
        press(w, AddUndo);
        const auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.endsWith(QStringLiteral("\" is below zero")), qPrintable(boxes[0].text));
        // The one purchase left is the one laid at the start.
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Purchases")")).toInt(), 1);
        QCOMPARE(w.TevCoolBar1->mode(), widgets::EditorMode::Adding);
    }

    // Every row spoils one value and leaves the others good, so the single message can come from
    // that value alone. 31/02/2024 has the right form but is no day of the calendar.
    void aPurchaseIsCheckedBeforeItIsStored_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("no supplier") << ""
                                     << "01/03/2024"
                                     << "K1"
                                     << "5"
                                     << "Choose the supplier of the purchase in the tree.";
        QTest::newRow("no date") << "1"
                                 << ""
                                 << "K1"
                                 << "5"
                                 << "\"Dated:\" needs the date of the purchase, as day/month/year.";
        QTest::newRow("not a date") << "1"
                                    << "31/02/2024"
                                    << "K1"
                                    << "5"
                                    << "\"Dated:\" needs the date of the purchase, as day/month/year.";
        QTest::newRow("no such item") << "1"
                                      << "01/03/2024"
                                      << "ZZ"
                                      << "5"
                                      << "\"Item Id:\" needs an item of the stock items.";
        QTest::newRow("nothing bought") << "1"
                                        << "01/03/2024"
                                        << "K1"
                                        << "0"
                                        << "\"Qty:\" needs the quantity bought, above 0.";
    }

    void aPurchaseIsCheckedBeforeItIsStored()
    {
        addSample();
        QFETCH(QString, supplier);
        Buys w;
        w.show();
        // The row without a supplier clicks no node, so the purchase is begun with none chosen.
        if (!supplier.isEmpty())
            clickNode(w, QStringLiteral("KeySuppL") + supplier);
        press(w, AddUndo);
        QFETCH(QString, date);
        QFETCH(QString, item);
        QFETCH(QString, qty);
        // A new purchase starts with today's date, so the row without a date has to empty the box.
        w.setBoxText(Buys::BoxDate, date);
        type(w, Buys::BoxItem, item);
        type(w, Buys::BoxQty, qty);
        type(w, Buys::BoxRate, QStringLiteral("2"));
        const auto boxes = pressAnswering(w, EditSave);
        QFETCH(QString, message);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Purchases")")).toInt(), 0);
        QCOMPARE(w.TevCoolBar1->mode(), widgets::EditorMode::Adding); // to be put right
        QCOMPARE(w.boxText(Buys::BoxItem), item);
    }

    // A purchase posted while the window is open can no longer be changed
    // or deleted there.
    void aPostedPurchaseStaysAsPosted_data() { addDialectRows(); }

    void aPostedPurchaseStaysAsPosted()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        // Not yet posted, so the window lists it and opens on it.
        const qint64 id = addPurchase(cnn(), QStringLiteral("K1"), 10, money("2"));
        Buys w;
        w.show();
        QCOMPARE(w.boxText(Buys::BoxId), QString::number(id));
        QCOMPARE(w.txtCompName->text(), QStringLiteral("Acme Diagnostics"));
        QCOMPARE(lab::stock::postStock(cnn()).posted, 1);

        // This press would begin an edit. The posting is noticed already here, although the window
        // read the purchase before it, and the mode stays at browsing.
        auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QStringLiteral("is posted to stock")));
        QCOMPARE(w.TevCoolBar1->mode(), widgets::EditorMode::Browse);

        // The deletion is asked about first and refused after the Yes, hence two boxes.
        boxes = pressAnswering(w, Delete, {ui::Button::Yes});
        QCOMPARE(boxes.size(), 2);
        QVERIFY(boxes[1].text.contains(QStringLiteral("is posted to stock")));
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Purchases")")).toInt(), 1);

        // An edit begun before the posting is refused at its save.
        const qint64 next = addPurchase(cnn(), QStringLiteral("K1"), 5, money("3"));
        Buys again;
        again.show();
        QCOMPARE(again.boxText(Buys::BoxId), QString::number(next)); // the posted one is no longer listed
        // Here the edit begins while the purchase is still unposted, so the check at the beginning
        // passes and the one at the save has to catch the posting in between.
        press(again, EditSave);
        type(again, Buys::BoxQty, QStringLiteral("50"));
        // One and not two: the purchase posted earlier is not posted again.
        QCOMPARE(lab::stock::postStock(cnn()).posted, 1);
        boxes = pressAnswering(again, EditSave);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains(QStringLiteral("is posted to stock")));
        // The table still has the 5 that were posted, and not the 50 typed.
        QCOMPARE(cnn()
                     .scalar(QStringLiteral(R"(SELECT "SmallQty" FROM "Purchases" WHERE "PurchaseId" = ?)"), {next})
                     .toDouble(),
                 5.0);
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so its moc output is included below, where the
// class is already complete.
LAB_TEST_MAIN(tst_StockEditors)
#include "tst_stockeditors.moc"
