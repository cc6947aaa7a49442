#include "reception/entrysave.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/error.h"

#include <utility>

namespace lab::reception {

using lab::db::Connection;
using lab::db::quoteIdentifier;
using lab::text::Currency;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant money(Currency amount)
{
    return QVariant::fromValue(amount);
}

// Values as the table's columns take them, with the data layer's checks of
// type and size, so a value that does not fit fails before it is written.
QVariantList bound(Connection &connection, const QString &table, const Values &values)
{
    const db::Table *definition = db::Catalogue::instance().table(table);
    QVariantList params;
    for (const auto &[name, value] : values) {
        const db::Column *column = definition->column(name);
        params << db::toDatabase(db::coerce(value, db::fieldInfoFor(name, *column)), column->type, connection.dialect());
    }
    return params;
}

void writeFields(Connection &connection, int entrySerial, const EntryFields &f)
{
    const Values values = {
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
    QStringList sets;
    for (const auto &value : values)
        sets << quoteIdentifier(value.first) + QStringLiteral(" = ?");
    QVariantList params = bound(connection, QStringLiteral("PatientEntry"), values);
    params << entrySerial;
    connection.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET %1 WHERE "EntrySerial" = ?)")
                           .arg(sets.join(QStringLiteral(", "))),
                       params);
}

int addLine(Connection &connection, int entrySerial, const EntryLine &line)
{
    const Values values = {
        {QStringLiteral("EntrySerial"), entrySerial},
        {QStringLiteral("TestId"), line.testId},
        {QStringLiteral("TestName"), line.testName},
        {QStringLiteral("Rate"), money(line.rate)},
        {QStringLiteral("Remarks"), line.remarks.isNull() ? QVariant() : QVariant(line.remarks)},
    };
    return connection
        .insert(QStringLiteral(R"(INSERT INTO "PatEntDetail" ("EntrySerial", "TestId", "TestName", "Rate", "Remarks") )"
                               R"(VALUES (?, ?, ?, ?, ?))"),
                bound(connection, QStringLiteral("PatEntDetail"), values), QStringLiteral("DetailSerial"))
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
