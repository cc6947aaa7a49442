/*
 * Stores a visit as one PatientEntry row with its PatEntDetail lines, and reads it back for
 * modification. Both saves refuse an empty test list before opening a joined transaction, and
 * commit only as their last database step. A new visit must get its row first, since writeFields
 * only updates and the lines carry the issued EntrySerial. A modification compares a locked read
 * with the snapshot taken when the visit was opened, and writes only if the two are equal. Both
 * paths share writeFields and lineValues, so a value is converted the same way in each.
 */
#include "reception/entrysave.h"

#include "common/recoverydues.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/rowwrite.h"
#include "platform/text/error.h"
#include "reception/entryaudit.h"

namespace lab::reception {

using lab::db::Connection;
using lab::text::Currency;

namespace {

// Only a text without characters becomes Null; one made of blanks is stored as it stands.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

// Updates a row that must exist already. The entry date, lab number and EditedBy are not in the
// list and keep their values. The due balance is stored as given, so the caller has to settle it
// first.
void writeFields(Connection &connection, int entrySerial, const EntryFields &f)
{
    const db::ColumnValues values = {
        {QStringLiteral("PatientName"), textOrNull(f.patientName)},
        {QStringLiteral("FName"), textOrNull(f.fName)},
        {QStringLiteral("Age"), textOrNull(f.age)},
        {QStringLiteral("Male"), f.male},
        {QStringLiteral("Phone"), textOrNull(f.phone)},
        {QStringLiteral("ReportDateTime"), f.reportDateTime.isValid() ? QVariant(f.reportDateTime) : QVariant()},
        {QStringLiteral("CustomerId"), f.customerId},
        {QStringLiteral("AmountTotal"), money(f.amountTotal)},
        {QStringLiteral("ReferedBy"), textOrNull(f.referedBy)},
        {QStringLiteral("Paid"), money(f.paid)},
        {QStringLiteral("DiscAmount"), money(f.discAmount)},
        {QStringLiteral("OtherCharges"), money(f.otherCharges)},
        {QStringLiteral("DueBalance"), money(f.dueBalance)},
        {QStringLiteral("LabRegisterNo"), textOrNull(f.labRegisterNo)},
        {QStringLiteral("DiscountGivenBy"), textOrNull(f.discountGivenBy)},
        {QStringLiteral("DiscountReason"), textOrNull(f.discountReason)},
    };
    db::updateRows(connection, u"PatientEntry", values, {{QStringLiteral("EntrySerial"), entrySerial}});
}

// Serves inserts and updates alike, which is why DetailSerial is left out: an insert yields it and
// an update uses it as key. Remarks are tested with isNull, unlike textOrNull, so an empty text
// that is not null stays a text.
db::ColumnValues lineValues(int entrySerial, const EntryLine &line)
{
    return {
        {QStringLiteral("EntrySerial"), entrySerial},
        {QStringLiteral("TestId"), line.testId},
        {QStringLiteral("TestName"), line.testName},
        {QStringLiteral("Rate"), money(line.rate)},
        {QStringLiteral("Remarks"), line.remarks.isNull() ? QVariant() : QVariant(line.remarks)},
    };
}

int addLine(Connection &connection, int entrySerial, const EntryLine &line)
{
    return db::insertRow(connection, u"PatEntDetail", lineValues(entrySerial, line)).toInt();
}

} // namespace

EntrySnapshot readEntry(Connection &connection, int entrySerial, bool lock)
{
    EntrySnapshot snapshot;
    snapshot.entrySerial = entrySerial;
    const auto read = [&](const QString &sql) {
        return lock ? connection.queryForUpdate(sql, {entrySerial}) : connection.query(sql, {entrySerial});
    };
    const auto entry = read(QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"));
    // An entry that is not found leaves the row empty, so exists() is false and the lines are not
    // read.
    if (entry.rows.isEmpty())
        return snapshot;
    snapshot.entry = entry.rows.first();
    // The fixed order matters: snapshots are compared line by line, and the same lines in another
    // order would look like a change.
    const auto lines =
        read(QStringLiteral(R"(SELECT * FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"));
    snapshot.lines = QList<QVariantList>(lines.rows.cbegin(), lines.rows.cend());
    return snapshot;
}

// Null and the text "..." both count as no result, so a visit with one line of each gives 0 and
// false.
bool entryHasResults(Connection &connection, int entrySerial)
{
    return connection
               .scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PatEntDetail" WHERE "EntrySerial" = ? )"
                                      R"(AND "Result" IS NOT NULL AND "Result" <> '...')"),
                       {entrySerial})
               .toInt()
        > 0;
}

void saveModifiedEntry(Connection &connection, const EntrySnapshot &loaded, const EntryFields &fields,
                       const QList<ModifiedLine> &lines, const QList<QVariant> &removed, const QString &auditLine)
{
    if (lines.isEmpty())
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("Please Enter Some Tests"));

    lab::db::Transaction transaction(connection, lab::db::Transaction::Kind::Joined);
    // Read again under the write lock: what another workstation saved since
    // the visit was opened here is never overwritten.
    const EntrySnapshot now = readEntry(connection, loaded.entrySerial, true);
    // Tested before the comparison, since a deleted visit would also differ from the loaded one
    // and be reported as changed.
    if (!now.exists())
        throw lab::Error(ErrorCode::NoCurrentRecord,
                         QStringLiteral("The entry was deleted at another workstation. Nothing was saved."));
    if (now.entry != loaded.entry || now.lines != loaded.lines)
        throw lab::Error(ErrorCode::RowChanged,
                         QStringLiteral("The entry was changed at another workstation since it was opened here. "
                                        "Nothing was saved: find it again to see the changes."));
    // Has to come before the first write, while the tables still hold the old values.
    SaveEntryAudit(connection, loaded.entrySerial);
    // The form knows the visit's own amounts; what was recovered later
    // still counts against them.
    EntryFields f = fields;
    bool recovered = false;
    // The due passed in is worked out from the amounts: total 1000, discount 100, paid 500 and
    // other charges 50 give 450. The result replaces the form's due balance only if `recovered`
    // was set.
    const Currency afterRecoveries = restateRecoveryDues(
        connection, loaded.entrySerial, f.amountTotal - f.discAmount - f.paid + f.otherCharges, &recovered);
    if (recovered)
        f.dueBalance = afterRecoveries;
    writeFields(connection, loaded.entrySerial, f);
    // The visit's serial is part of the key, so a line serial of another visit deletes nothing.
    for (const QVariant &serial : removed)
        db::deleteRows(connection, u"PatEntDetail",
                       {{QStringLiteral("DetailSerial"), serial}, {QStringLiteral("EntrySerial"), loaded.entrySerial}});
    for (const ModifiedLine &line : lines) {
        if (line.detailSerial.isNull())
            addLine(connection, loaded.entrySerial, line);
        else
            db::updateRows(connection, u"PatEntDetail", lineValues(loaded.entrySerial, line),
                           {{QStringLiteral("DetailSerial"), line.detailSerial},
                            {QStringLiteral("EntrySerial"), loaded.entrySerial}});
    }
    // EditedBy grows with each save. A Null reads as an empty text, so the first audit line then
    // stands alone.
    const QString editedBy = connection
                                 .scalar(QStringLiteral(R"(SELECT "EditedBy" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                                         {loaded.entrySerial})
                                 .toString();
    db::updateRows(connection, u"PatientEntry", {{QStringLiteral("EditedBy"), QString(editedBy + auditLine)}},
                   {{QStringLiteral("EntrySerial"), loaded.entrySerial}});
    transaction.commit();
}

SavedEntry saveNewEntry(Connection &connection, const EntryContext &context, const EntryFields &fields,
                        const QList<EntryLine> &lines, QTime clockTime)
{
    if (lines.isEmpty())
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("Please Enter Some Tests"));

    lab::db::Transaction transaction(connection, lab::db::Transaction::Kind::Joined);
    SavedEntry saved;
    // Only the base part is assigned; detailSerials starts empty and is filled below in the order
    // of `lines`.
    static_cast<NewEntry &>(saved) = AddNewPatientEntry(connection, context, clockTime);
    writeFields(connection, saved.entrySerial, fields);
    for (const EntryLine &line : lines)
        saved.detailSerials << addLine(connection, saved.entrySerial, line);
    transaction.commit();
    return saved;
}

} // namespace lab::reception
