#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// How a result-entry window hands a visit whose dues are outstanding to the
// recovery window, and how the recovery window, once the dues are paid,
// releases the report of the window that sent it. The two sides live in
// libraries that never see each other: they meet here and in the window
// registry.
namespace lab {

// Who handed a visit over; the value of gRecoveryCaller.
enum class RecoveryCaller : qint16 { None = 0, OpenFormat = 1, FixFormat = 2 };

// The recovery window as the windows handing it a visit see it.
class RecoveryDesk
{
public:
    // Its name in the window registry.
    static QString windowName();

    virtual ~RecoveryDesk() = default;
    // The lab number of the visit whose recovery is being typed and not yet
    // saved; empty when none is.
    virtual QString recoveryBeingTyped() const = 0;
    // The hand-over's steps inside the fresh window: the serial and lab
    // number into their boxes, the search readied and run, the visit shown,
    // `repaint` redraws the patient's frame, and the focus on "&Add".
    virtual void receiveVisit(qint32 entrySerial, const QString &labNo, bool repaint) = 0;
};

// The dues question of the result-entry windows: true when the user wants
// the recovery window.
bool askToRunRecovery(const QString &patientName);

// Hands the visit to a fresh recovery window. gRecoveryCaller holds `caller`
// while the window loads and searches, and is 0 again however this ends. A
// recovery being typed in an open recovery window is closed only when the
// user agrees. False when nothing was handed over: the user kept that
// recovery, or the login may not open the window.
bool handOverToRecovery(RecoveryCaller caller, qint32 entrySerial, const QString &labNo, bool repaint);

// What the window of a caller mode does to produce a visit's report,
// printed or previewed, once its dues are cleared. Registered by the
// libraries that hold those windows.
using ReportRelease = std::function<void(qint32 entrySerial, bool print)>;
void setReportRelease(RecoveryCaller caller, ReportRelease release);
// Raises lab::Error when the caller mode has no report.
void releaseReport(RecoveryCaller caller, qint32 entrySerial, bool print);

// Gives the focus to the search button of the window of the caller mode:
// the open-format result entry's for OpenFormat, the fixed-format one's for
// any other; nothing when that window is not open.
void focusCallerSearch(RecoveryCaller caller);

} // namespace lab
