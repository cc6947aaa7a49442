/*
 * Drives the customer and supplier windows through their toolbar, boxes and tree, and checks both
 * what they show and what reaches the database. Data functions turn the table of parties, and in
 * some cases the list of engines, into test rows, and a test body looks its party up again by
 * window name. Each row starts on a workstation of its own, filled through direct inserts before
 * the window opens. Message boxes are answered by script and then compared by text.
 */
#include "accounts/frmentcustomers.h"
#include "accounts/frmentsuppliers.h"
#include "accounts/register.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/text/currency.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/commandtoolbar.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using namespace lab::test;
using accounts::PartyEditor;

namespace {

// The two windows are one editor over two tables: each case runs on both.
struct Party
{
    // The name that travels in the "window" column and that the window registry knows the editor
    // by.
    const char *window;
    const char *table;
    // The number column; the window also shows this name in its panel text and as the first search
    // field.
    const char *key;
    // The column behind box 1, which differs between the two tables.
    const char *name;
    const char *noun;
    // Tree node keys are this prefix followed by the number, as in "KeyCusto12".
    const char *prefix;
    // How many characters the number box accepts: 9876543 is cut to 987 for customers and to
    // 987654 for suppliers.
    int keyLength;
};

// The order matters: tests that concern one table only take customers as parties[0] and suppliers
// as parties[1].
const Party parties[] = {
    {"frmEntCustomers", "Customers", "CustomerId", "Title", "Customer", "KeyCusto", 3},
    {"frmEntSuppliers", "Suppliers", "SupplierId", "Company", "Supplier", "KeySuppL", 6},
};

// The reference points into the static table, so it outlives the test row. An unknown name ends
// the whole run through qFatal, which does not return.
const Party &partyOf(const QString &window)
{
    for (const Party &p : parties)
        if (window == QLatin1String(p.window))
            return p;
    qFatal("no such window");
}

// Builds a window that is not shown yet. In `w = open(p)` the new window is constructed before the
// old one is destroyed, so for a moment both exist.
std::unique_ptr<PartyEditor> open(const Party &p)
{
    if (qstrcmp(p.window, "frmEntCustomers") == 0)
        return std::make_unique<accounts::frmEntCustomers>();
    return std::make_unique<accounts::frmEntSuppliers>();
}

// A "window" column with a row per window.
void addWindowRows()
{
    // The table name serves as the row's tag, so a failure report names the table.
    QTest::addColumn<QString>("window");
    for (const Party &p : parties)
        QTest::newRow(p.table) << QString::fromLatin1(p.window);
}

// A "window" and a "dialect" column: each window on each engine.
void addWindowAndEngineRows()
{
    QTest::addColumn<QString>("window");
    // The engine travels as an int, and the value streamed into the row must have exactly the type
    // declared for the column.
    QTest::addColumn<int>("dialect");
    for (const Engine &e : engines())
        for (const Party &p : parties)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(e.tag), QLatin1String(p.table))))
                << QString::fromLatin1(p.window) << e.dialect;
}

// The names are in mixed case, which PostgreSQL folds to lower case unless they are quoted.
QString q(const char *name)
{
    return db::quoteIdentifier(QString::fromLatin1(name));
}

} // namespace

// One instance serves all test rows, so whatever a row changes must live in m_station, which is
// renewed around each row, and not in another member.
class tst_CustomersAndSuppliers : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Asks the current station on each call. A connection reference kept across a change of
    // m_station would dangle.
    db::Connection &cnn() { return m_station->database().connection(); }

    // Inserts behind the window's back, so a window already open does not list the row until it is
    // opened again. The amount must be text that Currency can parse, since the result is
    // dereferenced unchecked.
    void addRow(const Party &p, int id, const QString &name, const QString &amount = QStringLiteral("0"))
    {
        db::insertRow(cnn(), QString::fromLatin1(p.table),
                      {{QString::fromLatin1(p.key), id},
                       {QString::fromLatin1(p.name), name},
                       {QStringLiteral("Amount"), QVariant::fromValue(*text::Currency::parse(amount))}});
    }

    // The condition goes into the SQL as it stands; the default one matches all rows.
    int count(const Party &p, const QString &where = QStringLiteral("1 = 1"))
    {
        return cnn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(q(p.table), where)).toInt();
    }

    // A missing row gives an invalid QVariant, which is also null. A test for a NULL column
    // therefore needs another check that the row exists.
    QVariant column(const Party &p, int id, const char *name)
    {
        // Read as the windows read it: an amount comes back as one.
        db::Recordset rs;
        rs.open(cnn(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(q(name), q(p.table), q(p.key)), {id});
        return rs.eof() ? QVariant() : rs.value(0);
    }

private Q_SLOTS:
    // Qt Test calls this before each data row, not once per function, so numbers such as 1 or 5
    // can be reused from row to row.
    void init() { m_station = std::make_unique<Workstation>(); }

    // Runs after the test body has returned, so the windows held in its local variables are gone
    // before their workstation is.
    void cleanup() { m_station.reset(); }

    void addEditUndoDelete_data() { addWindowAndEngineRows(); }

    // Takes account 12 through its whole life in one window, with account 3 beside it to check
    // order and which record is shown next. The steps build on each other, so a change to one
    // value shifts the expectations after it.
    void addEditUndoDelete()
    {
        QFETCH(QString, window);
        // Comes before the first use of cnn() and before a window is opened, so that both work on
        // the station chosen for this row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        const Party &p = partyOf(window);
        const QString key = QString::fromLatin1(p.key);
        auto w = open(p);
        w->show();
        QCOMPARE(w->tree->topLevelItemCount(), 0);
        QCOMPARE(w->panelText(), QStringLiteral("No Record to Display"));

        // Two buttons have double roles: AddUndo starts an addition or undoes an edit, and
        // EditSave saves while adding or editing but starts an edit while a record is merely
        // shown.
        press(*w, AddUndo);
        QCOMPARE(w->panelText(), QStringLiteral("Add Mode ON"));
        QVERIFY(w->txtRsFields[0]->isEnabled());
        QVERIFY(!w->txtRsFields[PartyEditor::BoxAmount]->isEnabled()); // never typed
        type(*w, 0, QStringLiteral("12"));
        type(*w, 1, QStringLiteral("City Panel"));
        type(*w, 2, QStringLiteral("Dr. Rahim"));
        type(*w, 4, QStringLiteral("Lahore"));
        type(*w, PartyEditor::BoxNotes, QStringLiteral("pays monthly"));
        press(*w, EditSave);
        QCOMPARE(count(p), 1);
        // Also proves that row 12 exists, which gives the null check on "Phone" below its meaning.
        QCOMPARE(column(p, 12, p.name).toString(), QStringLiteral("City Panel"));
        QCOMPARE(column(p, 12, "Amount"), QVariant::fromValue(text::Currency())); // the table's default
        QVERIFY(column(p, 12, "Phone").isNull()); // a blank box leaves its column alone
        // The new node reads the name alone, the key box is closed, the mode stays.
        QCOMPARE(treeTexts(w->tree), QStringList{QStringLiteral("City Panel")});
        QCOMPARE(currentNodeKey(*w), QLatin1String(p.prefix) + QStringLiteral("12"));
        QVERIFY(!w->txtRsFields[0]->isEnabled());
        QCOMPARE(w->panelText(), QStringLiteral("Add Mode ON"));

        addRow(p, 3, QStringLiteral("Acme"));
        w = open(p); // opened again: every node shows its number
        w->show();
        // The order is by number: as text, 12 would come before 3.
        QCOMPARE(treeTexts(w->tree), (QStringList{QStringLiteral(" 3 :Acme"), QStringLiteral(" 12 :City Panel")}));
        // Opening shows the first record of that order, 3, although 12 was stored first.
        QCOMPARE(w->panelText(), QStringLiteral("Showing Record For %1: 3").arg(key));
        QStringList searchable;
        for (int i = 0; i < w->CboFieldsOfSearch->count(); ++i)
            searchable << w->CboFieldsOfSearch->itemText(i);
        QCOMPARE(searchable.first(), key);
        QCOMPARE(searchable.size(), 9);

        // Edit: an emptied box writes empty text; the node shows the new name.
        choose(*w, QLatin1String(p.prefix) + QStringLiteral("12"));
        press(*w, EditSave);
        QCOMPARE(w->panelText(), QStringLiteral("Edit Mode ON For %1:12").arg(key));
        QVERIFY(!w->txtRsFields[0]->isEnabled());
        type(*w, 1, QStringLiteral("City Panel Ltd"));
        type(*w, 4, QString());
        press(*w, EditSave);
        QCOMPARE(column(p, 12, p.name).toString(), QStringLiteral("City Panel Ltd"));
        QCOMPARE(column(p, 12, "City").toString(), QString());
        // toString() gives empty text for NULL as well, so only this line tells an emptied box
        // from a column never written.
        QVERIFY(!column(p, 12, "City").isNull());
        // A box left alone during the edit keeps its stored value.
        QCOMPARE(column(p, 12, "Notes").toString(), QStringLiteral("pays monthly"));
        // Account 12 is the second node, index 1. Its text loses the number again after the edit,
        // as it did after the addition.
        QCOMPARE(w->tree->topLevelItem(1)->text(0), QStringLiteral("City Panel Ltd"));
        // Saving an edit leaves edit mode, while saving an addition stays in add mode.
        QCOMPARE(w->panelText(), QStringLiteral("Showing Record For %1: 12").arg(key));

        // Undo drops what was typed.
        press(*w, EditSave);
        // Typed but never saved, so the undo must bring back the stored text.
        type(*w, 2, QStringLiteral("Never"));
        press(*w, AddUndo);
        QCOMPARE(w->boxText(2), QStringLiteral("Dr. Rahim"));

        // Delete the last: the one before it shows; then the only one.
        {
            // The braces hold the answers given to the boxes in turn; the boxes that appeared are
            // returned for checking.
            const auto boxes = pressAnswering(*w, Delete, {ui::Button::Yes});
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().text, QStringLiteral("Do you want to Delete Current Record"));
        }
        QCOMPARE(w->boxText(0), QStringLiteral("3"));
        QCOMPARE(treeTexts(w->tree), QStringList{QStringLiteral(" 3 :Acme")});
        // No record is chosen first: the deletion applies to account 3 because the window moved to
        // it by itself.
        pressAnswering(*w, Delete, {ui::Button::Yes});
        QCOMPARE(w->panelText(), QStringLiteral("No Record to Display"));
        QCOMPARE(w->tree->topLevelItemCount(), 0);
        QCOMPARE(count(p), 0);
    }

    void aNumberInUseIsRefusedAndAddingGoesOn_data()
    {
        QTest::addColumn<QString>("window");
        // The state of the "empty new" check box: whether an addition starts from empty boxes or
        // from the record shown.
        QTest::addColumn<bool>("emptyNew");
        for (const Party &p : parties) {
            QTest::newRow(qPrintable(QStringLiteral("%1, emptied").arg(QLatin1String(p.table))))
                << QString::fromLatin1(p.window) << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, kept").arg(QLatin1String(p.table))))
                << QString::fromLatin1(p.window) << false;
        }
    }

    // Number 5 is taken, so the save must fail without ending the addition, and the same window
    // must then accept 6.
    void aNumberInUseIsRefusedAndAddingGoesOn()
    {
        QFETCH(QString, window);
        QFETCH(bool, emptyNew);
        const Party &p = partyOf(window);
        addRow(p, 5, QStringLiteral("Acme"));
        auto w = open(p);
        w->show();
        // Set before Add is pressed, because that is when the boxes are emptied or kept.
        w->ChkEmptyNew->setChecked(emptyNew);
        press(*w, AddUndo);
        type(*w, 0, QStringLiteral("5"));
        type(*w, 1, QStringLiteral("Second"));
        // No answers are passed, as the box only reports the refusal and asks nothing.
        const auto boxes = pressAnswering(*w, EditSave);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text,
                 QStringLiteral("5: already assigned to %1: Acme as its ID").arg(QLatin1String(p.noun)));
        QCOMPARE(boxes.first().icon, ui::Icon::Critical);
        QVERIFY(w->TevCoolBar1->AddMode());
        QCOMPARE(w->panelText(), QStringLiteral("Add Mode ON"));
        QVERIFY(w->txtRsFields[0]->isEnabled());
        // After the refusal the addition starts over by the same check box rule: emptied boxes
        // lose "Second", kept ones still hold it.
        QCOMPARE(w->boxText(1), emptyNew ? QString() : QStringLiteral("Second"));
        // Only the row added at the start is there, so the refused save stored no second one.
        QCOMPARE(count(p), 1);

        // Only the number needs changing.
        type(*w, 0, QStringLiteral("6"));
        // When the boxes were emptied the name is gone too and has to be typed again before the
        // save.
        if (emptyNew)
            type(*w, 1, QStringLiteral("Second"));
        press(*w, EditSave);
        QCOMPARE(column(p, 6, p.name).toString(), QStringLiteral("Second"));
    }

    void theNumberBoxTakesItsLengthAndOnlyANumberIsSaved_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved"); // 0: nothing saved, "Add Save Error"
        for (const Party &p : parties) {
            const QString w = QString::fromLatin1(p.window);
            const QString t = QLatin1String(p.table);
            // The digits the box should let through: left(3) gives 987 and left(6) gives 987654.
            // The typed text has seven digits, longer than either limit.
            const int longest = QStringLiteral("987654").left(p.keyLength).toInt();
            QTest::newRow(qPrintable(t + QStringLiteral(", longest"))) << w << QStringLiteral("9876543") << longest;
            // Two characters fit both boxes, so the letter gets past the length limit and is
            // refused only on saving.
            QTest::newRow(qPrintable(t + QStringLiteral(", letters"))) << w << QStringLiteral("7a") << 0;
            QTest::newRow(qPrintable(t + QStringLiteral(", empty"))) << w << QString() << 0;
        }
    }

    // Covers two separate barriers: the box cuts what is too long while typing, and saving refuses
    // what is not a number.
    void theNumberBoxTakesItsLengthAndOnlyANumberIsSaved()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        const Party &p = partyOf(window);
        addRow(p, 7, QStringLiteral("Acme"));
        auto w = open(p);
        w->show();
        press(*w, AddUndo);
        type(*w, 0, typed);
        // left() returns shorter text unchanged, so one comparison serves the cut, the lettered
        // and the empty case.
        QCOMPARE(w->boxText(0), typed.left(p.keyLength));
        type(*w, 1, QStringLiteral("New"));
        const auto boxes = pressAnswering(*w, EditSave);
        // Zero can stand for "nothing saved" because no row expects an account numbered 0.
        if (saved) {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(column(p, saved, p.name).toString(), QStringLiteral("New"));
        } else {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().title, QStringLiteral("Add Save Error"));
            // Account 7 remains the only row, so the failed save left nothing behind.
            QCOMPARE(count(p), 1);
        }
    }

    void aBlankNameBecomesThePlaceholder_data() { addWindowRows(); }

    // Leaving the name box with only spaces in it fills in a placeholder and brings the focus
    // back, and that placeholder can then be saved as an ordinary name.
    void aBlankNameBecomesThePlaceholder()
    {
        QFETCH(QString, window);
        const Party &p = partyOf(window);
        auto w = open(p);
        w->show();
        w->activateWindow();
        // Keyboard focus is only given inside an active window, so the focus checks below would
        // fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        press(*w, AddUndo);
        type(*w, 0, QStringLiteral("1"));
        type(*w, 1, QStringLiteral("   "));
        // A real Tab key press is needed, since the replacement happens when the box is left.
        QTest::keyClick(w->txtRsFields[1], Qt::Key_Tab);
        QCOMPARE(w->boxText(1), QStringLiteral("Package Name.."));
        // The macro retries while events are processed, so a focus that returns a little later
        // still counts.
        QTRY_VERIFY(w->txtRsFields[1]->hasFocus());
        // The whole placeholder is selected, so the next key typed replaces it. The cast is needed
        // because selectedText() belongs to QLineEdit and not to the general widget type of the
        // array.
        QCOMPARE(qobject_cast<QLineEdit *>(w->txtRsFields[1])->selectedText(), QStringLiteral("Package Name.."));
        press(*w, EditSave);
        QCOMPARE(column(p, 1, p.name).toString(), QStringLiteral("Package Name.."));
    }

    // Enter moves on from a box of one line; in the notes it only breaks the
    // line, so one key never does both.
    void enterMovesOnOrBreaksTheNotesLine_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");  // the box's text after Enter
        QTest::addColumn<int>("focused");   // the box with the focus after Enter
        for (const Party &p : parties) {
            const QString w = QString::fromLatin1(p.window);
            const QString t = QLatin1String(p.table);
            QTest::newRow(qPrintable(t + QStringLiteral(", name"))) << w << 1 << "Acme" << 2;
            // The notes follow the mobile box in the order Enter takes. The enum value is cast
            // because the column was declared as int.
            QTest::newRow(qPrintable(t + QStringLiteral(", mobile"))) << w << 6 << "Acme" << int(PartyEditor::BoxNotes);
            // The focus stays where it was, and the break is read back as a carriage return with a
            // line feed.
            QTest::newRow(qPrintable(t + QStringLiteral(", notes"))) << w << int(PartyEditor::BoxNotes) << "Acme\r\n"
                                                                     << int(PartyEditor::BoxNotes);
        }
    }

    void enterMovesOnOrBreaksTheNotesLine()
    {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(int, focused);
        auto w = open(partyOf(window));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        press(*w, AddUndo);
        type(*w, box, QStringLiteral("Acme"));
        // The break must fall after "Acme", so the cursor is moved to the end first. For a
        // one-line box the cast gives null and the step is skipped.
        if (auto *notes = qobject_cast<QPlainTextEdit *>(w->txtRsFields[box]))
            notes->moveCursor(QTextCursor::End);
        QTest::keyClick(w->txtRsFields[box], Qt::Key_Return);
        QTRY_VERIFY(w->txtRsFields[focused]->hasFocus());
        // For the one-line boxes this shows that Enter moved the focus without changing the text.
        QCOMPARE(w->boxText(box), text);
    }

    void aNewAccountNeverTakesTheShownAmount_data() { addWindowAndEngineRows(); }

    // With the record shown used as a template, its name is copied into the new account but its
    // amount is not. Otherwise account 2 would begin with the 2500.50 that belongs to account 1.
    void aNewAccountNeverTakesTheShownAmount()
    {
        QFETCH(QString, window);
        LAB_WORKSTATION_FOR_ROW(m_station);
        const Party &p = partyOf(window);
        addRow(p, 1, QStringLiteral("Acme"), QStringLiteral("2500.50"));
        auto w = open(p);
        w->show();
        // The box drops the trailing zero, so the text shown differs from the text parsed while
        // the value stays the same.
        QCOMPARE(w->boxText(PartyEditor::BoxAmount), QStringLiteral("2500.5"));
        w->ChkEmptyNew->setChecked(false); // the record shown is the template
        press(*w, AddUndo);
        QCOMPARE(w->boxText(1), QStringLiteral("Acme"));
        // The amount box is empty and not "0": the new row gets its zero from the table's default.
        QCOMPARE(w->boxText(PartyEditor::BoxAmount), QString());
        type(*w, 0, QStringLiteral("2"));
        press(*w, EditSave);
        QCOMPARE(column(p, 2, p.name).toString(), QStringLiteral("Acme"));
        QCOMPARE(column(p, 2, "Amount"), QVariant::fromValue(text::Currency()));

        // An edit writes back the amount it shows.
        choose(*w, QLatin1String(p.prefix) + QStringLiteral("1"));
        // The first press opens the record for editing, the second one below saves it.
        press(*w, EditSave);
        type(*w, 3, QStringLiteral("Mall Road"));
        press(*w, EditSave);
        // The shown "2500.5" must come back as the same amount after an edit that touched only
        // another box.
        QCOMPARE(column(p, 1, "Amount"), QVariant::fromValue(*text::Currency::parse(QStringLiteral("2500.50"))));
    }

    void searchFindsByNumberAndByName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("field"); // in the search list
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        for (const Party &p : parties) {
            const QString w = QString::fromLatin1(p.window);
            const QString t = QLatin1String(p.table);
            // Field 0 is the number, where "7x" is read as 7 and finds account 7.
            QTest::newRow(qPrintable(t + QStringLiteral(", number read as a number"))) << w << 0 << "7x" << "7";
            // Field 1 is the name, where "ahor" matches inside "Lahore Labs", account 9.
            QTest::newRow(qPrintable(t + QStringLiteral(", part of the name"))) << w << 1 << "ahor" << "9";
        }
    }

    // The three accounts differ in number and name, so each search has a single match, and neither
    // match is account 3, the first in order.
    void searchFindsByNumberAndByName()
    {
        QFETCH(QString, window);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const Party &p = partyOf(window);
        addRow(p, 3, QStringLiteral("Acme"));
        addRow(p, 7, QStringLiteral("Zenith"));
        addRow(p, 9, QStringLiteral("Lahore Labs"));
        auto w = open(p);
        w->CboFieldsOfSearch->setCurrentIndex(field);
        // Must exist before Find is pressed. The first answer is the text to search for, the
        // second says No to searching further.
        ui::BoxGuard boxes({ui::BoxAnswer(typed), ui::BoxAnswer(ui::Button::No)});
        press(*w, Find);
        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests()[1].text, QStringLiteral("Matching Record Found. Continue Further Search"));
        // Declining to go on leaves the match on display.
        QCOMPARE(w->boxText(0), shown);
    }

    void aCustomerGivenToVisitsStays_data()
    {
        QTest::addColumn<int>("dialect");
        for (const Engine &e : engines())
            QTest::newRow(e.tag) << e.dialect;
    }

    // Account 4 is named by a visit and account 8 is not, so one window shows both the refusal and
    // an ordinary deletion.
    void aCustomerGivenToVisitsStays()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        const Party &p = parties[0];
        addRow(p, 4, QStringLiteral("Panel"));
        addRow(p, 8, QStringLiteral("Walk-in firm"));
        // A single visit, which is the 1 counted in the message below.
        cnn().execute(QStringLiteral(R"(INSERT INTO "PatientEntry" ("PatientNo", "CustomerId") VALUES ('101', 4))"));
        accounts::frmEntCustomers w;
        w.show();
        {
            const auto boxes = pressAnswering(w, Delete);
            QCOMPARE(boxes.size(), 1); // refused before any question
            QCOMPARE(boxes.first().text, QStringLiteral("The Customer 4 is given to 1 visit(s) and cannot be deleted."));
        }
        // The refusal must leave the table, the tree and the record shown as they were.
        QCOMPARE(count(p), 2);
        QCOMPARE(w.tree->topLevelItemCount(), 2);
        QCOMPARE(w.boxText(0), QStringLiteral("4"));

        // The full node key, prefix and number, selects the account without a visit.
        choose(w, QStringLiteral("KeyCusto8"));
        pressAnswering(w, Delete, {ui::Button::Yes});
        QCOMPARE(count(p), 1);
    }

    // A supplier named by a purchase or by a row of the stock register stays,
    // refused before any question; one named by neither goes.
    void aSupplierNamedByPurchasesOrTheRegisterStays_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        for (const Engine &e : engines()) {
            const QString tag = QLatin1String(e.tag);
            QTest::newRow(qPrintable(tag + QStringLiteral(" purchase")))
                << e.dialect << QStringLiteral("Purchases")
                << QStringLiteral("The Supplier 4 is named by 1 purchase(s) and 0 row(s) of the stock register and "
                                  "cannot be deleted.");
            QTest::newRow(qPrintable(tag + QStringLiteral(" register")))
                << e.dialect << QStringLiteral("ItemsRegister")
                << QStringLiteral("The Supplier 4 is named by 0 purchase(s) and 1 row(s) of the stock register and "
                                  "cannot be deleted.");
            // An empty table name marks the case where nothing refers to the supplier.
            QTest::newRow(qPrintable(tag + QStringLiteral(" none"))) << e.dialect << QString() << QString();
        }
    }

    // The message counts purchases and register rows separately, so each row of data puts its
    // single reference in one table and expects 0 for the other.
    void aSupplierNamedByPurchasesOrTheRegisterStays()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, table);
        QFETCH(QString, message);
        const Party &p = parties[1];
        addRow(p, 4, QStringLiteral("Medi Supplies"));
        if (!table.isEmpty()) {
            // The item goes in first because the row inserted next names it.
            db::insertRow(cnn(), u"Items", {{QStringLiteral("ItemId"), QStringLiteral("K1")}});
            // Both tables have these two columns, so one insert serves either of them.
            db::insertRow(cnn(), table,
                          {{QStringLiteral("ItemId"), QStringLiteral("K1")}, {QStringLiteral("SupplierId"), 4}});
        }
        accounts::frmEntSuppliers w;
        w.show();
        // A Yes is supplied only where the question is expected; a refusal comes without one.
        const auto boxes = table.isEmpty() ? pressAnswering(w, Delete, {ui::Button::Yes}) : pressAnswering(w, Delete);
        // One box appears in either case, and its text tells the question from the refusal.
        QCOMPARE(boxes.size(), 1);
        if (table.isEmpty()) {
            QCOMPARE(boxes.first().text, QStringLiteral("Do you want to Delete Current Record"));
            QCOMPARE(count(p), 0);
        } else {
            QCOMPARE(boxes.first().text, message);
            QCOMPARE(boxes.first().title, QStringLiteral("Deletion Error"));
            QCOMPARE(count(p), 1);
            QCOMPARE(w.tree->topLevelItemCount(), 1);
        }
    }

    void anEarlierDatabaseGetsTheSuppliers_data()
    {
        QTest::addColumn<int>("dialect");
        for (const Engine &e : engines())
            QTest::newRow(e.tag) << e.dialect;
    }

    // Rebuilds the state of an older database by removing the table with its views and setting the
    // version back, then checks that the upgrade restores enough for the window to save a
    // supplier.
    void anEarlierDatabaseGetsTheSuppliers()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The stock reports' views read the suppliers; an earlier database had neither.
        cnn().execute(QStringLiteral(R"(DROP VIEW "vItemsRegister")"));
        cnn().execute(QStringLiteral(R"(DROP VIEW "vPurchasesFromSuppliers")"));
        // The views have to go first: PostgreSQL refuses to drop a table that a view still depends
        // on.
        cnn().execute(QStringLiteral(R"(DROP TABLE "Suppliers")"));
        // Without the lower number the database would still count as current, and the upgrade
        // would have no step to run.
        cnn().execute(QStringLiteral(R"(UPDATE "SchemaVersion" SET "Version" = 6)"));
        db::createOrUpgrade(cnn());
        QCOMPARE(db::storedSchemaVersion(cnn()), db::Catalogue::instance().latestVersion());
        accounts::frmEntSuppliers w;
        w.show();
        press(w, AddUndo);
        // Six digits fill the supplier number box completely; the customer box would cut this to
        // 123.
        type(w, 0, QStringLiteral("123456"));
        type(w, 1, QStringLiteral("Kits Co"));
        press(w, EditSave);
        QCOMPARE(column(parties[1], 123456, "Company").toString(), QStringLiteral("Kits Co"));
    }

    void theMainWindowOpensThemByName_data() { addWindowRows(); }

    // Opens each window by name through the registry, as a child of an MDI area, and expects the
    // table name as its caption.
    void theMainWindowOpensThemByName()
    {
        QFETCH(QString, window);
        accounts::registerWindows();
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        QMdiArea area;
        // The registry is shared by the whole process while the area is local, so it must let go
        // of the area before this function ends.
        registry.setMdiArea(&area);
        QVERIFY(registry.show(window));
        auto *w = qobject_cast<PartyEditor *>(registry.find(window));
        // Copied before the unload, after which the window may no longer be used. A window of the
        // wrong type gives an empty caption, which fails the comparison instead of crashing.
        const QString caption = w ? w->windowTitle() : QString();
        registry.unload(window);
        registry.setMdiArea(nullptr);
        // Stands after the clean-up because a failing QCOMPARE returns at once.
        QCOMPARE(caption, QLatin1String(partyOf(window).table));
    }
};

// The include after this line brings in the meta-object code that Q_OBJECT needs for a class
// declared in a source file.
LAB_TEST_MAIN(tst_CustomersAndSuppliers)
#include "tst_customersandsuppliers.moc"
