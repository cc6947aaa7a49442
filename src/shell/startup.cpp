/*
 * Brings the program up in a fixed order and decides which login may open which window. Main opens
 * the connection, loads the settings, gives the window registry its rights check and its windows,
 * then builds and shows the main window, moving the splash bar on between the stages. The main
 * window and the login sit in guarded pointers, so mainWindow and showLogin find null once a
 * window is gone. setUpApplication has to run before Main, because the logo path is built from a
 * folder that depends on the application name.
 */
#include "shell/startup.h"

#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmabout.h"
#include "shell/frmdialogdb.h"
#include "shell/frmlogin.h"
#include "shell/frmmainmdi.h"
#include "shell/frmoptions.h"
#include "shell/frmtellage.h"
#include "shell/splash.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

namespace lab::shell {

namespace {

QPointer<frmMainMDI> theMainWindow;
QPointer<frmLogin> theLogin;

// Lets the windows draw and queued actions run, the splash still above them all.
void processEvents(Splash *splash)
{
    if (splash)
        splash->keepOnTop();
    QCoreApplication::processEvents();
}

// One third of the way, in 2,500 steps of the bar, as the start-up always drew it.
void progress(Splash *splash, int from, int to)
{
    if (!splash)
        return;
    // The end of the range decides where the bar stops: 2500 leaves it at a quarter of its full
    // width, 7500 at three quarters. The divisor is a floating number because whole-number
    // division would give 0 at each of these steps.
    for (int i = from; i <= to; ++i)
        splash->setBarWidth(float(i / 10000.0 * Splash::FullBarTwips));
}

} // namespace

void setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("korvilab"));
    ui::setProgramTitle(QStringLiteral("Korvi Vemo"));
}

frmMainMDI *mainWindow()
{
    return theMainWindow;
}

void showLogin(frmMainMDI *main)
{
    if (!theLogin)
        theLogin = new frmLogin(main);
    theLogin->show();
    theLogin->raise();
    theLogin->activateWindow();
}

bool windowAllowed(const QString &name)
{
    static const QSet<QString> managerOnly = {
        QStringLiteral("frmEntCustomers"),      QStringLiteral("frmEntTestsCategory"),
        QStringLiteral("frmEntExpenses"),       QStringLiteral("frmEntEmployees"),
        QStringLiteral("frmEntPatCounter2"),    QStringLiteral("frmDialogDB"),
        QStringLiteral("frmEntSuppliers"),      QStringLiteral("frmEntStockItems"),
        QStringLiteral("frmEntPurchases"),      QStringLiteral("frmStkPost"),
        QStringLiteral("frmARPurchasesFromSuppliers"), QStringLiteral("frmARKitBySupp"),
        QStringLiteral("frmARStockRegisters"),  QStringLiteral("frmARCurrentStocks"),
        QStringLiteral("frmARReOrdersLevels"),  QStringLiteral("frmARAuditTests"),
        QStringLiteral("frmARCountTestDTDAndOverAll"), QStringLiteral("frmARDACounsultantDTD"),
        QStringLiteral("frmARDACounsultantSummary"), QStringLiteral("frmARDACounsultanAmounts"),
    };
    const bool manager = isTrue(gIsManager);
    // A listed name needs a manager even when an operator is logged in; any other name needs one
    // or the other. With operator 3 and no manager, frmDialogDB is refused and frmOptions is
    // allowed. The match is case-sensitive.
    if (managerOnly.contains(name))
        return manager;
    return manager || gOperatorLoggedIn != 0;
}

void registerShellWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmOptions>(QStringLiteral("frmOptions"));
    registry.registerWindow<frmDialogDB>(QStringLiteral("frmDialogDB"), ui::WindowKind::Modal);
    registry.registerWindow<frmTellAge>(QStringLiteral("frmTellAge"));
}

void Main()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are processed while the splash is up, so it may be gone after any of those calls; the
    // guarded pointer then reads null and the later steps skip it.
    QPointer<Splash> splash;
    try {
        splash = new Splash;
        splash->show();
        processEvents(splash);
        if (splash)
            splash->setTopmost(true);

        OpenMainConnection();
        processEvents(splash);
        progress(splash, 1, 2500);
        InitEntryOptions();
        LoadSysValues();
        processEvents(splash);
        progress(splash, 2500, 5000);

        ui::WindowRegistry::instance().setRightsCheck(windowAllowed);
        registerShellWindows();
        theMainWindow = new frmMainMDI;
        // Connected before the window is shown and activated, so a login request raised during
        // either call already has its receiver.
        QObject::connect(theMainWindow, &frmMainMDI::loginRequested, theMainWindow,
                         [] { showLogin(theMainWindow); });
        theMainWindow->show();
        theMainWindow->MDIForm_Activate();
        processEvents(splash);
        progress(splash, 5000, 7500);

        gLogoPath = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                        .filePath(QStringLiteral("OrnLogos/LabLogo.GIF"));
        processEvents(splash);
        if (splash) {
            splash->setBarWidth(Splash::FullBarTwips);
            splash->setTopmost(false);
            splash->close();
        }
        // Qt stacks override cursors, so both the normal end and the failure branch take back the
        // one set at the top.
        QApplication::restoreOverrideCursor();
        // Queued rather than called, so the icons load once the event loop has control.
        QTimer::singleShot(0, theMainWindow.data(), &frmMainMDI::loadIcons);
    } catch (const Error &e) {
        if (splash) {
            splash->setTopmost(false);
            splash->close();
        }
        QApplication::restoreOverrideCursor();
        ui::errorBox(e, QStringLiteral("Application Load Error"));
        // Deleting the window also clears the guarded pointer, so mainWindow returns null from
        // here on.
        if (theMainWindow)
            delete theMainWindow;
        frmAbout::showAbout();
    }
}

} // namespace lab::shell
