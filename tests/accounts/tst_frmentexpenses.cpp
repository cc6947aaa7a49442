/*
 * Drives the expense accounts window as a user would, clicking tree nodes, typing into boxes and
 * pressing toolbar buttons, and checks the result on screen and in the "Expenses" table. init()
 * makes a Workstation for each run and cleanup() ends it; the window is a local of the test, so it
 * is destroyed first. Accounts a test starts from are inserted before the window is built, and
 * what was saved is read back by SQL rather than from the window.
 */
#include "accounts/frmentexpenses.h"
#include "common/globals.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using lab::accounts::frmEntExpenses;
using namespace lab::test;

class tst_FrmEntExpenses : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    db::Connection &cnn() { return gCnn; }

    // Writes straight to the table, past the window's own checks. The tests call it before they
    // build the window, so the account is there when the window opens.
    void addAccount(int id, const char *name, int head)
    {
        cnn().execute(QStringLiteral(R"(INSERT INTO "Expenses" ("AccountId", "AccountName", "HeadId") VALUES (?, ?, ?))"),
                      {id, QString::fromLatin1(name), head});
    }

    // Gives every stored account as "number name head", such as "21 Electricity 2". The ORDER BY
    // lets a test compare the whole table in one step, and an empty table gives an empty list.
    QStringList accounts()
    {
        QStringList rows;
        for (const QVariantList &row :
             cnn().query(QStringLiteral(R"(SELECT "AccountId", "AccountName", "HeadId" FROM "Expenses" ORDER BY "AccountId")")).rows)
            rows << QStringLiteral("%1 %2 %3").arg(row[0].toString(), row[1].toString(), row[2].toString());
        return rows;
    }

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so every
    // row gets a Workstation of its own.
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup() { m_station.reset(); }

    void theHeadsComeWithTheDatabaseAndTheFirstAccountGoesUnderOne_data() { addDialectRows(); }
    void theHeadsComeWithTheDatabaseAndTheFirstAccountGoesUnderOne()
    {
        // Comes before anything is stored or shown, because it works on m_station for the dialect
        // of the data row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        frmEntExpenses w;
        w.show();
        QCOMPARE(treeTexts(w.tree), (QStringList{"1:Salaries and Wages", "2:Rent and Utilities", "3:Laboratory Supplies",
                                                 "4:Repairs and Maintenance", "5:Office and Sundry"}));
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        // The node key ends in the head's number: "KeyHeads2" puts 2 in the head box.
        clickNode(w, QStringLiteral("KeyHeads2"));
        QCOMPARE(w.boxText(2), QStringLiteral("2"));
        QCOMPARE(w.panelText(), QString());
        // Starting an add keeps the head picked in the tree. The head box itself is locked, so the
        // click made beforehand decides where the account goes.
        press(w, AddUndo);
        QCOMPARE(w.boxText(2), QStringLiteral("2"));
        QVERIFY(w.txtRsFields[0]->isEnabled());
        QVERIFY(!w.txtRsFields[2]->isEnabled());
        type(w, 0, QStringLiteral("1234567"));
        QCOMPARE(w.boxText(0), QStringLiteral("12345")); // five digits at most
        type(w, 0, QStringLiteral("21"));
        type(w, 1, QStringLiteral("Electricity"));
        // In add mode this button saves: the account is stored, gets its node under head 2 and
        // becomes the current node.
        press(w, EditSave);
        QCOMPARE(accounts(), QStringList{"21 Electricity 2"});
        QCOMPARE(currentNodeKey(w), QStringLiteral("KeyExpen21"));
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen21"))->parent(), nodeOf(w.tree, QStringLiteral("KeyHeads2")));
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen21"))->text(0), QStringLiteral("Electricity"));
        // As in the family, the typed account stays in the boxes.
        QCOMPARE(w.panelText(), QStringLiteral("Add Mode ON"));
        QVERIFY(!w.txtRsFields[0]->isEnabled());
    }

    void aNumberInUseIsRefusedWithTheTypedTextsKept_data() { addDialectRows(); }
    void aNumberInUseIsRefusedWithTheTypedTextsKept()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addAccount(21, "Electricity", 2);
        frmEntExpenses w;
        w.show();
        // The window opens on the stored account without a click, so the add that follows already
        // has head 2.
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Expense Account: 21"));
        press(w, AddUndo);
        type(w, 0, QStringLiteral("21"));
        type(w, 1, QStringLiteral("Water"));
        const auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("21: is given to the Expense Account: Electricity"));
        QCOMPARE(accounts(), QStringList{"21 Electricity 2"});
        // A refusal must not leave add mode, or the user would lose the number and name just
        // typed.
        QVERIFY(w.TevCoolBar1->AddMode());
        QCOMPARE((QStringList{w.boxText(0), w.boxText(1), w.boxText(2)}), (QStringList{"21", "Water", "2"}));
    }

    void anAccountWithoutAHeadIsRefused()
    {
        frmEntExpenses w;
        w.show();
        // No account is stored and no head was clicked, so the add has no head to start from. Only
        // the number of boxes is checked below, not their wording.
        press(w, AddUndo);
        type(w, 0, QStringLiteral("5"));
        type(w, 1, QStringLiteral("Tea"));
        const auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(accounts(), QStringList());
        QVERIFY(w.TevCoolBar1->AddMode());
    }

    void addEmptiesWhatTheOptionSays_data()
    {
        QTest::addColumn<bool>("emptyNew");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }
    void addEmptiesWhatTheOptionSays()
    {
        QFETCH(bool, emptyNew);
        addAccount(21, "Electricity", 2);
        frmEntExpenses w;
        w.show();
        // Set before the press, since the press is what empties the boxes or leaves them.
        w.ChkEmptyNew->setChecked(emptyNew);
        press(w, AddUndo);
        QCOMPARE(w.boxText(0), emptyNew ? QString() : QStringLiteral("21"));
        QCOMPARE(w.boxText(1), emptyNew ? QString() : QStringLiteral("Electricity"));
        QCOMPARE(w.boxText(2), QStringLiteral("2"));
        // The same button undoes the add: the stored account comes back even where the boxes had
        // been emptied.
        press(w, AddUndo);
        QCOMPARE(w.boxText(1), QStringLiteral("Electricity"));
    }

    void anEditChangesTheNameAndKeepsItWhenBlank_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("renamed") << "Power" << "Power";
        QTest::newRow("left blank") << "" << "Electricity";
    }
    void anEditChangesTheNameAndKeepsItWhenBlank()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        addAccount(21, "Electricity", 2);
        frmEntExpenses w;
        w.show();
        // The first press opens the account for editing and the second stores it. A blank name
        // raises no error: "" leaves "Electricity" both in the table and on the node.
        press(w, EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("Edit Mode ON For AccountId:21"));
        type(w, 1, typed);
        press(w, EditSave);
        QCOMPARE(accounts(), QStringList{"21 " + stored + " 2"});
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen21"))->text(0), stored);
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Expense Account: 21"));
    }

    void ctrlDDeletesAnAccountNoVoucherCharges_data()
    {
        QTest::addColumn<bool>("charged");
        QTest::newRow("no voucher") << false;
        QTest::newRow("charged by a voucher") << true;
    }
    void ctrlDDeletesAnAccountNoVoucherCharges()
    {
        QFETCH(bool, charged);
        addAccount(21, "Electricity", 2);
        addAccount(22, "Water", 2);
        // Only account 22 is charged, the one this test tries to delete.
        if (charged)
            cnn().execute(QStringLiteral(R"(INSERT INTO "DailyExpenses" ("Date", "AccountId") VALUES (?, 22))"),
                          {text::wallClock(gEntryDate)});
        frmEntExpenses w;
        w.show();
        QVERIFY(!w.mnuToolbar);
        clickNode(w, QStringLiteral("KeyExpen22"));
        // Answers Yes where a box offers it and takes the default button otherwise, so one guard
        // serves both the delete question and the refusal.
        ui::BoxGuard boxes([](const ui::BoxRequest &r) {
            return ui::BoxAnswer(r.buttons.contains(ui::Button::Yes) ? ui::Button::Yes : r.defaultButton);
        });
        QTest::keyClick(w.tree, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(boxes.requests().size(), 1);
        // An account in use is refused before the question.
        QCOMPARE(boxes.requests().first().text.startsWith(QLatin1String("Do you want to Delete Current Record")),
                 !charged);
        QCOMPARE(accounts().size(), charged ? 2 : 1);
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen22")) != nullptr, charged);
        if (!charged) {
            // The last in number order gone, the one before it shows.
            QCOMPARE(w.boxText(0), QStringLiteral("21"));
            QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyHeads2"))->childCount(), 1);
        }
    }

    void searchEndsOnTheLastMatchWithItsNode()
    {
        addAccount(21, "Electricity", 2);
        addAccount(22, "Water", 2);
        addAccount(31, "Reagents", 3);
        frmEntExpenses w;
        w.show();
        w.CboFieldsOfSearch->setCurrentIndex(2); // HeadId
        // The answers go to four boxes in turn: the value 2 to search for, Yes twice, and OK to
        // the closing notice. Accounts 21 and 22 are under head 2 and 31 is not, so the search
        // ends on 22.
        const auto boxes = pressAnswering(w, Find, {QStringLiteral("2"), ui::Button::Yes, ui::Button::Yes, ui::Button::OK});
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.last().text, QStringLiteral("It is the Last Record in the Search"));
        QCOMPARE(boxes.last().title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(w.boxText(0), QStringLiteral("22"));
        QCOMPARE(currentNodeKey(w), QStringLiteral("KeyExpen22"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file
// and not in a header.
LAB_TEST_MAIN(tst_FrmEntExpenses)
#include "tst_frmentexpenses.moc"
