#include "reception/entrysave.h"

#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/text/error.h"

namespace lab::reception {

using lab::db::Connection;
using lab::text::Currency;

namespace {

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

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

int addLine(Connection &connection, int entrySerial, const EntryLine &line)
{
    return db::insertRow(connection, u"PatEntDetail",
                         {
                             {QStringLiteral("EntrySerial"), entrySerial},
                             {QStringLiteral("TestId"), line.testId},
                             {QStringLiteral("TestName"), line.testName},
                             {QStringLiteral("Rate"), money(line.rate)},
                             {QStringLiteral("Remarks"), line.remarks.isNull() ? QVariant() : QVariant(line.remarks)},
                         })
        .toInt();
}

} // namespace

SavedEntry saveNewEntry(Connection &connection, const EntryContext &context, const EntryFields &fields,
                        const QList<EntryLine> &lines, QTime clockTime)
{
    if (lines.isEmpty())
        throw lab::Error(ErrorCode::BadArguments, QStringLiteral("Please Enter Some Tests"));

    lab::db::Transaction transaction(connection, lab::db::Transaction::Kind::Joined);
    SavedEntry saved;
    static_cast<NewEntry &>(saved) = AddNewPatientEntry(connection, context, clockTime);
    writeFields(connection, saved.entrySerial, fields);
    for (const EntryLine &line : lines)
        saved.detailSerials << addLine(connection, saved.entrySerial, line);
    transaction.commit();
    return saved;
}

} // namespace lab::reception
