#pragma once

#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace lab::db {
class Connection;
} // namespace lab::db

// The later payments and discounts on a visit (the Recovery rows): reading
// them with the visit's amounts, the running due, and their save.
namespace lab::accounts {

using text::Currency;

// One recovery as the recovery grid holds it.
struct RecoveryRow
{
    QVariant recoverySerial; // null for a row added in the grid
    QDate paymentDate;
    Currency discAmount;
    QString discountGivenBy;
    QString discountReason;
    Currency paid;
    Currency dueBalance;         // the visit's due after this row
    bool markedForDeletion = false;
    QVariant employeeId;         // who added it, and in which shift (read only)
    QVariant shiftId;
};

// The amounts of the visit as stored in PatientEntry; a Null reads as 0.
struct VisitAmounts
{
    Currency amountTotal;
    Currency discAmount;
    Currency paid;
    Currency otherCharges;
    Currency dueBalance;

    // The due before any recovery: AmountTotal - DiscAmount - Paid + OtherCharges.
    Currency dueAtEntry() const { return amountTotal - discAmount - paid + otherCharges; }
};

// A visit's recoveries and amounts as read when it was shown: what a save
// compares with.
struct RecoverySnapshot
{
    int entrySerial = 0;
    bool exists = false;             // the visit has a PatientEntry row
    VisitAmounts amounts;
    QList<RecoveryRow> rows;         // in RecoverySerial order
    QVariantList storedAmounts;      // as read, for the comparison
    QList<QVariantList> storedRows;  // every column of each row, as read
};

RecoverySnapshot readRecoveries(db::Connection &connection, int entrySerial);

// The running due: from the visit's due before recoveries, less each row's
// discount and payment in order, written into each row's dueBalance; rows
// marked for deletion count nothing and keep theirs. Returns the due after
// the last row counted.
Currency dueBalance(const VisitAmounts &visit, QList<RecoveryRow> &rows);

// The user saving, with the audit line appended to a row that changes.
struct Recoverer
{
    bool isManager = false;
    QVariant employeeId;
    int shiftId = 0;
    QString auditLine;
};

// The logged-in user, with the audit line of `at`.
Recoverer loggedInRecoverer(const QDateTime &at = QDateTime::currentDateTime());

// Saves the grid's rows of the visit in one transaction and returns its new
// due. Only a manager's marked rows are deleted; anyone else's are written
// like the others. A row added in the grid gets the user's EmployeeId and
// ShiftId, a discount without a reason "??..". Every row's DueBalance and the
// visit's are computed from the visit's stored amounts and all its stored
// recoveries, in order; a row whose discount, giver, reason, payment or due
// changes gets the audit line. Nothing is written and lab::Error is raised
// when a recovery of the snapshot was changed or deleted at another
// workstation meanwhile (RowChanged, NoCurrentRecord), or when what another
// workstation saved meanwhile would make the due fall below zero (RowChanged).
Currency saveRecoveries(db::Connection &connection, const RecoverySnapshot &loaded, const QList<RecoveryRow> &rows,
                        const Recoverer &by);

} // namespace lab::accounts
