/*
 * Moves a visit with outstanding dues from a result-entry window to a newly loaded recovery
 * window, and later runs the report of the window that sent it. The two sides are joined through
 * the window registry, where the recovery window is found by name, and through a table of report
 * functions keyed by caller. A sender asks with askToRunRecovery and then calls
 * handOverToRecovery; setReportRelease must have run for a caller before releaseReport can serve
 * it.
 */
#include "common/recoveryhandover.h"

#include "common/boxtitle.h"
#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"

#include <QHash>
#include <QPushButton>
#include <QWidget>

namespace lab {

namespace {

QHash<RecoveryCaller, ReportRelease> &releases()
{
    // A local static is built on first use, so a library may register its report while its own
    // globals are still being set up.
    static QHash<RecoveryCaller, ReportRelease> registered;
    return registered;
}

RecoveryDesk *openDesk()
{
    // Null when the window is not open, and also when the window of that name is not a
    // RecoveryDesk.
    return dynamic_cast<RecoveryDesk *>(ui::WindowRegistry::instance().find(RecoveryDesk::windowName()));
}

// gRecoveryCaller is raised only for the length of one hand-over.
struct CallerRaised
{
    explicit CallerRaised(RecoveryCaller caller) { gRecoveryCaller = qint16(caller); }
    ~CallerRaised() { gRecoveryCaller = qint16(RecoveryCaller::None); }
    // A copy would have a destructor of its own and set the global back to None while the
    // hand-over is still running.
    CallerRaised(const CallerRaised &) = delete;
    CallerRaised &operator=(const CallerRaised &) = delete;
};

} // namespace

QString RecoveryDesk::windowName()
{
    return QStringLiteral("frmEntRecovery");
}

bool askToRunRecovery(const QString &patientName)
{
    const QString crlf = QStringLiteral("\r\n");
    const ui::Button answer =
        ui::msgBox(QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + crlf
                       + QStringLiteral("Dues Are OutSatnding For [ ") + patientName.trimmed() + QStringLiteral(" ]")
                       + crlf + QStringLiteral("You Cannot Produce Result Report Without Clearing Dues.") + crlf
                       + QStringLiteral("Would you like to Run Recovery Form ?"),
                   ui::Style::YesNo + ui::Style::Critical, BoxTitle);
    return answer != ui::Button::No;
}

bool handOverToRecovery(RecoveryCaller caller, qint32 entrySerial, const QString &labNo, bool repaint)
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    // A fresh window replaces the open one: never silently over a recovery
    // typed and not saved.
    if (const RecoveryDesk *open = openDesk()) {
        const QString typing = open->recoveryBeingTyped();
        if (!typing.isEmpty()
            && ui::msgBox(QStringLiteral("A recovery for Lab No: ") + typing
                              + QStringLiteral(" is being entered and is not saved.\r\n"
                                               "Close it without saving, and show Lab No: ")
                              + labNo + QStringLiteral(" ?"),
                          ui::Style::YesNo + ui::Style::Question + ui::Style::DefaultButton2, BoxTitle)
                   != ui::Button::Yes) {
            registry.show(RecoveryDesk::windowName());
            return false;
        }
    }
    // Raised before the window is shown, so its loading code can already read the caller, and
    // lowered by the destructor on a return or an exception alike.
    const CallerRaised raised(caller);
    if (!registry.unload(RecoveryDesk::windowName()) || !registry.show(RecoveryDesk::windowName()))
        return false;
    // Looked up again, because the pointer from the check above belonged to the window just
    // unloaded.
    RecoveryDesk *desk = openDesk();
    if (!desk)
        throw Error(ErrorCode::InvalidUse, QStringLiteral("The recovery window is not available."));
    desk->receiveVisit(entrySerial, labNo, repaint);
    return true;
}

void setReportRelease(RecoveryCaller caller, ReportRelease release)
{
    releases().insert(caller, std::move(release));
}

void releaseReport(RecoveryCaller caller, qint32 entrySerial, bool print)
{
    const auto it = releases().constFind(caller);
    // An entry holding an empty function is treated like a missing one, since calling it would
    // raise std::bad_function_call instead of this message.
    if (it == releases().constEnd() || !*it)
        throw Error(ErrorCode::InvalidUse, QStringLiteral("No result report is available for this visit's results."));
    (*it)(entrySerial, print);
}

void focusCallerSearch(RecoveryCaller caller)
{
    const QString name = caller == RecoveryCaller::OpenFormat ? QStringLiteral("frmEntResultsOpenFormat")
                                                              : QStringLiteral("frmEntResultsFixFormat");
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    QWidget *window = registry.find(name);
    if (!window)
        return;
    registry.show(name); // brings it to the front
    if (auto *search = window->findChild<QPushButton *>(QStringLiteral("cmdSearchEntry")))
        search->setFocus();
}

} // namespace lab
