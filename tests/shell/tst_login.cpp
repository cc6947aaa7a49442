/*
 * Drives the login window with key strokes and mouse clicks, then compares what it shows, what
 * ends up in the database and which login globals are set. A slot usually stores passwords and
 * employees through the fixture first and opens the window afterwards, because the window's first
 * page and its list of names depend on what is stored by then. The helpers managerLogin,
 * operatorLogin and changePassword play the three tabs, a ui::BoxGuard alive during the click
 * collects the message boxes, and closed() tells whether the login went through. The fixture is
 * set up and torn down around each data row, so rows don't inherit employees or passwords.
 */
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmlogin.h"
#include "shell/frmoptions.h"
#include "passwordhash.h"
#include "shellfixture.h"
#include "testmain.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QAction>
#include <QToolBar>

using namespace lab;
using lab::shell::frmLogin;

namespace {

// Compared as a whole with the text of the message box, so its spelling, spacing and the \r\n are
// part of what the tests check; editing it here means editing the window's message too.
const QString WrongPassword = QStringLiteral("Password is incorrect. Please Try again. Password is case sensitive.\r\n"
                                             "Make sure the Caps Lock is not accidently on/off.");

// Replaces the content of a box through key events rather than setText(), so length limits and
// edit signals act as they do for a user. An empty text leaves just the clear().
void type(QLineEdit *box, const QString &text)
{
    // clear() changes the text without key events, and on a box that is already empty it signals
    // no change at all.
    box->clear();
    QTest::keyClicks(box, text);
}

// A stored hash costs a tenth of a second (several times that under the
// sanitizers), so the fixtures make each password's hash once.
QString hashOnce(const QString &password)
{
    // Static, so it outlives the individual tests: "pw" is hashed once for the whole run and later
    // calls return the very same string. Tests that need another iteration count or a clear
    // password therefore bypass this function.
    static QHash<QString, QString> made;
    auto found = made.constFind(password);
    if (found == made.cend())
        found = made.insert(password, hashPassword(password));
    return *found;
}

} // namespace

// One object runs all the slots, and f is the state they share. Qt Test calls a slot once for each
// row of the _data slot with the same name, with init() before and cleanup() after each of these
// calls.
class tst_Login : public QObject
{
    Q_OBJECT

    ShellFixture f;

    // Returns a QPointer because the window may be deleted once a login or Cancel closes it; the
    // pointer then turns null instead of dangling. It doesn't wait for the window to become
    // active, so tests that look at the focus or the size wait for that themselves.
    QPointer<frmLogin> openLogin()
    {
        auto *login = new frmLogin(f.main);
        login->show();
        return login;
    }

    // Stores the hash, never the clear text. Called before openLogin() it also keeps the window
    // out of its first run state; tests of Null, empty or clear values call f.setSysValue()
    // directly.
    void setManagerPassword(const QString &password)
    {
        f.setSysValue(QStringLiteral("ManagerPassword"), hashOnce(password));
    }

    // True when the window is deleted or merely hidden. The reference to the caller's QPointer
    // matters: the deletion below clears that same pointer, so callers can go on testing it.
    static bool closed(const QPointer<frmLogin> &login)
    {
        // deleteLater() takes effect when its event is delivered, which needs a push here because
        // the tests don't run an event loop after the click. The null receiver means the pending
        // deletions of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !login || !login->isVisible();
    }

    // Types the manager's password on the Manager tab and presses OK.
    static void managerLogin(frmLogin *login, const QString &password)
    {
        // The tab comes first because OK acts on the page that is current when it is pressed.
        login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
        type(login->txtPassword[0], password);
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    }

    // Takes the number as text so that tests can type things like "5x". The manager's password box
    // has to be empty, since text in it keeps OK disabled on this page and the click would then do
    // nothing.
    static void operatorLogin(frmLogin *login, const QString &id, const QString &password)
    {
        login->TabStripOptions->setCurrentIndex(frmLogin::OperatorsTab);
        type(login->txtUserName[1], id);
        type(login->txtPassword[1], password);
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    }

    // Opens the Change Password page with what is typed, and sets a new password.
    static void changePassword(frmLogin *login, const QString &newPassword)
    {
        // The page decides on being shown whether it opens, so the current password must already
        // stand in its box on another tab, unless no manager password exists yet. A QVERIFY that
        // fails in this helper returns from the helper alone; the failure is recorded, but the
        // calling slot runs on.
        login->TabStripOptions->setCurrentIndex(frmLogin::PasswordTab);
        QVERIFY(login->FramePassword->isEnabled());
        type(login->txtNewPass[0], newPassword);
        // Set stays disabled until both boxes hold the same non-empty text, hence the same
        // password twice.
        type(login->txtNewPass[1], newPassword);
        QVERIFY(login->cmdPassSet->isEnabled());
        QTest::mouseClick(login->cmdPassSet, Qt::LeftButton);
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the user folders are isolated before the fixture is
    // set up for the first time.
    void initTestCase() { test::isolateUserFolders(); }
    // A new setup for each row makes employee numbers start at 1 again, which several tests rely
    // on when they type a number.
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void opensOnOperatorsWithEveryEmployeeByName()
    {
        setManagerPassword(QStringLiteral("boss"));
        // Added out of alphabetical order on purpose: Zara gets the lowest number, yet the list
        // must show Ali, Mona, Zara. A list sorted by number would fail the loop below.
        const int zara = f.addEmployee(QStringLiteral("Zara"), QVariant());
        const int ali = f.addEmployee(QStringLiteral("Ali"), QVariant());
        const int mona = f.addEmployee(QStringLiteral("Mona"), QVariant());
        auto login = openLogin();

        QCOMPARE(login->windowTitle(), QStringLiteral("Korvi Vemo   Logins"));
        QCOMPARE(login->TabStripOptions->currentIndex(), int(frmLogin::OperatorsTab));
        QVERIFY(login->FrameLoginResc->isVisible());
        QVERIFY(!login->FrameLoginMngr->isVisible());
        QVERIFY(login->cmdOK->isEnabled());
        QVERIFY(!login->lblFirstRun->isVisible());
        QCOMPARE(login->txtUserName[0]->text(), QStringLiteral("Manager"));
        QVERIFY(!login->txtUserName[0]->isEnabled());
        // The prompt is shown as the current text without being an entry: the count stays at 3,
        // and all three entries are employees.
        QCOMPARE(login->cboEmployess->currentText(), QStringLiteral("Select User ..."));
        QCOMPARE(login->cboEmployess->count(), 3);
        const QList<QPair<QString, int>> expected{{QStringLiteral("Ali"), ali}, {QStringLiteral("Mona"), mona},
                                                  {QStringLiteral("Zara"), zara}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(login->cboEmployess->itemText(i), expected[i].first);
            // The item data carries the employee number, so a name in the list can be turned back
            // into its number without another lookup by name.
            QCOMPARE(login->cboEmployess->itemData(i).toInt(), expected[i].second);
        }
        QCOMPARE(login->txtPassword[0]->echoMode(), QLineEdit::Password);
        QCOMPARE(login->txtPassword[1]->maxLength(), 20);
        // Ten characters are just enough for 2147483647, the largest 32-bit number, which another
        // test uses as an identifier.
        QCOMPARE(login->txtUserName[1]->maxLength(), 10);
    }

    void employeeIsFoundByTheNumberTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("identifier") << "2" << "Mona";
        QTest::newRow("number then letters") << "2x" << "Mona";
        QTest::newRow("blanks before") << " 1" << "Ali";
        QTest::newRow("nobody") << "99" << "???";
        QTest::newRow("not a number") << "x2" << "???";
        QTest::newRow("empty") << "" << "";
    }

    void employeeIsFoundByTheNumberTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The rows name the numbers 1 and 2 literally, so the numbering is checked before anything
        // depends on it.
        QCOMPARE(f.addEmployee(QStringLiteral("Ali"), QVariant()), 1);
        QCOMPARE(f.addEmployee(QStringLiteral("Mona"), QVariant()), 2);
        auto login = openLogin();
        // Finds Ali first so that the label is not empty. Otherwise the "empty" row would pass
        // even if clearing the box left the label untouched.
        type(login->txtUserName[1], QStringLiteral("1"));
        type(login->txtUserName[1], typed);
        QCOMPARE(login->lblLabels[6]->text(), shown);
        if (!typed.isEmpty())
            QCOMPARE(login->cboEmployess->currentText(), shown);
    }

    void opensWithTheFocusInTheFirstBox_data()
    {
        QTest::addColumn<bool>("firstRun");
        QTest::newRow("operators") << false;
        QTest::newRow("no manager password yet") << true;
    }

    void opensWithTheFocusInTheFirstBox()
    {
        QFETCH(bool, firstRun);
        // Without this call the manager's password is still missing, and the window takes that as
        // its first run.
        if (!firstRun)
            setManagerPassword(QStringLiteral("boss"));
        auto login = openLogin();
        // QApplication::focusWidget() is null until a window of the program is active, so the
        // comparison has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(login));
        QCOMPARE(QApplication::focusWidget(), firstRun ? login->txtNewPass[0] : login->txtUserName[1]);
    }

    // After a Set, a click on the Manager tab and the password typed with
    // Enter log the manager in; the keys never reach the Cancel button.
    void keysGoToTheChosenTabsFirstBox()
    {
        // Null puts the window in its first run state, where the password page opens without a
        // current password.
        f.setSysValue(QStringLiteral("ManagerPassword"), QVariant());
        auto login = openLogin();
        QVERIFY(QTest::qWaitForWindowActive(login));
        // Sent to whatever widget has the focus, not to a named box: if the focus were elsewhere,
        // the two new passwords would differ and Set would stay disabled.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("First!1"));
        QTest::keyClicks(login->txtNewPass[1], QStringLiteral("First!1"));
        {
            // The block ends this guard before the next one is made, so the confirmation counted
            // here doesn't show up in the later check for no boxes.
            ui::BoxGuard boxes;
            QTest::mouseClick(login->cmdPassSet, Qt::LeftButton);
            QCOMPARE(boxes.requests().size(), 1);
        }
        // Set is disabled after it has done its work, and Qt moves the focus away from a widget
        // that gets disabled. Were it to land on Cancel, the next Enter would close the window
        // instead of logging in.
        QVERIFY(QApplication::focusWidget() != login->cmdCancel);
        // A real click on the tab, not setCurrentIndex(), because a click can move the focus to
        // the tab bar itself, and the page's first box must still end up with it.
        QTest::mouseClick(login->TabStripOptions, Qt::LeftButton, {},
                          login->TabStripOptions->tabRect(frmLogin::ManagerTab).center());
        QCOMPARE(QApplication::focusWidget(), login->txtPassword[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("First!1"));
        ui::BoxGuard boxes;
        // Return is pressed in the password box, so this also checks that the key triggers the
        // login without a click on OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(isTrue(gIsManager));
        QVERIFY(closed(login));
    }

    // Covers both ways to fill the page, by list and by typing, with the extremes of each field:
    // ten digits for the number and a name of several words.
    void longNumbersAndNamesFitTheOperatorsPage_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("chosen"); // from the list, else typed
        const QString longName = QStringLiteral("Muhammad Abdul Rahman Siddiqui Khan Yousafzai");
        QTest::newRow("four digits, chosen") << 1234 << "Farah" << true;
        QTest::newRow("four digits, typed") << 1234 << "Farah" << false;
        QTest::newRow("largest number, chosen") << 2147483647 << "Farah" << true;
        QTest::newRow("long name, typed") << 7 << longName << false;
        QTest::newRow("long name and number, chosen") << 123456 << longName << true;
    }

    void longNumbersAndNamesFitTheOperatorsPage()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(bool, chosen);
        setManagerPassword(QStringLiteral("boss"));
        // Inserted directly because the test must choose the number, while addEmployee() hands out
        // the next one. The active shift keeps the login free of the shift warning.
        f.cnn().execute(QStringLiteral("INSERT INTO Employees (EmployeeId, Name, Password, ShiftId) VALUES (?, ?, ?, ?)"),
                        {id, name, hashOnce(QStringLiteral("pw")), gActiveShiftId});
        auto login = openLogin();
        QVERIFY(QTest::qWaitForWindowExposed(login));
        // Taken once the window is exposed and its layout has settled; the later comparison shows
        // that long content doesn't make the window grow.
        const QSize opened = login->size();
        QLineEdit *box = login->txtUserName[1];
        if (chosen) {
            login->cboEmployess->setFocus();
            // Nothing is chosen yet, so one Down selects the first entry, which is the single
            // employee of this test.
            QTest::keyClick(login->cboEmployess, Qt::Key_Down);
        } else {
            type(box, QString::number(id));
        }
        // Changes of the layout are posted as events; without handling them the size would be
        // compared before a resize could happen.
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QString::number(id));
        QCOMPARE(login->lblLabels[6]->text(), name);
        QCOMPARE(login->size(), opened);
        // Checks the room for the widest number in each row, whatever number the row uses,
        // measured in the font of the box itself.
        QVERIFY(box->contentsRect().width() > box->fontMetrics().horizontalAdvance(QStringLiteral("2147483647")));

        // Fitting the page is not enough: the same number and name must come out of the login
        // unshortened.
        ui::BoxGuard boxes;
        type(login->txtPassword[1], QStringLiteral("pw"));
        QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(gEmployeeId, QVariant(id));
        QCOMPARE(gUserName.toString(), name);
    }

    void choosingANameFillsTheIdentifier()
    {
        f.addEmployee(QStringLiteral("Ali"), QVariant());
        const int mona = f.addEmployee(QStringLiteral("Mona"), QVariant());
        auto login = openLogin();
        login->cboEmployess->setFocus();
        QTest::keyClick(login->cboEmployess, Qt::Key_Down); // the first name
        // The names are sorted, so the second Down moves from Ali to Mona.
        QTest::keyClick(login->cboEmployess, Qt::Key_Down);
        QCOMPARE(login->txtUserName[1]->text(), QString::number(mona));
        QCOMPARE(login->lblLabels[6]->text(), QStringLiteral("Mona"));
    }

    void managerLogsIn_data()
    {
        QTest::addColumn<bool>("operatorBefore");
        QTest::newRow("first login") << false;
        QTest::newRow("after an operator's login") << true;
    }

    // Every login resets the login state: the manager's entries and audit
    // lines never carry the number of an operator who logged in before.
    void managerLogsIn()
    {
        QFETCH(bool, operatorBefore);
        setManagerPassword(QStringLiteral("Boss#1"));
        // Leaves a real operator's number in gEmployeeId. The check inside the block proves it is
        // there, so the 0 expected later can come only from a reset.
        if (operatorBefore) {
            // The employee belongs to the active shift; another shift would bring up a warning and
            // the options window.
            const int id = f.addEmployee(QStringLiteral("Farah"), hashOnce(QStringLiteral("pw5")), gActiveShiftId);
            ui::BoxGuard boxes;
            operatorLogin(openLogin(), QString::number(id), QStringLiteral("pw5"));
            QCOMPARE(gEmployeeId, QVariant(id));
        }
        // Created after the operator's login, so it counts just the signals of the manager's
        // window.
        QSignalSpy activations(f.main.data(), &shell::frmMainMDI::loginRequested);
        const QString caption = f.main->windowTitle();
        auto login = openLogin();
        ui::BoxGuard boxes;
        managerLogin(login, QStringLiteral("Boss#1"));

        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(isTrue(gIsManager));
        // The flag uses -1 for a logged in operator and 0 for none. A manager doesn't count as an
        // operator, so it is 0 here although the login succeeded.
        QCOMPARE(gOperatorLoggedIn, qint16(0));
        QCOMPARE(gEmployeeId, QVariant(0));
        QCOMPARE(gUserName.toString(), QStringLiteral("Manager"));
        QCOMPARE(f.main->windowTitle(), caption + QStringLiteral(" (Run By Manager: Manager)"));
        QVERIFY(closed(login));
        QCOMPARE(activations.count(), 0); // the activation applied the rights
        QVERIFY(f.main->CoolBar1()->isEnabled());
        QVERIFY(f.main->item(QStringLiteral("mnuDB"))->isEnabled());
    }

    void operatorLogsInAsTheEmployeeFound_data()
    {
        QTest::addColumn<bool>("managerFlag");
        QTest::newRow("operator") << false;
        QTest::newRow("employee marked manager") << true;
    }

    void operatorLogsInAsTheEmployeeFound()
    {
        // An employee marked manager logs in on the Operators tab like any other, but gets the
        // manager's rights as well.
        QFETCH(bool, managerFlag);
        // Four employees come first so that Farah gets number 5, which differs from any default
        // and from the first row of the table.
        f.addEmployee(QStringLiteral("Ali"), QVariant());
        f.addEmployee(QStringLiteral("Bilal"), QVariant());
        f.addEmployee(QStringLiteral("Dawood"), QVariant());
        f.addEmployee(QStringLiteral("Ehsan"), QVariant());
        const int id = f.addEmployee(QStringLiteral("Farah"), hashOnce(QStringLiteral("pw5")), gActiveShiftId,
                                     managerFlag);
        QCOMPARE(id, 5);
        auto login = openLogin();
        ui::BoxGuard boxes;
        operatorLogin(login, QStringLiteral("5x"), QStringLiteral("pw5"));

        QVERIFY(boxes.requests().isEmpty()); // own shift, working date is today
        QCOMPARE(gOperatorLoggedIn, qint16(-1));
        QCOMPARE(isTrue(gIsManager), managerFlag);
        QCOMPARE(gUserName.toString(), QStringLiteral("Farah"));
        QCOMPARE(gEmployeeId, QVariant(5)); // the number found, not the text typed
        QVERIFY(closed(login));
        // The toolbar is enabled after both kinds of login, while the mnuDB item follows the
        // manager flag.
        QVERIFY(f.main->CoolBar1()->isEnabled());
        QCOMPARE(f.main->item(QStringLiteral("mnuDB"))->isEnabled(), managerFlag);
    }

    // The answer has the same text on both tabs but not the same icon: critical for the manager,
    // information for an operator. An empty box must not match a stored Null or empty password, or
    // employees without a password could be entered by pressing OK.
    void wrongPasswordsAreRefused_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("icon");
        const auto critical = int(ui::Icon::Critical);
        const auto information = int(ui::Icon::Information);
        const QVariant hash = hashOnce(QStringLiteral("Secret"));
        QTest::newRow("manager, letter case") << int(frmLogin::ManagerTab) << hash << "secret" << critical;
        QTest::newRow("manager, empty box") << int(frmLogin::ManagerTab) << hash << "" << critical;
        QTest::newRow("operator, wrong") << int(frmLogin::OperatorsTab) << hash << "Secret1" << information;
        QTest::newRow("operator, no password stored") << int(frmLogin::OperatorsTab) << QVariant() << "x"
                                                      << information;
        QTest::newRow("operator, empty box and Null") << int(frmLogin::OperatorsTab) << QVariant() << ""
                                                      << information;
        QTest::newRow("operator, empty box and empty password")
            << int(frmLogin::OperatorsTab) << QVariant(QStringLiteral("")) << "" << information;
        // Not a hash, and no clear password either: it matches nothing.
        const QVariant malformed = QStringLiteral("pbkdf2-sha256$1$x");
        QTest::newRow("manager, malformed hash typed as stored")
            << int(frmLogin::ManagerTab) << malformed << malformed.toString() << critical;
        QTest::newRow("operator, malformed hash typed as stored")
            << int(frmLogin::OperatorsTab) << malformed << malformed.toString() << information;
    }

    void wrongPasswordsAreRefused()
    {
        QFETCH(int, tab);
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(int, icon);
        // Gives the operator rows a manager password, so they don't run into the first run page.
        // The manager rows overwrite it with their own value just below.
        setManagerPassword(QStringLiteral("Secret"));
        if (tab == frmLogin::ManagerTab)
            f.setSysValue(QStringLiteral("ManagerPassword"), stored);
        // This is the one employee in the table, which is why the SELECT without a WHERE at the
        // end reads the right row.
        const int id = f.addEmployee(QStringLiteral("Ali"), tab == frmLogin::OperatorsTab ? stored : QVariant(), 1);
        QSignalSpy activations(f.main.data(), &shell::frmMainMDI::loginRequested);
        auto login = openLogin();
        QLineEdit *box = login->txtPassword[tab == frmLogin::ManagerTab ? 0 : 1];

        // Failures are not counted: a second try meets the same answer.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            ui::BoxGuard boxes;
            if (tab == frmLogin::ManagerTab)
                managerLogin(login, typed);
            else
                operatorLogin(login, QString::number(id), typed);
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text, WrongPassword);
            QCOMPARE(boxes.requests().first().title, QStringLiteral("Login"));
            QCOMPARE(int(boxes.requests().first().icon), icon);
            QVERIFY(!closed(login));
            // The refused text stays in the box, selected, so the next key replaces it. For an
            // empty box the selection is empty too.
            QCOMPARE(box->selectedText(), typed);
            // Each refused password sends loginRequested once, so the count equals the number of
            // tries: 1, then 2.
            QCOMPARE(activations.count(), attempt);
        }
        // A refusal must leave the login state as it was before anyone logged in: no manager, no
        // operator, and a user name that is still an invalid QVariant.
        QVERIFY(!isTrue(gIsManager));
        QCOMPARE(gOperatorLoggedIn, qint16(0));
        QVERIFY(!gUserName.isValid());
        const QVariant after = tab == frmLogin::ManagerTab
                                   ? f.sysValue(QStringLiteral("ManagerPassword"))
                                   : f.cnn().scalar(QStringLiteral("SELECT Password FROM Employees"));
        // Compared as text, so Null and empty look alike here; the test of the opening window
        // tells them apart.
        QCOMPARE(after.toString(), stored.toString()); // left as it was
    }

    void anUnknownIdentifierIsRefusedWithoutActivation_data()
    {
        QTest::addColumn<bool>("anyEmployees");
        QTest::newRow("no such employee") << true;
        QTest::newRow("no employees at all") << false;
    }

    void anUnknownIdentifierIsRefusedWithoutActivation()
    {
        QFETCH(bool, anyEmployees);
        setManagerPassword(QStringLiteral("boss"));
        // The employee added here gets number 1, so the 7 typed below matches nobody in either
        // row.
        if (anyEmployees)
            f.addEmployee(QStringLiteral("Ali"), hashOnce(QStringLiteral("pw")));
        QSignalSpy activations(f.main.data(), &shell::frmMainMDI::loginRequested);
        auto login = openLogin();
        ui::BoxGuard boxes;
        operatorLogin(login, QStringLiteral("7"), QStringLiteral("pw"));
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().text, QStringLiteral("Invalid EmployeeId. Try again!"));
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Login"));
        QCOMPARE(boxes.requests().first().icon, ui::Icon::Critical);
        // Unlike a wrong password, an unknown number sends no loginRequested.
        QCOMPARE(activations.count(), 0);
        QVERIFY(!closed(login));
    }

    void operatorsOkWaitsForAnEmptyManagerBox()
    {
        setManagerPassword(QStringLiteral("boss"));
        auto login = openLogin();
        login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
        QVERIFY(login->cmdOK->isEnabled());
        // Text in the manager's box blocks OK on the Operators page, even though that box belongs
        // to another page.
        type(login->txtPassword[0], QStringLiteral("abc"));
        login->TabStripOptions->setCurrentIndex(frmLogin::OperatorsTab);
        QVERIFY(!login->cmdOK->isEnabled());
        login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
        login->txtPassword[0]->clear();
        // The state of OK is checked after coming back to the page, with the manager's box emptied
        // in between.
        login->TabStripOptions->setCurrentIndex(frmLogin::OperatorsTab);
        QVERIFY(login->cmdOK->isEnabled());
        login->TabStripOptions->setCurrentIndex(frmLogin::PasswordTab);
        // The manager's box is empty now, so it is the page itself that turns OK off here.
        QVERIFY(!login->cmdOK->isEnabled());
    }

    // The active shift is 1 and the offset counts days from today. A different shift or a
    // different date brings the warning, but the yellow mark is for the shift alone: shift 1 with
    // offset -1 warns without yellow. An employee without a shift is not warned about it.
    void anotherShiftOrDateOpensTheOptions_data()
    {
        QTest::addColumn<QVariant>("employeeShift");
        QTest::addColumn<int>("workingDateOffset");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<bool>("yellowShift");
        QTest::newRow("own shift, today") << QVariant(1) << 0 << false << false;
        QTest::newRow("no shift, today") << QVariant() << 0 << false << false;
        QTest::newRow("other shift") << QVariant(2) << 0 << true << true;
        QTest::newRow("own shift, another date") << QVariant(1) << -1 << true << false;
        QTest::newRow("other shift and date") << QVariant(3) << -2 << true << true;
    }

    void anotherShiftOrDateOpensTheOptions()
    {
        QFETCH(QVariant, employeeShift);
        QFETCH(int, workingDateOffset);
        QFETCH(bool, warned);
        QFETCH(bool, yellowShift);
        f.setWorkingDate(QDate::currentDate().addDays(workingDateOffset));
        // The rows call shift 1 the employee's own, so that assumption is checked before it is
        // used.
        QCOMPARE(gActiveShiftId, 1);
        const int id = f.addEmployee(QStringLiteral("Ali"), hashOnce(QStringLiteral("pw")), employeeShift);
        auto login = openLogin();
        ui::BoxGuard boxes;
        operatorLogin(login, QString::number(id), QStringLiteral("pw"));

        QCOMPARE(gOperatorLoggedIn, qint16(-1)); // the login stands either way
        QVERIFY(closed(login));
        // find() looks the window up by name; qobject_cast gives null when there is none or it is
        // of another type, which is the expected result in the rows without a warning.
        auto *options = qobject_cast<shell::frmOptions *>(
            ui::WindowRegistry::instance().find(QStringLiteral("frmOptions")));
        QCOMPARE(options != nullptr, warned);
        QCOMPARE(boxes.requests().size(), warned ? 1 : 0);
        // Without a warning there is neither a message to read nor an options window, so the
        // checks below would use an empty list and a null pointer.
        if (!warned)
            return;
        QCOMPARE(boxes.requests().first().text, QStringLiteral("Dear Ali!\r\nPlease Check Shift / Working Date"));
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(boxes.requests().first().icon, ui::Icon::Critical);
        QCOMPARE(shell::frmOptions::backColor(options->cboShifts) == shell::frmOptions::Yellow, yellowShift);
    }

    void changedPasswordReplacesTheOld_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("manager") << int(frmLogin::ManagerTab);
        QTest::newRow("operator") << int(frmLogin::OperatorsTab);
    }

    void changedPasswordReplacesTheOld()
    {
        QFETCH(int, tab);
        const bool manager = tab == frmLogin::ManagerTab;
        // The manager and Ali start with the same password "old". What decides whose password is
        // changed is the box it is typed in, not the text.
        setManagerPassword(QStringLiteral("old"));
        const int id = f.addEmployee(QStringLiteral("Ali"), hashOnce(QStringLiteral("old")), 1);
        auto login = openLogin();
        if (manager) {
            login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
            // OK is not pressed: the current password just stands in its box, and the password
            // page checks it when it is shown.
            type(login->txtPassword[0], QStringLiteral("old"));
        } else {
            type(login->txtUserName[1], QString::number(id));
            type(login->txtPassword[1], QStringLiteral("old"));
        }
        {
            ui::BoxGuard boxes;
            changePassword(login, QStringLiteral("New#2"));
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text,
                     QStringLiteral("Password Changed. Please Login Again With Your New Password."));
            QCOMPARE(boxes.requests().first().icon, ui::Icon::Information);
        }
        // Emptying the manager's box matters beyond secrecy, because text left in it would keep OK
        // disabled for the operator login further down.
        for (QLineEdit *box : {login->txtPassword[0], login->txtPassword[1], login->txtNewPass[0], login->txtNewPass[1]})
            QVERIFY(box->text().isEmpty());
        QVERIFY(f.noClearPasswords());
        // Whoever comes to the workstation next needs the current password to change it again.
        QVERIFY(!login->cmdPassSet->isEnabled());
        QVERIFY(!login->FramePassword->isEnabled());
        QCOMPARE(login->FramePassword->title(), QStringLiteral("Locked"));
        QCOMPARE(login->passwordTarget(), frmLogin::PasswordTarget::None);

        {
            // The old password must be refused, which also leaves the window open for the try with
            // the new one.
            ui::BoxGuard boxes;
            if (manager)
                managerLogin(login, QStringLiteral("old"));
            else
                operatorLogin(login, QString::number(id), QStringLiteral("old"));
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text, WrongPassword);
        }
        ui::BoxGuard boxes;
        if (manager)
            managerLogin(login, QStringLiteral("New#2"));
        else
            operatorLogin(login, QString::number(id), QStringLiteral("New#2"));
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(closed(login));
        QCOMPARE(isTrue(gIsManager), manager);
        // Exactly one of the two flags is set after a login, depending on the tab. The comparison
        // with 0 turns the -1 into a bool.
        QCOMPARE(gOperatorLoggedIn != 0, !manager);
    }

    // The page opens for whoever's current password is typed. When both boxes hold a right
    // password, the manager goes first and the operator's is left alone.
    void passwordPageOpensOnlyForAKnownPassword_data()
    {
        QTest::addColumn<QString>("managerTyped");
        QTest::addColumn<QString>("operatorTyped");
        QTest::addColumn<QString>("caption");
        QTest::newRow("neither") << "x" << "y" << "Locked";
        QTest::newRow("nothing typed") << "" << "" << "Locked";
        QTest::newRow("operator") << "" << "pw" << "Open for Ali";
        QTest::newRow("manager first") << "boss" << "pw" << "Open for Manager";
    }

    void passwordPageOpensOnlyForAKnownPassword()
    {
        QFETCH(QString, managerTyped);
        QFETCH(QString, operatorTyped);
        QFETCH(QString, caption);
        setManagerPassword(QStringLiteral("boss"));
        const int id = f.addEmployee(QStringLiteral("Ali"), hashOnce(QStringLiteral("pw")));
        auto login = openLogin();
        type(login->txtPassword[0], managerTyped);
        type(login->txtUserName[1], QString::number(id));
        type(login->txtPassword[1], operatorTyped);
        login->TabStripOptions->setCurrentIndex(frmLogin::PasswordTab);
        QCOMPARE(login->FramePassword->title(), caption);
        QCOMPARE(login->FramePassword->isEnabled(), caption != QLatin1String("Locked"));
        // Opening the page is not enough for Set, since both boxes for the new password are still
        // empty.
        QVERIFY(!login->cmdPassSet->isEnabled());
        QVERIFY(!login->cmdOK->isEnabled());

        // "Set " waits for two equal, non-empty boxes.
        login->FramePassword->setEnabled(true);
        // The page was forced open above because the boxes in a disabled frame are disabled
        // themselves, so the "Locked" rows could not type. This part checks the comparison of the
        // two boxes alone, not who may use the page.
        type(login->txtNewPass[0], QStringLiteral("abc"));
        QVERIFY(!login->cmdPassSet->isEnabled());
        // "abc" against "abd": same length and both filled, so only a comparison of the content
        // keeps Set disabled.
        type(login->txtNewPass[1], QStringLiteral("abd"));
        QVERIFY(!login->cmdPassSet->isEnabled());
        type(login->txtNewPass[1], QStringLiteral("abc"));
        QVERIFY(login->cmdPassSet->isEnabled());
    }

    // Null and an empty string both mean that no manager password has been set.
    void firstRunAsksForTheManagerPassword_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("Null") << QVariant();
        QTest::newRow("empty") << QVariant(QStringLiteral(""));
    }

    void firstRunAsksForTheManagerPassword()
    {
        QFETCH(QVariant, stored);
        f.setSysValue(QStringLiteral("ManagerPassword"), stored);
        auto login = openLogin();
        QCOMPARE(login->TabStripOptions->currentIndex(), int(frmLogin::PasswordTab));
        QVERIFY(login->lblFirstRun->isVisible());
        QCOMPARE(login->FramePassword->title(), QStringLiteral("Open for Manager"));

        {
            // Nobody logs in as manager before the password is set, an empty one least of all.
            ui::BoxGuard boxes;
            // The empty text would equal an empty stored password, so this is the case where a
            // plain comparison would let anybody in. The window answers with a message and goes
            // back to the password page.
            managerLogin(login, QString());
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text,
                     QStringLiteral("No Manager Password Is Set Yet.\r\nPlease Set The Manager's Password First."));
            QCOMPARE(login->TabStripOptions->currentIndex(), int(frmLogin::PasswordTab));
            QVERIFY(!isTrue(gIsManager));
        }
        {
            ui::BoxGuard boxes;
            // Works without a current password because none exists yet; this is the one situation
            // where the page opens by itself.
            changePassword(login, QStringLiteral("First!1"));
            QCOMPARE(boxes.requests().size(), 1);
        }
        QVERIFY(!login->lblFirstRun->isVisible());
        QVERIFY(verifyPassword(QStringLiteral("First!1"), f.sysValue(QStringLiteral("ManagerPassword"))));
        QVERIFY(f.noClearPasswords());
        QVERIFY(!login->FramePassword->isEnabled());
        {
            // A second Set needs the password just set, and is no conflict.
            ui::BoxGuard boxes;
            // The page is locked again after the first Set, so neither the keys nor the click have
            // an effect: no message appears and "First!1" stays the stored password.
            type(login->txtNewPass[0], QStringLiteral("Again!3"));
            type(login->txtNewPass[1], QStringLiteral("Again!3"));
            QTest::mouseClick(login->cmdPassSet, Qt::LeftButton);
            QVERIFY(boxes.requests().isEmpty());
            QVERIFY(verifyPassword(QStringLiteral("First!1"), f.sysValue(QStringLiteral("ManagerPassword"))));
            // Now the current password is typed first, so the page opens again. The same guard is
            // still in use, and the blocked try left nothing in it, hence one request below.
            login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
            type(login->txtPassword[0], QStringLiteral("First!1"));
            changePassword(login, QStringLiteral("Second!2"));
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text,
                     QStringLiteral("Password Changed. Please Login Again With Your New Password."));
        }
        QVERIFY(verifyPassword(QStringLiteral("Second!2"), f.sysValue(QStringLiteral("ManagerPassword"))));

        ui::BoxGuard boxes;
        managerLogin(login, QStringLiteral("Second!2"));
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(isTrue(gIsManager));
        QVERIFY(closed(login));
    }

    void aFirstPasswordSetElsewhereIsNotReplaced()
    {
        f.setSysValue(QStringLiteral("ManagerPassword"), QVariant());
        auto login = openLogin();
        // The page is open because no password existed when the window was opened; that knowledge
        // is out of date after the next step.
        QVERIFY(login->FramePassword->isEnabled());
        // Meanwhile another workstation sets the first manager password.
        setManagerPassword(QStringLiteral("Theirs!2"));
        // The window must look at the stored value again when Set is pressed. If it relied on what
        // it saw on opening, it would overwrite the password set in the meantime.
        ui::BoxGuard boxes;
        type(login->txtNewPass[0], QStringLiteral("Mine!3"));
        type(login->txtNewPass[1], QStringLiteral("Mine!3"));
        QTest::mouseClick(login->cmdPassSet, Qt::LeftButton);
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Password Change Error"));
        QVERIFY(verifyPassword(QStringLiteral("Theirs!2"), f.sysValue(QStringLiteral("ManagerPassword"))));
        // And the page no longer opens without that password.
        login->TabStripOptions->setCurrentIndex(frmLogin::ManagerTab);
        // Leaving the page and coming back makes the window decide anew whether it opens;
        // selecting the tab that is already current would change nothing.
        login->TabStripOptions->setCurrentIndex(frmLogin::PasswordTab);
        QVERIFY(!login->FramePassword->isEnabled());
    }

    void clearPasswordsAreHashedOnFirstUse_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::newRow("manager") << true;
        QTest::newRow("operator") << false;
    }

    void clearPasswordsAreHashedOnFirstUse()
    {
        QFETCH(bool, manager);
        // A database made elsewhere keeps its passwords as typed.
        f.setSysValue(QStringLiteral("ManagerPassword"), QStringLiteral("plain"));
        // The manager's and the operator's password are both kept as plain text, so each row meets
        // clear text for the account it logs in with.
        const int id = f.addEmployee(QStringLiteral("Ali"), QStringLiteral("plain"), 1);
        auto login = openLogin();
        ui::BoxGuard boxes;
        if (manager)
            managerLogin(login, QStringLiteral("plain"));
        else
            operatorLogin(login, QString::number(id), QStringLiteral("plain"));
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(closed(login));
        const QVariant stored = manager ? f.sysValue(QStringLiteral("ManagerPassword"))
                                        : f.cnn().scalar(QStringLiteral("SELECT Password FROM Employees"));
        // The prefix shows that a hash replaced the clear text, and the next check shows that it
        // is a hash of the same password.
        QVERIFY(stored.toString().startsWith(QLatin1String("pbkdf2-sha256$")));
        QVERIFY(verifyPassword(QStringLiteral("plain"), stored));
    }

    // Every password kept in clear is a hash before anything compares it;
    // what is no password (Null, empty, a malformed hash) stays as it is.
    void clearPasswordsAreHashedWhenTheWindowOpens()
    {
        f.setSysValue(QStringLiteral("ManagerPassword"), QStringLiteral("boss"));
        const int ali = f.addEmployee(QStringLiteral("Ali"), QStringLiteral("plain"), 1);
        // These three employees have values that are not passwords: Null, an empty string and a
        // malformed hash. They must neither be hashed nor be counted as clear text by
        // noClearPasswords() below.
        f.addEmployee(QStringLiteral("Bina"), QVariant());
        f.addEmployee(QStringLiteral("Chand"), QStringLiteral(""));
        f.addEmployee(QStringLiteral("Dawood"), QStringLiteral("pbkdf2-sha256$1$x"));
        auto login = openLogin();
        QVERIFY(f.noClearPasswords());
        QVERIFY(!login->lblFirstRun->isVisible());
        const QStringList names{"Bina", "Chand", "Dawood"};
        QVariantList kept;
        for (const QString &name : names)
            kept << f.cnn().scalar(QStringLiteral("SELECT Password FROM Employees WHERE Name = ?"), {name});
        // Null and empty are checked separately, since a conversion to text would make them look
        // the same.
        QVERIFY(kept[0].isNull());
        QCOMPARE(kept[1], QVariant(QStringLiteral("")));
        QCOMPARE(kept[2], QVariant(QStringLiteral("pbkdf2-sha256$1$x")));

        ui::BoxGuard boxes;
        // Ali's password was replaced when the window opened, yet the text he knows still logs him
        // in.
        operatorLogin(login, QString::number(ali), QStringLiteral("plain"));
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(closed(login));
    }

    // The hash is renewed wherever a typed password proves right, which is at a login or on
    // opening the password page, so both ways are tried for both kinds of user.
    void aWeakHashIsRenewedAtTheNextLogin_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("passwordPage");
        QTest::newRow("the manager logs in") << true << false;
        QTest::newRow("an operator logs in") << false << false;
        QTest::newRow("the manager opens the password page") << true << true;
        QTest::newRow("an operator opens the password page") << false << true;
    }

    // A hash of fewer iterations than the program's is made again with its
    // count once the password it was typed is known to be right.
    void aWeakHashIsRenewedAtTheNextLogin()
    {
        QFETCH(bool, manager);
        QFETCH(bool, passwordPage);
        const QString password = QStringLiteral("Weak#1");
        // 1000 stands for an outdated count and has to stay below PasswordIterations, or there
        // would be nothing to renew.
        const QString weak = test::hashWithCount(password, 1000);
        // In the operator rows the manager still gets a normal hash, which keeps the window out of
        // its first run state.
        f.setSysValue(QStringLiteral("ManagerPassword"), manager ? weak : hashOnce(QStringLiteral("boss")));
        const int id = f.addEmployee(QStringLiteral("Ali"), manager ? QVariant() : QVariant(weak), 1);
        auto login = openLogin();
        ui::BoxGuard boxes;
        if (passwordPage) {
            login->TabStripOptions->setCurrentIndex(manager ? frmLogin::ManagerTab : frmLogin::OperatorsTab);
            if (!manager)
                type(login->txtUserName[1], QString::number(id));
            type(login->txtPassword[manager ? 0 : 1], password);
            login->TabStripOptions->setCurrentIndex(frmLogin::PasswordTab);
            // Showing the page is all that happens here: no OK and no Set, yet the stored hash
            // must be a new one afterwards.
            QVERIFY(login->FramePassword->isEnabled());
        } else if (manager) {
            managerLogin(login, password);
            QVERIFY(closed(login));
        } else {
            operatorLogin(login, QString::number(id), password);
            QVERIFY(closed(login));
        }
        QVERIFY(boxes.requests().isEmpty());
        const QString stored = (manager ? f.sysValue(QStringLiteral("ManagerPassword"))
                                        : f.cnn().scalar(QStringLiteral("SELECT Password FROM Employees")))
                                   .toString();
        // The iteration count is the second field between the $ signs, index 1:
        // "pbkdf2-sha256$1$x" would give 1. The weak hash would give 1000 here.
        QCOMPARE(stored.section(QLatin1Char('$'), 1, 1).toInt(), PasswordIterations);
        QVERIFY(verifyPassword(password, stored));
    }

    void aReplacedClearPasswordLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the manager logs in") << "manager";
        QTest::newRow("an operator logs in") << "operator";
        QTest::newRow("an operator changes it") << "change";
    }

    // The database file is all a thief needs: neither its pages' free space
    // nor its write-ahead log may keep the text the hash replaced. (A server
    // keeps its old rows until VACUUM; only the file can be read here.)
    void aReplacedClearPasswordLeavesNoTrace()
    {
        QFETCH(QString, how);
        // A text long and odd enough not to turn up in the file by chance, as the search below
        // goes through raw bytes.
        const QString clear = QStringLiteral("Tulip-Clear-4711");
        const bool manager = how == QLatin1String("manager");
        // The clear text is given to one account and the other gets a hash or Null, so a match in
        // the file can come from that one password alone.
        f.setSysValue(QStringLiteral("ManagerPassword"), manager ? clear : hashOnce(QStringLiteral("boss")));
        const int id = f.addEmployee(QStringLiteral("Ali"), manager ? QVariant() : QVariant(clear), 1);
        // As in a database made elsewhere: the clear text is in the file itself.
        f.cnn().query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // Reads the database file and its write-ahead log as bytes and looks for the text in
        // UTF-8. A log that doesn't exist can't be opened and is skipped, which counts as not
        // holding the text.
        const auto fileHolds = [this](const QString &text) {
            QByteArray bytes;
            for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
                QFile file(f.db->dataSource().file + suffix);
                if (file.open(QIODevice::ReadOnly))
                    bytes += file.readAll();
            }
            return bytes.contains(text.toUtf8());
        };
        // Proves that the search finds the text while it is there. Without this, the final check
        // would also pass if the wrong file were read.
        QVERIFY(fileHolds(clear));

        auto login = openLogin();
        ui::BoxGuard boxes;
        if (manager) {
            managerLogin(login, clear);
        } else if (how == QLatin1String("operator")) {
            operatorLogin(login, QString::number(id), clear);
        } else {
            // The clear password is typed as the current one and then replaced by another, so here
            // the old text isn't even the one behind the new hash.
            type(login->txtUserName[1], QString::number(id));
            type(login->txtPassword[1], clear);
            changePassword(login, QStringLiteral("Rose-New-1"));
        }
        QVERIFY(f.noClearPasswords());
        // The connection is still open at this point, so the log is examined as it stands after
        // the login, not after a shutdown has tidied it up.
        QVERIFY(!fileHolds(clear));
    }

    void cancelLeavesTheAboutWindow()
    {
        setManagerPassword(QStringLiteral("boss"));
        auto login = openLogin();
        QTest::mouseClick(login->cmdCancel, Qt::LeftButton);
        // Cancel takes the main window down as well, and both deletions are deferred, so they are
        // carried out before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.main);
        QVERIFY(!login);
        // topLevelWidgets() includes hidden windows, so the visible ones are picked out; exactly
        // one must remain.
        QWidgetList shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << w;
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()->objectName(), QStringLiteral("frmAbout"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc code is included below, after the
// definition it needs.
LAB_TEST_MAIN(tst_Login)
#include "tst_login.moc"
