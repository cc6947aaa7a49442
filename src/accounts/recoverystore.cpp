/*
 * Reads a visit's recoveries, works out the running due and saves the edited rows. A read returns
 * a snapshot that holds each row twice, as typed values and as raw columns. The save takes that
 * snapshot back, locks the visit's row, reads everything again and compares raw with raw. It then
 * recomputes the due from what is stored now and the grid's values. The comparisons come before
 * the first write and report a conflict by throwing.
 */
#include "accounts/recoverystore.h"

#include "accounts/recoveryconstants.h"
#include "common/auditline.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"

#include <QMap>

namespace lab::accounts {

namespace {

// Positions in a row from storedRows, in the order of its SELECT list; a column moved or added
// there has to be moved or added here as well.
enum Stored { Serial, Entry, PaymentDate, DiscAmount, GivenBy, Reason, Paid, Due, EmployeeId, ShiftId, EditedBy };

// The order by serial matters: the running due is counted down in it.
QList<QVariantList> storedRows(db::Connection &connection, int entrySerial)
{
    const auto rows = connection.query(
        QStringLiteral(R"(SELECT "RecoverySerial", "EntrySerial", "PaymentDate", "DiscAmount", "DiscountGivenBy", )"
                       R"("DiscountReason", "Paid", "DueBalance", "EmployeeId", "ShiftId", "EditedBy" )"
                       R"(FROM "Recovery" WHERE "EntrySerial" = ? ORDER BY "RecoverySerial")"),
        {entrySerial});
    return QList<QVariantList>(rows.rows.cbegin(), rows.rows.cend());
}

// The visit's amounts; `lock` keeps its row locked until the transaction ends.
QVariantList storedAmounts(db::Connection &connection, int entrySerial, bool lock)
{
    const QString sql = QStringLiteral(R"(SELECT "AmountTotal", "DiscAmount", "Paid", "OtherCharges", "DueBalance" )"
                                       R"(FROM "PatientEntry" WHERE "EntrySerial" = ?)");
    const auto rows = lock ? connection.queryForUpdate(sql, {entrySerial}) : connection.query(sql, {entrySerial});
    return rows.rows.isEmpty() ? QVariantList() : rows.rows.first();
}

// A Null amount reads as 0.
Currency money(const QVariant &stored)
{
    if (db::isNullValue(stored))
        return {};
    const QVariant value = db::fromDatabase(stored, db::ColumnType::Currency);
    // Anything that did not become a Currency is refused here, since taking its value as one could
    // quietly yield 0 and falsify the due.
    if (value.metaType() != QMetaType::fromType<Currency>())
        throw Error(ErrorCode::Overflow, QStringLiteral("The amount %1 is too large.").arg(stored.toString()));
    return value.value<Currency>();
}

QString textOf(const QVariant &stored)
{
    return db::isNullValue(stored) ? QString() : stored.toString();
}

// The counterpart of textOf: empty text is stored as Null and Null reads back as empty, so the two
// do not count as a change.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Fills the members by position, so the SELECT in storedAmounts and the members of VisitAmounts
// must keep the same order. The list must not be empty; callers test for a missing visit first.
VisitAmounts amountsFrom(const QVariantList &stored)
{
    return {money(stored[0]), money(stored[1]), money(stored[2]), money(stored[3]), money(stored[4])};
}

RecoveryRow rowFrom(const QVariantList &stored)
{
    RecoveryRow row;
    row.recoverySerial = db::fromDatabase(stored[Serial], db::ColumnType::Long);
    row.paymentDate = db::fromDatabase(stored[PaymentDate], db::ColumnType::DateTime).toDateTime().date();
    row.discAmount = money(stored[DiscAmount]);
    row.discountGivenBy = textOf(stored[GivenBy]);
    row.discountReason = textOf(stored[Reason]);
    row.paid = money(stored[Paid]);
    row.dueBalance = money(stored[Due]);
    row.employeeId = db::fromDatabase(stored[EmployeeId], db::ColumnType::Long);
    row.shiftId = db::fromDatabase(stored[ShiftId], db::ColumnType::Long);
    return row;
}

// Columns 3 to 7, which decide whether a row changed.
bool sameAmounts(const RecoveryRow &a, const RecoveryRow &b)
{
    return a.discAmount == b.discAmount && a.discountGivenBy == b.discountGivenBy
        && a.discountReason == b.discountReason && a.paid == b.paid && a.dueBalance == b.dueBalance;
}

QString described(const QVariantList &stored)
{
    const RecoveryRow row = rowFrom(stored);
    return QStringLiteral("The recovery of %1 (discount %2, paid %3)")
        .arg(text::formatDate(row.paymentDate), row.discAmount.toString(), row.paid.toString());
}

// The values an insert and an update have in common. EmployeeId, ShiftId and EditedBy are left
// out, so an update does not touch who added the row; the caller appends what it needs of them.
db::ColumnValues columnsOf(int entrySerial, const RecoveryRow &row)
{
    return {
        {QStringLiteral("EntrySerial"), entrySerial},
        {QStringLiteral("PaymentDate"), row.paymentDate.isValid() ? QVariant(row.paymentDate) : QVariant()},
        {QStringLiteral("DiscAmount"), QVariant::fromValue(row.discAmount)},
        {QStringLiteral("DiscountGivenBy"), textOrNull(row.discountGivenBy)},
        {QStringLiteral("DiscountReason"), textOrNull(row.discountReason)},
        {QStringLiteral("Paid"), QVariant::fromValue(row.paid)},
        {QStringLiteral("DueBalance"), QVariant::fromValue(row.dueBalance)},
    };
}

// Does not return, so the checks in saveRecoveries can go straight on to use the row they have
// just looked up.
[[noreturn]] void nothingSaved(int code, const QString &what)
{
    throw Error(code, what + QStringLiteral(" Nothing was saved: find the visit again to see what is stored now."));
}

} // namespace

RecoverySnapshot readRecoveries(db::Connection &connection, int entrySerial)
{
    RecoverySnapshot snapshot;
    snapshot.entrySerial = entrySerial;
    // One read transaction, so the amounts and the rows agree.
    db::Transaction transaction(connection, db::Transaction::Kind::Read);
    snapshot.storedAmounts = storedAmounts(connection, entrySerial, false);
    snapshot.exists = !snapshot.storedAmounts.isEmpty();
    // Without a PatientEntry row the amounts stay 0 and the lists empty; the caller has to look at
    // exists.
    if (!snapshot.exists)
        return snapshot;
    snapshot.amounts = amountsFrom(snapshot.storedAmounts);
    snapshot.storedRows = storedRows(connection, entrySerial);
    for (const QVariantList &stored : std::as_const(snapshot.storedRows))
        snapshot.rows << rowFrom(stored);
    transaction.commit();
    return snapshot;
}

// A visit of 1000 with discount 100, paid 500 and other charges 50 starts at 450. A row with
// discount 50 and payment 200 leaves 200, and a next payment of 200 leaves 0. Nothing stops at
// zero: a larger payment gives a negative due.
Currency dueBalance(const VisitAmounts &visit, QList<RecoveryRow> &rows)
{
    Currency due = visit.dueAtEntry();
    for (RecoveryRow &row : rows) {
        if (row.markedForDeletion)
            continue;
        due -= row.discAmount + row.paid;
        row.dueBalance = due;
    }
    return due;
}

// Takes the rights, employee and shift from the login globals at the moment of the call.
Recoverer loggedInRecoverer(const QDateTime &at)
{
    return {isTrue(gIsManager), gEmployeeId, gActiveShiftId, AuditLine(at)};
}

Currency saveRecoveries(db::Connection &connection, const RecoverySnapshot &loaded, const QList<RecoveryRow> &rows,
                        const Recoverer &by)
{
    const int entrySerial = loaded.entrySerial;
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    // The visit's row stays locked to the commit, so a second workstation
    // saving recoveries of the same visit waits here and then reads what
    // this one stored.
    const QVariantList amountsNow = storedAmounts(connection, entrySerial, true);
    if (amountsNow.isEmpty())
        nothingSaved(ErrorCode::NoCurrentRecord, QStringLiteral("The visit was deleted at another workstation."));
    const QList<QVariantList> now = storedRows(connection, entrySerial);

    // What is stored now, by serial; a row of the snapshot must be there as read.
    QMap<int, QVariantList> stored;
    for (const QVariantList &row : now)
        stored.insert(row[Serial].toInt(), row);
    for (const QVariantList &was : loaded.storedRows) {
        const auto is = stored.constFind(was[Serial].toInt());
        if (is == stored.constEnd())
            nothingSaved(ErrorCode::NoCurrentRecord,
                         described(was) + QStringLiteral(" was deleted at another workstation since the visit was opened here."));
        // Compares all eleven columns, so a change to the date or to EditedBy alone counts too.
        if (*is != was)
            nothingSaved(ErrorCode::RowChanged,
                         described(was) + QStringLiteral(" was changed at another workstation since the visit was opened here."));
    }
    // The snapshot's rows have all been found unchanged, so a different count means rows added
    // since. Those, or new amounts on the visit, do not refuse the save by themselves; they switch
    // on the test of the due below.
    const bool savedMeanwhile = now.size() != loaded.storedRows.size() || amountsNow != loaded.storedAmounts;

    // The rows as they will stand: the stored ones in order with the grid's
    // values, then the grid's new ones, which the database numbers after them.
    QMap<int, RecoveryRow> kept;
    // Starts from every stored row, including those another workstation added and this grid has
    // not seen, so that they count in the due.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        kept.insert(it.key(), rowFrom(*it));
    QList<int> deleted;
    QList<RecoveryRow> added;
    // Works on a copy, because the mark, reason, employee and shift are altered below while the
    // caller's list stays as it is.
    for (RecoveryRow row : rows) {
        const bool isStored = !db::isNullValue(row.recoverySerial);
        const int serial = row.recoverySerial.toInt();
        // A serial already taken out of kept by an earlier marked row is refused here too.
        if (isStored && !kept.contains(serial))
            throw Error(ErrorCode::BadArguments, QStringLiteral("The recovery %1 is not one of this visit.").arg(serial));
        // A manager's marked row that was not stored yet is simply dropped.
        if (row.markedForDeletion && by.isManager) {
            if (isStored) {
                deleted << serial;
                kept.remove(serial);
            }
            continue;
        }
        // Only a manager deletes: anyone else's marked row stays and counts.
        row.markedForDeletion = false;
        if (!row.discAmount.isZero() && row.discountReason.isEmpty())
            row.discountReason = NoReason;
        if (isStored) {
            // Whoever edits a stored row does not become the one who added it: its employee and
            // shift are carried over.
            RecoveryRow &keep = kept[serial];
            row.employeeId = keep.employeeId;
            row.shiftId = keep.shiftId;
            keep = row;
        } else {
            row.employeeId = by.employeeId;
            row.shiftId = by.shiftId;
            added << row;
        }
    }

    // The map gives its values in serial order, so the first kept.size() entries are stored rows
    // and the rest are new. Both write loops below rely on this split.
    QList<RecoveryRow> standing = kept.values() + added;
    const Currency due = dueBalance(amountsFrom(amountsNow), standing);
    // If the visit was opened with 300 due and another workstation has since stored a payment of
    // 200, a payment of 200 here would leave -100 and is refused. With nothing saved meanwhile a
    // negative due is let through.
    if (savedMeanwhile && due < Currency())
        nothingSaved(ErrorCode::RowChanged,
                     QStringLiteral("Another workstation saved this visit's dues since it was opened here; with this "
                                    "recovery its due would fall to %1.")
                         .arg(due.toString()));

    for (int serial : deleted)
        db::deleteRows(connection, u"Recovery",
                       {{QStringLiteral("RecoverySerial"), serial}, {QStringLiteral("EntrySerial"), entrySerial}});
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const RecoveryRow &row = standing[i];
        const QVariantList &before = stored[row.recoverySerial.toInt()];
        const RecoveryRow was = rowFrom(before);
        // The recomputed due takes part in the comparison. Deleting an early row of 100 raises the
        // due of each later row by 100, so those rows are rewritten and get the audit line as
        // well. A row with only a new date is written without one.
        const bool changed = !sameAmounts(row, was);
        if (!changed && row.paymentDate == was.paymentDate)
            continue;
        db::ColumnValues values = columnsOf(entrySerial, row);
        // The audit line goes behind the text already stored, so earlier lines are kept.
        if (changed)
            values.append({QStringLiteral("EditedBy"), QVariant(textOf(before[EditedBy]) + by.auditLine)});
        db::updateRows(connection, u"Recovery", values, {{QStringLiteral("RecoverySerial"), row.recoverySerial}});
    }
    for (qsizetype i = kept.size(); i < standing.size(); ++i) {
        db::ColumnValues values = columnsOf(entrySerial, standing[i]);
        values.append({QStringLiteral("EmployeeId"), standing[i].employeeId});
        values.append({QStringLiteral("ShiftId"), standing[i].shiftId});
        db::insertRow(connection, u"Recovery", values);
    }
    // Written even when no row changed, so the visit's stored due agrees with the sum just
    // computed.
    db::updateRows(connection, u"PatientEntry", {{QStringLiteral("DueBalance"), QVariant::fromValue(due)}},
                   {{QStringLiteral("EntrySerial"), entrySerial}});
    transaction.commit();
    return due;
}

} // namespace lab::accounts
