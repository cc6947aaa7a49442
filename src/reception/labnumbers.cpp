/*
 * Issues lab numbers and creates the patient entry that carries each one. AddNewPatientEntry()
 * picks the numbering scheme, locks and reads the current number, inserts the row with it, then
 * stores the following number and commits. The two NextLabNo functions only work out text and
 * touch no database.
 */
#include "reception/labnumbers.h"

#include "common/labnumberlock.h"
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

namespace lab::reception {

using lab::db::Connection;

namespace {

constexpr int NewEntryNotFound = 1001;

using NextNumber = QString (*)(const QString &);

// Throws for an unknown scheme, and is called before the transaction starts, so a bad setting
// takes no lock.
NextNumber schemeOf(int slipSerialType)
{
    switch (slipSerialType) {
    case 0:
        return NextLabNoLettered;
    case 1:
        return NextLabNoNumeric;
    default:
        throw lab::Error(ErrorCode::BadArguments,
                         QStringLiteral("The lab-number scheme %1 is unknown; SlipSerialType must be 0 or 1.")
                             .arg(slipSerialType));
    }
}

} // namespace

// A099 becomes A100, since 100 is still allowed; A100 would give 101 and so moves on to B001.
QString NextLabNoLettered(const QString &previous)
{
    const double n = lab::text::val(previous.right(3)) + 1;
    if (n <= 100)
        return previous.left(1) + lab::text::formatNumber(n, u"000");
    // The first character is the series whatever it is; after Z comes A again.
    const QChar series(previous.at(0).unicode() + 1);
    // The character after Z is above the limit, so Z100 wraps to A001. A lower-case series wraps
    // too: b100 gives A001.
    if (series <= QLatin1Char('Z'))
        return series + QStringLiteral("001");
    return QStringLiteral("A001");
}

QString NextLabNoNumeric(const QString &previous)
{
    // 999 gives 1000, and 1000 would give 1001, so it starts again at 1.
    const double n = lab::text::val(previous) + 1;
    if (n > 1000)
        return QStringLiteral("1");
    return lab::text::shortestText(n);
}

NewEntry AddNewPatientEntry(Connection &connection, const EntryContext &context, QTime clockTime)
{
    const NextNumber next = schemeOf(context.slipSerialType);
    if (!context.workingDate.isValid() || !clockTime.isValid())
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("A new entry needs the working date and the time."));

    NewEntry entry;
    // Rebuilding the time from its parts drops the milliseconds: 14:05:09.730 is stored as
    // 14:05:09.
    entry.entryDate = QDateTime(context.workingDate, QTime(clockTime.hour(), clockTime.minute(), clockTime.second()));

    // A caller's write transaction already holds the lock: no savepoint.
    lab::db::Transaction transaction(connection, lab::db::Transaction::Kind::Joined);
    // The settings row stays locked from the read of the number to the
    // commit, so a second workstation waits and then reads the number this
    // one stored.
    entry.labNo = lab::lockLabNumbers(connection);

    const QVariant key = lab::db::insertRow(connection, u"PatientEntry",
                                            {
                                                {QStringLiteral("EntryDate"), entry.entryDate},
                                                {QStringLiteral("PatientNo"), entry.labNo},
                                                {QStringLiteral("ShiftId"), context.shiftId},
                                                {QStringLiteral("EmployeeId"), context.employeeId},
                                            });
    // Leaving by this throw skips both the storing of the next number and the commit.
    if (!key.isValid())
        throw lab::Error(NewEntryNotFound, QStringLiteral("Could Not Got New Added Record. Please Search For It."));
    entry.entrySerial = key.toInt();

    // The row keeps the number as read; only its successor is trimmed and stored. This must come
    // before the commit, so that row and advanced number take effect together.
    lab::unlockLabNumbers(connection, {{QStringLiteral("PatientNo"), next(entry.labNo).trimmed()}});
    transaction.commit();
    return entry;
}

} // namespace lab::reception
