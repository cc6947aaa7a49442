/*
 * Drives the reception counter window with key presses, clicks and focus changes, then checks what
 * its boxes show, what it asks and what the database holds afterwards. Before a test runs, init
 * sets up a workstation, a small catalogue and the manager's login; the test changes globals or
 * the login if it needs to, calls open, and then acts as the receptionist through helpers such as
 * typeVisit, book and searchLabNo. Window, fixture and checks share global state, above all the
 * connection lab::gCnn, the working date and the direct printer hook. BoxGuard objects script the
 * answers to message boxes and record their texts for comparison.
 */
#include "common/globals.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/settings.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/frmentpatcounter1.h"
#include "receptionfixture.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

using namespace lab::test;
using lab::reception::frmEntPatCounter1;
using lab::ui::BoxGuard;
using lab::ui::Button;
using Box = frmEntPatCounter1;
namespace widgets = lab::widgets;

// Qt Test runs the private slots as tests, with init and cleanup around each of them and around
// each data row; a slot ending in _data supplies the rows for the slot of the same name. Helpers
// therefore stay above the slots section, or they would be run as tests. A QVERIFY or QCOMPARE
// inside a helper returns from the helper only: the failure is recorded, but the calling test goes
// on.
class tst_Counter : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station so that, even without cleanup, the window is destroyed before the
    // workstation it works on.
    std::unique_ptr<frmEntPatCounter1> m_window;

    // Gives the inner editor of a field, because key events and focus checks need the widget that
    // really takes the input. Several tests cast the result to QLineEdit without a check, so they
    // may do that only for indices whose editor is a line edit.
    QWidget *box(int i) { return m_window->txtRsFields[i]->editor(); }
    QString text(int i) { return m_window->boxText(i); }

    // Books tests by typing their codes into the grid, reached with F4.
    void book(const QStringList &codes)
    {
        // F4 goes to whichever widget has the focus, so the caller must leave the focus inside the
        // counter window first; typeVisit does so by entering the phone box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        // Either the grid or a cell editor inside it may hold the focus. Without this check the
        // codes would be typed into some other box and the test would fail much later with a
        // misleading message.
        QVERIFY(m_window->grdTestDetails->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == m_window->grdTestDetails);
        // The focus widget is looked up again for every keystroke target, since Return ends one
        // entry and may hand the focus to a different editor for the next.
        for (const QString &code : codes) {
            QTest::keyClicks(QApplication::focusWidget(), code);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
    }

    // The tree's node of that key.
    QTreeWidgetItem *node(const QString &key)
    {
        // The iterator walks the whole tree at every depth, so a test is found without knowing its
        // group. The key is kept as user data of column 0, not as the visible text.
        for (QTreeWidgetItemIterator it(m_window->TVTests); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key)
                return *it;
        // Null means that no node has the key; chooseInTree checks for it before using the item.
        return nullptr;
    }

    void chooseInTree(const QString &key)
    {
        QTreeWidgetItem *item = node(key);
        QVERIFY(item);
        m_window->TVTests->setCurrentItem(item);
        // The double click is emitted as a signal instead of being made with the mouse, so the
        // node needs no expanding or scrolling into view. The item is made current first, as a
        // real double click would do.
        Q_EMIT m_window->TVTests->itemDoubleClicked(item, 0);
        QApplication::processEvents();
    }

    // A visit typed as the receptionist types it, up to the save.
    void typeVisit(const QStringList &codes)
    {
        // Add must come first: while browsing, the name box is read-only and would take no typing.
        m_window->cmdAddNewPatient->click();
        typeInto(box(Box::BoxName), QStringLiteral("Amina Bibi"));
        typeInto(box(Box::BoxAge), QStringLiteral("34"));
        // The F key switches the sex to female, so a visit typed by this helper is stored with
        // "Male" as 0.
        enter(m_window->chkMale);
        QTest::keyClick(m_window->chkMale, Qt::Key_F);
        typeInto(box(Box::BoxPhone), QStringLiteral("0300-1234567"));
        enter(box(Box::BoxPhone));
        book(codes);
    }

    // A visit saved earlier on `day`: Haemoglobin 150 and Blood Sugar 120.5.
    int savedVisit(QDate day, const QString &name = QStringLiteral("Amina Bibi"))
    {
        // Starts from the fixture's sample context and fields and changes only the date and the
        // name. The money of this visit is not derived from its two lines: they add up to 270.5,
        // while later tests read back a paid amount of 500 and a due balance of 140.25.
        auto context = sampleContext();
        context.workingDate = day;
        auto fields = sampleFields();
        fields.patientName = name;
        return lab::reception::saveNewEntry(lab::gCnn, context, fields,
                                            {line(10, QStringLiteral("Haemoglobin"), "150"),
                                             line(20, QStringLiteral("Blood Sugar"), "120.5")},
                                            QTime(10, 15))
            .entrySerial;
    }

    // Modify, then the lab number typed and left: the search runs.
    void searchLabNo(const QString &labNo)
    {
        // From browsing, this click puts the window into its finding mode. The search itself
        // starts when the lab number box loses the focus, so typing the number without leave would
        // find nothing.
        m_window->cmdModifyEntry->click();
        typeInto(box(Box::BoxLabNo), labNo);
        leave(box(Box::BoxLabNo));
        QApplication::processEvents();
    }

    // Two visits under A001 (the numbers came round), found and listed.
    void listTwoVisitsUnderOneLabNumber()
    {
        savedVisit(QDate(2024, 3, 15), QStringLiteral("First Patient"));
        // Puts the stored number back, so that the second save takes A001 again and the search
        // meets two visits with one number.
        setStoredLabNo(lab::gCnn, QStringLiteral("A001"));
        savedVisit(QDate(2024, 3, 15), QStringLiteral("Second Patient"));
        open();
        // Yes answers the question whether to display several records; the list appears only after
        // that.
        BoxGuard boxes({Button::Yes});
        searchLabNo(QStringLiteral("A001"));
        QCOMPARE(boxes.requests()[0].text,
                 QStringLiteral("There are more than one record searched. Do you want to display them"));
    }

    void open()
    {
        // Every call makes a new window, and the old one, if any, is destroyed once the new one
        // has been assigned. Tests that need another login, user name or remembered value set it
        // before calling this.
        m_window = std::make_unique<frmEntPatCounter1>();
        m_window->show();
        // Key presses and focus checks need a window that is really on the screen, so the helper
        // waits until it has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private Q_SLOTS:
    void init()
    {
        // The workstation comes first, because the catalogue and the inserts below go through
        // lab::gCnn.
        m_station = std::make_unique<Workstation>();
        addSampleCatalogue(lab::gCnn);
        // Customer 5 and consultants 0 and 3 are the known ids for the look-up tests. The two
        // consultants are also the count that aFailedSaveLeavesNothingAndCanBeRepeated expects
        // after a rollback.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor") VALUES (5, 'City Clinic', 'Dr. Rana'))"));
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name") VALUES (0, 'SELF No Referal'), (3, 'Dr. Saleem'))"));
        m_station->logInAsManager();
        // A fixed working date keeps expected texts such as "15/03/2024" independent of the day
        // the tests are run.
        lab::gEntryDate = QDate(2024, 3, 15);
    }

    void cleanup()
    {
        // The window goes before the workstation, so that nothing in its destruction can reach for
        // a fixture that is already gone.
        m_window.reset();
        m_station.reset();
    }

    // Checks the state right after opening: browsing, with the buttons offering Add and Modify and
    // the boxes locked.
    void opensBrowsingWithTheWorkingDate()
    {
        open();
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        QCOMPARE(m_window->cmdAddNewPatient->text(), QStringLiteral("&Add"));
        QCOMPARE(m_window->cmdModifyEntry->text(), QStringLiteral("&Modify"));
        // While browsing, the date is followed by a space and more text, so only the beginning is
        // compared. After Add the box holds the date alone, as addPresetsANewVisit checks.
        QVERIFY(text(Box::BoxDate).startsWith(QStringLiteral("15/03/2024 ")));
        QVERIFY(static_cast<QLineEdit *>(box(Box::BoxName))->isReadOnly());
        QCOMPARE(m_window->cboHelpCustomers->itemText(0), QStringLiteral("City Clinic: Dr. Rana"));
        QVERIFY(m_window->txtPercentage->isVisible());
    }

    // Add turns the two buttons into the two ways of saving and fills the boxes with starting
    // values. The serial is 0 and the lab number reads "Next", because the real ones are given
    // only by the save.
    void addPresetsANewVisit()
    {
        // The value remembered from the last visit comes back as the report date of the new one;
        // it is set before the window is opened.
        lab::gReceptionLastValue = QStringLiteral("16/03/2024 5:00 PM");
        open();
        m_window->cmdAddNewPatient->click();
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
        QCOMPARE(m_window->cmdAddNewPatient->text(), QStringLiteral("Save And &Print"));
        QCOMPARE(m_window->cmdModifyEntry->text(), QStringLiteral("&Save And Show"));
        QCOMPARE(text(Box::BoxSerial), QStringLiteral("0"));
        QCOMPARE(text(Box::BoxDate), QStringLiteral("15/03/2024"));
        QCOMPARE(text(Box::BoxLabNo), QStringLiteral("Next"));
        QCOMPARE(text(Box::BoxReportDate), QStringLiteral("16/03/2024 5:00 PM"));
        QCOMPARE(text(Box::BoxMale), QStringLiteral("1"));
        QCOMPARE(m_window->chkMale->text(), QStringLiteral("Male"));
        for (int b : {Box::BoxTotal, Box::BoxPaid, Box::BoxDiscount, Box::BoxOtherCharges, Box::BoxDue})
            QCOMPARE(text(b), QStringLiteral("0"));
        QCOMPARE(m_window->cboHelpCustomers->currentText(), QStringLiteral("No Customer (Counter)"));
        QCOMPARE(m_window->statusText(), QStringLiteral("Add Mode For Patient Entry: Next"));
        QVERIFY(box(Box::BoxName)->hasFocus());
    }

    // The due balance and who gave the discount follow every change of an
    // amount, exactly; a percentage is of the tests' total alone.
    void amountsFollowEveryChange_data()
    {
        // Each row gives the amounts to enter and the results expected from two rules: the
        // discount is the percentage of the total, and the due balance is total plus other
        // charges, less discount, less paid.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("givenBy");
        QTest::newRow("ten percent") << "1000" << "0" << "10" << "0" << "100" << "900" << "Manager";
        // Ten percent is taken of 1000, not of 1200, so the discount is 100 and the due is 1000 +
        // 200 - 100 = 1100.
        QTest::newRow("other charges not discounted") << "1000" << "200" << "10" << "0" << "100" << "1100" << "Manager";
        // 33.3333 percent of 333 is 110.999889, kept with four decimals as 110.9999. The due is
        // worked out from that rounded discount, 333 - 110.9999 = 222.0001, so discount and due
        // still add up to the total.
        QTest::newRow("odd percentage rounds once") << "333" << "0" << "33.3333" << "0" << "110.9999" << "222.0001" << "Manager";
        // 12.5 percent of 120.55 is 15.06875, which rounds up to 15.0688; 120.55 - 15.0688 - 50.05
        // leaves 55.4312.
        QTest::newRow("paise") << "120.55" << "0" << "12.5" << "50.05" << "15.0688" << "55.4312" << "Manager";
        // Paying 600 on 500 gives a due of -100: the balance is not cut off at zero. With no
        // discount, the name of who gave it stays empty.
        QTest::newRow("paid more than due") << "500" << "0" << "0" << "600" << "0" << "-100" << "";
        // A percentage of zero gives no discount and names nobody: 450 + 30 - 100 = 380.
        QTest::newRow("percent zero keeps none") << "450" << "30" << "0" << "100" << "0" << "380" << "";
    }
    void amountsFollowEveryChange()
    {
        QFETCH(QString, total);
        QFETCH(QString, other);
        QFETCH(QString, percent);
        QFETCH(QString, paid);
        open();
        m_window->cmdAddNewPatient->click();
        // The total is set directly, with no tests booked, so that rows can use totals no
        // catalogue price would give.
        m_window->setBoxText(Box::BoxTotal, total);
        // Add has put "0" into the box, so it is emptied before the row's value is typed.
        static_cast<QLineEdit *>(box(Box::BoxOtherCharges))->clear();
        typeInto(box(Box::BoxOtherCharges), other);
        typeInto(m_window->txtPercentage, percent);
        leave(m_window->txtPercentage);
        // the paid box offers the due balance; the receptionist types over it
        enter(box(Box::BoxPaid));
        // Ctrl+A selects the offered balance, so that the typed amount replaces it instead of
        // being added to its digits.
        QTest::keyClick(box(Box::BoxPaid), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box(Box::BoxPaid), paid);
        // QTEST compares with the named column of the current row. The paid box still has the
        // focus here, so these checks also show that the due follows the typing and does not wait
        // for the box to be left.
        QTEST(text(Box::BoxDiscount), "discount");
        QTEST(text(Box::BoxDue), "due");
        QTEST(text(Box::BoxDiscountBy), "givenBy");
    }

    // Entering the paid box with 750 due fills in 750 and brings the due to 0, so a customer who
    // pays in full needs no typing. Tab then lands on the Add button, which saves while a visit is
    // being added.
    void thePaidBoxOffersTheDueAndLeadsToSave()
    {
        open();
        m_window->cmdAddNewPatient->click();
        m_window->setBoxText(Box::BoxTotal, QStringLiteral("750"));
        enter(box(Box::BoxPaid));
        QCOMPARE(text(Box::BoxPaid), QStringLiteral("750"));
        QCOMPARE(text(Box::BoxDue), QStringLiteral("0"));
        QTest::keyClick(box(Box::BoxPaid), Qt::Key_Tab);
        QApplication::processEvents();
        QVERIFY(m_window->cmdAddNewPatient->hasFocus());
    }

    // What the receptionist types into the money boxes of a new visit of
    // 200 (Urea): what the boxes show, what the save asks or refuses, and
    // what is stored. The same text gives the same amount whether the paid
    // box was left or still has the focus at the save.
    void amountsTypedAtTheCounter_data()
    {
        // The values streamed in each row must follow this column order. The dialect comes first
        // because the row lambda below adds it before the row's own values. An answer of 0 means
        // that no question is expected, and an empty storedPaid means that the save must leave no
        // visit behind.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("leavePaid");
        QTest::addColumn<QString>("paidShown");
        QTest::addColumn<QString>("dueShown");
        QTest::addColumn<int>("answer"); // to the question, when one comes
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedPaid"); // empty: nothing stored
        // Builds the question expected when more is paid than is due; the argument is the excess,
        // written with thousands separators as the message shows it.
        const auto ask = [](const char *beyond) {
            return QStringLiteral("Paid is Rs. %1 more than the due. Save it?").arg(QLatin1String(beyond));
        };
        // Every case is repeated for each engine, with the engine's tag in the row name so that a
        // failure shows which database it came from.
        for (const Engine &e : engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("within the due") << "0"
                                  << "0"
                                  << "150" << true << "150"
                                  << "50" << 0 << ""
                                  << "150";
            // Paying exactly what is due is not more than the due, so no question comes. The box
            // keeps the focus here, so this row also covers a save without leaving it.
            row("the whole due") << "0"
                                 << "0"
                                 << "200" << false << "200"
                                 << "0" << 0 << ""
                                 << "200";
            // Leaving the box drops the separator, "1,200" becoming "1200". The due is 200 - 1200
            // = -1000, so the save asks about 1,000 too much and goes on after Yes.
            row("grouped, the box left") << "0"
                                         << "0"
                                         << "1,200" << true << "1200"
                                         << "-1000" << int(Button::Yes) << ask("1,000") << "1200";
            // The same amount with the focus still in the box: it keeps its comma on the screen,
            // yet the due, the question and the stored 1200 are the same as in the row before.
            row("grouped, the box still focused") << "0"
                                                  << "0"
                                                  << "1,200" << false << "1,200"
                                                  << "-1000" << int(Button::Yes) << ask("1,000") << "1200";
            // A long amount with decimals must come through unshortened: 1234567.89 - 200 =
            // 1234367.89 beyond the due.
            row("past eight characters") << "0"
                                         << "0"
                                         << "1,234,567.89" << true << "1234567.89"
                                         << "-1234367.89" << int(Button::Yes) << ask("1,234,367.89") << "1234567.89";
            // The excess is 99,999,999 - 200 = 99,999,799. Answering No must leave nothing stored
            // and the visit still open for correction.
            row("far beyond, not saved") << "0"
                                         << "0"
                                         << "99,999,999" << true << "99999999"
                                         << "-99999799" << int(Button::No) << ask("99,999,799") << "";
            // The other charges belong to what is due: 200 + 500 = 700, so paying 1700 is 1,000
            // too much and not 1,500.
            row("an advance of 1,000 on 700") << "0"
                                              << "500"
                                              << "1700" << true << "1700"
                                              << "-1000" << int(Button::Yes) << ask("1,000") << "1700";
            // Text that is no amount stays in the box as typed, empties the due because nothing
            // can be worked out from it, and is refused by name at the save.
            row("letters") << "0"
                           << "0"
                           << "12abc" << true << "12abc"
                           << "" << 0 << R"(Paid: "12abc" is not an amount)"
                           << "";
            row("an exponent") << "0"
                               << "0"
                               << "1e3" << true << "1e3"
                               << "" << 0 << R"(Paid: "1e3" is not an amount)"
                               << "";
            row("a lone sign") << "0"
                               << "0"
                               << "-" << false << "-"
                               << "" << 0 << R"(Paid: "-" is not an amount)"
                               << "";
            // Separators count only where they split off groups of three digits, so "1,20" is
            // refused and not read as 120.
            row("grouped in twos") << "0"
                                   << "0"
                                   << "1,20" << true << "1,20"
                                   << "" << 0 << R"(Paid: "1,20" is not an amount)"
                                   << "";
            // A negative amount can be read, so the due is still worked out, 200 + 50 = 250; it is
            // the save that refuses it.
            row("negative") << "0"
                            << "0"
                            << "-50" << true << "-50"
                            << "250" << 0 << R"(Paid: "-50" is below zero)"
                            << "";
            // Sixteen digits are one more than an amount keeps. It is refused instead of being
            // rounded, and the due stays empty.
            row("sixteen digits") << "0"
                                  << "0"
                                  << "1234567890123456" << true << "1234567890123456"
                                  << "" << 0
                                  << R"(Paid: "1234567890123456" has more than the 15 digits an amount keeps)"
                                  << "";
            // The limit for the discount is the total with other charges, here 200. The box was
            // left, so the message quotes "5000" without the comma, and the due stands at 200 -
            // 5000 = -4800.
            row("discount above the total")
                << "5,000"
                << "0"
                << "0" << true << "0"
                << "-4800" << 0 << R"(Disc Amount: "5000" is more than the total with other charges, Rs. 200)"
                << "";
            // The limit itself is allowed: 250 is exactly 200 + 50, so the due is 0 and the visit
            // is saved. The stored paid amount is "0" and not empty, because a row is expected.
            row("discount of the total with other charges") << "250"
                                                            << "50"
                                                            << "0" << true << "0"
                                                            << "0" << 0 << ""
                                                            << "0";
            // Taking off -10 would raise the due to 210, so the amount is shown but not saved.
            row("negative discount") << "-10"
                                     << "0"
                                     << "0" << true << "0"
                                     << "210" << 0 << R"(Disc Amount: "-10" is below zero)"
                                     << "";
            row("negative other charges") << "0"
                                          << "-5"
                                          << "0" << true << "0"
                                          << "195" << 0 << R"(Other Charges: "-5" is below zero)"
                                          << "";
        }
    }
    void amountsTypedAtTheCounter()
    {
        QFETCH(QString, discount);
        QFETCH(QString, other);
        QFETCH(QString, paid);
        QFETCH(bool, leavePaid);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, storedPaid);
        // Puts a workstation for the row's engine in place of the one init made. What init
        // prepared belonged to the old one, so the catalogue, the login and the date are set up
        // again below; the customer and the consultants are not needed here.
        LAB_WORKSTATION_FOR_ROW(m_station);
        addSampleCatalogue(lab::gCnn);
        m_station->logInAsManager();
        lab::gEntryDate = QDate(2024, 3, 15);
        open();
        // Code 21 is Urea at 200, the total on which every row's expected amounts are based.
        typeVisit({QStringLiteral("21")});
        QCOMPARE(text(Box::BoxTotal), QStringLiteral("200"));
        // The int casts let the first pair fix the element type for the whole list, so that the
        // second can be written with plain braces.
        for (auto [b, typed] : {std::pair{int(Box::BoxDiscount), discount}, {int(Box::BoxOtherCharges), other}}) {
            static_cast<QLineEdit *>(box(b))->clear();
            typeInto(box(b), typed);
            leave(box(b));
        }
        enter(box(Box::BoxPaid));
        QTest::keyClick(box(Box::BoxPaid), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box(Box::BoxPaid), paid);
        // Leaving the box normalises its text; without it the save has to read the text just as it
        // was typed. The rows cover both ways.
        if (leavePaid)
            leave(box(Box::BoxPaid));
        QTEST(text(Box::BoxPaid), "paidShown");
        QTEST(text(Box::BoxDue), "dueShown");

        // The hook throws the slip away, so the save prints nothing.
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        // Rows that expect no question give the guard no answers. A refusal is still recorded in
        // its requests and compared below.
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        m_window->cmdAddNewPatient->click();
        // The hook is global and would otherwise outlive this test. It is taken out before the
        // first comparison, because a failing QCOMPARE returns at once.
        lab::report::setDirectPrinter({});
        QStringList said;
        for (const auto &request : boxes.requests())
            said << request.text;
        // Comparing the whole list catches a missing message and also a second one that nobody
        // expected.
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), storedPaid.isEmpty() ? 0 : 1);
        // A refused save, or one answered with No, must keep the visit in adding mode; there is no
        // row to read, so the test ends here.
        if (storedPaid.isEmpty()) {
            QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
            return;
        }
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        const auto entry = lab::gCnn.query(QStringLiteral(R"(SELECT "Paid", "DueBalance" FROM "PatientEntry")"));
        // Both sides go through Currency's text form, so it does not matter how many decimals a
        // database writes after the amount.
        QCOMPARE(lab::text::Currency::parse(entry.rows[0][0].toString())->toString(), storedPaid);
        QTEST(lab::text::Currency::parse(entry.rows[0][1].toString())->toString(), "dueShown");
    }

    void boxesNormaliseWhenLeft_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Money that cannot be read is left alone when the box is left: changing it to 0 here
        // would hide the mistake from the save, which is to refuse it.
        QTest::newRow("money with letters stays, for the save to refuse") << int(Box::BoxOtherCharges) << "12abc"
                                                                          << "12abc";
        QTest::newRow("money decimals") << int(Box::BoxOtherCharges) << "12.50" << "12.5";
        QTest::newRow("money grouped in thousands") << int(Box::BoxOtherCharges) << "1,234,567.89"
                                                    << "1234567.89";
        // An emptied money box falls back to 0, the value Add put there.
        QTest::newRow("money left empty") << int(Box::BoxOtherCharges) << ""
                                          << "0";
        // The marker for a new referrer is recognised in either case and kept as typed, instead of
        // being reduced to a number like other text.
        QTest::newRow("new referrer any case") << int(Box::BoxReferedBy) << "<new>" << "<new>";
        // For a referrer only the leading digits count: "3x" gives 3, and a name without any gives
        // 0, which is the entry for no referral.
        QTest::newRow("referrer name") << int(Box::BoxReferedBy) << "Ali" << "0";
        QTest::newRow("referrer number") << int(Box::BoxReferedBy) << "3x" << "3";
        // A lone 0 in this box is a short way of typing the notice. The next row makes sure that a
        // 0 at the end of another number does not set it off.
        QTest::newRow("sample not collected") << int(Box::BoxFName) << "0" << " ( Sample was NOT collected in the Lab )";
        QTest::newRow("ten is no notice") << int(Box::BoxFName) << "10" << "10";
    }
    void boxesNormaliseWhenLeft()
    {
        QFETCH(int, index);
        QFETCH(QString, typed);
        open();
        m_window->cmdAddNewPatient->click();
        static_cast<QLineEdit *>(box(index))->clear();
        typeInto(box(index), typed);
        leave(box(index));
        QTEST(text(index), "shown");
    }

    void lookUpsShowNames()
    {
        open();
        m_window->cmdAddNewPatient->click();
        // Setting the number is enough to bring up the name. The unknown number 99 shows question
        // marks and not the name left from the number before.
        m_window->setBoxText(Box::BoxReferedBy, QStringLiteral("3"));
        QCOMPARE(m_window->cboHelpReferedBy->currentText(), QStringLiteral("Dr. Saleem"));
        m_window->setBoxText(Box::BoxReferedBy, QStringLiteral("99"));
        QCOMPARE(m_window->cboHelpReferedBy->currentText(), QStringLiteral("???.."));
        m_window->setBoxText(Box::BoxCustomer, QStringLiteral("5"));
        // The combo box then shows the title alone, while its list entry reads "City Clinic: Dr.
        // Rana".
        QCOMPARE(m_window->cboHelpCustomers->currentText(), QStringLiteral("City Clinic"));
        m_window->cboHelpCustomers->setCurrentIndex(0);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends the signal itself.
        Q_EMIT m_window->cboHelpCustomers->activated(0);
        QCOMPARE(text(Box::BoxCustomer), QStringLiteral("5"));
    }

    void markersAreAppendedWithCtrlAlt()
    {
        open();
        m_window->cmdAddNewPatient->click();
        typeInto(box(Box::BoxFName), QStringLiteral("S/O Akram"));
        // Ctrl+Alt with a letter appends "<H>" and that letter to the end of this box, leaving the
        // text before it as it was.
        QTest::keyClick(box(Box::BoxFName), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(text(Box::BoxFName), QStringLiteral("S/O Akram<H>P"));
        // Two presses that must change nothing here: one with Shift held as well, and one made in
        // the name box. The plain Ctrl+Alt+R further down shows that the key does work when
        // pressed properly.
        QTest::keyClick(box(Box::BoxFName), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTest::keyClick(box(Box::BoxName), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(text(Box::BoxFName), QStringLiteral("S/O Akram<H>P"));
        QTest::keyClick(box(Box::BoxFName), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(text(Box::BoxFName), QStringLiteral("S/O Akram<H>P<H>R"));
    }

    void sexFollowsTheCheckBoxAndItsKeys()
    {
        open();
        m_window->cmdAddNewPatient->click();
        enter(m_window->chkMale);
        // Letter keys set the sex directly while the check box has the focus: F stores "0" and M
        // stores "1". The caption changes along with the hidden value, and both are checked each
        // time.
        QTest::keyClick(m_window->chkMale, Qt::Key_F);
        QCOMPARE(text(Box::BoxMale), QStringLiteral("0"));
        QCOMPARE(m_window->chkMale->text(), QStringLiteral("Female"));
        QTest::keyClick(m_window->chkMale, Qt::Key_M);
        QCOMPARE(text(Box::BoxMale), QStringLiteral("1"));
        QCOMPARE(m_window->chkMale->text(), QStringLiteral("Male"));
    }

    // Refused saves say why in the order of the checks and keep everything typed.
    void refusedSavesKeepWhatWasTyped()
    {
        open();
        m_window->cmdAddNewPatient->click();
        typeInto(box(Box::BoxPhone), QStringLiteral("0300-1"));
        // A report date that is no date is the first thing refused, even though the tests and the
        // name are missing too.
        m_window->setBoxText(Box::BoxReportDate, QStringLiteral("tomorrow"));
        {
            // Each attempt has its own guard in its own block, so its list starts empty and index
            // 0 is the message of that attempt.
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Please Enter Valid Report Date/Time"));
        }
        // An empty report date is accepted, which lets the save get as far as the next check, the
        // missing tests.
        m_window->setBoxText(Box::BoxReportDate, QString());
        {
            BoxGuard boxes;
            // This attempt uses the other save button, so the checks are seen to hold for both.
            m_window->cmdModifyEntry->click();
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Please Enter Some Tests"));
        }
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
        QCOMPARE(text(Box::BoxPhone), QStringLiteral("0300-1"));
        // With a test booked only the name is missing. The refusal then moves the focus to the
        // name box, where the receptionist has to go on.
        book({QStringLiteral("10")});
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Please Enter Patient Name"));
        }
        QVERIFY(box(Box::BoxName)->hasFocus());
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
        QCOMPARE(text(Box::BoxPhone), QStringLiteral("0300-1"));
        QCOMPARE(text(Box::BoxTotal), QStringLiteral("150"));
        // After three refusals nothing has been stored, while the phone number and the total of
        // 150 are still on the screen.
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), 0);
    }

    void closingAsksOnlyInTheMiddleOfAVisit()
    {
        // The question on closing addresses the user by this name.
        lab::gUserName = QStringLiteral("Manager");
        open();
        {
            BoxGuard boxes;
            // While browsing there is nothing to lose, so the window closes without a question.
            QVERIFY(m_window->close());
            QVERIFY(boxes.requests().isEmpty());
        }
        open();
        m_window->cmdAddNewPatient->click();
        typeInto(box(Box::BoxName), QStringLiteral("Amina"));
        {
            BoxGuard boxes({Button::No});
            // No must keep both the window and the typed name. The question quotes the status
            // line, which tells the user what would be cancelled.
            QVERIFY(!m_window->close());
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Confirm Exit"));
            QCOMPARE(boxes.requests()[0].text,
                     QStringLiteral("Dear Manager!\r\nDo you want to Cancel < Add Mode For Patient Entry: Next >"));
        }
        QCOMPARE(text(Box::BoxName), QStringLiteral("Amina"));
        BoxGuard boxes({Button::Yes});
        QVERIFY(m_window->close());
    }

    // Code widths and the fixed-length option are kept per employee; the
    // duplicate and rate options are shared, and only the manager changes them.
    void codeOptionsAreKeptPerEmployee()
    {
        // The login comes before open, so that the window starts with this employee's own options
        // and rights.
        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        open();
        QVERIFY(!m_window->chkChangeRate->isEnabled());
        QVERIFY(!m_window->chkTestDuplicate->isEnabled());
        // Ticking the fixed-length option is what makes the width box available.
        m_window->chkFixLengthTestCodes->setChecked(true);
        QVERIFY(m_window->txtCodeWidth->isEnabled());
        m_window->txtCodeWidth->setText(QStringLiteral("3"));
        QVERIFY(m_window->close());
        // The setting's key begins with the employee's id, 7 followed by "CodeLen", so two
        // employees at one computer do not overwrite each other. The values are read after the
        // window has closed.
        QCOMPARE(lab::ui::getSetting(QStringLiteral("Patient"), QStringLiteral("Startup"), QStringLiteral("7CodeLen")),
                 QStringLiteral("3"));
        QCOMPARE(lab::ui::getSetting(QStringLiteral("Patient"), QStringLiteral("Startup"), QStringLiteral("7ApplyCode")),
                 QStringLiteral("1"));

        m_station->logInAsOperator(8, QStringLiteral("Op Eight"));
        open();
        // Employee 8 has saved nothing and gets the starting width of 4, not the 3 chosen by
        // employee 7.
        QCOMPARE(m_window->txtCodeWidth->text(), QStringLiteral("4"));
        QVERIFY(!m_window->chkFixLengthTestCodes->isChecked());
        QVERIFY(m_window->close());

        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        open();
        QCOMPARE(m_window->txtCodeWidth->text(), QStringLiteral("3"));
        QVERIFY(m_window->chkFixLengthTestCodes->isChecked());
    }

    // Two counters typing visits at the same moment on one database each
    // get their own lab numbers, none lost and none shared.
    void twoCountersSavingAtOnceTakeDifferentNumbers_data()
    {
        addDialectRows();
    }
    void twoCountersSavingAtOnceTakeDifferentNumbers()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addSampleCatalogue(lab::gCnn);
        constexpr int Visits = 6;
        std::vector<std::unique_ptr<QProcess>> counters;
        for (int w = 1; w <= 2; ++w) {
            // Each counter is a process of its own with its own connection, so the two really
            // compete in the database, which two windows in one event loop would not do.
            auto process = std::make_unique<QProcess>();
            // Error output of the child goes straight to the test's own, while standard output is
            // kept back to be read as the list of lab numbers.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(lab::test::program(QStringLiteral("countersaver")),
                           {m_station->database().address(), QString::number(w), QString::number(Visits)});
            counters.push_back(std::move(process));
        }
        QStringList numbers;
        for (auto &counter : counters) {
            // Both processes were started in the loop above, before the first wait, so they run
            // side by side. The limit is two minutes for each.
            QVERIFY(counter->waitForFinished(120000));
            QCOMPARE(counter->exitCode(), 0);
            const QStringList lines = QString::fromUtf8(counter->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // A counter writes "ready" first and then one lab number on each line.
            QCOMPARE(lines.first(), QStringLiteral("ready"));
            numbers << lines.mid(1);
        }
        // How the two interleave changes from run to run, so the numbers are sorted first. They
        // are padded to three digits, A001 to A012, so sorting them as text gives their numeric
        // order.
        numbers.sort();
        QStringList expected;
        for (int i = 1; i <= 2 * Visits; ++i)
            expected << QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        QCOMPARE(numbers, expected);
        const auto lines = lab::gCnn.query(QStringLiteral(
            R"(SELECT COUNT(*) FROM "PatEntDetail" d JOIN "PatientEntry" e ON e."EntrySerial" = d."EntrySerial")"));
        // Two counters with six visits of three tests each must leave 36 lines. The join counts
        // only lines whose visit is stored as well.
        QCOMPARE(lines.rows[0][0].toInt(), 2 * Visits * 3);
    }

    // A visit of three tests, two typed by code and one chosen from the tree,
    // a percentage discount and part paid: saved whole with its lab number,
    // its slip printed straight away.
    void aTypedVisitIsSavedAndItsSlipPrinted()
    {
        lab::report::Document printed;
        // The slip is run inside the hook and the finished document is kept, so its contents can
        // be examined after the save.
        lab::report::setDirectPrinter([&printed](lab::report::Report &slip) { printed = slip.run(); });
        open();
        typeVisit({QStringLiteral("10"), QStringLiteral("20")});
        chooseInTree(QStringLiteral("KeyTests21"));
        // 150 for Haemoglobin, 120.5 for Blood Sugar and 200 for Urea, the last one chosen from
        // the tree after the two typed codes.
        QCOMPARE(text(Box::BoxTotal), QStringLiteral("470.5"));
        typeInto(m_window->txtPercentage, QStringLiteral("10"));
        leave(m_window->txtPercentage);
        QCOMPARE(text(Box::BoxDiscount), QStringLiteral("47.05"));
        typeInto(box(Box::BoxDiscountReason), QStringLiteral("Staff"));
        enter(box(Box::BoxPaid));
        // The box offers 470.5 - 47.05 = 423.45. The 400 typed over it leaves the due of 23.45
        // that is checked in the stored row.
        QCOMPARE(text(Box::BoxPaid), QStringLiteral("423.45"));
        QTest::keyClick(box(Box::BoxPaid), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box(Box::BoxPaid), QStringLiteral("400"));
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QVERIFY(boxes.requests().isEmpty());
        }
        // Taken out before the checks, since the hook refers to a local variable that is gone when
        // the test returns.
        lab::report::setDirectPrinter({});

        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        QCOMPARE(text(Box::BoxLabNo), QStringLiteral("A001"));
        QCOMPARE(m_window->statusText(), QStringLiteral("Printing Sent For PatientId: A001"));
        const auto entry = lab::gCnn.query(QStringLiteral(
            R"(SELECT "PatientName", "Male", "AmountTotal", "DiscAmount", "Paid", "DueBalance", "DiscountGivenBy", )"
            R"("DiscountReason", "ReferedBy", "Age", "EmployeeId", "EntrySerial" FROM "PatientEntry")"));
        QCOMPARE(entry.rows.size(), 1);
        const QVariantList &e = entry.rows[0];
        QCOMPARE(e[0].toString(), QStringLiteral("Amina Bibi"));
        QCOMPARE(e[1].toInt(), 0);
        QCOMPARE(lab::text::Currency::parse(e[2].toString())->toString(), QStringLiteral("470.5"));
        QCOMPARE(lab::text::Currency::parse(e[3].toString())->toString(), QStringLiteral("47.05"));
        QCOMPARE(lab::text::Currency::parse(e[4].toString())->toString(), QStringLiteral("400"));
        QCOMPARE(lab::text::Currency::parse(e[5].toString())->toString(), QStringLiteral("23.45"));
        QCOMPARE(e[6].toString(), QStringLiteral("Manager"));
        QCOMPARE(e[7].toString(), QStringLiteral("Staff"));
        QCOMPARE(e[8].toString(), QStringLiteral("0"));
        QCOMPARE(e[10].toInt(), 0); // the manager, not an earlier operator
        // The serial box must show the serial of the stored row and no longer the 0 it had while
        // adding.
        QCOMPARE(text(Box::BoxSerial), e[11].toString());
        const auto lines = lab::gCnn.query(
            QStringLiteral(R"(SELECT "TestId", "TestName" FROM "PatEntDetail" ORDER BY "DetailSerial")"));
        QCOMPARE(lines.rows.size(), 3);
        QCOMPARE(lines.rows[2][1].toString(), QStringLiteral("Urea"));
        // No report date was typed for this visit, so there is none to offer for the next one.
        QCOMPARE(lab::gReceptionLastValue.toString(), QString());

        QVERIFY(!printed.pages.empty());
        QStringList texts;
        for (const auto &page : printed.pages)
            for (const auto &item : page.items)
                texts << item.text;
        // The texts are joined with a bar between them, so a word cannot be found by accident
        // across two neighbouring items. QVERIFY2 names the one that is missing.
        for (const char *expected : {"Amina Bibi", "Haemoglobin", "Blood Sugar", "Urea", "A001"})
            QVERIFY2(texts.join(QLatin1Char('|')).contains(QString::fromLatin1(expected)), expected);
    }

    // A save that fails rolls everything back and stays adding; saving
    // again takes the number the failed save did not keep.
    void aFailedSaveLeavesNothingAndCanBeRepeated()
    {
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        open();
        typeVisit({QStringLiteral("10"), QStringLiteral("11")});
        // "<NEW>" together with a typed name makes the save add a consultant too, which gives the
        // rollback one more table to undo.
        m_window->setBoxText(Box::BoxReferedBy, QStringLiteral("<NEW>"));
        m_window->cboHelpReferedBy->setEditText(QStringLiteral("Dr. Naveed"));
        // Only the line of the second test is refused, so the save fails on one part of a visit
        // whose other parts are acceptable; they must not remain either.
        refuseInserts(lab::gCnn, QStringLiteral("PatEntDetail"), QStringLiteral("NEW.\"TestId\" = 11"));
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Add/Edit Save Error"));
        }
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
        QCOMPARE(m_window->statusText(), QStringLiteral("Add/Edit Save Error"));
        // The boxes must go back as well: "Next" and "<NEW>" have to be there again, or the second
        // attempt would use a number or a consultant that was never stored.
        QCOMPARE(text(Box::BoxLabNo), QStringLiteral("Next"));
        QCOMPARE(text(Box::BoxReferedBy), QStringLiteral("<NEW>"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), 0);
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatEntDetail")")), 0);
        // Still the two consultants from init, so the new one was rolled back with the visit.
        QCOMPARE(storedRowCount(QStringLiteral(R"("Consultant")")), 2);

        allowInserts(lab::gCnn, QStringLiteral("PatEntDetail"));
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QVERIFY(boxes.requests().isEmpty());
        }
        lab::report::setDirectPrinter({});
        // The first number is given out now, which shows that the failed attempt did not use it
        // up.
        QCOMPARE(text(Box::BoxLabNo), QStringLiteral("A001"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), 1);
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatEntDetail")")), 2);
        // After the save the box holds the new consultant's id in place of the marker; the stored
        // visit must point to the same id.
        const QString referrer = text(Box::BoxReferedBy);
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Name" FROM "Consultant" WHERE "ConsultantId" = ?)"), {referrer.toInt()}).toString(),
                 QStringLiteral("Dr. Naveed "));
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "ReferedBy" FROM "PatientEntry")")).toString(), referrer);
    }

    // A line whose code is not in the catalogue, or books a test twice, is
    // never dropped silently: the save names it.
    void aLineThatFailedItsCheckStopsTheSave()
    {
        open();
        typeVisit({QStringLiteral("10"), QStringLiteral("99")});
        BoxGuard boxes;
        m_window->cmdAddNewPatient->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("Invalid Test ID in Line 2"));
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Adding);
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), 0);
    }

    // An operator changes no rate, even with the option ticked, and no
    // booked test outside a new visit, by any route.
    void anOperatorChangesNoRateAndNoSavedTest()
    {
        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        open();
        // The box is disabled for an operator, but setChecked works from code all the same. This
        // shows that the ban on changing rates does not rest on the check box alone.
        m_window->chkChangeRate->setChecked(true);
        typeVisit({QStringLiteral("10")});
        // Goes back to the booked line by keyboard and tries to reach column 4, which holds its
        // rate of 150. The cell must not become current and must not be one that takes text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();
        QVERIFY(m_window->grdTestDetails->currentColumn() != 4);
        QVERIFY(m_window->grdTestDetails->cellKind(0, 4) != lab::widgets::CellKind::Text);
        QCOMPARE(m_window->grdTestDetails->text(0, 4), QStringLiteral("150"));
        QCOMPARE(text(Box::BoxTotal), QStringLiteral("150"));
        {
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QVERIFY(boxes.requests().isEmpty());
        }
        lab::report::setDirectPrinter({});
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        const int rows = m_window->grdTestDetails->rows();
        // In browse mode the saved visit is on the screen. Choosing a test from the tree must add
        // no row, and giving the grid the focus must open no editor.
        chooseInTree(QStringLiteral("KeyTests20"));
        QCOMPARE(m_window->grdTestDetails->rows(), rows);
        m_window->grdTestDetails->setFocus();
        QApplication::processEvents();
        QVERIFY(!m_window->grdTestDetails->isEditing());
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatEntDetail")")), 1);
    }

    // The slip of each style; none for a style the options do not offer.
    void theSlipFollowsTheStyleAndTheLetterHead_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("letterHead");
        QTest::addColumn<QString>("layout");
        // The style numbers and the numbers in the layout names do not run in step: style 2 uses
        // ARLabReceipt3 and style 3 uses ARLabReceipt2.
        QTest::newRow("left/right") << 0 << false << "ARLabReceipt0";
        QTest::newRow("top/bottom") << 1 << false << "ARLabReceipt1";
        QTest::newRow("left single") << 2 << false << "ARLabReceipt3";
        QTest::newRow("two half pages") << 3 << true << "ARLabReceipt2";
        // Style 4 has no layout. The visit must be saved without a message even so, and the hook
        // is never called, which leaves the name empty.
        QTest::newRow("unknown style") << 4 << false << "";
    }
    void theSlipFollowsTheStyleAndTheLetterHead()
    {
        QFETCH(int, style);
        QFETCH(bool, letterHead);
        QFETCH(QString, layout);
        lab::gPatientSlipStyle = quint8(style);
        lab::gLabName = QStringLiteral("Korvi Laboratory");
        QString printedLayout;
        bool nameShown = false;
        // Notes the layout's name and whether the laboratory's name is among the items of the
        // first page.
        lab::report::setDirectPrinter([&](lab::report::Report &slip) {
            printedLayout = slip.name();
            const lab::report::Document doc = slip.run();
            for (const auto &item : doc.pages.front().items)
                nameShown = nameShown || item.text == QStringLiteral("Korvi Laboratory");
        });
        open();
        m_window->chkPrintLetter->setChecked(letterHead);
        typeVisit({QStringLiteral("10")});
        BoxGuard boxes;
        m_window->cmdAddNewPatient->click();
        lab::report::setDirectPrinter({});
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(storedRowCount(QStringLiteral(R"("PatientEntry")")), 1);
        QCOMPARE(printedLayout, layout);
        // The laboratory's name is printed just when the letter head option is off. Without a slip
        // there is nothing to look at.
        if (!layout.isEmpty())
            QCOMPARE(nameShown, !letterHead);
    }

    // A visit found by its lab number is corrected: its particulars, its
    // tests and its amounts, with the audit copy of what it held and the
    // audit line of who changed it.
    void aFoundVisitIsModifiedWithItsAuditCopy_data()
    {
        addDialectRows();
    }
    void aFoundVisitIsModifiedWithItsAuditCopy()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addSampleCatalogue(lab::gCnn);
        m_station->logInAsManager(QStringLiteral("Manager"));
        lab::gEntryDate = QDate(2024, 3, 15);
        // The shift set here has to turn up as ShiftId=2 in the audit line.
        lab::gActiveShiftId = 2;
        const int serial = savedVisit(QDate(2024, 3, 15));
        open();
        m_window->setBoxText(Box::BoxDate, QString());
        searchLabNo(QStringLiteral("a001")); // lab numbers compare without case
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Modifying);
        QCOMPARE(text(Box::BoxSerial), QString::number(serial));
        QCOMPARE(text(Box::BoxName), QStringLiteral("Amina Bibi"));
        QCOMPARE(text(Box::BoxDue), QStringLiteral("140.25")); // as stored, not recomputed
        QCOMPARE(m_window->grdTestDetails->rows(), 2);
        QCOMPARE(m_window->statusText(), QStringLiteral("Ready to Edit Patient with Lab Id: A001"));

        static_cast<QLineEdit *>(box(Box::BoxName))->clear();
        typeInto(box(Box::BoxName), QStringLiteral("Amina Karim"));
        // Blood Sugar out, Urea in, after the last line
        m_window->grdTestDetails->goToCell(1, 7);
        // A click in column 7 of a row takes that test out. The cell is made current first and the
        // signal is then sent by hand.
        Q_EMIT m_window->grdTestDetails->cellClicked(1, 7);
        enter(box(Box::BoxName));
        // F4 from the name box leads back into the grid, and the first Return moves on past the
        // remaining line, so that 21 is entered as a new line and does not replace Haemoglobin.
        QTest::keyClick(box(Box::BoxName), Qt::Key_F4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("21"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 150 + 200 = 350: once the tests change, the total is worked out afresh from the lines.
        QCOMPARE(text(Box::BoxTotal), QStringLiteral("350"));
        {
            BoxGuard boxes;
            lab::report::setDirectPrinter([](lab::report::Report &) {});
            m_window->cmdAddNewPatient->click();
            lab::report::setDirectPrinter({});
            QVERIFY2(boxes.requests().isEmpty(), boxes.requests().isEmpty() ? "" : qPrintable(boxes.requests()[0].text));
        }
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        QCOMPARE(m_window->statusText(), QStringLiteral("Printing Sent For PatientId: A001"));
        const auto entry = lab::gCnn.query(
            QStringLiteral(R"(SELECT "PatientName", "AmountTotal", "EditedBy", "PatientNo" FROM "PatientEntry")"));
        QCOMPARE(entry.rows.size(), 1);
        QCOMPARE(entry.rows[0][0].toString(), QStringLiteral("Amina Karim"));
        QCOMPARE(lab::text::Currency::parse(entry.rows[0][1].toString())->toString(), QStringLiteral("350"));
        const QString editedBy = entry.rows[0][2].toString();
        // The audit line ends with the time of the change, which cannot be predicted, so only its
        // beginning and its end are compared. A single line break shows that one line was added
        // for one save.
        QVERIFY2(editedBy.startsWith(QStringLiteral("ShiftId=2,EmployeeId=0,EmployeeName=Manager,EditsDateTime=")), qPrintable(editedBy));
        QVERIFY(editedBy.endsWith(QStringLiteral(";\r\n")));
        QCOMPARE(editedBy.count(QStringLiteral("\r\n")), 1);
        QCOMPARE(entry.rows[0][3].toString(), QStringLiteral("A001"));
        const auto lines = lab::gCnn.query(
            QStringLiteral(R"(SELECT "TestId" FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"), {serial});
        QCOMPARE(lines.rows.size(), 2);
        QCOMPARE(lines.rows[0][0].toInt(), 10);
        QCOMPARE(lines.rows[1][0].toInt(), 21);
        // The audit tables keep the visit as it was before the change: the old name and both old
        // lines, including the Blood Sugar that was taken out.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "PatientName" FROM "AuditPatientEntry")")).toString(),
                 QStringLiteral("Amina Bibi"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatEntDetail")")), 2);
    }

    // What another workstation saved after the visit was opened here is
    // never overwritten: the save is refused and nothing is written.
    void aConflictingChangeIsRefusedWithNothingLost_data()
    {
        addDialectRows();
    }
    void aConflictingChangeIsRefusedWithNothingLost()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addSampleCatalogue(lab::gCnn);
        m_station->logInAsManager();
        lab::gEntryDate = QDate(2024, 3, 15);
        savedVisit(QDate(2024, 3, 15));
        open();
        m_window->setBoxText(Box::BoxDate, QString());
        searchLabNo(QStringLiteral("A001"));
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Modifying);
        typeInto(box(Box::BoxPhone), QStringLiteral("9"));

        // A second connection to the same database plays the other workstation.
        auto other = m_station->database().openAnother();
        // The other side changes only the amounts, and this window only the phone number. The save
        // must be refused all the same: a conflict concerns the whole visit and not single
        // columns.
        other->execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "Paid" = 600, "DueBalance" = 40.25)"));
        {
            BoxGuard boxes;
            m_window->cmdModifyEntry->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Modification Save Error"));
            QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("changed at another workstation")));
        }
        // The window stays in modifying mode, the 600 from the other side is still stored, the
        // phone number is the old one, and no audit copy was made for a change that did not
        // happen.
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Modifying);
        QCOMPARE(lab::text::Currency::parse(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Paid" FROM "PatientEntry")")).toString())->toString(),
                 QStringLiteral("600"));
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Phone" FROM "PatientEntry")")).toString(),
                 QStringLiteral("0300-1234567"));
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 0);
    }

    // Operators reach back four days before the working date; older visits
    // are not found.
    void anOperatorFindsOnlyTheLastFourDays_data()
    {
        QTest::addColumn<int>("daysBack");
        QTest::addColumn<bool>("found");
        QTest::newRow("working date") << 0 << true;
        // With the working date 15 March, four days back is 11 March and is still included; five
        // days back is the 10th and is not. A later date is found too, since the limit works only
        // backwards.
        QTest::newRow("four days back") << 4 << true;
        QTest::newRow("five days back") << 5 << false;
        QTest::newRow("a later date") << -2 << true;
    }
    void anOperatorFindsOnlyTheLastFourDays()
    {
        QFETCH(int, daysBack);
        QFETCH(bool, found);
        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        savedVisit(lab::gEntryDate.addDays(-daysBack));
        open();
        // The guard is in place before the search, because a search without a hit reports it in a
        // message box.
        BoxGuard boxes;
        searchLabNo(QStringLiteral("A001"));
        QCOMPARE(m_window->mode() == frmEntPatCounter1::Mode::Modifying, found);
        if (!found) {
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests()[0].text.startsWith(QStringLiteral("No Record Found for Patient/Lab No with Criteria ...\r")));
            // The message quotes the search condition, whose lower limit is 15 March less four
            // days.
            QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("DateValue(EntryDate)>='11/03/2024'")));
            QCOMPARE(m_window->statusText(), QStringLiteral("Invalid Lab No for Patient. Please Search Again"));
        }
    }

    // Several visits under one lab number are listed; M opens the chosen one.
    void severalHitsAreChosenFromTheList()
    {
        listTwoVisitsUnderOneLabNumber();
        widgets::EditGrid *list = m_window->grdFoundRecords;
        QVERIFY(list->isVisible());
        QCOMPARE(list->rows(), 2);
        QCOMPARE(list->caption(), QStringLiteral("(2) Record(s) Found"));
        QCOMPARE(list->currentColumn(), 2);
        QCOMPARE(m_window->statusText(),
                 QStringLiteral("Select the record from the right Grid. Prese <M> to Modify. <A> to search again."));
        // The list starts on its first row; Down moves to the second, and M must open that one and
        // hide the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
        QApplication::processEvents();
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Modifying);
        QCOMPARE(text(Box::BoxName), QStringLiteral("Second Patient"));
        QVERIFY(!list->isVisible());
    }

    // An operator is warned before opening a visit whose results were
    // entered; Cancel leaves it unopened.
    void resultsAlreadyEnteredAreWarnedOf()
    {
        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        const int serial = savedVisit(QDate(2024, 3, 15));
        // A result on one of the two lines is enough to bring up the warning.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '13.5' WHERE "EntrySerial" = ? AND "TestId" = 10)"),
                          {serial});
        open();
        BoxGuard boxes({Button::Cancel});
        searchLabNo(QStringLiteral("A001"));
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text,
                 QStringLiteral("Dear Op Seven!\r\nAmina Bibi's Result Has Already Been Entered.\r\nModifying the Slip Entry "
                                "Will Delete Her Previously Entered Results;\r\n\r\nConfirm to Overwrite the Existing Result Entries?"));
        // Cancel leads back to browsing, with the visit neither opened nor changed.
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Browse);
        QVERIFY(!box(Box::BoxSerial)->isEnabled());
    }

    // The found list's keys: A searches again (the manager from the date,
    // an operator from the serial), lower-case d widens it and restores it.
    void theFoundListsKeys_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::newRow("manager") << true;
        QTest::newRow("operator") << false;
    }
    void theFoundListsKeys()
    {
        QFETCH(bool, manager);
        // Init has logged in the manager already, so only the other row changes the login.
        if (!manager)
            m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        listTwoVisitsUnderOneLabNumber();
        // Upper and lower case mean different things here, so the keys are sent as characters: "D"
        // must do nothing, while "d" hides the main frame and a second "d" brings it back.
        QTest::keyClick(QApplication::focusWidget(), 'D');
        QVERIFY(m_window->FrameMain->isVisible());
        QTest::keyClick(QApplication::focusWidget(), 'd');
        QVERIFY(!m_window->FrameMain->isVisible());
        QTest::keyClick(QApplication::focusWidget(), 'd');
        QVERIFY(m_window->FrameMain->isVisible());
        QTest::keyClick(QApplication::focusWidget(), 'A');
        QApplication::processEvents();
        // A new search starts in a different box for each role: the manager's in the date, the
        // operator's in the serial.
        QVERIFY(box(manager ? Box::BoxDate : Box::BoxSerial)->hasFocus());
        QCOMPARE(m_window->statusText(), QStringLiteral("Give New Values to search again"));
        QVERIFY(!m_window->grdFoundRecords->isVisible());
    }

    // An operator's modification keeps the money as it was; every saved
    // modification leaves its own audit line and copy.
    void anOperatorsModificationsKeepTheMoney()
    {
        m_station->logInAsOperator(7, QStringLiteral("Op Seven"));
        lab::report::setDirectPrinter([](lab::report::Report &) {});
        savedVisit(QDate(2024, 3, 15));
        open();
        // Two rounds on the same visit, the second starting from the state the first save left, to
        // show that audit lines are added and do not replace each other.
        for (int round = 1; round <= 2; ++round) {
            searchLabNo(QStringLiteral("A001"));
            QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Modifying);
            // The money boxes and the percentage are locked for an operator, while the phone box
            // stays open, so the lock covers the amounts and not the whole visit.
            for (int b : {Box::BoxPaid, Box::BoxDiscount, Box::BoxOtherCharges})
                QVERIFY(static_cast<QLineEdit *>(box(b))->isReadOnly());
            QVERIFY(m_window->txtPercentage->isReadOnly());
            QVERIFY(!static_cast<QLineEdit *>(box(Box::BoxPhone))->isReadOnly());
            typeInto(box(Box::BoxPhone), QString::number(round));
            BoxGuard boxes;
            m_window->cmdAddNewPatient->click();
            QVERIFY2(boxes.requests().isEmpty(), boxes.requests().isEmpty() ? "" : qPrintable(boxes.requests()[0].text));
        }
        lab::report::setDirectPrinter({});
        const auto entry = lab::gCnn.query(QStringLiteral(R"(SELECT "Paid", "Phone", "EditedBy" FROM "PatientEntry")"));
        // The paid amount is still the 500 the visit was saved with, after two modifications.
        QCOMPARE(lab::text::Currency::parse(entry.rows[0][0].toString())->toString(), QStringLiteral("500"));
        QVERIFY(entry.rows[0][1].toString().endsWith(QStringLiteral("2")));
        QCOMPARE(entry.rows[0][2].toString().count(QStringLiteral("EmployeeId=7,EmployeeName=Op Seven")), 2);
        QCOMPARE(storedRowCount(QStringLiteral(R"("AuditPatientEntry")")), 2);
    }

    // Alt+W goes to the tests although the main menu's "&Windows" has the
    // same access key.
    void altWReachesTheTestsPastTheMainMenu()
    {
        // This test builds its own main window, as the clash arises only when the counter sits
        // under a menu bar. The Qt parents own the widgets made with new, and all of them go when
        // this local window is destroyed.
        QMainWindow main;
        QMenu *windows = main.menuBar()->addMenu(QStringLiteral("&Windows"));
        windows->addAction(QStringLiteral("Cascade"));
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        main.show();
        // Shortcuts and focus work only in the active window, so being visible is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto *counter = new frmEntPatCounter1;
        QMdiSubWindow *frame = area->addSubWindow(counter);
        frame->show();
        area->setActiveSubWindow(frame);
        counter->cmdAddNewPatient->click();
        QApplication::processEvents();
        QWidget *name = counter->txtRsFields[Box::BoxName]->editor();
        QVERIFY(name->hasFocus());
        QTest::keyClick(name, Qt::Key_W, Qt::AltModifier);
        QApplication::processEvents();
        // Both halves matter: the focus must be in the grid, and the menu must not have opened.
        QVERIFY(counter->grdTestDetails->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(!windows->isVisible());
    }

    void aSearchWithoutValuesSaysSo()
    {
        open();
        BoxGuard boxes;
        m_window->cmdModifyEntry->click();
        // With the date and the lab number both blank there is nothing to search by. The hint
        // comes in the status line and not as a message box, and the window stays in finding mode
        // for another try.
        m_window->setBoxText(Box::BoxDate, QString());
        enter(box(Box::BoxLabNo));
        leave(box(Box::BoxLabNo));
        QApplication::processEvents();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(m_window->statusText(), QStringLiteral("Please give some Value to search ??.."));
        QCOMPARE(m_window->mode(), frmEntPatCounter1::Mode::Finding);
    }

    void aCodeWidthBelowTwoIsRefused()
    {
        open();
        m_window->chkFixLengthTestCodes->setChecked(true);
        // Typing an empty text changes nothing; the call is there to bring the receptionist into
        // the box, so that leave has something to leave. The width of 1 is then set in place of
        // the old value.
        typeInto(m_window->txtCodeWidth, QString());
        m_window->txtCodeWidth->setText(QStringLiteral("1"));
        BoxGuard boxes;
        leave(m_window->txtCodeWidth);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("Test Codes Width Should Greater Than 1"));
        // After the message the box returns to 4, the starting width, so the refused 1 does not
        // stay in use.
        QCOMPARE(m_window->txtCodeWidth->text(), QStringLiteral("4"));
    }
};

// The moc file is included after this line because a class with Q_OBJECT that is defined in a
// source file needs its generated code compiled in that same file.
LAB_TEST_MAIN(tst_Counter)
#include "tst_counter.moc"
