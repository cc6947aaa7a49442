/*
 * Reads the reception counter's lists, one query to a function. Each function opens its own
 * recordset on the caller's connection, walks it from the first row to the end and returns the
 * rows as a plain list, so nothing stays open or is shared between calls. Only usedReferrers
 * builds on another of them, taking the consultants' names from counterConsultants. Columns are
 * read by position, so the order of a SELECT and the values picked from it must change together.
 */
#include "reception/receptionstore.h"

#include "platform/db/recordset.h"
#include "platform/text/numbers.h"

#include <QHash>

namespace lab::reception {

QList<CounterCustomer> counterCustomers(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "CustomerId", "Title", "Doctor" FROM "Customers" ORDER BY "Title")"));
    QList<CounterCustomer> customers;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        customers.append({rs.value(0).toInt(), rs.text(1), rs.text(2)});
    return customers;
}

QList<CounterConsultant> counterConsultants(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "ConsultantId", "Name" FROM "Consultant" ORDER BY "Name")"));
    QList<CounterConsultant> consultants;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        consultants.append({rs.value(0).toInt(), rs.text(1)});
    return consultants;
}

// Joins in memory, as a stored referrer is a text that may or may not be a consultant's number.
// With consultant 12 on file, "12" is listed with the value "12" and the text "12: " plus the
// name; a text such as "Self" gets itself as both. The value keeps its stored form, blanks
// included; only the lookup works on a trimmed copy.
QList<UsedReferrer> usedReferrers(db::Connection &connection)
{
    QHash<int, QString> names;
    for (const CounterConsultant &c : counterConsultants(connection))
        names.insert(c.consultantId, c.name.trimmed());
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT DISTINCT "ReferedBy" FROM "PatientEntry" WHERE "ReferedBy" IS NOT NULL )"
                                       R"(ORDER BY "ReferedBy")"));
    QList<UsedReferrer> referrers;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString value = rs.text(0);
        // Longer texts are no consultant's number (and would overflow).
        const std::optional<qint64> id =
            value.trimmed().size() <= 9 ? text::parseWhole(value.trimmed()) : std::nullopt;
        // Nine characters give at most 999999999, which an int holds, so the cast loses nothing.
        // The end iterator stands both for "not a number" and for "no such consultant", which lets
        // one test on the next line cover the two.
        const auto name = id ? names.constFind(int(*id)) : names.constEnd();
        referrers.append({value, name != names.constEnd() ? value + QStringLiteral(": ") + *name : value});
    }
    return referrers;
}

QStringList discountReasons(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "DiscountReason" FROM "vDiscountsReasons")"));
    QStringList reasons;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        reasons.append(rs.text(0));
    return reasons;
}

QList<CounterTest> counterTests(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "TestId", "CategoryId", "TestName", "Rate", "TestDetailFileName" )"
                                       R"(FROM "Tests" ORDER BY "TestName")"));
    QList<CounterTest> tests;
    // The count only sizes the list beforehand; the rows walked decide how long it gets.
    tests.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A NULL rate is caught before the conversion and booked as a default Currency, the same
        // value refundRule compares against as zero.
        const QVariant rate = rs.value(3);
        tests.append({rs.value(0).toInt(), rs.text(1), rs.text(2),
                      db::isNullValue(rate) ? text::Currency() : rate.value<text::Currency>(), rs.text(4)});
    }
    return tests;
}

// CategoryId is read as text here and in counterTests alike, so a test's category can be compared
// with this list directly.
QList<CounterCategory> counterCategories(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "CategoryId", "CategoryName" FROM "TestCategory" ORDER BY "CategoryId")"));
    QList<CounterCategory> categories;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        categories.append({rs.text(0), rs.text(1)});
    return categories;
}

// The serial is bound as a parameter, not written into the SQL. An entry without lines gives an
// empty list.
QList<BookedLine> storedLines(db::Connection &connection, int entrySerial)
{
    db::Recordset rs;
    rs.open(connection,
            QStringLiteral(R"(SELECT "DetailSerial", "TestId", "TestName", "Rate", "Remarks" FROM "PatEntDetail" )"
                           R"(WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
            {entrySerial});
    QList<BookedLine> lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // As in counterTests, a NULL rate becomes a default Currency; a NULL remark becomes a null
        // QString.
        const QVariant rate = rs.value(3);
        lines.append({rs.value(0).toInt(), rs.value(1).toInt(), rs.text(2),
                      db::isNullValue(rate) ? text::Currency() : rate.value<text::Currency>(),
                      rs.isNull(4) ? QString() : rs.text(4)});
    }
    return lines;
}

QList<int> visitYears(db::Connection &connection)
{
    db::Recordset rs;
    rs.open(connection, QStringLiteral(R"(SELECT "TestYear" FROM "vPatientTestYears")"));
    QList<int> years;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        years.append(rs.value(0).toInt());
    return years;
}

} // namespace lab::reception
