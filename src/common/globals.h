#pragma once

// The process-wide values every window and report reads: the shared
// connections, the laboratory's settings loaded from SysValues, the login
// state, the report period and the hand-over values between windows.
// Booleans that the database keeps as Yes/No hold true as -1 where they are
// whole numbers (gOperatorLoggedIn, gFixFormatAllowed).

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace lab {

extern db::Connection gCnn;
extern QVariant gEmptyNewOption;
extern QVariant gDelConfirmOption;
extern db::Connection gCnnJet; // left closed; the cash collections report reopens it

extern QVariant gEmployeeId; // the logged-in employee's EmployeeId, as found in Employees
extern qint32 gActiveShiftId;
extern QVariant gActiveShiftName;
extern QVariant gUserName;
extern QVariant gReceptionLastValue;

extern QVariant gLabName;
extern QVariant gAddressLine1;
extern QVariant gAddressLine2;
extern QString gAddressLine3;
extern QVariant gReportDateFrom;
extern QVariant gReportDateTo;
extern QDate gEntryDate;
extern qint16 gRecoveryCaller;
extern QVariant gIsManager;
extern qint16 gOperatorLoggedIn;
extern bool gStockControl;
extern bool gDirectLab;
extern quint8 gPatientSlipStyle;
extern qint32 gTopMargin;
extern bool gPrintOnLetterPad;
extern quint8 gResultHeadBoxShape;
extern quint8 gResultHeadBoxLineStyle;
extern quint8 gResultHeadBoxHeight;
extern quint8 gResultHeadBoxWidth;
extern QString gDsnNewFixFormat;
extern bool gForceBackupOnShiftChange;
extern QString gLogoPath;
extern qint16 gFixFormatAllowed;
extern QString gConsultantName;
extern quint8 gSlipSerialType;

// A variant read as the old runtime's Boolean test: empty and Null are false.
bool isTrue(const QVariant &value);

// Puts every value back to its state before any writer ran (tests; a fresh start).
void resetProcessValues();

// Opens gCnn on the main data source ("dbMicrosoft", else the embedded
// default) and brings its schema up to date. A failure is raised with the
// driver's number and the three-line connection text.
void OpenMainConnection();
void InitEntryOptions();
// Copies the settings row into the values above; reports its own failures.
void LoadSysValues();
// The name of the active shift from Shifts, stored in gActiveShiftName.
void LookUpActiveShiftName();

} // namespace lab
