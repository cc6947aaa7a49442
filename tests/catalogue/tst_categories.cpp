/*
 * Drives the window for test categories as a user would, by pressing toolbar commands, typing and
 * choosing tree nodes, and then compares the panel text, the tree and the stored rows. Each test
 * gets a new Workstation from init, puts its categories in the database and only then builds the
 * window, which reads them as it opens. A BoxGuard stands in for the person at the message boxes:
 * it hands out prepared answers in order and keeps the requests for checking. One test builds a
 * generic RecordEditor from a spec to check how fields find their columns.
 */
#include "catalogue/frmenttests.h"
#include "catalogue/frmenttestscategory.h"
#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fielddef.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using lab::catalogue::frmEntTestsCategory;

using namespace lab::test;

// The window under test is mostly a local variable, so it is gone before cleanup takes the station
// and its database away.
class tst_Categories : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

    // Asks the station for its connection on each call and keeps no reference, so it follows
    // m_station when that is replaced. It can only be used between init and cleanup.
    db::Connection &cnn() { return m_station->database().connection(); }

    // Writes straight to the table, past the window and its checks. Call it before building the
    // window, or the tree won't have the row.
    void addCategory(const char *code, const char *name)
    {
        cnn().execute(QStringLiteral("INSERT INTO TestCategory (CategoryId, CategoryName) VALUES (?, ?)"),
                                   {QString::fromLatin1(code), QString::fromLatin1(name)});
    }

    int count(const QString &sql)
    {
        return cnn().scalar(sql).toInt();
    }

private Q_SLOTS:
    // Qt Test calls this before each test row, not just once, so no category is carried over from
    // one case to the next.
    void init()
    {
        m_station = std::make_unique<test::Workstation>();
    }

    void cleanup()
    {
        m_station.reset();
    }

    void anEmptyTableRefusesWhatNeedsARecord()
    {
        frmEntTestsCategory w;
        QCOMPARE(w.tree->topLevelItemCount(), 0);
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        // The same button starts an edit and saves it, so two presses in a row get different
        // answers: the first finds no record, and the second has no edits to store.
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("There is no Record to Edit"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("No Edits Saved"));
        // With nothing to delete, the answer goes to the panel. No guard is set up here because no
        // question is expected.
        w.TevCoolBar1->ClickButton(Delete);
        QCOMPARE(w.panelText(), QStringLiteral("No Current Record to Delete"));

        // The first row is added as a user types it; letters become capitals.
        w.show();
        w.TevCoolBar1->ClickButton(AddUndo);
        QCOMPARE(w.panelText(), QStringLiteral("Add Mode ON"));
        QVERIFY(w.txtRsFields[0]->isEnabled());
        type(w, 0, QStringLiteral("hae9"));
        QCOMPARE(w.boxText(0), QStringLiteral("HAE")); // three characters at most
        type(w, 1, QStringLiteral("Haematology"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory WHERE CategoryId = 'HAE'")), 1);
        // A node added by a save is labelled with the name alone, while nodes read at opening show
        // the code as well, as in "HAE :Haematology".
        QCOMPARE(treeTexts(w.tree), QStringList{QStringLiteral("Haematology")});
        // The code can be typed only while adding. After the save it is the key of a stored row,
        // and its box is closed again.
        QVERIFY(!w.txtRsFields[0]->isEnabled());
        QVERIFY(!w.TevCoolBar1->AddMode());
    }

    void loadsTheTreeInKeyOrder()
    {
        // The rows go in out of order on purpose, so the order of the tree can't come from the
        // order of insertion.
        addCategory("CHE", "Chemistry");
        addCategory("007", "Serology");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        // Codes are sorted and shown as text, so "007" keeps its zeros and comes before the
        // letters.
        QCOMPARE(treeTexts(w.tree), (QStringList{QStringLiteral("007 :Serology"), QStringLiteral("CHE :Chemistry"),
                                                 QStringLiteral("HAE :Haematology")}));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For CategoryId: 007"));
        QCOMPARE(w.CboFieldsOfSearch->count(), 2);
        QVERIFY(w.ChkEmptyNew->isChecked() && w.ChkDelConfirm->isChecked());
        QVERIFY(qobject_cast<QLineEdit *>(w.txtRsFields[1])->isReadOnly());
        QCOMPARE(w.boxMaxLength(1), 50); // the field's defined size

        // Choosing a node also moves the current record, so Back steps from HAE to CHE and not
        // from the first record.
        w.tree->setCurrentItem(w.tree->topLevelItem(2));
        QCOMPARE(w.boxText(1), QStringLiteral("Haematology"));
        w.TevCoolBar1->ClickButton(Back);
        QCOMPARE(w.boxText(0), QStringLiteral("CHE"));
        w.TevCoolBar1->ClickButton(First);
        w.TevCoolBar1->ClickButton(Back); // nothing before the first
        QCOMPARE(w.boxText(0), QStringLiteral("007"));
        w.TevCoolBar1->ClickButton(Last);
        // Next on the last record stays there, just as Back does on the first, and neither brings
        // up a box.
        w.TevCoolBar1->ClickButton(Next);
        QCOMPARE(w.boxText(0), QStringLiteral("HAE"));
    }

    void aDuplicateCodeIsRefusedAndAddingGoesOn()
    {
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        w.show();
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, 0, QStringLiteral("HAE"));
        type(w, 1, QStringLiteral("Blood"));
        // The guard is set up before the save, since the refusal comes as a message box that would
        // otherwise have nobody to answer it.
        ui::BoxGuard boxes;
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(boxes.requests().size(), 1);
        // The message names the category that already holds the code, Haematology, and not the
        // name just typed, Blood.
        QCOMPARE(boxes.requests().first().text, QStringLiteral("HAE: already assigned to Category: Haematology as its ID"));
        QCOMPARE(boxes.requests().first().icon, ui::Icon::Critical);
        // Add mode stays on after the refusal, so the user can correct the code without starting
        // again.
        QVERIFY(w.TevCoolBar1->AddMode());
        QCOMPARE(w.panelText(), QStringLiteral("Add Mode ON"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory")), 1);
    }

    void editWritesTheBoxesAndRelabelsTheNode()
    {
        addCategory("CHE", "Chemistry");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        w.show();
        // The nodes are in code order, so index 1 is HAE, and the edit must change that row and
        // leave CHE alone.
        w.tree->setCurrentItem(w.tree->topLevelItem(1));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("Edit Mode ON For CategoryId:HAE"));
        QVERIFY(!w.txtRsFields[0]->isEnabled());
        type(w, 1, QStringLiteral("Blood Bank"));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(cnn().scalar(QStringLiteral("SELECT CategoryName FROM TestCategory WHERE CategoryId = 'HAE'")),
                 QVariant(QStringLiteral("Blood Bank")));
        // Only the name is left in the label after the edit. Before it, the node read "HAE
        // :Haematology".
        QCOMPARE(w.tree->topLevelItem(1)->text(0), QStringLiteral("Blood Bank"));
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For CategoryId: HAE"));

        // Undo drops what was typed.
        w.TevCoolBar1->ClickButton(EditSave);
        type(w, 1, QStringLiteral("Never"));
        // While editing, this button undoes instead of adding: the box goes back to the stored
        // name, Blood Bank.
        w.TevCoolBar1->ClickButton(AddUndo);
        QCOMPARE(w.boxText(1), QStringLiteral("Blood Bank"));
    }

    void choosingANodeWhileEditingDropsTheTypedText()
    {
        addCategory("CHE", "Chemistry");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        w.show();
        // The edit starts on the first record, CHE. The typed name must reach neither that row nor
        // the one chosen next.
        w.TevCoolBar1->ClickButton(EditSave);
        type(w, 1, QStringLiteral("Typed"));
        w.tree->setCurrentItem(w.tree->topLevelItem(1));
        QCOMPARE(w.boxText(1), QStringLiteral("Haematology"));
        // Edit mode carries over to the newly chosen record, so the next press of the button is a
        // save and now concerns HAE.
        QVERIFY(w.TevCoolBar1->EditMode());
        w.TevCoolBar1->ClickButton(EditSave); // writes the chosen record unchanged
        // The two counts cover both ways to go wrong: the typed name written to some row, or the
        // name of the chosen row lost.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory WHERE CategoryName = 'Typed'")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory WHERE CategoryName = 'Haematology'")), 1);
    }

    void deleteAsksAndMovesOn()
    {
        addCategory("CHE", "Chemistry");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        // Starts from the last record, because deleting it leaves no following row to move to.
        w.TevCoolBar1->ClickButton(Last);
        {
            // The inner block ends this guard before the next one is set up with a different
            // answer.
            ui::BoxGuard boxes({ui::Button::No});
            w.TevCoolBar1->ClickButton(Delete);
            QCOMPARE(boxes.requests().first().text, QStringLiteral("Do you want to Delete Current Record"));
        }
        // After No, both rows are still in the table.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory")), 2);
        {
            ui::BoxGuard boxes({ui::Button::Yes});
            w.TevCoolBar1->ClickButton(Delete);
        }
        QCOMPARE(w.boxText(0), QStringLiteral("CHE")); // the row before the last one
        QCOMPARE(treeTexts(w.tree), QStringList{QStringLiteral("CHE :Chemistry")});
        w.ChkDelConfirm->setChecked(false);
        // Without the confirmation box ticked, the row goes at once. The guard has no answers
        // prepared and is there to show that nothing was asked.
        ui::BoxGuard none;
        w.TevCoolBar1->ClickButton(Delete);
        QVERIFY(none.requests().isEmpty());
        // Deleting the only remaining row leaves the window as it looks when opened on an empty
        // table.
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory")), 0);
    }

    void aCategoryInUseIsNotDeleted()
    {
        addCategory("HAE", "Haematology");
        // One test that refers to HAE is enough to make the category count as in use.
        cnn().execute(QStringLiteral("INSERT INTO Tests (TestId, TestName, CategoryId) VALUES (1, 'CBC', 'HAE')"));
        frmEntTestsCategory w;
        ui::BoxGuard boxes;
        w.TevCoolBar1->ClickButton(Delete);
        QCOMPARE(boxes.requests().size(), 1); // refused before any question
        QVERIFY(boxes.requests().first().text.contains(QStringLiteral("cannot be deleted")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory")), 1);
        QCOMPARE(w.tree->topLevelItemCount(), 1);
    }

    void clickingTheSelectedNodeShowsItsRecordAgain()
    {
        addCategory("CHE", "Chemistry");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        // The window has to be shown so that the tree is laid out; the click position is taken
        // from the rectangle of the node.
        w.show();
        QTreeWidgetItem *hae = w.tree->topLevelItem(1);
        const QPoint at = w.tree->visualItemRect(hae).center();
        QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.boxText(0), QStringLiteral("HAE"));
        // Starting to add empties the boxes, but HAE remains the selected node in the tree.
        w.TevCoolBar1->ClickButton(AddUndo);
        QCOMPARE(w.boxText(0), QString());
        // This second click doesn't change the current item, so a handler for changes alone would
        // miss it. The click itself has to fill the boxes again.
        QTest::mouseClick(w.tree->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(w.boxText(0), QStringLiteral("HAE"));
        QCOMPARE(w.boxText(1), QStringLiteral("Haematology"));
        QVERIFY(qobject_cast<QLineEdit *>(w.txtRsFields[1])->isReadOnly());
        QVERIFY(w.TevCoolBar1->AddMode()); // a node choice leaves the mode alone
    }

    void aCategoryInUseIsDeletedOnceItsTestsMove_data() { test::addDialectRows(); }

    void aCategoryInUseIsDeletedOnceItsTestsMove()
    {
        // The station is set up for the engine of the row first, so the login and the inserts
        // below must come after it.
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addCategory("BIO", "Biochemistry");
        addCategory("HAE", "Haematology");
        cnn().execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "CategoryId") VALUES (1, 'CBC', 'HAE'))"));
        auto *categories = new frmEntTestsCategory;
        // With BIO and HAE in the tree, index 1 is HAE, the category that the test CBC belongs to.
        categories->tree->setCurrentItem(categories->tree->topLevelItem(1));
        categories->ChkDelConfirm->setChecked(false);
        {
            ui::BoxGuard boxes;
            categories->TevCoolBar1->ClickButton(Delete);
            QCOMPARE(boxes.requests().size(), 1);
            const QString said = boxes.requests().first().text;
            // The refusal has to tell the user where to go and which field to change, so both the
            // window and the caption of the field are looked for.
            QVERIFY2(said.contains(QStringLiteral("Tests window")) && said.contains(QStringLiteral("CategoryId:")),
                     qPrintable(said));
        }
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "TestCategory")")), 2);

        // What the message says: the test is given another category in the tests window.
        auto *tests = new catalogue::frmEntTests;
        tests->show();
        // In the tests window the categories are the top nodes and their tests the children, so
        // this is CBC under HAE.
        tests->tree->setCurrentItem(tests->tree->topLevelItem(1)->child(0));
        tests->TevCoolBar1->ClickButton(EditSave);
        auto *list = tests->findChild<QComboBox *>(QStringLiteral("cboCategory"));
        QVERIFY(list);
        // One step up in the list goes from HAE to BIO. The key is sent to the list itself, so the
        // change is made as a user would make it.
        QTest::keyClick(list, Qt::Key_Up);
        tests->TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT "CategoryId" FROM "Tests" WHERE "TestId" = 1)")),
                 QVariant(QStringLiteral("BIO")));

        ui::BoxGuard none;
        // The categories window was opened before the test moved and is not reloaded. The delete
        // must therefore check the Tests table at the time of the press.
        categories->TevCoolBar1->ClickButton(Delete);
        QVERIFY(none.requests().isEmpty());
        QCOMPARE(count(QStringLiteral(R"(SELECT COUNT(*) FROM "TestCategory" WHERE "CategoryId" = 'HAE')")), 0);
    }

    void fieldsShowAndWriteTheirOwnColumns_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("nameColumn"); // of field 1
        // The query returns the name first, so a match by position would put the name in the
        // code's box. The lower case "categoryname" also shows that capitals don't matter in the
        // match.
        QTest::newRow("by name, the query's columns in another order")
            << R"(SELECT "CategoryName", "CategoryId" FROM "TestCategory" ORDER BY "CategoryId")" << "categoryname";
        // No column is called "Missing", so field 1 falls back to the second column of the query,
        // which is CategoryName.
        QTest::newRow("a column the query lacks: by position")
            << R"(SELECT "CategoryId", "CategoryName" FROM "TestCategory" ORDER BY "CategoryId")" << "Missing";
    }

    void fieldsShowAndWriteTheirOwnColumns()
    {
        QFETCH(QString, query);
        QFETCH(QString, nameColumn);
        addCategory("HAE", "Haematology");
        // The spec is filled in completely before the editor is built from it, and this generic
        // editor reads its records only when Form_Load is called.
        RecordEditorSpec spec;
        spec.windowName = QStringLiteral("frmProbe");
        spec.table = QStringLiteral("TestCategory");
        spec.keyColumn = QStringLiteral("CategoryId");
        spec.query = query;
        spec.treeName = QStringLiteral("TVProbe");
        spec.nodePrefix = QStringLiteral("KeyProbe");
        spec.labelColumn = QStringLiteral("CategoryName");
        spec.keyCaption = QStringLiteral("CategoryId");
        spec.fields = {widgets::FieldDef(QStringLiteral("CategoryId"), QStringLiteral("Id:")),
                       widgets::FieldDef(nameColumn, QStringLiteral("Name:"))};
        RecordEditor w(spec);
        w.Form_Load();
        w.show();
        QCOMPARE(textOf(w, 0), QStringLiteral("HAE"));
        QCOMPARE(textOf(w, 1), QStringLiteral("Haematology"));
        QCOMPARE(w.boxMaxLength(1), 50); // the size of its own column
        press(w, QStringLiteral("EditSave")); // the command menu's item
        type(w, 1, QStringLiteral("Blood Bank"));
        press(w, EditSave);
        // Reading the row from the table shows that the save wrote to the same column the box was
        // filled from, even in the case where the field's own name doesn't exist.
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT "CategoryName" FROM "TestCategory" WHERE "CategoryId" = 'HAE')")),
                 QVariant(QStringLiteral("Blood Bank")));
        QCOMPARE(treeTexts(w.tree), QStringList{QStringLiteral("Blood Bank")});
    }

    void searchWalksTheMatches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("answers");   // ui::Button values, in order
        QTest::addColumn<QStringList>("messages"); // the boxes shown, in order
        QTest::addColumn<QString>("shown");        // the code shown at the end

        // In the rows below, "logy" is found in Chemistry Biology and in Haematology but not in
        // Biochem, so the search stops at CHE and then at HAE.
        const QString more = QStringLiteral("Matching Record Found. Continue Further Search");
        const QString last = QStringLiteral("It is the Last Record in the Search");
        const int yes = int(ui::Button::Yes), no = int(ui::Button::No), cancel = int(ui::Button::Cancel),
                  ok = int(ui::Button::OK);
        QTest::newRow("no match") << "zzz" << QList<int>{ok}
                                  << QStringList{QStringLiteral("No Record Found with the Matching Value")} << "BIO";
        QTest::newRow("No keeps the match") << "logy" << QList<int>{no} << QStringList{more} << "CHE";
        // The second match is also the last one, yet it gets the same question. That no more
        // follow is said only after another Yes.
        QTest::newRow("Yes, then No") << "logy" << QList<int>{yes, no} << QStringList{more, more} << "HAE";
        // Cancel goes back to the record shown before the search, here BIO, while No stays on the
        // match.
        QTest::newRow("Cancel returns") << "logy" << QList<int>{cancel} << QStringList{more} << "BIO";
        QTest::newRow("past the last, OK keeps it") << "logy" << QList<int>{yes, yes, ok}
                                                    << QStringList{more, more, last} << "HAE";
        QTest::newRow("past the last, Cancel returns") << "logy" << QList<int>{yes, yes, cancel}
                                                       << QStringList{more, more, last} << "BIO";
        // Taken as a wildcard, "*" would match all three names. Taken as text it matches none.
        QTest::newRow("typed wildcards are text") << "*" << QList<int>{ok}
                                                  << QStringList{QStringLiteral("No Record Found with the Matching Value")}
                                                  << "BIO";
    }

    void searchWalksTheMatches()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, shown);
        addCategory("BIO", "Biochem");
        addCategory("CHE", "Chemistry Biology");
        addCategory("HAE", "Haematology");
        frmEntTestsCategory w;
        // Index 1 is CategoryName. Left at its first entry, the search would look through the
        // codes, where "logy" is never found.
        w.CboFieldsOfSearch->setCurrentIndex(1);
        // Answers are used in the order of the boxes, so the typed value comes first and the
        // buttons for the matches after it.
        QList<ui::BoxAnswer> replies{ui::BoxAnswer(typed)};
        for (int a : answers)
            replies << ui::BoxAnswer(ui::Button(a));
        ui::BoxGuard boxes(replies);
        w.TevCoolBar1->ClickButton(Find);
        QCOMPARE(boxes.requests().first().text, QStringLiteral("Please Enter Search Value for the Field: CategoryName"));
        QStringList shownMessages;
        // Starts at 1 because the first request is the prompt for the search value, which is
        // checked by itself above.
        for (int i = 1; i < boxes.requests().size(); ++i)
            shownMessages << boxes.requests()[i].text;
        QCOMPARE(shownMessages, messages);
        QCOMPARE(w.boxText(0), shown);
    }

    void anEmptySearchAnswerMovesNothing()
    {
        addCategory("BIO", "Biochem");
        frmEntTestsCategory w;
        // The only answer is an empty text. The search ends at the prompt, and the panel names
        // CategoryId, the field selected when the window opens.
        ui::BoxGuard boxes({ui::BoxAnswer(QString())});
        w.TevCoolBar1->ClickButton(Find);
        QCOMPARE(w.panelText(), QStringLiteral("Search Aborted Without Value On CategoryId"));
    }

    void aStoredRowIsNeverReportedAsNotSaved()
    {
        // The tree fails after the row is written.
        class TreeFails : public frmEntTestsCategory
        {
        protected:
            // Replaces the step that adds the tree node after a save, so the failure comes when
            // the row is already in the table.
            QTreeWidgetItem *addSavedNode(const QVariant &) override
            {
                throw Error(ErrorCode::ItemNotFound, QStringLiteral("The tree has no place for the node."));
            }
        };
        TreeFails w;
        w.show();
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, 0, QStringLiteral("HAE"));
        type(w, 1, QStringLiteral("Haematology"));
        ui::BoxGuard boxes;
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TestCategory WHERE CategoryId = 'HAE'")), 1);
        QCOMPARE(boxes.requests().size(), 1);
        // An error is still reported, but not as a failed save. Told that, the user would enter
        // the category again and run into the duplicate code.
        QVERIFY(boxes.requests().first().title != QStringLiteral("Add Save Error"));
        QVERIFY(w.panelText() != QStringLiteral("Add Save Error"));
        QCOMPARE(w.recordset().text(u"CategoryId"), QStringLiteral("HAE")); // the new row is the current one
    }

    void namesKeepEmojiWholeAndLoseControlCharacters_data()
    {
        lab::test::addDialectRows();
    }

    void namesKeepEmojiWholeAndLoseControlCharacters()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // This character takes two UTF-16 units in a QString, so a limit that counts units would
        // stop at 25 of them instead of 50, and could cut one in half.
        const QString emoji = QStringLiteral("\U0001F600");
        addCategory("BIO", "Biochem"); // shown first: the boxes take the fields' sizes
        frmEntTestsCategory w;
        w.show();
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, 0, QStringLiteral("EMO"));
        w.txtRsFields[1]->setFocus();
        for (int i = 0; i < 51; ++i) { // one more than the name holds
            // Each emoji arrives as one committed text, the way an input method delivers it. The
            // last of the 51 has to be turned away whole.
            QInputMethodEvent composed;
            composed.setCommitString(emoji);
            QApplication::sendEvent(w.txtRsFields[1], &composed);
        }
        QCOMPARE(w.boxText(1), emoji.repeated(50));
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(cnn().scalar(QStringLiteral("SELECT CategoryName FROM TestCategory WHERE CategoryId = 'EMO'")).toString(),
                 emoji.repeated(50));

        w.TevCoolBar1->ClickButton(EditSave);
        type(w, 1, QString());
        // The NUL, the bell and the line end are dropped, but the space is kept, so the stored
        // name is "Blood Bank". The space also ends the \x07 escape, which would otherwise take in
        // the B that follows.
        QGuiApplication::clipboard()->setText(QStringLiteral("Blood") + QChar(0) + QStringLiteral("\x07 Bank\r\n"));
        QTest::keyClick(w.txtRsFields[1], Qt::Key_V, Qt::ControlModifier);
        w.TevCoolBar1->ClickButton(EditSave);
        QCOMPARE(cnn().scalar(QStringLiteral("SELECT CategoryName FROM TestCategory WHERE CategoryId = 'EMO'")).toString(),
                 QStringLiteral("Blood Bank"));
    }

    void keysAndTheRequiredName()
    {
        addCategory("BIO", "Biochem");
        frmEntTestsCategory w;
        w.show();
        w.activateWindow();
        // Focus and key presses depend on the window being active, so the test waits for that
        // before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+D deletes (after the question).
        w.tree->setFocus();
        {
            // No is answered because only the question matters: the shortcut must lead to the same
            // confirmation as the button.
            ui::BoxGuard boxes({ui::Button::No});
            QTest::keyClick(w.tree, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(boxes.requests().size(), 1);
        }
        // The name may not be left blank.
        w.TevCoolBar1->ClickButton(AddUndo);
        type(w, 0, QStringLiteral("SER"));
        w.txtRsFields[1]->setFocus();
        QTest::keyClick(w.txtRsFields[1], Qt::Key_Return); // Enter moves on, leaving the empty name
        // The blank name is replaced with a filler text, and the focus is brought back to the box
        // so the user can type over it.
        QCOMPARE(w.boxText(1), QStringLiteral("Package Name.."));
        // The focus may return only after further events have been handled, so this is retried for
        // a while instead of being checked once.
        QTRY_VERIFY(w.txtRsFields[1]->hasFocus());
        // F9 opens the command menu.
        QTest::keyClick(w.txtRsFields[1], Qt::Key_F9);
        QTRY_VERIFY(w.mnuToolbar->isVisible());
        // An open popup holds on to the keyboard and mouse, so it is closed before the window goes
        // away.
        w.mnuToolbar->close();
    }
};

// The class is declared with Q_OBJECT in a source file and not in a header, so its generated moc
// code has to be included below, after the class.
LAB_TEST_MAIN(tst_Categories)
#include "tst_categories.moc"
