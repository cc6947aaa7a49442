/*
 * Drives the daily expenses window as a user would, through its toolbar, tree, boxes and keys,
 * then checks both what it shows and what the DailyExpenses table holds. Before each test, and
 * each data row, init builds a Workstation and seeds the accounts, the login and the shift;
 * cleanup takes the station down again. The window takes no arguments, so its day, shift and
 * employee come from globals such as gEntryDate, gActiveShiftId and gEmployeeId. Those globals and
 * any stored vouchers must therefore be in place before a test constructs the window.
 */
#include "accounts/frmentdailyexpenses.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/rowwrite.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/fieldeditor.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace lab;
using lab::accounts::frmEntDailyExpenses;
using namespace lab::test;

namespace {
// The employee logged in for each test. Vouchers of Operator + 1 count as someone else's.
const int Operator = 5;
}

class tst_FrmEntDailyExpenses : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Read from the global on each call, so the helpers follow the connection of whichever
    // workstation is current.
    db::Connection &cnn() { return gCnn; }

    // Must run again whenever a test swaps the workstation, because the accounts, login and shift
    // belong to the old one. Tea has the lower number but the later name and the higher HeadId, so
    // a tree that lists 7 before 21 cannot be sorted by name or by head.
    void setUpDay()
    {
        cnn().execute(QStringLiteral(R"(INSERT INTO "Expenses" ("AccountId", "AccountName", "HeadId") VALUES (7, 'Tea', 5), (21, 'Electricity', 2))"));
        m_station->logInAsOperator(Operator, QStringLiteral("Asad"));
        gActiveShiftId = 1;
    }

    // Stores a voucher directly, past the window and its checks, and returns its serial. The
    // defaults match the login and shift of setUpDay, so a voucher dated on the entry day is
    // listed unless a test passes another employee or shift.
    int addVoucher(const QDateTime &at, int account, const char *narration, int employee = Operator, int shift = 1)
    {
        return db::insertRow(cnn(), u"DailyExpenses",
                             {{QStringLiteral("Date"), text::wallClock(at)},
                              {QStringLiteral("AccountId"), account},
                              {QStringLiteral("Narration"), QString::fromLatin1(narration)},
                              {QStringLiteral("Amount"), QVariant::fromValue(text::Currency::fromLong(10))},
                              {QStringLiteral("ShiftId"), shift},
                              {QStringLiteral("EmployeeId"), employee}})
            .toInt();
    }

    // Built on gEntryDate rather than the computer's clock, since that is the day the window
    // lists.
    QDateTime today(int hour) { return QDateTime(gEntryDate, QTime(hour, 0)); }

    // The tests use the values by position, in the order of the SELECT: 0 account, 1 narration, 2
    // amount, 3 shift, 4 employee, 5 edit trail, 6 date. A column added anywhere but at the end
    // would shift them.
    QVariantList voucher(int serial)
    {
        // Read as the windows read them: typed by the columns.
        db::Recordset rs;
        rs.open(cnn(),
                QStringLiteral(R"(SELECT "AccountId", "Narration", "Amount", "ShiftId", "EmployeeId", "EditedBy", "Date" )"
                               R"(FROM "DailyExpenses" WHERE "ExpenseSerial" = ?)"),
                {serial});
        QVariantList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.value(i);
        return values;
    }

    // Counts the whole table without a filter, so a voucher stored under a wrong day, shift or
    // employee still shows up in the count.
    int count() { return cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "DailyExpenses")")).toInt(); }
    // Takes the highest serial as the voucher just saved. On an empty table MAX is null and this
    // gives 0.
    int lastSerial() { return cnn().scalar(QStringLiteral(R"(SELECT MAX("ExpenseSerial") FROM "DailyExpenses")")).toInt(); }

    // Keyboard focus only lands in an active window, so tests that check the focus widget or rely
    // on focus events call this instead of a plain show.
    void activate(QWidget &w)
    {
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private Q_SLOTS:
    void init()
    {
        m_station = std::make_unique<Workstation>();
        setUpDay();
    }
    // Drops the old station before the next init. The assignment there would otherwise build the
    // new one while the old one still existed.
    void cleanup() { m_station.reset(); }

    void onlyTheDaysVouchersOfTheEmployeeAndShiftAreListed_data() { addDialectRows(); }
    // Each of the four vouchers left out differs in one respect only: a second before midnight,
    // the next midnight, another employee, another shift. Milk is stored first but dated later
    // than Bill, so opening on Bill shows that the time decides and not the serial.
    void onlyTheDaysVouchersOfTheEmployeeAndShiftAreListed()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setUpDay();
        addVoucher(today(10), 7, "Milk");
        const int bill = addVoucher(today(8), 21, "Bill");
        addVoucher(today(0).addSecs(-1), 7, "Yesterday");
        addVoucher(today(0).addDays(1), 7, "Tomorrow");
        addVoucher(today(9), 7, "Another's", Operator + 1);
        addVoucher(today(9), 7, "Evening's", Operator, 2);
        frmEntDailyExpenses w;
        QCOMPARE(treeTexts(w.tree), (QStringList{"7:Tea", "  Milk", "21:Electricity", "  Bill"}));
        QCOMPARE(w.boxText(0), QString::number(bill)); // the earliest
        QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Expense #: %1").arg(bill));
        QCOMPARE(w.lblAccountName->text(), QStringLiteral("Electricity"));
        QVERIFY(!w.mnuToolbar);
        // The option starts switched on, which is why tests that save through the toolbar switch
        // it off first.
        QVERIFY(w.chkAskSave->isChecked());
    }

    void aVoucherAddedUnderAnAccountIsAskedToSaveAndTheNextBegins_data() { addDialectRows(); }
    void aVoucherAddedUnderAnAccountIsAskedToSaveAndTheNextBegins()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setUpDay();
        frmEntDailyExpenses w;
        activate(w);
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        // Account nodes are keyed KeyExpAc plus the account number, voucher nodes KeyExpen plus
        // the serial. Clicking an account with no vouchers still fills the account box, and Add
        // then keeps that account.
        clickNode(w, QStringLiteral("KeyExpAc7"));
        QCOMPARE(w.boxText(2), QStringLiteral("7"));
        QCOMPARE(w.lblAccountName->text(), QStringLiteral("Tea"));
        press(w, AddUndo);
        QCOMPARE(w.boxText(2), QStringLiteral("7"));
        // The serial stays empty while adding, as the number is only known once the voucher is
        // stored.
        QCOMPARE(w.boxText(0), QString());
        // Date, shift and employee are filled in by the window from the entry day and the login;
        // the test types none of them.
        QCOMPARE(w.field(1)->value().toDateTime().date(), gEntryDate);
        QCOMPARE(w.field(5)->value().toInt(), 1);
        QCOMPARE(w.field(6)->value().toInt(), Operator);
        QCOMPARE(QApplication::focusWidget(), w.txtRsFields[2]);
        type(w, 3, QStringLiteral("Milk and sugar"));
        type(w, 4, QStringLiteral("12.50"));
        {
            // Answers are used in order: OK to saving, then Yes to another entry. The guard has to
            // exist before the key press, because leaving the amount box is what leads to the
            // questions.
            ui::BoxGuard boxes({ui::Button::OK, ui::Button::Yes});
            QTest::keyClick(w.txtRsFields[4], Qt::Key_Return); // onto the ask-to-save box
            QCOMPARE(QApplication::focusWidget(), w.chkAskSave);
            QCoreApplication::processEvents(); // the questions come once the focus has settled
            QCOMPARE(boxes.requests().size(), 2);
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Save this Expense Entry"));
            QCOMPARE(boxes.requests()[1].text, QStringLiteral("Do you want to add next new Expense Entry"));
        }
        const int serial = lastSerial();
        const QVariantList row = voucher(serial);
        QCOMPARE(row[0].toInt(), 7);
        QCOMPARE(row[1].toString(), QStringLiteral("Milk and sugar"));
        // Currency holds four decimals as a whole number, so 12.50 is 12.50 x 10000 = 125000 raw.
        QCOMPARE(row[2].value<text::Currency>(), text::Currency::fromRaw(125000));
        QCOMPARE(row[3].toInt(), 1);
        QCOMPARE(row[4].toInt(), Operator);
        // A new voucher has no edit trail; lines are added to it by edits.
        QVERIFY(db::isNullValue(row[5]));
        QCOMPARE(treeTexts(w.tree), (QStringList{"7:Tea", "  Milk and sugar", "21:Electricity"}));
        // The next voucher is begun on the same account.
        QVERIFY(w.TevCoolBar1->AddMode());
        QCOMPARE(w.boxText(2), QStringLiteral("7"));
        QCOMPARE(w.boxText(3), QString());
    }

    // The stored column counts vouchers with the narration typed in the test, and addOpen tells
    // whether Add mode is still on afterwards. With the option off, reaching the box neither asks
    // nor saves, so the add stays open. An edit is not followed by the offer of a next entry.
    void theQuestionsFollowTheOptionAndTheAnswers_data()
    {
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("firstAnswer");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("addOpen");
        const QString save = QStringLiteral("Save this Expense Entry");
        const QString next = QStringLiteral("Do you want to add next new Expense Entry");
        QTest::newRow("add, saved, no next") << true << false << int(ui::Button::OK) << QStringList{save, next} << 1 << false;
        // Cancelled, the voucher stays open to be finished: nothing offers to drop it.
        QTest::newRow("add, cancelled") << true << false << int(ui::Button::Cancel) << QStringList{save} << 0 << true;
        QTest::newRow("add, not asked") << false << false << int(ui::Button::OK) << QStringList{} << 0 << true;
        QTest::newRow("edit, saved") << true << true << int(ui::Button::OK) << QStringList{save} << 1 << false;
    }
    void theQuestionsFollowTheOptionAndTheAnswers()
    {
        QFETCH(bool, ask);
        QFETCH(bool, editing);
        QFETCH(int, firstAnswer);
        QFETCH(QStringList, asked);
        QFETCH(int, stored);
        QFETCH(bool, addOpen);
        // The edited voucher is the only one stored, so the window opens on it and Edit needs no
        // click in the tree. In the add rows the serial stays 0 and is not used.
        const int serial = editing ? addVoucher(today(8), 21, "Bill") : 0;
        frmEntDailyExpenses w;
        activate(w);
        w.chkAskSave->setChecked(ask);
        if (editing) {
            press(w, EditSave);
        } else {
            clickNode(w, QStringLiteral("KeyExpAc7"));
            press(w, AddUndo);
        }
        type(w, 3, QStringLiteral("Typed"));
        type(w, 4, QStringLiteral("10")); // a voucher left without an amount is refused
        // Gives the row's answer to any question that offers that button, and otherwise No. In the
        // first row the save question gets OK and the offer of a next entry gets No, so Add mode
        // ends.
        ui::BoxGuard boxes([&](const ui::BoxRequest &r) {
            if (r.buttons.contains(ui::Button(firstAnswer)))
                return ui::BoxAnswer(ui::Button(firstAnswer));
            return ui::BoxAnswer(r.buttons.contains(ui::Button::No) ? ui::Button::No : r.defaultButton);
        });
        // The focus reason matters: arriving by Tab raises the question, while the return with
        // ActiveWindowFocusReason further down must not.
        w.chkAskSave->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QStringList texts;
        for (const ui::BoxRequest &r : boxes.requests())
            texts << r.text;
        QCOMPARE(texts, asked);
        // The focus given back after a question asks nothing again.
        w.txtRsFields[3]->setFocus();
        w.chkAskSave->setFocus(Qt::ActiveWindowFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(boxes.requests().size(), asked.size());
        // Counting by narration leaves out the voucher stored beforehand, unless the edit has
        // renamed it.
        QCOMPARE(cnn().scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "DailyExpenses" WHERE "Narration" = 'Typed')")).toInt(),
                 stored);
        QCOMPARE(w.TevCoolBar1->AddMode(), addOpen);
        if (editing)
            QCOMPARE(voucher(serial)[0].toInt(), 21);
    }

    // Saves two edits as another employee in another shift. A box left blank keeps its stored
    // value, and the voucher keeps its own shift, employee and date; who edited it goes to the
    // trail alone.
    void anEditLeavesBlanksAndWhoEnteredItAndAddsAnAuditLine()
    {
        const int serial = addVoucher(today(8), 21, "Bill");
        const QVariantList before = voucher(serial);
        frmEntDailyExpenses w;
        w.show();
        w.chkAskSave->setChecked(false);
        // Changed only after the window is built. Had it opened under shift 2 and employee 9, it
        // would not have listed this voucher.
        gActiveShiftId = 2;
        gEmployeeId = 9; // someone else edits
        // The first pass leaves both narration and amount blank, the second only the amount.
        for (const char *narration : {"", "Power bill"}) {
            press(w, EditSave);
            QCOMPARE(w.panelText(), QStringLiteral("Edit Mode ON For AccountId:21"));
            type(w, 3, QString::fromLatin1(narration));
            type(w, 4, QString());
            const auto boxes = pressAnswering(w, EditSave);
            // Comparing the text instead of the number of boxes makes a failure print the message
            // that appeared.
            QCOMPARE(boxes.size() ? boxes.first().text : QString(), QString());
        }
        const QVariantList row = voucher(serial);
        QCOMPARE(row[1].toString(), QStringLiteral("Power bill"));
        QCOMPARE(row[2], before[2]);
        QCOMPARE(row[3].toInt(), 1);
        QCOMPARE(row[4].toInt(), Operator);
        QCOMPARE(row[6], before[6]);
        // Two saves give two lines, each closed by a break, so the split yields three parts with
        // the last one empty. The name is still Asad because only the employee number was changed
        // after the login.
        const QStringList lines = row[5].toString().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[2].isEmpty()); // each line ends with its break
        QVERIFY(lines[0].startsWith(QLatin1String("ShiftId=2,EmployeeId=9,EmployeeName=Asad,EditsDateTime=")));
        QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen%1").arg(serial))->text(0), QStringLiteral("Power bill"));
    }

    // A stored value of 0 marks the code that must be refused.
    void aCodeIsReadAsANumberAndAnUnknownOneIsRefused_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("7") << "7" << "Tea" << 7;
        QTest::newRow("007") << "007" << "Tea" << 7;
        QTest::newRow("unknown") << "8" << "??.." << 0;
    }
    void aCodeIsReadAsANumberAndAnUnknownOneIsRefused()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        frmEntDailyExpenses w;
        w.show();
        w.chkAskSave->setChecked(false);
        press(w, AddUndo);
        // The account is typed, not clicked, and its name has to appear before anything is saved.
        type(w, 2, code);
        QCOMPARE(w.lblAccountName->text(), shown);
        type(w, 3, QStringLiteral("Sugar"));
        type(w, 4, QStringLiteral("10")); // a voucher left without an amount is refused
        const auto boxes = pressAnswering(w, EditSave);
        QCOMPARE(count(), stored ? 1 : 0);
        if (stored) {
            QCOMPARE(voucher(lastSerial())[0].toInt(), stored);
            // The new node must hang under the account found by number, so 007 lands under
            // KeyExpAc7 as well.
            QCOMPARE(nodeOf(w.tree, QStringLiteral("KeyExpen%1").arg(lastSerial()))->parent(),
                     nodeOf(w.tree, QStringLiteral("KeyExpAc7")));
            QCOMPARE(w.panelText(), QStringLiteral("Showing Record For Expense #: %1").arg(lastSerial()));
        } else {
            // A refusal shows one message and leaves the add open with its text intact.
            QCOMPARE(boxes.size(), 1);
            QVERIFY(w.TevCoolBar1->AddMode());
            QCOMPARE(w.boxText(3), QStringLiteral("Sugar"));
        }
    }

    // The amount typed into a new voucher: what is stored, or the message
    // naming the box, with the voucher kept open as typed.
    void theAmountIsAnAmountOfZeroOrMore_data()
    {
        // The dialect column is filled by hand here because the rows carry columns of their own
        // beside it.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        for (const Engine &e : engines()) {
            // Starts a row with its name and dialect, so what follows must be typed, message and
            // stored, in that order.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("plain") << "250"
                         << ""
                         << "250";
            // Twelve characters with separators: the box must take them all, and the separators
            // are gone from the stored amount.
            row("grouped, past eight characters") << "1,234,567.89"
                                                  << ""
                                                  << "1234567.89";
            // A typed zero is an amount, while the blank box in the next row is not.
            row("nothing") << "0"
                           << ""
                           << "0";
            row("blank") << ""
                         << "Amount: an amount is needed"
                         << "";
            row("negative") << "-50"
                            << R"(Amount: "-50" is below zero)"
                            << "";
            row("an exponent") << "1e3"
                               << R"(Amount: "1e3" is not an amount)"
                               << "";
            row("letters") << "12abc"
                           << R"(Amount: "12abc" is not an amount)"
                           << "";
            // Refused rather than rounded, since an amount holds at most four decimals.
            row("five decimals") << "1.23456"
                                 << R"(Amount: "1.23456" has more than 4 decimals)"
                                 << "";
        }
    }
    void theAmountIsAnAmountOfZeroOrMore()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        LAB_WORKSTATION_FOR_ROW(m_station);
        setUpDay();
        frmEntDailyExpenses w;
        activate(w);
        w.chkAskSave->setChecked(false);
        clickNode(w, QStringLiteral("KeyExpAc7"));
        press(w, AddUndo);
        type(w, 3, QStringLiteral("Sugar"));
        type(w, 4, typed);
        // Checked before saving, so that a box cutting the text short is told apart from a wrong
        // conversion.
        QCOMPARE(w.boxText(4), typed);
        const auto boxes = pressAnswering(w, EditSave);
        QStringList said;
        for (const auto &box : boxes)
            said << box.text;
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(count(), stored.isEmpty() ? 0 : 1);
        if (stored.isEmpty()) {
            // Rows that store nothing all expect a message, and the comparison above has passed,
            // so there is a first box to read.
            QCOMPARE(boxes.first().title, QStringLiteral("Add Save Error"));
            QVERIFY(w.TevCoolBar1->AddMode());
            QCOMPARE(w.boxText(3), QStringLiteral("Sugar"));
            QCOMPARE(w.boxText(4), typed);
            QCOMPARE(QApplication::focusWidget(), w.txtRsFields[4]);
            return;
        }
        QCOMPARE(voucher(lastSerial())[2].value<text::Currency>().toString(), stored);
        // After saving, the box shows the stored form: 1,234,567.89 typed comes back as
        // 1234567.89.
        QCOMPARE(w.boxText(4), stored);
    }

    // Deletes the later voucher with the question on, then the remaining one with it off. The
    // request count stays at 1 throughout, so the second Yes in the guard is a spare.
    void ctrlShiftDDeletesAndThePreviousShows()
    {
        const int first = addVoucher(today(8), 21, "Bill");
        const int second = addVoucher(today(9), 7, "Milk");
        frmEntDailyExpenses w;
        w.show();
        clickNode(w, QStringLiteral("KeyExpen%1").arg(second));
        ui::BoxGuard boxes({ui::Button::Yes, ui::Button::Yes});
        QTest::keyClick(w.tree, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(count(), 1);
        QCOMPARE(w.boxText(0), QString::number(first));
        w.ChkDelConfirm->setChecked(false);
        // Without Shift the key deletes too, and with the option off it asks nothing.
        QTest::keyClick(w.tree, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(count(), 0);
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        // Accounts stay in the tree after their last voucher is gone.
        QCOMPARE(treeTexts(w.tree), (QStringList{"7:Tea", "21:Electricity"}));
    }

    // With no voucher to show, pressing Edit must not leave the window in Edit mode.
    void editWithNothingToEditClosesAgain()
    {
        frmEntDailyExpenses w;
        w.show();
        press(w, EditSave);
        QCOMPARE(w.panelText(), QStringLiteral("No Record to Display"));
        QVERIFY(!w.TevCoolBar1->EditMode());
    }
};

// The class is declared in a .cpp file, so its moc output is included after it, at the end.
LAB_TEST_MAIN(tst_FrmEntDailyExpenses)
#include "tst_frmentdailyexpenses.moc"
