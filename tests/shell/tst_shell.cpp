/*
 * Tests the main window, its rights and ways out, the splash and the whole start-up.
 * `initTestCase` registers a `Dummy` for the windows the menus open, so commands can run without
 * the real ones, and `init` gives each test a new `Workstation`. The tests of rights set the login
 * globals and call `MDIForm_Activate`, which turns them into enabled and visible menus and
 * buttons. The start-up tests first call `resetProcessValues`, prepare a data source or database,
 * run `shell::Main` and look at the boxes and windows left behind.
 */
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/server.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmabout.h"
#include "shell/frmlogin.h"
#include "shell/frmmainmdi.h"
#include "shell/mainmenus.h"
#include "shell/splash.h"
#include "shell/startup.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

using namespace lab;
using lab::shell::frmMainMDI;

namespace {

// Stands in for every window the menus open, so that their items count as built.
// Its close handler notes that it ran, or refuses as a window with unsaved work would.
class Dummy : public QWidget
{
public:
    using QWidget::QWidget;
    // Shared by all `Dummy` windows and kept from one test to the next, so a test that reads it
    // must clear it first.
    static inline QStringList closed;
    // Holds the name of the one window that refuses to close. While it is empty none refuses,
    // because the factory gives each window a name.
    static inline QString refusing;

protected:
    // Close events arrive accepted, so a window that is not refusing closes just by leaving the
    // event alone. Its name is noted here, before the window is deleted.
    void closeEvent(QCloseEvent *event) override
    {
        if (objectName() == refusing) {
            // Ignoring the event keeps the window open and makes `close()` return false. The early
            // return keeps the name out of `closed`, which therefore lists only windows that
            // agreed.
            event->ignore();
            return;
        }
        closed << objectName();
    }
};

// Collects the window names from the menu and toolbar tables and registers a factory for each. It
// runs once, since the registrations outlast the single tests.
void registerEveryWindow()
{
    // These names are written out by hand; the loops below add only what the tables give directly
    // as a command.
    QStringList names{QStringLiteral("frmEntResultsFixFormat"), QStringLiteral("frmEntTestDirect"),
                      QStringLiteral("frmARCountTestDTDAndOverAll"), QStringLiteral("frmTellAge")};
    // Entries with an empty command open nothing, and a leading '!' marks a command that is not a
    // window name, so both are passed over.
    for (const shell::MenuEntry &e : shell::mainMenus)
        if (*e.command && e.command[0] != '!')
            names << QString::fromLatin1(e.command);
    for (const shell::ToolEntry &e : shell::mainToolbar)
        if (*e.command && e.command[0] != '!')
            names << QString::fromLatin1(e.command);
    // The factory runs long after this loop has ended, so it keeps its own copy of the name.
    for (const QString &name : names)
        ui::WindowRegistry::instance().registerWindow(name, [name](QWidget *parent) {
            auto *w = new Dummy(parent);
            // `closeEvent` compares and records this object name, and the tests look for it in
            // `closed`.
            w->setObjectName(name);
            return w;
        });
}

// Notes, when the login window shows, whether the splash is still up and on top.
class SplashWatch : public QObject
{
public:
    // Set at the first showing of the login window. It also tells a splash that was not on top
    // from a login that never appeared.
    bool loginShown = false;
    bool splashOnTop = false;

protected:
    // Installed on the application, so it sees the events of every object and must pick out the
    // one it wants. It looks at the very moment the login shows, because the splash may be gone
    // when `Main` returns.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The last condition keeps the first finding: a later showing, after the splash has gone,
        // cannot overwrite it.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmLogin") && !loginShown) {
            loginShown = true;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *splash = qobject_cast<shell::Splash *>(w))
                    splashOnTop = splash->isVisible() && splash->isTopmost();
        }
        // Returning false passes the event on, so watching changes nothing in the start-up.
        return false;
    }
};

// Finds the action that carries the button and asks that. A toolbar widget is also invisible when
// the window is not shown or the bar has no room, so only the action tells whether the button was
// hidden on purpose. A button the toolbar does not hold counts as hidden.
bool visibleInToolbar(frmMainMDI &w, const QString &key)
{
    for (QAction *a : w.CoolBar1()->actions())
        if (w.CoolBar1()->widgetForAction(a) == w.button(key))
            return a->isVisible();
    return false;
}

} // namespace

class tst_Shell : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

private Q_SLOTS:
    // The folders are isolated before anything else runs, so that settings files and databases
    // made by the tests stay out of the user's own.
    void initTestCase()
    {
        test::isolateUserFolders();
        registerEveryWindow();
    }

    void init() { m_station = std::make_unique<test::Workstation>(); }

    // Ends the workstation here and not when the next one is made, so the old one is gone before
    // the new one starts.
    void cleanup() { m_station.reset(); }

    // In both strings a '1' stands for enabled, by position: "0010101" gives an operator Tests,
    // Patients and Results. Manager and operator rights add up: "1111110" together with "0010101"
    // is "1111111".
    void rightsFollowTheLogin_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("operatorIn");
        QTest::addColumn<bool>("directLab");
        QTest::addColumn<bool>("stockControl");
        // enabled: Customers, Category, Tests, Expenses, Patients, Reception, Results
        // (a hidden button or menu counts as disabled)
        QTest::addColumn<QString>("buttons");
        // enabled: Define, Patient Data Modifications, Data Base, Stocks, MIS Reports
        QTest::addColumn<QString>("menus");
        QTest::addColumn<bool>("stocksVisible");

        QTest::newRow("operator") << false << true << false << false << "0010101" << "00000" << false;
        QTest::newRow("manager") << true << false << false << false << "1111110" << "11100" << false;
        QTest::newRow("operator with manager rights") << true << true << false << false << "1111111" << "11100" << false;
        QTest::newRow("stock control") << true << false << false << true << "1111110" << "11111" << true;
        // Stock control alone makes the two menus visible; using them takes a manager as well. So
        // this row shows them but expects them disabled.
        QTest::newRow("operator, stock control") << false << true << false << true << "0010101" << "00000" << true;
        // Same rights as the row with both roles, less Expenses and Reception, which a direct
        // laboratory hides.
        QTest::newRow("direct lab") << true << true << true << false << "1110101" << "11100" << false;
    }

    // The window is made and shown before the globals are set, as it stands in the program while
    // the login is still open. One activation must then bring it to the state of the row.
    void rightsFollowTheLogin()
    {
        QFETCH(bool, manager);
        QFETCH(bool, operatorIn);
        QFETCH(bool, directLab);
        QFETCH(bool, stockControl);
        QFETCH(QString, buttons);
        QFETCH(QString, menus);
        QFETCH(bool, stocksVisible);

        frmMainMDI w;
        w.show();
        QVERIFY(!w.CoolBar1()->isEnabled()); // until the first login
        QVERIFY(!w.item(QStringLiteral("Files"))->isEnabled());
        // An empty variant, not false, stands for "no manager", the state before a manager has
        // logged in; the rights must cope with it.
        gIsManager = manager ? QVariant(true) : QVariant();
        gOperatorLoggedIn = operatorIn ? -1 : 0;
        gDirectLab = directLab;
        gStockControl = stockControl;
        gUserName = QStringLiteral("OP1");
        // Called directly, so that the result does not depend on the window system activating the
        // window.
        w.MDIForm_Activate();

        QVERIFY(w.CoolBar1()->isEnabled());
        const QStringList keys{QStringLiteral("KeyCustomers"), QStringLiteral("KeyCategory"), QStringLiteral("KeyTests"),
                               QStringLiteral("KeyExpenses"),  QStringLiteral("KeyPatients"), QStringLiteral("KeyReception"),
                               QStringLiteral("KeyResults")};
        for (int i = 0; i < keys.size(); ++i)
            QVERIFY2(w.button(keys[i])->isEnabled() == (buttons[i] == QLatin1Char('1')), qPrintable(keys[i]));
        // The button for closing is enabled in every row, whatever the login.
        QVERIFY(w.button(QStringLiteral("cls"))->isEnabled());
        const QStringList items{QStringLiteral("mnuDefine"), QStringLiteral("mnuPatientTest"), QStringLiteral("mnuDB"),
                                QStringLiteral("mnuStocks"), QStringLiteral("mnuMISREP")};
        for (int i = 0; i < items.size(); ++i)
            QVERIFY2(w.item(items[i])->isEnabled() == (menus[i] == QLatin1Char('1')), qPrintable(items[i]));
        // These two menus are judged by visibility here and by enabling above, because the two
        // follow different rules.
        QCOMPARE(w.item(QStringLiteral("mnuStocks"))->isVisible(), stocksVisible);
        QCOMPARE(w.item(QStringLiteral("mnuMISREP"))->isVisible(), stocksVisible);
        for (const char *menu : {"Reports", "Tools"})
            QVERIFY(w.item(QString::fromLatin1(menu))->isEnabled());

        // A laboratory without a reception counter: no File menu, cash reports,
        // Expenses, Reception or result entries in the drop-down.
        QCOMPARE(w.item(QStringLiteral("Files"))->isVisible(), !directLab);
        QCOMPARE(w.item(QStringLiteral("mnuCashReports"))->isVisible(), !directLab);
        QCOMPARE(w.item(QStringLiteral("mnuSep5"))->isVisible(), !directLab);
        QCOMPARE(visibleInToolbar(w, QStringLiteral("KeyExpenses")), !directLab);
        QCOMPARE(visibleInToolbar(w, QStringLiteral("KeyReception")), !directLab);
        QCOMPARE(w.dropDownEntry(QStringLiteral("keyFixResults"))->isVisible(), !directLab);
        QVERIFY(visibleInToolbar(w, QStringLiteral("KeyTests")));

        // The status panel joins the user name, the shift in brackets and the date; the
        // workstation starts in the Morning shift.
        QCOMPARE(w.panelText(1), QStringLiteral("OP1 (Morning) Dated:") + QDate::currentDate().toString(u"dd/MM/yyyy"));
    }

    // Activation must also take rights away, not only add them. After a manager, an operator logs
    // in on the same window: Customers is disabled again and Results becomes enabled.
    void aSecondLoginReplacesTheRights()
    {
        frmMainMDI w;
        gIsManager = true;
        w.MDIForm_Activate();
        QVERIFY(w.button(QStringLiteral("KeyCustomers"))->isEnabled());
        gIsManager = false;
        gOperatorLoggedIn = -1;
        w.MDIForm_Activate();
        QVERIFY(!w.button(QStringLiteral("KeyCustomers"))->isEnabled());
        QVERIFY(w.button(QStringLiteral("KeyResults"))->isEnabled());
    }

    // A new workstation has nobody logged in. Activation then only emits the signal, exactly once,
    // and leaves opening the login to whoever is connected; the toolbar stays disabled.
    void activationWithoutLoginAsksForIt()
    {
        frmMainMDI w;
        QSignalSpy wanted(&w, &frmMainMDI::loginRequested);
        w.MDIForm_Activate();
        QCOMPARE(wanted.count(), 1);
        QVERIFY(!w.CoolBar1()->isEnabled());
    }

    // Follows one Results command through three settings: refused with a box, sent to direct
    // entry, and allowed.
    void fixFormatEntryIsRefusedWhereNotAllowed()
    {
        frmMainMDI w;
        gOperatorLoggedIn = -1;
        gFixFormatAllowed = 0;
        {
            ui::BoxGuard boxes;
            w.runCommand(QString::fromLatin1(shell::Command::FixFormatResults));
            w.runCommand(QString::fromLatin1(shell::Command::Results));
            // Both ways in, the menu's command and the Results button's, are refused, each with
            // its own box.
            QCOMPARE(boxes.requests().size(), 2);
            for (const ui::BoxRequest &box : boxes.requests()) {
                QCOMPARE(box.text, QStringLiteral("Result Entry is Not allowed on this Machine"));
                QCOMPARE(box.title, QStringLiteral("Korvi Vemo"));
                QCOMPARE(box.icon, ui::Icon::Critical);
            }
            QVERIFY(!ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmEntResultsFixFormat")));
            // The open-format entry is never refused.
            w.runCommand(QStringLiteral("frmEntResultsOpenFormat"));
            QVERIFY(ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmEntResultsOpenFormat")));
        }
        {
            // A direct laboratory's Results button opens direct entry without a word.
            gDirectLab = true;
            ui::BoxGuard boxes;
            // `gFixFormatAllowed` is still 0 here, so the direct laboratory is decided first and
            // the refusal does not apply to it.
            w.runCommand(QString::fromLatin1(shell::Command::Results));
            QVERIFY(boxes.requests().isEmpty());
            QVERIFY(ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmEntTestDirect")));
        }
        // Back to an ordinary laboratory, now with the entry allowed: the command refused above
        // opens its window.
        gDirectLab = false;
        gFixFormatAllowed = -1;
        w.runCommand(QString::fromLatin1(shell::Command::Results));
        QVERIFY(ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmEntResultsFixFormat")));
    }

    // Running the command again must reuse the window: the registry returns the same pointer and
    // the work area still holds two windows, not three.
    void anOpenWindowIsBroughtToTheFront()
    {
        frmMainMDI w;
        gIsManager = true;
        w.runCommand(QStringLiteral("frmEntCustomers"));
        w.runCommand(QStringLiteral("frmEntTestsCategory"));
        QWidget *customers = ui::WindowRegistry::instance().find(QStringLiteral("frmEntCustomers"));
        w.runCommand(QStringLiteral("frmEntCustomers"));
        QCOMPARE(ui::WindowRegistry::instance().find(QStringLiteral("frmEntCustomers")), customers);
        QCOMPARE(w.workArea()->subWindowList().size(), 2);
    }

    // Two commands share one window and differ only in the option kept in the registry, 1 for
    // bookings and 2 for the summary. The window already open must be replaced, so that the new
    // one starts with the new option.
    void testSummaryReopensTheCountWindow()
    {
        frmMainMDI w;
        gIsManager = true;
        ui::WindowRegistry &registry = ui::WindowRegistry::instance();
        w.runCommand(QString::fromLatin1(shell::Command::TestBookings));
        QCOMPARE(registry.property("frmARCountTestDTDAndOverAll.pFormOption").toInt(), 1);
        QPointer<QWidget> first = registry.find(QStringLiteral("frmARCountTestDTDAndOverAll"));
        QVERIFY(first);
        w.runCommand(QString::fromLatin1(shell::Command::TestSummary));
        // The old window goes by deferred deletion. Once that is carried out, the `QPointer` turns
        // null, which proves that the window found afterwards is another one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(registry.property("frmARCountTestDTDAndOverAll.pFormOption").toInt(), 2);
        QVERIFY(registry.isLoaded(QStringLiteral("frmARCountTestDTDAndOverAll")));
    }

    // `windowAllowed` decides from the login globals alone, so no main window is needed. A
    // manager's right adds to the operator's, and with neither set even the operator's window is
    // closed to the user.
    void operatorsCannotOpenManagersWindows()
    {
        gOperatorLoggedIn = -1;
        QVERIFY(!shell::windowAllowed(QStringLiteral("frmEntCustomers")));
        QVERIFY(shell::windowAllowed(QStringLiteral("frmEntPatCounter1")));
        gIsManager = true;
        QVERIFY(shell::windowAllowed(QStringLiteral("frmEntCustomers")));
        resetProcessValues();
        QVERIFY(!shell::windowAllowed(QStringLiteral("frmEntPatCounter1"))); // nobody logged in
    }

    // The window lives on the heap because closing deletes it; a `QPointer` tells whether that has
    // happened. No must leave it visible, and Yes must end it.
    void closeAsksBeforeEnding()
    {
        auto *w = new frmMainMDI;
        QPointer<frmMainMDI> guard(w);
        w->show();
        {
            ui::BoxGuard boxes({ui::Button::No});
            w->runCommand(QString::fromLatin1(shell::Command::Close));
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text, QStringLiteral("Thank You For Using Korvi Vemo!\rWant to Exit?"));
            QCOMPARE(boxes.requests().first().title, QStringLiteral("Vantrel"));
            QCOMPARE(boxes.requests().first().style, 68);
        }
        QVERIFY(w->isVisible());
        {
            ui::BoxGuard boxes({ui::Button::Yes});
            w->runCommand(QString::fromLatin1(shell::Command::Close));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // The guard is given no button, and the check that it caught nothing shows that Exit, unlike
    // Close, asks no question.
    void exitEndsWithoutAQuestion()
    {
        auto *w = new frmMainMDI;
        QPointer<frmMainMDI> guard(w);
        w->show();
        ui::BoxGuard boxes;
        w->item(QStringLiteral("Exit"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!guard);
    }

    // Makes two rows for each of the three ways out, one where both children close and one where a
    // child refuses, six in all.
    void everyWayOutClosesTheChildWindowsFirst_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("childRefuses");
        for (const char *how : {"close box", "Exit", "Close"}) {
            QTest::addRow("%s", how) << QString::fromLatin1(how) << false;
            QTest::addRow("%s, a child refuses", how) << QString::fromLatin1(how) << true;
        }
    }

    // Whichever way is taken, the children are asked before the main window goes, and one refusal
    // keeps it open.
    void everyWayOutClosesTheChildWindowsFirst()
    {
        QFETCH(QString, how);
        QFETCH(bool, childRefuses);
        auto *w = new frmMainMDI;
        QPointer<frmMainMDI> guard(w);
        w->show();
        gIsManager = true;
        w->runCommand(QStringLiteral("frmEntCustomers"));
        w->runCommand(QStringLiteral("frmEntTestsCategory"));
        // Empties the record left by earlier rows, or a name from one of them would pass for a
        // close in this one.
        Dummy::closed.clear();
        Dummy::refusing = childRefuses ? QStringLiteral("frmEntTestsCategory") : QString();

        // Only the Close command asks, so the other two ways leave this answer unused.
        ui::BoxGuard boxes({ui::Button::Yes});
        if (how == QLatin1String("close box"))
            w->close(); // as the window manager closes it
        else if (how == QLatin1String("Exit"))
            w->item(QStringLiteral("Exit"))->trigger();
        else
            w->runCommand(QString::fromLatin1(shell::Command::Close));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Reset before the first check, because a failing check returns at once and would leave
        // the refusal in force for later tests.
        Dummy::refusing.clear();

        // The first child is closed in either case; a refusal by the second does not bring it
        // back.
        QVERIFY(Dummy::closed.contains(QStringLiteral("frmEntCustomers")));
        QCOMPARE(Dummy::closed.contains(QStringLiteral("frmEntTestsCategory")), !childRefuses);
        QCOMPARE(guard.isNull(), !childRefuses);
        if (guard) {
            // After a refusal the main window and the refusing child must both still be there. The
            // surviving window has no owner, so the test deletes it.
            QVERIFY(w->isVisible());
            QVERIFY(ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmEntTestsCategory")));
            delete w;
        }
    }

    // `setUpApplication` renames the application for the whole process, so the test's own name is
    // kept and put back. Qt builds the settings folder from that name, and the start-up tests
    // write their data source file there.
    void windowTitlesAreTheCaptionsAlone()
    {
        const QString testName = QCoreApplication::applicationName();
        shell::setUpApplication();
        const QString programName = QCoreApplication::applicationName();
        // Once a display name is set, Qt appends it to every top-level window's
        // title; until then it follows the application's name.
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        // Without a display name of its own, Qt answers with the application name. Getting "probe"
        // back therefore means that none was set.
        const bool displayNameSet = QGuiApplication::applicationDisplayName() != QLatin1String("probe");
        QCoreApplication::setApplicationName(testName);

        QCOMPARE(programName, QStringLiteral("korvilab"));
        QVERIFY(!displayNameSet);
        // A box that is given no title takes the program's default one.
        QCOMPARE(ui::describeBox(QStringLiteral("Default Applied Again"), ui::Style::OKOnly).title,
                 QStringLiteral("Korvi Vemo"));
    }

    // A child window's button keeps its access key when the menu bar's menu
    // of the same letter is hidden ("&Stocks", "&MIS Reports" without stock
    // control); a visible menu keeps its own.
    void aHiddenMenuLeavesItsAccessKeyToTheWindows_data()
    {
        // The two columns are opposites: the button gets the key just when the menu is hidden.
        QTest::addColumn<bool>("stockControl");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("menus hidden") << false << true;
        QTest::newRow("menus shown") << true << false;
    }
    // Presses Alt+M, which both "&Modify" and "&MIS Reports" claim, and counts the clicks of the
    // button. Without stock control the menu is hidden and the button must get it.
    void aHiddenMenuLeavesItsAccessKeyToTheWindows()
    {
        QFETCH(bool, stockControl);
        QFETCH(bool, clicked);
        gStockControl = stockControl;
        gIsManager = true;
        auto *main = new frmMainMDI;
        QPointer<frmMainMDI> guard(main);
        main->show();
        // Shortcuts work only in an active window, so the key press would be lost without this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->MDIForm_Activate();
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmWithButtons"), [](QWidget *parent) {
            auto *w = new QWidget(parent);
            auto *modify = new QPushButton(QStringLiteral("&Modify"), w);
            modify->setObjectName(QStringLiteral("cmdModifyEntry"));
            new QPushButton(QStringLiteral("&Save And Show"), w);
            return w;
        });
        QVERIFY(ui::WindowRegistry::instance().show(QStringLiteral("frmWithButtons")));
        // The child window sits inside the main window, so its button can be found by name from
        // there.
        auto *modify = main->findChild<QPushButton *>(QStringLiteral("cmdModifyEntry"));
        QSignalSpy clicks(modify, &QPushButton::clicked);
        modify->setFocus();
        QTest::keyClick(modify, Qt::Key_M, Qt::AltModifier);
        // Qt animates a button pressed by its access key and emits `clicked` only a moment later.
        // The wait also gives a wrong click time to arrive in the row that expects none.
        QTest::qWait(300);
        QCOMPARE(clicks.count() == 1, clicked);
        delete guard.data();
    }

    // The key must be taken by the text box that has the focus and not close the main window.
    void ctrlXCutsInATextBox()
    {
        auto *w = new frmMainMDI;
        QPointer<frmMainMDI> guard(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        auto *box = new QLineEdit(w);
        box->setText(QStringLiteral("abc"));
        box->show();
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        // Checked before the text, because the box is a child of the window and would be gone with
        // it.
        QVERIFY(guard);
        QCOMPARE(box->text(), QString());
    }

    // Changing the flags of a visible widget makes Qt hide it. So each switch is followed by a
    // check that the splash is still shown, and the first also that it kept its place.
    void theSplashStaysOnTopWithItsTextsWhole()
    {
        shell::Splash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        const QPoint place = splash.pos();
        splash.setTopmost(true);
        QVERIFY(splash.isVisible());
        // Asks the native window, where the flag has its effect.
        QVERIFY(splash.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(splash.pos(), place);
        const QList<QLabel *> labels = splash.findChildren<QLabel *>();
        QCOMPARE(labels.size(), 5);
        for (const QLabel *label : labels) {
            // Each text must lie wholly inside the splash and have at least the width it asks for,
            // or its end would be cut off.
            QVERIFY2(splash.rect().contains(label->geometry()), qPrintable(label->objectName()));
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        splash.setTopmost(false);
        QVERIFY(splash.isVisible());
        QVERIFY(!splash.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // With no usable database, start-up shows one error box and leaves only the about window, with
    // no main window behind it.
    void startUpFailureLeavesTheAboutWindow()
    {
        // The data source names a database file that is not there.
        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(config);
        const QString ini = QDir(config).filePath(QStringLiteral("datasources.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[dbMicrosoft]\ndriver=sqlite\nfile=/nonexistent/share/lab.sqlite\n");
        f.close();
        resetProcessValues();

        ui::BoxGuard boxes;
        shell::Main();
        // Removed before the first check, so a failing one does not leave the broken definition to
        // later tests.
        QFile::remove(ini);

        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.title, QStringLiteral("Application Load Error"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QVERIFY(box.text.startsWith(QStringLiteral("Could Not Make Connection with Ulma_Rin.mdb. Check Path..\r\n"
                                                   "Make sure Your Application Shorcut starts in the Lab Application\r\n"
                                                   "OR relevant drivers properly installed on this Computer.\r\n")));
        // Then the database that failed, and the error number.
        QVERIFY2(box.text.contains(QStringLiteral("/nonexistent/share/lab.sqlite")), qPrintable(box.text));
        QVERIFY(box.text.contains(QStringLiteral("\r\nError No:   ")));
        QVERIFY(!shell::mainWindow());
        // Qt also lists hidden top-level widgets, so only the visible ones are counted.
        QWidgetList windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                windows << w;
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(windows.first()->findChild<QLabel *>(QStringLiteral("lblAppInfo"))->text(),
                 QStringLiteral("Korvi Medical Lab Management\r\n Ver: ") + shell::frmAbout::versionText());
    }

    // Each row pairs a data source definition with a state of the database, and says which of the
    // two the message must name and what it must say.
    void startUpRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QByteArray>("definition"); // "%1" stands for the database file, "%main" for a
                                                    // definition of the server's database `server`
        QTest::addColumn<QString>("database");      // how the database is left
        QTest::addColumn<QString>("server");        // the server's database the definition names
        QTest::addColumn<QString>("names");         // "ini" or "database": what the message names
        QTest::addColumn<QString>("says");
        const QByteArray sqlite("[dbMicrosoft]\ndriver=sqlite\nfile=%1\n");
        const QString asMade, noServer, ini = QStringLiteral("ini"), database = QStringLiteral("database");
        // The byte \xe9 followed by a line end is not valid UTF-8. It stands in a comment line, so
        // the file is refused as a whole even where the definition itself could be read.
        QTest::newRow("data sources not UTF-8") << QByteArray("[dbMicrosoft]\ndriver=sqlite\nfile=%1\n; caf\xe9\n")
                                                << asMade << noServer << ini << "not UTF-8";
        QTest::newRow("data sources without a section")
            << QByteArray("driver=sqlite\nfile=%1\n") << asMade << noServer << ini << "defines no data source";
        // The section name lacks one letter: a data source is defined, but not the one the program
        // needs.
        QTest::newRow("a misspelt section") << QByteArray("[dbMicrosft]\ndriver=sqlite\nfile=%1\n") << asMade
                                            << noServer << ini << "does not define the main data source [dbMicrosoft]";
        QTest::newRow("a database of a newer program") << sqlite << "newer" << noServer << database << "newer version";
        QTest::newRow("a read-only database") << sqlite << "read-only" << noServer << database << "cannot be written";
        QTest::newRow("an empty database file") << sqlite << "empty" << noServer << database << "is empty";
        QTest::newRow("a file that is not SQLite")
            << sqlite << "text" << noServer << database << "not an SQLite database";
        QTest::newRow("an SQLite database of another program")
            << sqlite << "another program's" << noServer << database << "not a database of this program";
        // These databases come with every PostgreSQL server and are refused by name, so the
        // message must quote the name.
        for (const char *own : {"postgres", "template0", "template1"})
            QTest::addRow("the server's own database %s", own)
                << QByteArray("%main") << asMade << own << ini << QStringLiteral("own database \"%1\"").arg(own);
        // The process id in the name keeps test runs on the same server out of each other's
        // database.
        QTest::newRow("a server database of another program")
            << QByteArray("%main") << "another program's"
            << QStringLiteral("lab_other_%1").arg(QCoreApplication::applicationPid()) << database
            << "not a database of this program";
    }

    // Each ends at "Application Load Error" naming the file or the server's database; none starts a new
    // laboratory, nor leaves a mark on the database it refused.
    void startUpRefusesWhatItCannotUse()
    {
        // Works in four stages: bring the database into the state of the row, keep its bytes, run
        // the start-up, and compare. The rows for a server use the same steps, with the SQLite
        // file left as made.
        QFETCH(QByteArray, definition);
        QFETCH(QString, database);
        QFETCH(QString, server);
        QFETCH(QString, names);
        QFETCH(QString, says);
        // Only the rows that name a server database need a server; the others run without one.
        if (!server.isEmpty() && !test::TempDatabase::postgresAvailable())
            QSKIP(test::NoServerMessage);
        test::TempDatabase lab;
        lab.connection().execute(QStringLiteral("UPDATE SysValues SET LabName = 'Our Lab'"));
        // One version above the program's own is enough to count as newer.
        if (database == QLatin1String("newer"))
            lab.connection().execute(QStringLiteral("UPDATE SchemaVersion SET Version = Version + 1"));
        // Closed before the file is altered or read. SQLite writes its log back into the file at
        // the last close, so the bytes kept later are complete.
        lab.connection().close();
        const QString file = lab.dataSource().file;
        if (database == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // Opening with `Truncate` already gives the empty file; the other state then gets plain
        // text in it.
        if (database == QLatin1String("empty") || database == QLatin1String("text")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (database == QLatin1String("text"))
                f.write("Referrers:\nDr. Help 2\n");
        }
        const db::DataSource other = test::postgresTestSource(server);
        // Runs on every return, including a failed check. It drops only the database this test
        // made and leaves the server's own ones alone.
        const auto dropOther = qScopeGuard([&] {
            if (database == QLatin1String("another program's") && !server.isEmpty())
                db::dropDatabase(other);
        });
        if (database == QLatin1String("another program's")) {
            db::DataSource made = other;
            if (server.isEmpty()) {
                // The file made by this program has to go first, so that the connection below
                // starts an empty one without its tables.
                QVERIFY(QFile::remove(file));
                made = lab.dataSource();
                made.createIfMissing = true;
            } else {
                // Clears away a database of the same name before creating it.
                db::dropDatabase(other);
                db::createDatabase(other);
            }
            db::Connection maker;
            maker.open(made);
            // The database is sound and holds a table, but has no `SchemaVersion`, so it has to be
            // recognised as belonging to another program.
            maker.execute(QStringLiteral("CREATE TABLE Patients (Name TEXT)"));
            if (server.isEmpty())
                maker.query(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // Taken after all preparation, as the state the refused start-up must leave untouched.
        const QByteArray bytes = before.readAll();
        before.close();

        const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(config);
        const QString ini = QDir(config).filePath(QStringLiteral("datasources.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A definition holds one of the two marks: "%1" becomes the path of the SQLite file,
        // "%main" a whole definition for the server database.
        f.write(definition.replace("%main", test::mainDefinitionOf(other)).replace("%1", file.toUtf8()));
        f.close();
        const auto removeIni = qScopeGuard([&] { QFile::remove(ini); });
        const QString embedded = db::DataSources::embeddedDefaultPath();
        // With the embedded database gone beforehand, finding it afterwards would mean that
        // start-up had fallen back to a new laboratory.
        QFile::remove(embedded);
        resetProcessValues();

        ui::BoxGuard boxes;
        {
            // In force only during the start-up; the checks below change permissions and read the
            // file again.
            const test::FilePermissionsBind bind;
            shell::Main();
        }
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.title, QStringLiteral("Application Load Error"));
        // The message names the data source file if the definition is at fault, otherwise the
        // database: by path for SQLite, by name for a server.
        const QString named = names == QLatin1String("ini") ? ini : server.isEmpty() ? file : server;
        QVERIFY2(box.text.contains(named), qPrintable(box.text));
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        // A database that opened but cannot be used is not reported as a connection fault.
        if (database == QLatin1String("newer"))
            QVERIFY2(!box.text.contains(QStringLiteral("Could Not Make Connection")), qPrintable(box.text));
        QVERIFY(!shell::mainWindow());
        QVERIFY(!QFile::exists(embedded));
        QVERIFY(!gCnn.isOpen());
        // Makes the file writable again after the read-only row; for the others it changes nothing
        // that matters here.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == bytes);
        // SQLite creates these beside a database in write-ahead mode, so their absence shows that
        // the refusal left nothing behind.
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(file + QStringLiteral("-shm")));
        // PostgreSQL accepts no connections to template0, so only the others can be opened to see
        // that no tables of this program were created.
        if (!server.isEmpty() && server != QLatin1String("template0")) {
            db::Connection refused;
            refused.open(other);
            QVERIFY(!refused.hasTable(QStringLiteral("SchemaVersion")));
        }
    }

    // Runs a successful start from nothing to the manager's first login, checking the splash, the
    // windows and the rights on the way.
    void startUpShowsTheMainWindowAndTheLogin()
    {
        resetProcessValues();
        // A new laboratory: the embedded database is made afresh.
        const QString embedded = db::DataSources::embeddedDefaultPath();
        // The log files are removed with the database, since an old log must not be left beside a
        // new file.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(embedded + suffix);
        ui::BoxGuard boxes;
        SplashWatch watch;
        // The watch is on the application only while `Main` runs, so later showings of the login
        // do not count.
        qApp->installEventFilter(&watch);
        shell::Main();
        qApp->removeEventFilter(&watch);
        QVERIFY(boxes.requests().isEmpty());
        // The splash stays up, above everything, until start-up is over.
        QVERIFY(watch.loginShown);
        QVERIFY(watch.splashOnTop);
        frmMainMDI *w = shell::mainWindow();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Korvi Vemo:")));
        QCOMPARE(w->Tag, w->windowTitle());
        auto *login = w->findChild<shell::frmLogin *>();
        QVERIFY(login && login->isVisible());
        QVERIFY(gLogoPath.endsWith(QStringLiteral("OrnLogos/LabLogo.GIF")));
        // A busy cursor set during the start-up must have been taken back by now.
        QVERIFY(!QApplication::overrideCursor());
        // The toolbar's pictures follow once the login window is up.
        for (const shell::ToolEntry &entry : shell::mainToolbar)
            if (*entry.key)
                QTRY_VERIFY2(!w->button(QString::fromLatin1(entry.key))->icon().isNull(), entry.key);

        // The manager of a new laboratory sets a password first, then logs in; the rights follow.
        QCOMPARE(login->TabStripOptions->currentIndex(), int(shell::frmLogin::PasswordTab));
        login->txtNewPass[0]->setText(QStringLiteral("first"));
        login->txtNewPass[1]->setText(QStringLiteral("first"));
        {
            // Catches the box that the password change may show, so that it does not stop the
            // test.
            ui::BoxGuard changed;
            login->cmdPassSet_Click();
        }
        // Only after the password is set can the manager log in with it, so the tab is changed
        // now.
        login->TabStripOptions->setCurrentIndex(shell::frmLogin::ManagerTab);
        login->txtPassword[0]->setText(QStringLiteral("first"));
        login->cmdOK_Click();
        // From here the login itself has to set the globals and refresh the main window: the test
        // does not call `MDIForm_Activate`, yet the buttons, title and status panel must show the
        // manager.
        QVERIFY(isTrue(gIsManager));
        QVERIFY(w->button(QStringLiteral("KeyCustomers"))->isEnabled());
        QVERIFY(w->windowTitle().contains(QStringLiteral("(Run By Manager: Manager)")));
        QVERIFY(w->panelText(1).startsWith(QStringLiteral("Manager (Morning) Dated:")));
    }
};

LAB_TEST_MAIN(tst_Shell)
#include "tst_shell.moc"
