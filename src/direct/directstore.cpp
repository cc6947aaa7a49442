/*
 * Stores, edits and deletes a patient visit together with its booked tests and the consultant it
 * refers to. Each of these operations runs in a transaction committed as its last database step,
 * so an error thrown on the way leaves before the commit. A new visit takes its lab number under
 * the lab-number lock and then passes its generated serial to its lines. An edit first locks the
 * stored visit and compares it with what the window showed, then checks the number, writes the
 * entry, removes bookings and writes the remaining lines.
 */
#include "direct/directstore.h"

#include "common/fixformats.h"
#include "common/labnumberlock.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QDate>
#include <QDebug>
#include <QSet>

namespace lab::direct {

using db::Connection;

namespace {

void writeReferrer(Connection &connection, const Referrer &referrer)
{
    // A consultant of that number, from reception or an import, keeps its name.
    if (db::countRows(connection, u"Consultant", {{QStringLiteral("ConsultantId"), referrer.id}}) > 0)
        return;
    // Id 0 gets the fixed counter name whatever name the caller passed. The cut to 50 characters
    // is the one repairCounterReferrer repeats when it compares names.
    const QString name = referrer.id == 0 ? counterReferrerName() : referrer.name;
    db::insertRow(connection, u"Consultant",
                  {{QStringLiteral("ConsultantId"), referrer.id}, {QStringLiteral("Name"), name.left(50)}});
}

// Shared by insert and update, so both cut texts to the same lengths. A fixed-format line stores
// an empty Result even if the line carries one.
db::ColumnValues lineValues(int entrySerial, const DirectLine &line)
{
    return {
        {QStringLiteral("EntrySerial"), entrySerial},
        {QStringLiteral("TestId"), qint64(text::val(line.testId))},
        {QStringLiteral("TestName"), line.testName.left(60)},
        {QStringLiteral("Result"), line.fixedFormat ? QString() : line.result.left(30)},
        {QStringLiteral("Remarks"), line.remarks.left(255)},
    };
}

// The result tables the sheets keep by DetailSerial (the views over them
// reach the same rows).
QStringList resultTables(Connection &connection)
{
    QStringList tables;
    QSet<QString> seen;
    for (const FixFormat &f : fixFormats()) {
        // Several formats can name the same result table; the set keeps it to one entry, so a
        // booking's rows are deleted from it once. Tables this database lacks are left out,
        // because a delete on them would fail.
        if (seen.contains(f.resultTable))
            continue;
        seen.insert(f.resultTable);
        if (connection.hasTable(f.resultTable))
            tables << f.resultTable;
    }
    return tables;
}

void deleteBooking(Connection &connection, const QStringList &tables, const QVariant &detailSerial, int entrySerial)
{
    // Only a booking of this visit is touched, with what its sheet stored.
    if (db::countRows(connection, u"PatEntDetail",
                      {{QStringLiteral("DetailSerial"), detailSerial}, {QStringLiteral("EntrySerial"), entrySerial}})
        == 0)
        return;
    // Result rows are matched by DetailSerial alone, so the visit check above is what keeps
    // another visit's results from being deleted. A booking that is already gone ends there
    // without an error.
    for (const QString &table : tables)
        db::deleteRows(connection, table, {{QStringLiteral("DetailSerial"), detailSerial}});
    db::deleteRows(connection, u"PatEntDetail", {{QStringLiteral("DetailSerial"), detailSerial}});
}

// Returns the serials in the order of the lines, new and existing mixed, so the caller can match
// them to its lines by position.
QList<int> writeLines(Connection &connection, int entrySerial, const QList<DirectLine> &lines)
{
    QList<int> serials;
    for (const DirectLine &line : lines) {
        // A null or zero serial marks a line not yet booked; it is inserted and takes the key the
        // insert returns.
        if (line.detailSerial.isNull() || line.detailSerial.toInt() == 0) {
            serials << db::insertRow(connection, u"PatEntDetail", lineValues(entrySerial, line)).toInt();
        } else {
            // Matching on the visit as well as the serial means a line cannot update a booking
            // that belongs to another visit. When no row matches, the error ends the whole save.
            const int changed = db::updateRows(connection, u"PatEntDetail", lineValues(entrySerial, line),
                                               {{QStringLiteral("DetailSerial"), line.detailSerial},
                                                {QStringLiteral("EntrySerial"), entrySerial}});
            if (changed == 0)
                throw Error(ErrorCode::NoCurrentRecord,
                            QStringLiteral("A booked test was deleted at another workstation. Nothing was saved."));
            serials << line.detailSerial.toInt();
        }
    }
    return serials;
}

// One statement serves both the window's reading and the later comparison. That comparison goes by
// position, so the column list and the sort order must stay the same for both.
const QString BookingsSql =
    QStringLiteral(R"(SELECT "DetailSerial", "EntrySerial", "TestId", "TestName", "Result", "Remarks" )"
                   R"(FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")");

// The visit as stored now, its rows locked, against what the window showed.
void requireUnchanged(Connection &connection, const ShownVisit &shown)
{
    const db::Table *entries = db::Catalogue::instance().table(u"PatientEntry");
    QStringList columns;
    QVariantList showed;
    // Names and shown values are gathered in one pass, so index i means the same column in the
    // select list, in the stored row and in shown.entry.
    for (const auto &[name, value] : shown.entry) {
        columns << db::quoteIdentifier(name);
        showed << value;
    }
    const auto stored =
        connection.queryForUpdate(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                      + QStringLiteral(R"( FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                                  {shown.entrySerial});
    if (stored.rows.isEmpty())
        throw Error(ErrorCode::NoCurrentRecord,
                    QStringLiteral("The visit was deleted at another workstation. Nothing was saved."));
    // As the window's recordset converts them.
    QVariantList now = stored.rows.first();
    // The column type comes from the catalogue, so each name in shown.entry must be a column of
    // PatientEntry.
    for (qsizetype i = 0; i < now.size(); ++i)
        now[i] = db::fromDatabase(now[i], entries->column(shown.entry[i].first)->type);
    const auto bookings = connection.queryForUpdate(BookingsSql, {shown.entrySerial});
    // Comparing the counts first catches added or removed bookings and keeps the index below
    // within both lists. If one booking was replaced by another, the counts agree but the
    // DetailSerial in the first column differs.
    bool same = db::sameShownValues(now, showed) && bookings.rows.size() == shown.bookings.size();
    for (qsizetype i = 0; same && i < bookings.rows.size(); ++i)
        same = db::sameShownValues(bookings.rows[i], shown.bookings[i]);
    if (!same)
        throw Error(ErrorCode::RowChanged,
                    QStringLiteral("The visit was changed at another workstation since it was shown here. "
                                   "Nothing was saved: it is shown again as it is now."));
}

// Gives a pointer into `fields`, usable only while that list lives and is not changed. nullptr
// means the column is not being edited, which differs from a column being set to a null value.
const QVariant *fieldValue(const db::ColumnValues &fields, QStringView column)
{
    for (const auto &[name, value] : fields)
        if (name == column)
            return &value;
    return nullptr;
}

// A visit whose lab number or date is edited keeps a number no other visit
// of its year holds. Taken under the lab-number lock, as a new visit's is.
void requireOwnLabNo(Connection &connection, int entrySerial, const db::ColumnValues &fields)
{
    const QVariant *labNo = fieldValue(fields, u"PatientNo");
    const QVariant *date = fieldValue(fields, u"EntryDate");
    // Without a new number or date the visit keeps its place in its year, so neither the lock nor
    // the check is needed.
    if (!labNo && !date)
        return;
    lockLabNumbers(connection);
    const auto stored = connection.query(
        QStringLiteral(R"(SELECT "PatientNo", "EntryDate" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
        {entrySerial});
    if (stored.rows.isEmpty())
        return; // the update that follows reports it
    // Whichever of the two is not edited comes from the stored row. Moving visit number 57 from a
    // 2023 date to a 2024 date therefore checks 57 against 2024.
    const QString number = labNo ? labNo->toString() : stored.rows.first()[0].toString();
    const QDate day = date ? date->toDateTime().date()
                           : db::fromDatabase(stored.rows.first()[1], db::ColumnType::DateTime).toDateTime().date();
    // A blank number or an invalid date skips the check, as there is no number or no year to look
    // up.
    if (!number.trimmed().isEmpty() && day.isValid())
        requireFreeLabNo(connection, day.year(), number, entrySerial);
    unlockLabNumbers(connection);
}

} // namespace

QString counterReferrerName()
{
    return QStringLiteral("No Customer (Counter)");
}

// Renames consultant 0 only when its name is one built from a customer, and returns true only if
// it did. Other names, including the proper counter name, normally match no customer and stay.
bool repairCounterReferrer(Connection &connection)
{
    const auto counter =
        connection.query(QStringLiteral(R"(SELECT "Name" FROM "Consultant" WHERE "ConsultantId" = 0)")).rows;
    // With no row 0 there is nothing to rename; writeReferrer creates it under the counter name
    // when it is first needed.
    if (counter.isEmpty())
        return false;
    const QString name = db::valueText(counter.first().value(0));
    const auto customers = connection.query(QStringLiteral(R"(SELECT "Title", "Doctor" FROM "Customers")")).rows;
    for (const QVariantList &customer : customers) {
        // The name the list gave that customer, as the save cut it.
        const QString listed = db::valueText(customer.value(0)) + QLatin1Char(':') + db::valueText(customer.value(1));
        // A title "Clinic" and doctor "East" give "Clinic:East". The listed name is cut to 50
        // characters before comparing, since a longer one could not equal the stored text.
        if (listed.left(50) != name)
            continue;
        db::updateRows(connection, u"Consultant", {{QStringLiteral("Name"), counterReferrerName()}},
                       {{QStringLiteral("ConsultantId"), 0}});
        qInfo().noquote() << QStringLiteral("Consultant 0 was named \"%1\" after a customer; it is \"%2\" again.")
                                 .arg(name, counterReferrerName());
        return true;
    }
    return false;
}

// Rows come in the column and sort order that requireUnchanged expects of ShownVisit::bookings.
QList<QVariantList> readBookings(Connection &connection, int entrySerial)
{
    const auto rows = connection.query(BookingsSql, {entrySerial});
    return QList<QVariantList>(rows.rows.cbegin(), rows.rows.cend());
}

// A highest number of 41 gives "42". Nothing is reserved here, so a number read without the
// lab-number lock may be taken by another visit before the save; saveNewVisit calls this again
// under the lock.
QString nextDirectLabNo(Connection &connection, int year)
{
    return text::shortestText(highestLabNo(connection, year) + 1);
}

SavedVisit saveNewVisit(Connection &connection, int year, const db::ColumnValues &fields, const Referrer &referrer,
                        const QList<DirectLine> &lines)
{
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    lockLabNumbers(connection);
    SavedVisit saved;
    // Read under the lock: a visit another workstation saved meanwhile counts.
    saved.labNo = nextDirectLabNo(connection, year);
    writeReferrer(connection, referrer);
    // The number is appended to the caller's fields, so `fields` should not carry a PatientNo of
    // its own.
    db::ColumnValues values = fields;
    values.append({QStringLiteral("PatientNo"), saved.labNo});
    const QVariant key = db::insertRow(connection, u"PatientEntry", values);
    // An invalid key would convert to 0, and the lines would then be booked to visit 0.
    if (!key.isValid())
        throw Error(ErrorCode::NoCurrentRecord, QStringLiteral("The new visit could not be read back."));
    saved.entrySerial = key.toInt();
    saved.detailSerials = writeLines(connection, saved.entrySerial, lines);
    unlockLabNumbers(connection);
    transaction.commit();
    return saved;
}

QList<int> saveEditedVisit(Connection &connection, const ShownVisit &shown, const db::ColumnValues &fields,
                           const Referrer &referrer, const QList<DirectLine> &lines, const QList<QVariant> &removed)
{
    const int entrySerial = shown.entrySerial;
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    // This must run before the first write: it compares the stored rows with the window's, and the
    // save's own changes would look like someone else's. Its row locks also hold the visit still
    // for the steps that follow.
    requireUnchanged(connection, shown);
    requireOwnLabNo(connection, entrySerial, fields);
    writeReferrer(connection, referrer);
    if (db::updateRows(connection, u"PatientEntry", fields, {{QStringLiteral("EntrySerial"), entrySerial}}) == 0)
        throw Error(ErrorCode::NoCurrentRecord,
                    QStringLiteral("The visit was deleted at another workstation. Nothing was saved."));
    // The table list is built once for all removals, and not at all when there are none.
    const QStringList tables = removed.isEmpty() ? QStringList() : resultTables(connection);
    // Removals come before the lines are written. A serial given both as removed and as a line
    // would thus find no row to update, and the save would fail.
    for (const QVariant &serial : removed)
        deleteBooking(connection, tables, serial, entrySerial);
    const QList<int> serials = writeLines(connection, entrySerial, lines);
    transaction.commit();
    return serials;
}

// Deletes the visit as it is stored now, without comparing it to what a window showed.
void deleteVisit(Connection &connection, int entrySerial)
{
    db::Transaction transaction(connection, db::Transaction::Kind::Joined);
    const auto bookings = connection.query(
        QStringLiteral(R"(SELECT "DetailSerial" FROM "PatEntDetail" WHERE "EntrySerial" = ?)"), {entrySerial});
    const QStringList tables = bookings.rows.isEmpty() ? QStringList() : resultTables(connection);
    // Bookings and their result rows go before the visit, since they are found through its serial.
    for (const auto &row : bookings.rows)
        deleteBooking(connection, tables, row.first(), entrySerial);
    // A visit that is already gone raises no error here, unlike in saveEditedVisit, because the
    // outcome is the one asked for.
    db::deleteRows(connection, u"PatientEntry", {{QStringLiteral("EntrySerial"), entrySerial}});
    transaction.commit();
}

} // namespace lab::direct
