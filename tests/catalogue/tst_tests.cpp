/*
 * Drives the frmEntTests window through its own toolbar, boxes, tree and hot key grid, then checks
 * what reached the database, the tree and the message boxes. A fresh Workstation is built before a
 * test function or data row runs, and the insert and lookup helpers reach its database through
 * cnn(). Tests seed their rows first and construct the window afterwards, since the window loads
 * them on construction. Functions ending in _data supply the rows for the function of the same
 * name; where those rows name a database engine, the test replaces the workstation and logs in
 * again before seeding.
 */
#include "catalogue/frmenttests.h"
#include "catalogue/register.h"
#include "common/globals.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/text/currency.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using lab::catalogue::frmEntTests;
using namespace lab::test;

namespace {

// Indexes into txtRsFields, also taken by boxText(), setBoxText(), type() and valueOf(). The names
// need not match the columns: Unit is stored in "Value", Note in "LookForNote", Notes in
// "TestNotes" and File in "TestDetailFileName". Boxes 5, 6, 14 and 15 exist too but have no name
// here.
enum Box { Id = 0, Name = 1, Rate = 2, Unit = 3, Normals = 4, HidePrice = 7, Note = 8, File = 9, Category = 10,
           HideResult = 11, Notes = 12, Sample = 13 };
using Col = frmEntTests::HotKeyColumn;

// Asked again before a keystroke instead of being kept, because a key can move the focus to
// another control or cell editor. It is null while no window of the application has the focus, so
// tests that use it call showActive() first.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// The click goes to the table's viewport, because that is where Qt's item views receive mouse
// events and visualRect() gives its coordinates there. The grid must be on screen and laid out, or
// the cell has no usable rectangle.
void clickCell(widgets::EditGrid *grid, int row, int column)
{
    auto *view = grid->findChild<QTableView *>(QStringLiteral("gridTable"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
}

// Collects one column from top to bottom, so a single comparison checks the values, their order
// and the number of rows. An empty grid gives an empty list.
QStringList gridColumn(const widgets::EditGrid *grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rows(); ++r)
        texts << grid->text(r, column);
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. The helpers stay outside the
// slots section so that they are not taken for tests. The station is owned here, and a test may
// swap it for one on another engine.
class tst_Tests : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

    // Looked up on each call and not kept, because a test can replace m_station halfway through,
    // which would leave a stored reference dangling.
    db::Connection &cnn() { return m_station->database().connection(); }

    // The code is the key that "Tests" refers to, so a category has to be added before its tests
    // while foreign keys are enforced. In the tree it becomes a node with the key KeyCateg plus
    // the code, such as KeyCategHAE.
    void addCategory(const char *code, const char *name)
    {
        cnn().execute(QStringLiteral(R"(INSERT INTO "TestCategory" ("CategoryId", "CategoryName") VALUES (?, ?))"),
                      {QString::fromLatin1(code), QString::fromLatin1(name)});
    }

    // The category is a QVariant so that a null one can be stored for a test without a category.
    // The rate travels as text, so a value such as 999999999999999.9999 is not rounded to a double
    // on its way to the database. The sample is fixed to Blood, which leaves one distinct entry
    // for the sample list.
    void addTest(int id, const char *name, const QVariant &category, const char *rate = "100")
    {
        cnn().execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "CategoryId", "Rate", "Sample") )"
                                     R"(VALUES (?, ?, ?, ?, 'Blood'))"),
                      {id, QString::fromLatin1(name), category, QString::fromLatin1(rate)});
    }

    // HotKeyId is left for the database to fill, and the same key may be added twice to one test.
    void addHotKey(int test, const char *key, const char *text)
    {
        cnn().execute(QStringLiteral(R"(INSERT INTO "TestsHotKeys" ("TestId", "HotKey", "HotKeyText") VALUES (?, ?, ?))"),
                      {test, QString::fromLatin1(key), QString::fromLatin1(text)});
    }

    // The column name is put into the SQL text because a name cannot be bound as a parameter. A
    // missing row is told by an invalid result and a stored NULL by isNull(). An invalid QVariant
    // is null as well, so isNull() alone does not prove that the row exists.
    QVariant column(int test, const char *name)
    {
        return cnn().scalar(QStringLiteral(R"(SELECT "%1" FROM "Tests" WHERE "TestId" = ?)").arg(QLatin1String(name)),
                            {test});
    }

    int count(const QString &sql) { return cnn().scalar(sql).toInt(); }

    // Gives each row as key=text, for example N=Normal. The order is that of HotKeyId and not of
    // the key, so it can differ from the order shown in the grid.
    QStringList hotKeysOf(int test)
    {
        QStringList rows;
        const auto result = cnn().query(
            QStringLiteral(R"(SELECT "HotKey", "HotKeyText" FROM "TestsHotKeys" WHERE "TestId" = ? ORDER BY "HotKeyId")"),
            {test});
        for (const auto &row : result.rows)
            rows << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
        return rows;
    }

    // Two categories, three tests; test 2 has hot keys.
    void addSample()
    {
        addCategory("BIO", "Biochemistry");
        addCategory("HAE", "Haematology");
        // Inserted as 3, 1, 2 on purpose to differ from the id order. A tree or a first record
        // that comes out in order then owes it to the window and not to the insertion.
        addTest(3, "Platelets", QStringLiteral("HAE"));
        addTest(1, "Blood Sugar", QStringLiteral("BIO"), "150");
        addTest(2, "CBC", QStringLiteral("HAE"), "450");
        addHotKey(2, "N", "Normal");
        addHotKey(2, "A", "Anaemia");
    }

    // Picks a category from the list beside box 10 by keyboard.
    static void pickCategory(frmEntTests &w, const QString &id)
    {
        // Steps towards the wanted code by comparing it with box 10, which needs a list sorted by
        // code: with HAE shown and BIO wanted, HAE is not less than BIO, so Up is pressed. Reading
        // the box instead of the list also proves that a pick reaches the box. At most count()
        // keys are sent, so an absent code ends in a failed comparison and not in an endless loop.
        auto *list = w.findChild<QComboBox *>(QStringLiteral("cboCategory"));
        QVERIFY(list && list->isEnabled());
        list->setFocus();
        for (int i = 0; i < list->count() && w.boxText(Category) != id; ++i)
            QTest::keyClick(list, w.boxText(Category) < id ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(w.boxText(Category), id);
    }

    // Focus changes and keystrokes need an active window, so the tests that depend on them use
    // this instead of a bare show(). A failed check in a static helper like this one returns from
    // the helper alone; the calling test runs on, already marked as failed.
    static void showActive(frmEntTests &w)
    {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no rows or
    // login carry over from one to the next. The manager login matters because the rate box is
    // hidden from other users.
    void init()
    {
        m_station = std::make_unique<test::Workstation>();
        m_station->logInAsManager();
    }

    void cleanup()
    {
        // The chooser is static and outlives the window. One test installs a lambda that refers to
        // its own local variables, so it has to be removed here, where Qt Test comes even after a
        // failure.
        widgets::FieldEditor::setOpenFileChooser({});
        // The window is a local of the test function and is already destroyed by now, so the
        // database outlives it.
        m_station.reset();
    }

    // No window is opened. The check is that registerWindows() enters the window under this name
    // in the registry.
    void opensAsTheCatalogueWindow()
    {
        catalogue::registerWindows();
        QVERIFY(ui::WindowRegistry::instance().isRegistered(QStringLiteral("frmEntTests")));
    }

    // Expects categories in code order with their tests beneath them, and tests without a category
    // gathered under a last node, "Uncategorised". treeTexts() marks a child by two leading
    // spaces. The first test shown is 1, although it was inserted second.
    void loadsTestsUnderTheirCategories()
    {
        addSample();
        addTest(9, "Orphan", QVariant()); // a test without its category still loads
        frmEntTests w;
        QCOMPARE(treeTexts(w.tree), (QStringList{"BIO:Biochemistry", "  Blood Sugar", "HAE:Haematology", "  CBC",
                                                 "  Platelets", "Uncategorised", "  Orphan"}));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Test: 1"));
        QCOMPARE(w.boxText(Name), QStringLiteral("Blood Sugar"));
        QCOMPARE(w.boxText(Category), QStringLiteral("BIO"));
        QCOMPARE(valueOf(w, HidePrice), QVariant(false));
        // While browsing, the tick box mirrors the stored value but cannot be changed; the format
        // file button and the sample list are locked in the same way.
        QVERIFY(!w.chkHidePrice->isChecked() && !w.chkHidePrice->isEnabled());
        QVERIFY(!w.cmdFormatFile->isEnabled() && !w.cboHelpSample->isEnabled());
        QCOMPARE(w.CboFieldsOfSearch->count(), 17);
        // Index 16 is the last of the 17 search fields. The search test selects the field by this
        // same number, so an entry added before it would affect both places.
        QCOMPARE(w.CboFieldsOfSearch->itemText(16), QStringLiteral("FixFormatFrom"));
        // All four tests carry the sample Blood, so the list must hold it once.
        QCOMPARE(w.cboHelpSample->count(), 1);
        // The window is never shown in this test, so isVisible() would be false for both frames.
        // isVisibleTo() tells instead whether a frame would appear once the window does.
        QVERIFY(w.Frame2->isVisibleTo(&w) && !w.Frame3->isVisibleTo(&w));

        choose(w, QStringLiteral("KeyTests2"));
        QCOMPARE(w.boxText(Rate), QStringLiteral("450"));
        // The keys were inserted as N, then A, so reading A, N shows that the grid sorts them by
        // key.
        QCOMPARE(gridColumn(w.grdTestHotKeys, Col::ColHotKey), (QStringList{"A", "N"}));
        QCOMPARE(w.grdTestHotKeys->caption(), QStringLiteral("CBC"));
        w.TabStripTests->setCurrentIndex(1);
        QVERIFY(!w.Frame2->isVisibleTo(&w) && w.Frame3->isVisibleTo(&w));
    }

    void aTestWithAMissingCategoryDoesNotStopTheLoad()
    {
        addSample();
        // This SQLite setting lets the next insert name a category that does not exist, which the
        // foreign key would otherwise refuse.
        cnn().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        addTest(4, "Lost", QStringLiteral("ZZZ"));
        frmEntTests w;
        // Skips the five entries of the sample, two categories and three tests, and leaves the
        // part where the test with the unknown category must appear.
        QCOMPARE(treeTexts(w.tree).mid(5), (QStringList{"Uncategorised", "  Lost"}));
        choose(w, QStringLiteral("KeyTests4"));
        // The box still shows the stored code, although no category row matches it.
        QCOMPARE(w.boxText(Category), QStringLiteral("ZZZ"));
    }

    // The caption depends on what the column holds: nothing, a remark in angle brackets, or a
    // plain path.
    void fileRemarkFollowsTheFormatFile_data()
    {
        QTest::addColumn<QVariant>("file");
        QTest::addColumn<QString>("caption");
        QTest::newRow("none") << QVariant() << "Format File,F2=Remarks:";
        QTest::newRow("remark") << QVariant(QStringLiteral("<see slip>")) << "Test F2 = Remarks:";
        QTest::newRow("file") << QVariant(QStringLiteral("/lab/formats/cbc.xls")) << "Result Format File:";
    }

    void fileRemarkFollowsTheFormatFile()
    {
        QFETCH(QVariant, file);
        QFETCH(QString, caption);
        addCategory("HAE", "Haematology");
        addTest(1, "CBC", QStringLiteral("HAE"));
        // No WHERE is needed with a single test in the table. A null QVariant stores NULL, and the
        // update has to come before the window is built because the caption is checked right after
        // loading.
        cnn().execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ?)"), {file});
        frmEntTests w;
        QCOMPARE(w.lblTestFileRemark->text(), caption);
    }

    void aCategoryNodeDecidesTheNewTestsCategory()
    {
        addSample();
        frmEntTests w;
        w.show();
        // Choosing a category node empties the boxes apart from the category and shows no test,
        // which is why the status panel goes blank.
        choose(w, QStringLiteral("KeyCategHAE"));
        QCOMPARE(w.boxText(Name), QString());
        QCOMPARE(w.boxText(Category), QStringLiteral("HAE"));
        QCOMPARE(w.panelText(), QString());

        // The toolbar buttons change meaning with the mode. AddUndo starts adding while browsing
        // and undoes it when pressed again; EditSave starts an edit while browsing and saves in
        // both the adding and the editing mode. Two presses of the same button are therefore two
        // different steps throughout these tests.
        w.TevCoolBar1->ClickButton(AddUndo);
        QCOMPARE(w.panelText(), QStringLiteral("Add Mode ON"));
        QCOMPARE(w.boxText(Category), QStringLiteral("HAE"));
        QCOMPARE(w.boxText(Notes), QStringLiteral("="));
        QVERIFY(w.cmdFormatFile->isEnabled() && w.cboHelpSample->isEnabled() && w.chkHidePrice->isEnabled());
        // Box 10 stays locked even while adding. Its value comes from a tree node or from the list
        // beside it, not from typing.
        QVERIFY(!w.txtRsFields[Category]->isEnabled());
        type(w, Id, QStringLiteral("7"));
        type(w, Name, QStringLiteral("ESR"));
        type(w, Rate, QStringLiteral("80"));
        type(w, Note, QStringLiteral("esr"));
        QCOMPARE(w.boxText(Note), QStringLiteral("ESR")); // capitals in the note box only
        w.TevCoolBar1->ClickButton(EditSave);

        QCOMPARE(column(7, "CategoryId"), QVariant(QStringLiteral("HAE")));
        QCOMPARE(column(7, "TestNotes"), QVariant(QStringLiteral("=")));
        QCOMPARE(column(7, "LookForNote"), QVariant(QStringLiteral("ESR")));
        QVERIFY(column(7, "Sample").isNull()); // a blank box leaves its column unset
        // Leaves out the first two entries, the BIO category and its one test. The new test is
        // expected as the last child of its category.
        QCOMPARE(treeTexts(w.tree).mid(2, 4), (QStringList{"HAE:Haematology", "  CBC", "  Platelets", "  ESR"}));
        QCOMPARE(w.tree->currentItem()->text(0), QStringLiteral("ESR"));
        // Shown at once, locked.
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Test: 7"));
        // Locking takes two forms: the name box becomes read-only but stays enabled, while the id
        // box is disabled. A check has to look at the property that fits the box.
        QVERIFY(qobject_cast<QLineEdit *>(w.txtRsFields[Name])->isReadOnly());
        QVERIFY(!w.txtRsFields[Id]->isEnabled() && !w.cmdFormatFile->isEnabled());
        QCOMPARE(w.grdTestHotKeys->rows(), 0);
    }

    void aDuplicateIdKeepsEveryTypedText()
    {
        addSample();
        frmEntTests w;
        w.show();
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, Id, QStringLiteral("2"));
        type(w, Name, QStringLiteral("Haemoglobin"));
        type(w, Unit, QStringLiteral("g/dl"));
        w.chkHidePrice->click();
        {
            // The guard records the message boxes raised while it lives, so the inner scope ties
            // the count to this one save. Answers can be passed to its constructor and are then
            // used in order.
            ui::BoxGuard boxes;
            w.TevCoolBar1->ClickButton(EditSave);
            QCOMPARE(boxes.requests().size(), 1);
            // The message names the holder of the id: 2 belongs to CBC in the sample.
            QCOMPARE(boxes.requests().first().text, QStringLiteral("2: is given to Test: CBC"));
            QCOMPARE(boxes.requests().first().icon, ui::Icon::Critical);
        }
        // The refused save must leave adding on and the boxes as they were, because the second
        // attempt below changes nothing but the id.
        QVERIFY(w.TevCoolBar1->AddMode());
        QCOMPARE(w.boxText(Name), QStringLiteral("Haemoglobin"));
        QCOMPARE(w.boxText(Unit), QStringLiteral("g/dl"));
        QCOMPARE(valueOf(w, HidePrice), QVariant(true));
        QVERIFY(w.chkHidePrice->isChecked()); // the tick shows what will be saved
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "Tests")")), 3);

        type(w, Id, QStringLiteral("5"));
        // No category was picked, and a save without one is refused. This save therefore depends
        // on Add having carried over the category of the test that was on display.
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(5, "TestName"), QVariant(QStringLiteral("Haemoglobin")));
        // A ticked box is stored as -1 and an unticked one as 0, so a comparison with 1 would
        // fail.
        QCOMPARE(column(5, "HidePrice").toInt(), -1);
    }

    // Letters and blanks are both tried with a row in the table and without one. A check made just
    // while searching the rows for a duplicate would let a bad id through when the table is empty.
    void aBadIdIsRefusedAndLeavesNothingPending_data()
    {
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("id");
        QTest::newRow("letters, rows to search") << true << "12a";
        QTest::newRow("letters, empty table") << false << "abc";
        QTest::newRow("blank") << true << " ";
        QTest::newRow("blank, empty table") << false << "";
    }

    void aBadIdIsRefusedAndLeavesNothingPending()
    {
        QFETCH(bool, withRows);
        QFETCH(QString, id);
        addCategory("HAE", "Haematology");
        if (withRows)
            addTest(1, "CBC", QStringLiteral("HAE"));
        frmEntTests w;
        w.show();
        // Gives the new test a category, so that the refusal can come from the id and not from a
        // missing category.
        choose(w, QStringLiteral("KeyCategHAE"));
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, Id, id);
        type(w, Name, QStringLiteral("Never"));
        ui::BoxGuard boxes;
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Add Save Error"));
        // A new row still pending in the recordset could be written by the next move. The mode is
        // therefore checked at once, and the table again after a move.
        QCOMPARE(w.recordset().editMode(), db::EditMode::None);
        w.TevCoolBar1->ClickButton(5); // a later move commits nothing
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "Tests" WHERE "TestName" = 'Never')")), 0);
    }

    void saveEditStoresNullForBlankBoxes()
    {
        addSample();
        frmEntTests w;
        w.show();
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("Edit Mode ON For TestId:1"));
        QVERIFY(w.chkHideRsltNorm->isEnabled() && w.cboHelpSample->isEnabled());
        // Two spaces count as blank, so the column must become NULL and not keep the spaces.
        type(w, Sample, QStringLiteral("  "));
        type(w, Name, QStringLiteral("Glucose"));
        w.chkHideRsltNorm->click();
        w.TevCoolBar1->ClickButton(EditSave);
        QVERIFY(column(1, "Sample").isNull());
        QCOMPARE(column(1, "TestName"), QVariant(QStringLiteral("Glucose")));
        QCOMPARE(column(1, "HideHeadingResult").toInt(), -1);
        // The rate was not touched during the edit, so the save has to write back the 150 that was
        // loaded.
        QCOMPARE(column(1, "Rate").toDouble(), 150.0);
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyTests1"))->text(0), QStringLiteral("Glucose"));
        // Renaming changes the text of the existing node. Its key and its parent category stay the
        // same.
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyTests1"))->parent()->text(0), QStringLiteral("BIO:Biochemistry"));
    }

    // Breaks at the end are dropped and those inside are stored as a carriage return and line
    // feed. "Men: 13-17\nWomen: 12-15\n" loses its last break and keeps the middle one as \r\n.
    // Text made of breaks alone ends up empty and is stored as NULL.
    void normalsLoseTrailingLineBreaks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("two breaks at the end") << "4.0 - 11.0\n\n" << QVariant(QStringLiteral("4.0 - 11.0"));
        QTest::newRow("breaks inside stay") << "Men: 13-17\nWomen: 12-15\n"
                                            << QVariant(QStringLiteral("Men: 13-17\r\nWomen: 12-15"));
        QTest::newRow("only breaks") << "\n\n" << QVariant();
        QTest::newRow("none") << "< 200" << QVariant(QStringLiteral("< 200"));
    }

    void normalsLoseTrailingLineBreaks()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        addSample();
        frmEntTests w;
        // Through Save edit and through Save new.
        w.TevCoolBar1->ClickButton(EditSave);
        // The window is not shown in this test, so the text is set directly instead of being
        // typed.
        w.setBoxText(Normals, typed);
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(1, "Normals").toString(), stored.toString());
        // An empty string and NULL both read as "" through toString(), so the null state needs a
        // comparison of its own.
        QCOMPARE(column(1, "Normals").isNull(), stored.isNull());
        w.TevCoolBar1->ClickButton(AddUndo);
        w.setBoxText(Id, QStringLiteral("8"));
        w.setBoxText(Normals, typed);
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(8, "Normals").toString(), stored.toString());
        QCOMPARE(column(8, "Normals").isNull(), stored.isNull());
    }

    // Both rows reach a save with emptied boxes. In one the category node is chosen after the edit
    // of test 1 has begun, in the other before the edit is asked for.
    void saveEditRefusesBoxesThatShowNoTest_data()
    {
        QTest::addColumn<bool>("chosenBeforeEdit");
        QTest::newRow("category chosen while editing") << false;
        QTest::newRow("category chosen before edit") << true;
    }

    void saveEditRefusesBoxesThatShowNoTest()
    {
        QFETCH(bool, chosenBeforeEdit);
        addSample();
        frmEntTests w;
        w.show();
        ui::BoxGuard boxes;
        if (chosenBeforeEdit)
            choose(w, QStringLiteral("KeyCategHAE"));
        w.TevCoolBar1->ClickButton(EditSave);
        if (!chosenBeforeEdit)
            choose(w, QStringLiteral("KeyCategHAE"));
        w.TevCoolBar1->ClickButton(EditSave);
        QVERIFY(!boxes.requests().isEmpty());
        // With the category chosen first, the first press of EditSave may already raise a box.
        // That is why the last box is checked and no exact number is demanded.
        QCOMPARE(boxes.requests().last().title, QStringLiteral("Update/Edit Error"));
        // The sample has a name and a rate in all its tests, so the count starts at 0. It would
        // rise if the emptied boxes were written over a row.
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "Tests" WHERE "TestName" IS NULL OR "Rate" IS NULL)")), 0);
        QCOMPARE(column(1, "TestName"), QVariant(QStringLiteral("Blood Sugar")));
    }

    void theRateIsHiddenFromOperatorsButKept()
    {
        addSample();
        // Set after the manager login of init() and before the window is built, so that the window
        // starts out in its operator form. The login before the next test undoes it.
        gIsManager = false;
        frmEntTests w;
        w.show();
        QVERIFY(!w.txtRsFields[Rate]->isVisible());
        QVERIFY(w.Labels[Rate]->isVisible());
        w.TevCoolBar1->ClickButton(EditSave);
        type(w, Unit, QStringLiteral("mg/dl"));
        w.TevCoolBar1->ClickButton(EditSave);
        // The hidden box still has to hold the loaded rate; otherwise saving a new unit would wipe
        // the 150.
        QCOMPARE(column(1, "Rate").toDouble(), 150.0);
        // A new test without emptying takes the rate of the test shown.
        w.ChkEmptyNew->setChecked(false);
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, Id, QStringLiteral("6"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(6, "Rate").toDouble(), 150.0);
        QCOMPARE(column(6, "TestName"), QVariant(QStringLiteral("Blood Sugar")));
    }

    void deleteTakesTheHotKeysAlong()
    {
        addSample();
        frmEntTests w;
        choose(w, QStringLiteral("KeyTests2"));
        {
            ui::BoxGuard boxes({ui::Button::Yes});
            w.TevCoolBar1->ClickButton(Delete);
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text, QStringLiteral("Do you want to Delete Current Record"));
        }
        // An invalid value means the row itself is gone. Testing isNull() would also pass for a
        // row that is still there with an empty name.
        QVERIFY(!column(2, "TestName").isValid());
        QVERIFY(hotKeysOf(2).isEmpty());
        QVERIFY(!nodeOf(w.tree, QStringLiteral("KeyTests2")));
        // After test 2 is deleted the window moves on to the next one, test 3.
        QCOMPARE(w.boxText(Id), QStringLiteral("3"));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Test: 3"));
    }

    void aBookedTestIsNotDeleted()
    {
        addSample();
        // A row in "PatEntDetail" that refers to test 2 is what makes the delete fail.
        cnn().execute(QStringLiteral(R"(INSERT INTO "PatEntDetail" ("EntrySerial", "TestId", "TestName") VALUES (1, 2, 'CBC'))"));
        frmEntTests w;
        // With the confirmation switched off, the one box expected below can only be the refusal.
        w.ChkDelConfirm->setChecked(false);
        choose(w, QStringLiteral("KeyTests2"));
        ui::BoxGuard boxes;
        w.TevCoolBar1->ClickButton(Delete);
        QCOMPARE(boxes.requests().size(), 1);
        QVERIFY(boxes.requests().first().text.contains(QStringLiteral("cannot be deleted")));
        QCOMPARE(column(2, "TestName"), QVariant(QStringLiteral("CBC")));
        QCOMPARE(hotKeysOf(2).size(), 2);
        QVERIFY(nodeOf(w.tree, QStringLiteral("KeyTests2")));
        QCOMPARE(w.boxText(Id), QStringLiteral("2"));
        // The failed delete must close its transaction, or later work on the connection would run
        // inside it. The two hot keys still present show that nothing of the delete remained.
        QCOMPARE(gCnn.transactionDepth(), 0);
    }

    void searchFindsByFixedFormatAndSelectsTheNode()
    {
        addSample();
        cnn().execute(QStringLiteral(R"(UPDATE "Tests" SET "FixFormatFrom" = 'FCbc' WHERE "TestId" = 2)"));
        frmEntTests w;
        w.CboFieldsOfSearch->setCurrentIndex(16);
        // The answers are used in order: the text to look for, then No for the box that follows.
        // Searching for cbc has to find the stored FCbc, so the search ignores case and matches
        // inside the value.
        ui::BoxGuard boxes({ui::BoxAnswer(QStringLiteral("cbc")), ui::BoxAnswer(ui::Button::No)});
        w.TevCoolBar1->ClickButton(Find);
        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests().last().title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(w.boxText(Id), QStringLiteral("2"));
        QCOMPARE(w.tree->currentItem(), nodeOf(w.tree, QStringLiteral("KeyTests2")));
    }

    // A text joins the help list when the focus leaves its box, so the window has to be active.
    // Box 14, the next text box, merely serves as a place for the focus to go.
    void helpListsOfferWhatWasTyped()
    {
        addSample();
        frmEntTests w;
        showActive(w);
        QCOMPARE(w.cboHelpSample->itemText(0), QStringLiteral("Blood"));
        w.TevCoolBar1->ClickButton(EditSave);
        w.txtRsFields[Sample]->setFocus();
        type(w, Sample, QStringLiteral("Urine"));
        w.txtRsFields[Sample + 1]->setFocus(); // leaving the box
        QCOMPARE(w.cboHelpSample->count(), 2);
        QCOMPARE(w.cboHelpSample->itemText(1), QStringLiteral("Urine"));
        w.txtRsFields[Sample]->setFocus();
        w.txtRsFields[Sample + 1]->setFocus();
        QCOMPARE(w.cboHelpSample->count(), 2); // once only
        // Emits the list's signal directly, as if the user had picked the first entry; the list's
        // own current index does not change.
        w.cboHelpSample->activated(0);
        QCOMPARE(w.boxText(Sample), QStringLiteral("Blood"));
    }

    void formatFileComesFromTheDialog()
    {
        addSample();
        frmEntTests w;
        QString title;
        QString answer = QStringLiteral("/lab/formats/sugar.xls");
        // The lambda refers to the local variables, so the test can change the next answer between
        // clicks and read the title the window passed in.
        widgets::FieldEditor::setOpenFileChooser([&](QWidget *, const QString &t, const QString &) {
            title = t;
            return answer;
        });
        w.TevCoolBar1->ClickButton(EditSave);
        w.cmdFormatFile->click();
        QCOMPARE(title, QStringLiteral("Format For TestId: 1 = Blood Sugar"));
        QCOMPARE(w.boxText(File), answer);
        // An empty answer stands for a cancelled dialog and must leave the box as it was.
        answer.clear(); // cancelled
        w.cmdFormatFile->click();
        QCOMPARE(w.boxText(File), QStringLiteral("/lab/formats/sugar.xls"));
        // A path longer than the column is refused, not cut to another name.
        answer = QStringLiteral("/") + QString(120, QLatin1Char('d')) + QStringLiteral(".xls");
        // The path just set has 1 + 120 + 4 = 125 characters. The refusal raises one box and keeps
        // the earlier path.
        ui::BoxGuard boxes;
        w.cmdFormatFile->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(w.boxText(File), QStringLiteral("/lab/formats/sugar.xls"));
    }

    void enterMovesOnExceptInLongBoxes()
    {
        addSample();
        frmEntTests w;
        showActive(w);
        w.TevCoolBar1->ClickButton(EditSave);
        w.txtRsFields[Normals]->setFocus();
        QTest::keyClick(w.txtRsFields[Normals], Qt::Key_Return);
        // The box starts out empty because the sample sets no normal ranges, so its whole text is
        // the one break, read back as \r\n.
        QCOMPARE(w.boxText(Normals), QStringLiteral("\r\n"));
        QCOMPARE(focused(), w.txtRsFields[Normals]);
        w.txtRsFields[Name]->setFocus();
        QTest::keyClick(w.txtRsFields[Name], Qt::Key_Return);
        // Checks merely that the focus has left the name box. The exact order of the boxes has a
        // test of its own further down.
        QVERIFY(focused() != w.txtRsFields[Name]);
    }

    void clickingTheSelectedCategoryChoosesItAgain_data() { test::addDialectRows(); }

    void clickingTheSelectedCategoryChoosesItAgain()
    {
        // Puts a workstation for the engine of the current data row in place of the one from
        // init(), which is why the login is repeated and the seeding waits until afterwards.
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        frmEntTests w;
        showActive(w);
        clickNode(w, QStringLiteral("KeyCategHAE"));
        QCOMPARE(w.boxText(Category), QStringLiteral("HAE"));
        w.TevCoolBar1->ClickButton(AddUndo);
        w.TevCoolBar1->ClickButton(AddUndo); // undone: the first test shows again, its category's node not selected
        QCOMPARE(w.boxText(Category), QStringLiteral("BIO"));
        QCOMPARE(w.tree->currentItem(), nodeOf(w.tree, QStringLiteral("KeyCategHAE")));

        // The node is already the current one, so Qt reports no change of the current item. The
        // boxes follow the category again only if the window also reacts to the click itself.
        clickNode(w, QStringLiteral("KeyCategHAE"));
        QCOMPARE(w.boxText(Category), QStringLiteral("HAE"));
        QCOMPARE(w.boxText(Name), QString());
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, Id, QStringLiteral("7"));
        type(w, Name, QStringLiteral("ESR"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(7, "CategoryId"), QVariant(QStringLiteral("HAE")));
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyTests7"))->parent(), nodeOf(w.tree, QStringLiteral("KeyCategHAE")));
    }

    // Runs both ways of arriving at a save without a category, adding and editing, on each engine.
    void aTestIsSavedOnlyWithACategory_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("adding");
        for (const test::Engine &e : test::engines()) {
            QTest::addRow("%s, new test, no category chosen", e.tag) << e.dialect << true;
            QTest::addRow("%s, test without a category edited", e.tag) << e.dialect << false;
        }
    }

    void aTestIsSavedOnlyWithACategory()
    {
        QFETCH(bool, adding);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addCategory("BIO", "Biochemistry");
        addCategory("HAE", "Haematology");
        // When adding, the table stays empty, so there is no test on display whose category Add
        // could carry over.
        if (!adding)
            addTest(9, "Orphan", QVariant());
        frmEntTests w;
        showActive(w);
        const int id = adding ? 7 : 9;
        if (adding) {
            w.TevCoolBar1->ClickButton(AddUndo);
            type(w, Id, QString::number(id));
        } else {
            choose(w, QStringLiteral("KeyTests9"));
            w.TevCoolBar1->ClickButton(EditSave);
        }
        type(w, Name, QStringLiteral("Typed"));
        {
            ui::BoxGuard boxes;
            w.TevCoolBar1->ClickButton(EditSave);
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests().first().text.contains(QStringLiteral("category")));
        }
        // The refusal must keep the mode and the typed name, because the save after the category
        // is picked relies on both without typing the name again.
        QCOMPARE(w.TevCoolBar1->mode(), adding ? widgets::EditorMode::Adding : widgets::EditorMode::Editing);
        QCOMPARE(w.boxText(Name), QStringLiteral("Typed"));
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "Tests" WHERE "TestName" = 'Typed')")), 0);

        // The list beside the box gives the test its category.
        pickCategory(w, QStringLiteral("HAE"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(id, "CategoryId"), QVariant(QStringLiteral("HAE")));
        QCOMPARE(column(id, "TestName"), QVariant(QStringLiteral("Typed")));
        QTreeWidgetItem *node = nodeOf(w.tree, QStringLiteral("KeyTests%1").arg(id));
        QCOMPARE(node->parent(), nodeOf(w.tree, QStringLiteral("KeyCategHAE")));
        // The saved test becomes the current node, under the category that was picked last.
        QCOMPARE(w.tree->currentItem(), node);
    }

    void editMovesATestToAnotherCategory_data() { test::addDialectRows(); }

    void editMovesATestToAnotherCategory()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        frmEntTests w;
        showActive(w);
        auto *list = w.findChild<QComboBox *>(QStringLiteral("cboCategory"));
        QVERIFY(list && !list->isEnabled()); // browsing
        choose(w, QStringLiteral("KeyTests3"));
        w.TevCoolBar1->ClickButton(EditSave);
        pickCategory(w, QStringLiteral("BIO"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(3, "CategoryId"), QVariant(QStringLiteral("BIO")));
        // Test 3 has to leave the HAE branch and appear after Blood Sugar under BIO, so the first
        // five tree entries cover both the old and the new place.
        QCOMPARE(treeTexts(w.tree).mid(0, 5), (QStringList{"BIO:Biochemistry", "  Blood Sugar", "  Platelets",
                                                           "HAE:Haematology", "  CBC"}));
        QCOMPARE(w.boxText(Category), QStringLiteral("BIO"));
        QVERIFY(!list->isEnabled());
    }

    void aNewTestStartsWithTheDefaults_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("emptyNew");
        QTest::addColumn<bool>("fromCategory"); // a category node chosen before Add
        QTest::addColumn<int>("hideResult");    // stored for the new test
        for (const test::Engine &e : test::engines()) {
            // A category node leaves the boxes empty, so even with emptying switched off there is
            // nothing to copy and 0 is stored. Just the copy of a shown test takes over its -1.
            QTest::addRow("%s, boxes emptied", e.tag) << e.dialect << true << false << 0;
            QTest::addRow("%s, category chosen, boxes emptied", e.tag) << e.dialect << true << true << 0;
            QTest::addRow("%s, category chosen, boxes kept", e.tag) << e.dialect << false << true << 0;
            QTest::addRow("%s, copy of the test shown", e.tag) << e.dialect << false << false << -1;
        }
    }

    void aNewTestStartsWithTheDefaults()
    {
        QFETCH(bool, emptyNew);
        QFETCH(bool, fromCategory);
        QFETCH(int, hideResult);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        // Sets both flags in all three tests, so a 0 in the new row must come from the defaults
        // and not from a row that happened to hold 0.
        cnn().execute(QStringLiteral(R"(UPDATE "Tests" SET "HidePrice" = -1, "HideHeadingResult" = -1)"));
        frmEntTests w;
        showActive(w);
        QVERIFY(w.chkHidePrice->isChecked() && w.chkHideRsltNorm->isChecked());
        w.ChkEmptyNew->setChecked(emptyNew);
        if (fromCategory)
            clickNode(w, QStringLiteral("KeyCategBIO"));
        w.TevCoolBar1->ClickButton(AddUndo);
        // Hiding the price is reset even when the shown test is copied, unlike hiding the result.
        QVERIFY(!w.chkHidePrice->isChecked());
        QCOMPARE(w.chkHideRsltNorm->isChecked(), hideResult != 0); // the tick shows what is saved
        QCOMPARE(w.boxText(Notes), QStringLiteral("="));
        type(w, Id, QStringLiteral("7"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(7, "HidePrice").toInt(), 0);
        QCOMPARE(column(7, "HideHeadingResult").toInt(), hideResult);
        QCOMPARE(column(7, "TestNotes"), QVariant(QStringLiteral("=")));
    }

    // Records the name of the focused control after each key. Return leads from box 0 to box 4 in
    // seven presses, and Tab goes on from there to box 12 in thirteen, which makes 21 names. The
    // limits of 20 and 40 names end the loops if the focus never arrives.
    void tabAndEnterGoDownOneColumnThenTheOther()
    {
        addSample();
        frmEntTests w;
        showActive(w);
        w.TevCoolBar1->ClickButton(AddUndo); // every box and companion open
        QStringList path{focused()->objectName()};
        while (focused() != w.txtRsFields[Normals] && path.size() < 20) {
            QTest::keyClick(focused(), Qt::Key_Return);
            path << focused()->objectName();
        }
        // Enter makes a line break in the normal ranges; Tab goes on.
        while (focused() != w.txtRsFields[Notes] && path.size() < 40) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            path << focused()->objectName();
        }
        // Boxes 7, 10 and 11 are missing from the path: the two tick boxes and the category list
        // take their places.
        QCOMPARE(path, (QStringList{"txtRsFields_0", "txtRsFields_1", "txtRsFields_3", "txtRsFields_5",
                                    "txtRsFields_6", "chkHidePrice", "chkHideRsltNorm", "txtRsFields_4",
                                    "cboCategory", "txtRsFields_2", "txtRsFields_8", "cboHelpLookUpNote",
                                    "txtRsFields_13", "cboHelpSample", "txtRsFields_14", "cboHelpPerformed",
                                    "txtRsFields_15", "cboHelpReport", "txtRsFields_9", "cmdFormatFile",
                                    "txtRsFields_12"}));
    }

    void aLoadedLongTextShowsItsStart()
    {
        addCategory("HAE", "Haematology");
        addTest(1, "CBC", QStringLiteral("HAE"));
        addTest(2, "", QStringLiteral("HAE"));
        const QString name = QStringLiteral("Complete blood count, differential count, peripheral smear");
        const QString file = QStringLiteral("/srv/lab/formats/haematology/blood-count-with-differential.xls");
        QStringList lines;
        // Forty lines are meant to overflow the box, so that a scroll position of 0 says
        // something.
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("Range line %1").arg(i);
        cnn().execute(QStringLiteral(R"(UPDATE "Tests" SET "TestName" = ?, "TestDetailFileName" = ?, "Normals" = ? )"
                                     R"(WHERE "TestId" = 2)"),
                      {name, file, lines.join(QLatin1Char('\n'))});
        frmEntTests w;
        showActive(w);
        // Test 1 is shown first, so the long texts arrive through a change of test and not through
        // the first load.
        choose(w, QStringLiteral("KeyTests2"));
        for (int box : {int(Name), int(File)}) {
            auto *e = qobject_cast<QLineEdit *>(w.txtRsFields[box]);
            // QLineEdit::setText() puts the cursor at the end, which would show the tail of a long
            // text. Position 0 therefore has to be set after loading.
            QCOMPARE(e->cursorPosition(), 0);
        }
        auto *normals = qobject_cast<ui::TextBox *>(w.txtRsFields[Normals]);
        QCOMPARE(normals->verticalScrollBar()->value(), 0);
    }

    // ---- hot keys ----

    void typingHotKeysAndLeavingTheGridSavesThem()
    {
        addSample();
        frmEntTests w;
        showActive(w);
        widgets::EditGrid *g = w.grdTestHotKeys;
        w.TabStripTests->setCurrentIndex(1);
        QCOMPARE(g->rows(), 0);
        g->setFocus();
        // Giving the empty grid the focus opens its first row, already filled with the test's id
        // and the delete mark.
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->text(0, Col::ColTestId), QStringLiteral("1"));
        QCOMPARE(g->text(0, Col::ColDelete), QStringLiteral("X"));
        QCOMPARE(g->currentColumn(), int(Col::ColHotKey));

        QTest::keyClick(focused(), 'H');
        QCOMPARE(g->currentColumn(), int(Col::ColDescription)); // one character is the whole key
        QTest::keyClicks(focused(), QStringLiteral("High"));
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), int(Col::ColHotKey));
        QTest::keyClick(focused(), 'H'); // the same key twice is allowed
        // Of the 35 characters typed, 30 are kept.
        QTest::keyClicks(focused(), QString(35, QLatin1Char('v')));
        QCOMPARE(g->text(1, Col::ColDescription).size(), 30);
        QTest::keyClick(focused(), Qt::Key_Return); // a third row, left without a key

        // Moving the focus out of the grid is what triggers the save; no button is pressed.
        w.tree->setFocus();
        QCOMPARE(hotKeysOf(1), (QStringList{"H=High", "H=" + QString(30, QLatin1Char('v'))}));
        // The third row had no key, so it is dropped from the grid as well as left out of the
        // table.
        QCOMPARE(g->rows(), 2);
        QVERIFY(!g->text(0, Col::ColHotKeyId).isEmpty());
        // Both rows have the key H, so their ids are the only sure way to tell them apart. The
        // grid must pick the ids up after saving.
        QVERIFY(g->text(0, Col::ColHotKeyId) != g->text(1, Col::ColHotKeyId));
    }

    void leavingTheGridDeletesMarkedAndKeylessRows()
    {
        addSample();
        addHotKey(2, "B", "Borderline");
        frmEntTests w;
        showActive(w);
        widgets::EditGrid *g = w.grdTestHotKeys;
        choose(w, QStringLiteral("KeyTests2"));
        w.TabStripTests->setCurrentIndex(1);
        QCOMPARE(gridColumn(g, Col::ColHotKey), (QStringList{"A", "B", "N"}));

        // A click in the delete column sets a mark and a second click takes it off. Nothing is
        // deleted until the focus leaves the grid.
        clickCell(g, 0, Col::ColDelete);
        // The mark shows in column -1: the value is 1 with a picture after one click, and 4
        // without a picture after two.
        QCOMPARE(g->value(0, -1).toString(), QStringLiteral("1"));
        QVERIFY(!g->picture(0, -1).isNull());
        clickCell(g, 2, Col::ColDelete);
        clickCell(g, 2, Col::ColDelete); // unmarked again
        QCOMPARE(g->value(2, -1).toString(), QStringLiteral("4"));
        QVERIFY(g->picture(2, -1).isNull());
        g->setText(1, Col::ColHotKey, QString());
        g->setText(2, Col::ColDescription, QString()); // an emptied description keeps the stored one

        w.tree->setFocus();
        // Row A goes because it is marked and row B because its key was emptied. Row N stays with
        // its stored text Normal, although its description was cleared in the grid.
        QCOMPARE(hotKeysOf(2), QStringList{"N=Normal"});
        QCOMPARE(gridColumn(g, Col::ColHotKey), QStringList{"N"});
    }

    void choosingAnotherTestSavesTheGridFirst()
    {
        addSample();
        frmEntTests w;
        showActive(w);
        widgets::EditGrid *g = w.grdTestHotKeys;
        w.TabStripTests->setCurrentIndex(1);
        g->setFocus();
        QTest::keyClick(focused(), 'L');
        QTest::keyClicks(focused(), QStringLiteral("Low"));
        // A click on another test's node takes the focus from the grid first.
        clickNode(w, QStringLiteral("KeyTests2"));
        QCOMPARE(w.boxText(Id), QStringLiteral("2"));
        QCOMPARE(hotKeysOf(1), QStringList{"L=Low"});
        QCOMPARE(gridColumn(g, Col::ColHotKey), (QStringList{"A", "N"}));
        // F5 leaves the grid for the tree.
        g->setFocus();
        QTest::keyClick(focused(), Qt::Key_F5);
        QCOMPARE(focused(), w.tree);
    }
    void ratesRoundTripThroughTheWindow_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // as stored and shown again
        for (const test::Engine &e : test::engines()) {
            // Starts a data row with the engine already filled in and returns it, so that the
            // lines below add just the typed and the shown value, in the order of the columns.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("largest the box takes") << "99999999" << "99999999";
            row("past the eight characters of the column's size") << "123456789"
                                                                  << "123456789";
            row("four decimals") << "999.9999" << "999.9999";
            row("negative, four decimals") << "-99.9999" << "-99.9999";
            row("negative whole") << "-9999999" << "-9999999";
            row("smallest") << "0.0001" << "0.0001";
            // The separators are accepted on input but are neither stored nor shown again.
            row("grouped, longer than the column's size") << "920,000,000,000,000"
                                                          << "920000000000000";
        }
    }

    void ratesRoundTripThroughTheWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addSample();
        frmEntTests w;
        w.show();
        choose(w, QStringLiteral("KeyCategBIO"));
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, Id, QStringLiteral("5"));
        type(w, Name, QStringLiteral("Probe"));
        type(w, Rate, typed);
        w.TevCoolBar1->ClickButton(EditSave);
        // A lambda, so that the row is read anew after the second save. Turning the value into a
        // Currency lets engines that return it in different forms be compared exactly.
        const auto stored = [&] { return db::fromDatabase(column(5, "Rate"), db::ColumnType::Currency); };
        QCOMPARE(stored(), QVariant::fromValue(*text::Currency::parse(shown)));
        QCOMPARE(w.boxText(Rate), shown);

        // Saving the test again keeps its rate as it was.
        w.TevCoolBar1->ClickButton(EditSave);
        type(w, Unit, QStringLiteral("mg/dl"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(column(5, "Value"), QVariant(QStringLiteral("mg/dl")));
        QCOMPARE(stored(), QVariant::fromValue(*text::Currency::parse(shown)));
        QCOMPARE(w.boxText(Rate), shown);
    }

    void aStoredExtremeRateStillLoads_data()
    {
        test::addDialectRows();
    }

    void aStoredExtremeRateStillLoads()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addCategory("BIO", "Biochemistry");
        addTest(1, "Far", QStringLiteral("BIO"), "999999999999999.9999"); // as another program may write it
        // Set up before the window, so that a complaint raised while loading is caught as well.
        ui::BoxGuard boxes;
        frmEntTests w;
        w.show();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(treeTexts(w.tree), (QStringList{QStringLiteral("BIO:Biochemistry"), QStringLiteral("  Far")}));
        QCOMPARE(w.boxText(Name), QStringLiteral("Far"));
        // The variable dialect is not fetched in this body; it comes with the workstation macro.
        // The amount has 19 digits, more than the 15 to 17 a double can carry, so its exact text
        // can be expected from Postgres alone.
        if (db::Dialect(dialect) == db::Dialect::Postgres)
            QCOMPARE(w.boxText(Rate), QStringLiteral("999999999999999.9999"));
        else
            QVERIFY(!w.boxText(Rate).isEmpty()); // SQLite holds it as a double

        // Written back, the amount is refused and nothing is changed.
        w.TevCoolBar1->ClickButton(EditSave);
        type(w, Unit, QStringLiteral("mg/dl"));
        w.TevCoolBar1->ClickButton(EditSave);
        QVERIFY(!boxes.requests().isEmpty());
        QCOMPARE(boxes.requests().last().title, QStringLiteral("Update/Edit Error"));
        // The unit was typed in the same edit as the refused amount. Its column staying NULL shows
        // that the update was dropped as a whole.
        QVERIFY(column(1, "Value").isNull());
    }
};

// Supplies the program's entry point. The generated .moc file has to be included after the class,
// because a class with Q_OBJECT that is defined in a source file gets its meta-object code from
// there.
LAB_TEST_MAIN(tst_Tests)
#include "tst_tests.moc"
