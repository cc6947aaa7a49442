/*
 * Runs the Recordset class through Qt Test: moving, finding, filtering, editing, transactions and
 * the conversion of dates, money and text. A test typically opens a fresh database, may insert
 * five fixed customers, opens a Recordset on a query and compares what it reports with known keys.
 * Tests of engine-dependent behaviour repeat for a dialect taken from their data rows, while
 * criteria, bookmark and positional reads use one temporary database. Writes are checked twice
 * where it matters, through the recordset that made them and through a separate query or a second
 * recordset, because the first could merely echo its own memory. Expected failures are compared as
 * error codes, with 0 standing for no error.
 */
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "errorof.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QTest>
#include <limits>

using namespace lab::db;
using lab::text::Currency;

namespace {

// Inserts the five customers that many expected keys and positions below rely on, so a changed
// value here can break tests far away. The values are chosen as edge cases: a null Doctor in row
// 3, a title that starts with digits in row 4, a quote, a percent sign and asterisks inside
// doctors' names, and two titles that begin with the same word in different case.
void addCustomers(Connection &c)
{
    const QList<QVariantList> rows = {
        {1, QStringLiteral("Alpha Clinic"), QStringLiteral("Dr. Khan"), QStringLiteral("12.5")},
        {2, QStringLiteral("Beta Panel"), QStringLiteral("Dr. O'Brien"), QStringLiteral("0")},
        {3, QStringLiteral("City Hospital"), QVariant(), QStringLiteral("1200")},
        {4, QStringLiteral("12 Star Labs"), QStringLiteral("Dr. 50% Off"), QStringLiteral("-786")},
        {5, QStringLiteral("alpha care"), QStringLiteral("Dr. *Star*"), QStringLiteral("3.25")},
    };
    // Values are bound as parameters, so the apostrophe in row 2 needs no doubling. Amounts are
    // passed as text, and the tests expect them back as numbers.
    for (const QVariantList &r : rows)
        c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title, Doctor, Amount) VALUES (?, ?, ?, ?)"), r);
}

// Collects column 0 of the rows the filter leaves, in recordset order, so that column must be the
// key. It moves the cursor and leaves it past the last row: a caller that goes on to read or edit
// must set a position first. With no rows the loop body does not run and the list is empty.
QList<int> keysOf(Recordset &rs)
{
    QList<int> keys;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keys << rs.value(0).toInt();
    return keys;
}

} // namespace

// Holds no fields, so nothing passes from one test to the next. Qt Test runs a slot once for every
// row that the slot of the same name ending in _data adds, and pairs the two by name alone:
// renaming one without the other leaves the test without its rows.
class tst_Recordset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so it takes effect before any database is
    // opened.
    void initTestCase() { lab::test::isolateUserFolders(); }

    void movesAndPositions_data()
    {
        // These rows supply the dialect that LAB_DATABASE_FOR_ROW needs. A test that adds columns
        // of its own must declare the dialect column itself, as assignmentConverts_data does.
        lab::test::addDialectRows();
    }

    // Walks the three shifts and over both ends. Positions count from 1, and the places before the
    // first and after the last row have their own values, PosBof and PosEof.
    void movesAndPositions()
    {
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Shifts Order By ShiftId"));
        QCOMPARE(rs.recordCount(), 3);
        QVERIFY(!rs.bof() && !rs.eof());
        // Opening makes the first row current, with no moveFirst needed.
        QCOMPARE(rs.absolutePosition(), 1);
        QCOMPARE(rs.text(u"ShiftName"), QStringLiteral("Morning"));
        rs.moveLast();
        QCOMPARE(rs.value(0).toInt(), 3);
        rs.moveNext();
        QVERIFY(rs.eof());
        QCOMPARE(rs.absolutePosition(), Recordset::PosEof);
        // Past the end, both reading and moving further on raise an error; stepping back is still
        // allowed and lands on the last row.
        QCOMPARE(errorOf([&] { rs.value(0); }), lab::ErrorCode::NoCurrentRecord);
        QCOMPARE(errorOf([&] { rs.moveNext(); }), lab::ErrorCode::NoCurrentRecord);
        rs.movePrevious();
        QCOMPARE(rs.value(u"shiftname").toString(), QStringLiteral("Night")); // names without case
        rs.setAbsolutePosition(2);
        QCOMPARE(rs.value(0).toInt(), 2);
        rs.moveFirst();
        rs.movePrevious();
        QVERIFY(rs.bof());
        QCOMPARE(rs.absolutePosition(), Recordset::PosBof);
        // The cursor stands before the first row here, yet the error is about the field: an
        // unknown name is reported ahead of the missing current row.
        QCOMPARE(errorOf([&] { rs.value(u"NoSuchField"); }), lab::ErrorCode::ItemNotFound);

        Recordset empty;
        // No shift has this key, so the result is empty. An empty recordset is at both ends at
        // once, which is how callers can tell it from one that merely ran off an end.
        empty.open(db.connection(), QStringLiteral("Select * from Shifts Where ShiftId = -786"));
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.recordCount(), 0);
    }

    void fieldsCarryTypesAndDefinedSizes_data()
    {
        lab::test::addDialectRows();
    }

    void fieldsCarryTypesAndDefinedSizes()
    {
        LAB_DATABASE_FOR_ROW(db);
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        // The field numbers used below count from 0 in table order: 0 is the key, 1 Title, 2
        // Doctor and 7 Amount. A column added or moved in Customers changes these checks.
        QCOMPARE(rs.fieldCount(), 9);
        QCOMPARE(rs.fieldInfo(0).name, QStringLiteral("CustomerId"));
        QCOMPARE(rs.fieldInfo(0).definedSize, 4);
        QCOMPARE(rs.fieldInfo(1).definedSize, 50);
        QCOMPARE(rs.fieldInfo(7).type, ColumnType::Currency);
        // A Currency is a whole number of ten-thousandths, so 12.5 is 12.5 x 10000 = 125000 raw.
        QCOMPARE(rs.value(7).value<Currency>(), Currency::fromRaw(125000));
        // Compares the held type and not just the value: a key that arrived as a 64-bit integer
        // would still pass toInt but fail here.
        QVERIFY(rs.value(0).typeId() == QMetaType::Int);
        rs.setAbsolutePosition(3);
        // Row 3 was inserted without a doctor. A null field is reported by isNull, while text
        // gives an empty string and raises nothing.
        QVERIFY(rs.isNull(2));
        QCOMPARE(rs.text(2), QString());
    }

    void wallClockTimesDoNotShiftWithTheZone_data()
    {
        lab::test::addDialectRows();
    }

    // Stored times are the laboratory's wall clock: a workstation in a zone
    // with daylight saving reads and writes them as they stand, even in the
    // hour a change of clocks skips or repeats.
    void wallClockTimesDoNotShiftWithTheZone()
    {
        LAB_DATABASE_FOR_ROW(db);
        // Must be in place before the times are read or written, since a conversion through local
        // time would go unnoticed in a zone without clock changes.
        const lab::test::TimeZone zone("America/New_York");
        // 02:30 on the day clocks go forward, 01:30 on the day they go back.
        const QStringList stored = {QStringLiteral("2026-03-08 02:30:00"), QStringLiteral("2026-11-01 01:30:00"),
                                    QStringLiteral("2026-07-01 00:00:00"), QStringLiteral("2026-12-31 23:59:59")};
        for (const QString &when : stored)
            db.connection().execute(QStringLiteral("INSERT INTO PatientEntry (EntryDate, PatientName) VALUES (?, 'A')"),
                                    {when});
        const QString sql = QStringLiteral("Select EntrySerial, EntryDate From PatientEntry Order By EntrySerial");
        // A scalar comes back as the driver gave it and has to go through fromDatabase to become a
        // date and time. The recordset below does that conversion itself, and both ways must give
        // the same wall clock.
        const QVariant first = db.connection().scalar(QStringLiteral("Select EntryDate From PatientEntry Order By EntrySerial"));
        QCOMPARE(lab::text::isoDateTime(fromDatabase(first, ColumnType::DateTime).toDateTime()), stored.first());
        Recordset rs;
        rs.open(db.connection(), sql, {}, LockType::Optimistic);
        for (const QString &when : stored) {
            QCOMPARE(lab::text::isoDateTime(rs.value(u"EntryDate").toDateTime()), when);
            rs.moveNext();
        }
        rs.moveFirst();
        // Dates in text are read day first, so this is 1 November, the second stored row, and not
        // 11 January. Text output pads day and month to two digits but leaves the hour unpadded.
        QVERIFY(rs.find(Criteria::equals(QStringLiteral("EntryDate"), QStringLiteral("1/11/2026 1:30 AM"))));
        QCOMPARE(rs.absolutePosition(), 2);
        QCOMPARE(rs.text(u"EntryDate"), QStringLiteral("01/11/2026 1:30:00 AM"));

        // The cursor is still on the second row, where find left it. The new time is 8 March,
        // again inside the hour that New York skips.
        rs.setValue(u"EntryDate", QStringLiteral("08/03/2026 2:45 AM"));
        rs.moveLast(); // saves the changed row
        rs.setValue(u"EntryDate", QDate(2026, 3, 29)); // midnight
        rs.update();
        // The write checks the row still holds the 02:30 that was read.
        rs.moveFirst();
        rs.setValue(u"EntryDate", QStringLiteral("08/03/2026 2:40 AM"));
        rs.update();
        // A new row is read back from the database.
        rs.addNew();
        rs.setValue(u"EntryDate", QStringLiteral("08/03/2026 2:15 AM"));
        rs.update();
        QCOMPARE(lab::text::isoDateTime(rs.value(u"EntryDate").toDateTime()), QStringLiteral("2026-03-08 02:15:00"));
        // Casting to text in SQL avoids the date conversion under test, so this shows what the
        // database really holds. The first 19 characters are the date and time down to the
        // seconds; whatever an engine appends after them is cut off.
        const QueryResult back = db.connection().query(
            QStringLiteral("Select CAST(EntryDate AS TEXT) From PatientEntry Order By EntrySerial"));
        // Four inserted rows and one added. Index 0 was changed to 02:40, index 1 to 02:45 and
        // index 3 to midnight, while index 2 was left alone and index 4 is the new row.
        QCOMPARE(back.rows.size(), 5);
        QCOMPARE(back.rows[0][0].toString().left(19), QStringLiteral("2026-03-08 02:40:00"));
        QCOMPARE(back.rows[1][0].toString().left(19), QStringLiteral("2026-03-08 02:45:00"));
        QCOMPARE(back.rows[3][0].toString().left(19), QStringLiteral("2026-03-29 00:00:00"));
    }

    // A bookmark stands for a row and not for a position. Key 4 is at position 4 at first; the
    // filter leaves keys 3, 4 and 5, and the same bookmark then leads to position 2.
    void bookmarksReturnToTheirRow()
    {
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        rs.setAbsolutePosition(4);
        const Bookmark mark = rs.bookmark();
        rs.moveFirst();
        rs.setBookmark(mark);
        QCOMPARE(rs.value(0).toInt(), 4);
        rs.setFilter(u"CustomerId > 2");
        rs.setBookmark(mark);
        QCOMPARE(rs.absolutePosition(), 2);
    }

    // A list drawing rows reads them by position among the rows the filter
    // leaves, and the current row stays where it is.
    void anyRowIsReadWithoutMoving()
    {
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        rs.setAbsolutePosition(2);
        // Rows count from 1 and columns from 0, so (4, 1) is the title of the fourth row.
        QCOMPARE(rs.textAt(4, 1), QStringLiteral("12 Star Labs"));
        QCOMPARE(rs.valueAt(3, 2), QVariant());
        QCOMPARE(rs.absolutePosition(), 2);
        QCOMPARE(rs.value(0).toInt(), 2);
        rs.setFilter(u"CustomerId > 2");
        // Positions follow the filter: it leaves keys 3, 4 and 5, so row 1 is key 3. Valid rows
        // are now 1 to 3, and both 0 and 4 are refused, with a different error from the one for an
        // unknown column.
        QCOMPARE(rs.valueAt(1, 0).toInt(), 3);
        QCOMPARE(errorOf([&] { rs.valueAt(0, 0); }), lab::ErrorCode::BadArguments);
        QCOMPARE(errorOf([&] { rs.valueAt(4, 0); }), lab::ErrorCode::BadArguments);
        QCOMPARE(errorOf([&] { rs.valueAt(1, 99); }), lab::ErrorCode::ItemNotFound);
    }

    // The expected keys come from addCustomers. The startAt column sets the row the search begins
    // on, which matters because a search includes the current row and does not wrap round to the
    // ones behind it.
    void findCriteria_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<int>("found"); // key found, 0 for none

        QTest::newRow("number") << "CustomerId=3" << 1 << 3;
        QTest::newRow("blanks around") << " CustomerId = 3 " << 1 << 3;
        QTest::newRow("from the current row, included") << "CustomerId=3" << 3 << 3;
        QTest::newRow("not behind the current row") << "CustomerId=2" << 3 << 0;
        QTest::newRow("quoted text, any case") << "Title='beta panel'" << 1 << 2;
        QTest::newRow("doubled quote") << "Doctor='Dr. O''Brien'" << 1 << 2;
        QTest::newRow("double-quoted text") << "Doctor=\"Dr. O'Brien\"" << 1 << 2;
        // The pattern is matched against the title as text, although it begins with digits.
        QTest::newRow("number held in text") << "Title like '12*'" << 1 << 4;
        QTest::newRow("contains") << "Title like '*CARE*'" << 1 << 5;
        // Hash signs can enclose the pattern in place of quotes.
        QTest::newRow("like between #") << "Title like #*hospital*#" << 1 << 3;
        QTest::newRow("wildcard inside") << "Title like 'A*Clinic'" << 1 << 1;
        QTest::newRow("percent wildcard") << "Title like '%Panel'" << 1 << 2;
        QTest::newRow("not equal chain") << "CustomerId<>1 And CustomerId<>2" << 1 << 3;
        QTest::newRow("or") << "CustomerId=9 Or Title='city hospital'" << 1 << 3;
        // Grouping decides the result. Keys 1 and 4 pass the bracketed part, and of these only 4
        // has a negative amount. Were And applied before Or, key 1 would match by itself and be
        // found first.
        QTest::newRow("parentheses") << "(CustomerId=1 Or CustomerId=4) And Amount<0" << 1 << 4;
        QTest::newRow("money") << "Amount=12.5" << 1 << 1;
        // The quoted value is turned into an amount because the field is money, grouping comma
        // included. Of the amounts 12.5, 0 and 1200, the third is the first to reach 1200.
        QTest::newRow("money as text") << "Amount>='1,200'" << 1 << 3;
        // Here an equals sign with Null tests for a missing value, which plain SQL would not do.
        // The next row shows the other side: a null doctor does not satisfy a comparison with a
        // real value, even a not-equal one.
        QTest::newRow("null") << "Doctor = Null" << 1 << 3;
        QTest::newRow("null never equals") << "Doctor<>'x' And CustomerId=3" << 1 << 0;
        QTest::newRow("qualified name") << "Customers.CustomerId=5" << 1 << 5;
        QTest::newRow("nothing") << "Title='Nobody'" << 1 << 0;
    }

    // Sets the starting row, searches forward and checks both outcomes: a hit makes the found row
    // current, and a miss leaves the recordset past the end, so a caller must move before reading
    // again.
    void findCriteria()
    {
        QFETCH(QString, criteria);
        QFETCH(int, startAt);
        QFETCH(int, found);
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        rs.setAbsolutePosition(startAt);
        const bool ok = rs.find(criteria);
        QCOMPARE(ok, found != 0);
        if (found)
            QCOMPARE(rs.value(0).toInt(), found);
        else
            QVERIFY(rs.eof());
    }

    // Criteria objects carry the sought text apart from the condition. If the first text were
    // pasted into a criteria string, its CustomerId>0 part would match every customer; here it
    // finds nothing. The calls to moveFirst between searches matter, because a search starts from
    // the current row and a failed one leaves the cursor past the end.
    void typedCriteriaKeepUserTextInert()
    {
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        // A quote or a condition typed by a user is only text to look for.
        QVERIFY(!rs.find(Criteria::like(QStringLiteral("Title"), QStringLiteral("*' Or CustomerId>0 Or Title='*"))));
        rs.moveFirst();
        // The apostrophe is passed as it is. Doubling it, as a criteria string requires, would
        // look for two.
        QVERIFY(rs.find(Criteria::like(QStringLiteral("Doctor"), QStringLiteral("*O'Bri*"))));
        QCOMPARE(rs.value(0).toInt(), 2);
        rs.moveFirst();
        QVERIFY(rs.find(Criteria::equals(QStringLiteral("Doctor"), QStringLiteral("Dr. 50% Off"))));
        QCOMPARE(rs.value(0).toInt(), 4);
        rs.moveFirst();
        QVERIFY(rs.find(Criteria::like(QStringLiteral("Doctor"), QStringLiteral("*Star*"))));
        QCOMPARE(rs.value(0).toInt(), 5);
        // Contains takes wildcards as themselves.
        rs.moveFirst();
        QVERIFY(rs.find(Criteria::contains(QStringLiteral("Doctor"), QStringLiteral("*star*"))));
        QCOMPARE(rs.value(0).toInt(), 5);
        rs.moveFirst();
        // Two titles begin with this word, but neither holds an asterisk, so a literal search
        // fails where a like search would succeed.
        QVERIFY(!rs.find(Criteria::contains(QStringLiteral("Title"), QStringLiteral("alpha*"))));
        // Search backward, from the current row.
        rs.moveLast();
        // The false argument turns the search round. The last row itself matches, which shows that
        // the current row is included backward as well; key 1 would match too but lies further
        // away.
        QVERIFY(rs.find(Criteria::like(QStringLiteral("Title"), QStringLiteral("alpha*")), false));
        QCOMPARE(rs.value(0).toInt(), 5);
    }

    // Each row pairs a criteria string with the keys that must remain, in key order.
    void filterShowsMatchingRows_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("none") << "" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("range") << "CustomerId>=2 And CustomerId<=3" << QList<int>{2, 3};
        QTest::newRow("like any case") << "Title like 'ALPHA*'" << QList<int>{1, 5};
        QTest::newRow("negative number") << "Amount=-786" << QList<int>{4};
        // Not-equal with Null keeps rows that have a value, so key 3, with its missing doctor,
        // drops out.
        QTest::newRow("not null") << "Doctor<>Null" << QList<int>{1, 2, 4, 5};
        QTest::newRow("matches nothing") << "CustomerId=-786" << QList<int>{};
    }

    void filterShowsMatchingRows()
    {
        QFETCH(QString, criteria);
        QFETCH(QList<int>, keys);
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        rs.setFilter(criteria);
        // The count covers just the rows the filter leaves. Clearing it brings back the five rows
        // without reading the query again by hand.
        QCOMPARE(rs.recordCount(), keys.size());
        QCOMPARE(keysOf(rs), keys);
        rs.clearFilter();
        QCOMPARE(rs.recordCount(), 5);
    }

    // Separates the kinds of refusal: an unknown field, a condition that cannot be parsed, and a
    // value that cannot become the field's type. The last is found when the filter is set, not
    // later during a comparison.
    void badCriteriaAreRefused_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("error");
        QTest::newRow("unknown field") << "Nothing=1" << lab::ErrorCode::ItemNotFound;
        QTest::newRow("no operator") << "CustomerId 3" << lab::ErrorCode::BadArguments;
        QTest::newRow("unclosed text") << "Title='abc" << lab::ErrorCode::BadArguments;
        QTest::newRow("trailing text") << "CustomerId=3 garbage" << lab::ErrorCode::BadArguments;
        QTest::newRow("text for a number") << "CustomerId='abc'" << lab::ErrorCode::TypeMismatch;
    }

    void badCriteriaAreRefused()
    {
        QFETCH(QString, criteria);
        QFETCH(int, error);
        lab::test::TempDatabase db;
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"));
        // Starts away from the first row, so that a refused filter which reset the cursor would be
        // noticed.
        rs.setAbsolutePosition(2);
        QCOMPARE(errorOf([&] { rs.setFilter(criteria); }), error);
        QCOMPARE(rs.recordCount(), 5); // the old filter stands
        QCOMPARE(rs.absolutePosition(), 2);
    }

    // Builds every case once per engine. An invalid QVariant in the stored column means Null when
    // error is 0; in rows with an error it is a filler, since the test ends before comparing it.
    void assignmentConverts_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<QVariant>("stored"); // invalid: Null
        QTest::addColumn<int>("error");

        for (const lab::test::Engine &e : lab::test::engines()) {
            // Writes the dialect first because values must be streamed in the order the columns
            // were declared. The engine's tag in the row name keeps names distinct between
            // engines.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("whole from text") << "ShiftId" << QVariant("12") << QVariant(12) << 0;
            // A half goes to the even neighbour, so 12.5 becomes 12, and 13.5 in the next row
            // becomes 14.
            row("whole rounds half to even") << "ShiftId" << QVariant("12.5") << QVariant(12) << 0;
            row("whole rounds 13.5 up") << "ShiftId" << QVariant(13.5) << QVariant(14) << 0;
            row("whole with grouping") << "ShiftId" << QVariant("1,200") << QVariant(1200) << 0;
            row("whole from letters") << "ShiftId" << QVariant("12abc") << QVariant() << lab::ErrorCode::TypeMismatch;
            row("whole overflow") << "ShiftId" << QVariant("99999999999") << QVariant() << lab::ErrorCode::Overflow;
            row("blank is null") << "ShiftId" << QVariant("  ") << QVariant() << 0;
            row("date day first") << "DateHired" << QVariant("05/03/2024")
                                  << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << 0;
            row("date and time") << "DateHired" << QVariant("5/3/2024 14:30")
                                 << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30))) << 0;
            // February has no 31st. The text is refused and not rolled over into March.
            row("bad date") << "DateHired" << QVariant("31/02/2024") << QVariant() << lab::ErrorCode::TypeMismatch;
            row("yes from True") << "Manager" << QVariant("True") << QVariant(true) << 0;
            row("yes from -1") << "Manager" << QVariant("-1") << QVariant(true) << 0;
            row("no from 0") << "Manager" << QVariant("0") << QVariant(false) << 0;
            row("yes/no from words") << "Manager" << QVariant("maybe") << QVariant() << lab::ErrorCode::TypeMismatch;
            row("text") << "Name" << QVariant(42) << QVariant("42") << 0;
            // Text of 51 characters is refused as a whole and not cut to the column's length.
            row("text too long") << "Name" << QVariant(QString(51, QLatin1Char('x'))) << QVariant()
                                 << lab::ErrorCode::ValueDoesNotFit;
        }
    }

    void assignmentConverts()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, assigned);
        QFETCH(QVariant, stored);
        QFETCH(int, error);
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Employees"), {}, LockType::Optimistic);
        rs.addNew();
        // Conversion happens at assignment, so a bad value is reported here and not at update.
        // Rows that expect an error stop after this, leaving the new row unsaved.
        QCOMPARE(errorOf([&] { rs.setValue(field, assigned); }), error);
        if (error)
            return;
        QCOMPARE(rs.value(field), stored);
        rs.update();
        // A second recordset reads the value from the database. It can take the first row because
        // the table held none before this test.
        Recordset again;
        again.open(db.connection(), QStringLiteral("Select * from Employees"));
        QCOMPARE(again.value(field), stored);
    }

    void moneyIsExact_data()
    {
        lab::test::addDialectRows();
    }

    // Adds 0.1 and 0.2 in raw units: 1000 + 2000 = 3000, which shows as 0.3. In binary floating
    // point the sum would be 0.30000000000000004. It also shows that a row just added stays
    // current after update and can be edited at once.
    void moneyIsExact()
    {
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers"), {}, LockType::Optimistic);
        rs.addNew();
        rs.setValue(u"CustomerId", 7);
        rs.setValue(u"Amount", QStringLiteral("0.1"));
        rs.update();
        rs.setValue(u"Amount", QVariant::fromValue(rs.value(u"Amount").value<Currency>() + Currency::fromRaw(2000)));
        rs.update();
        Recordset again;
        again.open(db.connection(), QStringLiteral("Select Amount from Customers"));
        QCOMPARE(again.value(0).value<Currency>(), Currency::fromRaw(3000));
        QCOMPARE(again.text(0), QStringLiteral("0.3"));
    }

    void addNewReadsBackKeyAndDefaults_data()
    {
        lab::test::addDialectRows();
    }

    void addNewReadsBackKeyAndDefaults()
    {
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Employees Order By EmployeeId"), {}, LockType::Optimistic);
        rs.addNew();
        rs.setValue(u"Name", QStringLiteral("Asma"));
        // The key is null until update, because the database assigns it during the insert and the
        // recordset then reads the row back.
        QVERIFY(rs.isNull(0));
        rs.update();
        const int first = rs.value(u"EmployeeId").toInt();
        QVERIFY(first > 0);
        QCOMPARE(rs.value(u"Manager"), QVariant(false)); // the table's default
        rs.addNew();
        rs.setValue(u"Name", QStringLiteral("Bilal"));
        rs.update();
        // The table numbers rows in sequence. The second new row is also current at position 2, so
        // new rows join at the end.
        QCOMPARE(rs.value(0).toInt(), first + 1);
        QCOMPARE(rs.recordCount(), 2);
        QCOMPARE(rs.absolutePosition(), 2);

        // An untouched new row is dropped when the recordset moves on.
        rs.addNew();
        rs.moveFirst();
        QCOMPARE(rs.recordCount(), 2);
        // A cancelled one returns to the row that was current.
        rs.setAbsolutePosition(2);
        rs.addNew();
        rs.setValue(u"Name", QStringLiteral("Never"));
        rs.cancelUpdate();
        QCOMPARE(rs.text(u"Name"), QStringLiteral("Bilal"));
        // Neither the untouched row nor the cancelled one reached the table.
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Count(*) from Employees")).toInt(), 2);
    }

    void editAndDeleteWriteBack_data()
    {
        lab::test::addDialectRows();
    }

    // Follows one recordset through an implicit save, two deletions and a cancelled edit, checking
    // the table itself after the save and after the deletions.
    void editAndDeleteWriteBack()
    {
        LAB_DATABASE_FOR_ROW(db);
        addCustomers(db.connection());
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"), {}, LockType::Optimistic);
        rs.setAbsolutePosition(2);
        rs.setValue(u"Title", QStringLiteral("Beta Panel Ltd"));
        QCOMPARE(rs.editMode(), EditMode::Editing);
        rs.moveNext(); // moving off a changed row saves it
        // Asks the database and not the recordset, which would show the new title even if moving
        // had not saved it.
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Title from Customers Where CustomerId = 2")).toString(),
                 QStringLiteral("Beta Panel Ltd"));

        rs.setAbsolutePosition(3);
        rs.deleteCurrent(); // the next row becomes current
        QCOMPARE(rs.value(0).toInt(), 4);
        rs.moveLast();
        rs.deleteCurrent(); // no next row: the one before
        QCOMPARE(rs.value(0).toInt(), 4);
        QCOMPARE(keysOf(rs), (QList<int>{1, 2, 4}));
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Count(*) from Customers")).toInt(), 3);

        // A position is needed here because keysOf has left the cursor past the end.
        rs.setAbsolutePosition(1);
        rs.setValue(u"Title", QStringLiteral("changed"));
        rs.cancelUpdate();
        QCOMPARE(rs.text(u"Title"), QStringLiteral("Alpha Clinic"));
    }

    void anotherWorkstationsChangeIsNotOverwritten_data()
    {
        lab::test::addDialectRows();
    }

    // Two recordsets on separate connections read the same rows before either writes. A save
    // compares the columns it changes with the values that were read, and raises RowChanged if
    // they differ.
    void anotherWorkstationsChangeIsNotOverwritten()
    {
        LAB_DATABASE_FOR_ROW(db);
        addCustomers(db.connection());
        auto other = db.openAnother();

        Recordset mine;
        mine.open(db.connection(), QStringLiteral("Select * from Customers Order By CustomerId"), {}, LockType::Optimistic);
        Recordset theirs;
        theirs.open(*other, QStringLiteral("Select * from Customers Order By CustomerId"), {}, LockType::Optimistic);

        theirs.setValue(u"Amount", QStringLiteral("50"));
        theirs.update();

        mine.setValue(u"Amount", QStringLiteral("99"));
        // Both read 12.5 and the other connection has since stored 50. The refused write leaves 50
        // in place.
        QCOMPARE(errorOf([&] { mine.update(); }), lab::ErrorCode::RowChanged);
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Amount from Customers Where CustomerId = 1")).toInt(), 50);

        // A column the other workstation did not touch can still be saved.
        mine.cancelUpdate();
        mine.setValue(u"Doctor", QStringLiteral("Dr. Ali"));
        mine.update();
        // The recordset still remembers the old amount, so this also shows that a save writes the
        // changed column and does not put 12.5 back.
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Amount from Customers Where CustomerId = 1")).toInt(), 50);

        theirs.setAbsolutePosition(2);
        theirs.deleteCurrent();
        mine.setAbsolutePosition(2);
        // The recordset still lists key 2 although it has been deleted elsewhere. Deleting a row
        // that is gone is reported and not silently accepted; requery then drops it, leaving four.
        QCOMPARE(errorOf([&] { mine.deleteCurrent(); }), lab::ErrorCode::RowChanged);
        mine.requery();
        QCOMPARE(mine.recordCount(), 4);
    }

    void twoUpdatesFromOneReadingStoreOne_data() { lab::test::addDialectRows(); }

    // Two workstations change the row they read alike: while the first one's
    // update is open the second waits, then finds the row changed and is
    // refused; the first one's value stays.
    void twoUpdatesFromOneReadingStoreOne()
    {
        LAB_DATABASE_FOR_ROW(db);
        addCustomers(db.connection());
        const QString sql = QStringLiteral("Select * from Customers Order By CustomerId");
        Recordset mine;
        mine.open(db.connection(), sql, {}, LockType::Optimistic);
        // Opened before the edit so that the update below stays uncommitted while the second
        // recordset tries to save.
        Transaction first(db.connection());
        mine.setValue(u"Amount", QStringLiteral("50"));
        mine.update();
        std::unique_ptr<Recordset> theirs; // read before the first one's change is committed
        QCOMPARE(lab::test::errorOfSaveBehind(
                     db, first,
                     [&](Connection &) {
                         // Releases the recordset before the callback returns, even when update
                         // raises, so that it does not live on past the use of the other
                         // connection.
                         const auto done = qScopeGuard([&] { theirs.reset(); });
                         theirs->setValue(u"Amount", QStringLiteral("99"));
                         theirs->update();
                     },
                     [&](Connection &other) {
                         // This second callback has to run before the first, which uses the
                         // recordset it creates. It reads the row while the first change is
                         // uncommitted and therefore holds the old amount.
                         theirs = std::make_unique<Recordset>();
                         theirs->open(other, sql, {}, LockType::Optimistic);
                     }),
                 lab::ErrorCode::RowChanged);
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Amount from Customers Where CustomerId = 1")).toInt(),
                 50);
    }

    void readOnlyRefusesWrites_data()
    {
        lab::test::addDialectRows();
    }

    // Covers three reasons for refusing a write: the default lock type, a query over two tables,
    // and a query without the key column. The last two ask for Optimistic and are refused all the
    // same.
    void readOnlyRefusesWrites()
    {
        LAB_DATABASE_FOR_ROW(db);
        addCustomers(db.connection());
        Recordset plain; // the default lock type reads only
        plain.open(db.connection(), QStringLiteral("Select * from Customers"));
        QVERIFY(plain.isReadOnly());
        QCOMPARE(errorOf([&] { plain.setValue(1, QStringLiteral("x")); }), lab::ErrorCode::NotUpdatable);
        QCOMPARE(errorOf([&] { plain.addNew(); }), lab::ErrorCode::NotUpdatable);
        QCOMPARE(errorOf([&] { plain.deleteCurrent(); }), lab::ErrorCode::NotUpdatable);

        Recordset joined;
        joined.open(db.connection(),
                    QStringLiteral("Select c.CustomerId, s.ShiftName from Customers c, Shifts s"), {},
                    LockType::Optimistic);
        QVERIFY(joined.isReadOnly());
        Recordset keyless;
        // Without CustomerId in the result there is nothing to tell which customer a change
        // belongs to.
        keyless.open(db.connection(), QStringLiteral("Select Title from Customers"), {}, LockType::Optimistic);
        QCOMPARE(errorOf([&] { keyless.setValue(0, QStringLiteral("x")); }), lab::ErrorCode::NotUpdatable);
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Count(*) from Customers Where Title = 'x'")).toInt(), 0);
    }

    // Uses a recordset without any connection. Fields are declared first, then openDisconnected
    // makes it usable and empty, and from there adding, filtering and deleting work as they do on
    // a query.
    void disconnectedRecordsetKeepsRowsInMemory()
    {
        Recordset rs;
        rs.appendField(QStringLiteral("TestId"), ColumnType::Long);
        rs.appendField(QStringLiteral("TestName"), ColumnType::Text, 60);
        rs.appendField(QStringLiteral("Rate"), ColumnType::Currency);
        rs.openDisconnected();
        QVERIFY(rs.bof() && rs.eof());
        for (int i = 1; i <= 3; ++i) {
            rs.addNew();
            rs.setValue(0, i);
            rs.setValue(1, QStringLiteral("Test %1").arg(i));
            rs.setValue(2, QStringLiteral("%1.50").arg(i * 100));
            rs.update();
        }
        QCOMPARE(rs.recordCount(), 3);
        // The cursor stood on the third row, which this filter hides. The one row left becomes
        // current without a move, so it can be read straight away.
        rs.setFilter(u"TestId<>1 And TestId<>3");
        QCOMPARE(rs.text(1), QStringLiteral("Test 2"));
        // For i = 2 the text is 200.50, which is 200.50 x 10000 = 2005000 raw.
        QCOMPARE(rs.value(2).value<Currency>(), Currency::fromRaw(2005000));
        rs.clearFilter();
        rs.moveFirst();
        rs.deleteCurrent();
        QCOMPARE(rs.recordCount(), 2);
    }

    void requerySeesOtherWorkstations_data()
    {
        lab::test::addDialectRows();
    }

    void requerySeesOtherWorkstations()
    {
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        // The recordset keeps its query and the bound value 0, so requery needs no arguments and
        // runs the same condition again.
        rs.open(db.connection(), QStringLiteral("Select * from Customers Where CustomerId > ?"), {0});
        QCOMPARE(rs.recordCount(), 0);
        auto other = db.openAnother();
        addCustomers(*other);
        rs.requery();
        QCOMPARE(rs.recordCount(), 5);
    }

    void transactionsNestAndRollBack_data()
    {
        lab::test::addDialectRows();
    }

    // Leaving the scope of a Transaction without commit undoes its work. A nested one undoes just
    // its own part, so after the outer commit a single row remains; the third insert then
    // disappears with its own transaction. The depth must be back to 0 at the end.
    void transactionsNestAndRollBack()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        {
            Transaction outer(c);
            c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (1, 'kept')"));
            {
                Transaction inner(c);
                c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (2, 'undone')"));
            } // not committed: only the inner work is undone
            outer.commit();
        }
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Customers")).toInt(), 1);
        {
            Transaction t(c);
            c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (3, 'gone')"));
        }
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Customers")).toInt(), 1);
        QCOMPARE(c.transactionDepth(), 0);
    }
    void aSharedStatementReadsAsEachReaderWants_data()
    {
        lab::test::addDialectRows();
    }

    // A recordset and a plain query of the same text share one prepared
    // statement: the recordset reads amounts exactly, the query as it always did.
    void aSharedStatementReadsAsEachReaderWants()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title, Amount) VALUES (1, 'Alpha', 12.5)"));
        const QString sql = QStringLiteral("Select Amount from Customers Where CustomerId = ?");
        // Notes the type the plain query gives before any recordset has used the statement. The
        // query and the recordset then take turns, so a reading mode left behind by one would show
        // up in the other.
        const int plain = c.scalar(sql, {1}).typeId();
        Recordset rs;
        rs.open(c, sql, {1});
        QCOMPARE(rs.value(0).value<Currency>(), Currency::fromRaw(125000));
        QCOMPARE(c.scalar(sql, {1}).typeId(), plain);
        rs.open(c, sql, {1});
        QCOMPARE(rs.text(0), QStringLiteral("12.5"));
    }

    // Pairs an assigned value with the raw count of ten-thousandths expected back: 999.9999
    // becomes 9999999, and 0.0001, the smallest step, becomes 1.
    void amountsRoundTripExactly_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("assigned");
        QTest::addColumn<qint64>("raw");
        for (const lab::test::Engine &e : lab::test::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            // What an amount box of eight characters takes, typed.
            row("largest typed") << QVariant("99999999") << Q_INT64_C(999999990000);
            row("four decimals") << QVariant("999.9999") << Q_INT64_C(9999999);
            row("negative, four decimals") << QVariant("-99.9999") << Q_INT64_C(-999999);
            row("negative whole") << QVariant("-9999999") << Q_INT64_C(-99999990000);
            row("smallest") << QVariant("0.0001") << Q_INT64_C(1);
            row("smallest negative") << QVariant("-0.0001") << Q_INT64_C(-1);
            row("grouped") << QVariant("1,000.25") << Q_INT64_C(10002500);
            // 9.2E14 x 10000 is 9200000000000000000, still below the 64-bit limit of about 9.22 x
            // 10^18.
            row("exponent") << QVariant("9.2E14") << Q_INT64_C(9200000000000000000);
            // The longest amounts kept, as code computes them.
            row("fifteen digits") << QVariant::fromValue(Currency::fromRaw(Q_INT64_C(999999999999999)))
                                  << Q_INT64_C(999999999999999);
            row("fifteen digits negative") << QVariant::fromValue(Currency::fromRaw(Q_INT64_C(-999999999999999)))
                                           << Q_INT64_C(-999999999999999);
            // The largest whole amount: times 10000 it is 9223372036854770000, which is 5807 below
            // the 64-bit maximum. It has fifteen digits, like the two cases before it.
            row("largest whole") << QVariant::fromValue(Currency::fromLong(Q_INT64_C(922337203685477)))
                                 << Q_INT64_C(9223372036854770000);
        }
    }

    void amountsRoundTripExactly()
    {
        QFETCH(QVariant, assigned);
        QFETCH(qint64, raw);
        LAB_DATABASE_FOR_ROW(db);
        const QString sql = QStringLiteral("Select * from Customers");
        Recordset rs;
        rs.open(db.connection(), sql, {}, LockType::Optimistic);
        rs.addNew();
        rs.setValue(u"CustomerId", 1);
        rs.setValue(u"Amount", assigned);
        rs.update();
        QCOMPARE(rs.value(u"Amount").value<Currency>(), Currency::fromRaw(raw));

        // Read again and written back as a box shows it, it stays what it was.
        Recordset again;
        again.open(db.connection(), sql, {}, LockType::Optimistic);
        QCOMPARE(again.value(u"Amount").value<Currency>(), Currency::fromRaw(raw));
        // Assigns the displayed text back. This works only if text shows every digit, since a
        // rounded display would change the stored amount on a save that altered nothing.
        again.setValue(u"Amount", again.text(u"Amount"));
        again.update();
        Recordset third;
        third.open(db.connection(), sql);
        QCOMPARE(third.value(u"Amount").value<Currency>(), Currency::fromRaw(raw));
    }

    // Values just past the two limits. 123456789012.3456 fits the range of Currency but has
    // sixteen significant digits, one more than is kept; 1E15 x 10000 exceeds 64 bits. The two
    // extreme Currency values have nineteen digits and are refused for their length.
    void amountsBeyondWhatIsKeptAreRefusedBeforeWriting_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("assigned");
        for (const lab::test::Engine &e : lab::test::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("largest Currency") << QVariant::fromValue(Currency::fromRaw(std::numeric_limits<qint64>::max()));
            row("smallest Currency") << QVariant::fromValue(Currency::fromRaw(std::numeric_limits<qint64>::min()));
            row("sixteen digits") << QVariant("123456789012.3456");
            row("beyond Currency, typed") << QVariant("1E15");
            row("beyond Currency, a number") << QVariant(1e300);
        }
    }

    void amountsBeyondWhatIsKeptAreRefusedBeforeWriting()
    {
        QFETCH(QVariant, assigned);
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers"), {}, LockType::Optimistic);
        rs.addNew();
        rs.setValue(u"CustomerId", 1);
        // The refusal comes from setValue, before update could send anything, and the count
        // afterwards confirms that no row was written.
        QCOMPARE(errorOf([&] { rs.setValue(u"Amount", assigned); }), lab::ErrorCode::Overflow);
        rs.cancelUpdate();
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Count(*) from Customers")).toInt(), 0);
    }

    void storedExtremeAmountsStillLoad_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("stored");
        for (const lab::test::Engine &e : lab::test::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("largest Currency") << QStringLiteral("922337203685477.5807");
            row("smallest Currency") << QStringLiteral("-922337203685477.5808");
            // Scaled by 10000 this exceeds a 64-bit integer, so it lies outside Currency
            // altogether and must still load.
            row("largest the column holds") << QStringLiteral("999999999999999.9999");
            row("smallest the column holds") << QStringLiteral("-999999999999999.9999");
        }
    }

    // Puts the amount into the SQL as a literal, because setValue would refuse it. Opening must
    // raise nothing and the other columns must stay readable, so one extreme amount does not block
    // the whole result.
    void storedExtremeAmountsStillLoad()
    {
        QFETCH(QString, stored);
        LAB_DATABASE_FOR_ROW(db);
        // As another program writes it.
        db.connection().execute(
            QStringLiteral("INSERT INTO Customers (CustomerId, Title, Amount) VALUES (1, 'Far', %1)").arg(stored));
        Recordset rs;
        QCOMPARE(errorOf([&] {
                     rs.open(db.connection(), QStringLiteral("Select * from Customers"), {}, LockType::Optimistic);
                 }),
                 0);
        QCOMPARE(rs.text(u"Title"), QStringLiteral("Far"));
        // The dialect variable is not fetched in this method; it comes from LAB_DATABASE_FOR_ROW.
        // The check for the double is relative: 1e-14 of an amount near 10^15 allows a difference
        // of about 10.
        if (Dialect(dialect) == Dialect::Postgres)
            QCOMPARE(rs.text(u"Amount"), stored); // every digit
        else
            QVERIFY(qAbs(rs.text(u"Amount").toDouble() / stored.toDouble() - 1) < 1e-14); // SQLite holds a double
        // Written back as shown, it is refused: nothing is changed.
        QCOMPARE(errorOf([&] { rs.setValue(u"Amount", rs.text(u"Amount")); }), lab::ErrorCode::Overflow);
        rs.cancelUpdate();
        // Counting positive amounts shows that the row is still there with its sign: 1 for the
        // positive cases, 0 for the negative ones.
        QCOMPARE(db.connection().scalar(QStringLiteral("Select Count(*) from Customers Where Amount > 0")).toInt(),
                 stored.startsWith(QLatin1Char('-')) ? 0 : 1);
    }

    void textIsStoredAlikeOnBothEngines_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("error");
        // One character to a reader but two QChars in a QString, being a surrogate pair. Fifty of
        // them make a string of size 100 that must still fit a column defined as 50.
        const QString emoji = QStringLiteral("\U0001F600");
        for (const lab::test::Engine &e : lab::test::engines()) {
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            // The NUL is appended as a QChar because a plain C string would end at it and the case
            // would test nothing.
            row("NUL removed") << "Title" << QStringLiteral("Asma").append(QChar(0)).append(u"Khan")
                               << "AsmaKhan" << 0;
            // The literal is split after the escape because B is a hex digit and would otherwise
            // be read as part of it. The tab goes too in this short field, while Notes keeps its
            // line breaks.
            row("controls removed") << "Title" << "A\x01\x1f" "B\tC\x1b" << "ABC" << 0;
            row("line breaks kept") << "Notes" << "one\r\ntwo\nthree" << "one\r\ntwo\nthree" << 0;
            row("controls in long text removed") << "Notes" << QStringLiteral("a").append(QChar(0)).append(u"\x07" "b")
                                                 << "ab" << 0;
            row("emoji count as one each") << "Title" << emoji.repeated(50) << emoji.repeated(50) << 0;
            row("one emoji too many") << "Title" << emoji.repeated(51) << QString()
                                      << lab::ErrorCode::ValueDoesNotFit;
            // Exactly 50 characters but 51 QChars, so a check on the string's size would wrongly
            // refuse it.
            row("letters and emoji") << "Title" << QString(49, u'x') + emoji << QString(49, u'x') + emoji << 0;
        }
    }

    void textIsStoredAlikeOnBothEngines()
    {
        QFETCH(QString, field);
        QFETCH(QString, assigned);
        QFETCH(QString, stored);
        QFETCH(int, error);
        LAB_DATABASE_FOR_ROW(db);
        Recordset rs;
        rs.open(db.connection(), QStringLiteral("Select * from Customers"), {}, LockType::Optimistic);
        rs.addNew();
        rs.setValue(u"CustomerId", 1);
        QCOMPARE(errorOf([&] { rs.setValue(field, assigned); }), error);
        if (error)
            return;
        rs.update();
        // The recordset must show the cleaned text itself after saving, and the second recordset
        // must read the same from the database. Otherwise a value could change on the next load.
        QCOMPARE(rs.text(field), stored);
        Recordset again;
        again.open(db.connection(), QStringLiteral("Select * from Customers"));
        QCOMPARE(again.text(field), stored);
    }
};

// Supplies main for this test class. The moc file has to be included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same unit.
LAB_TEST_GUILESS_MAIN(tst_Recordset)
#include "tst_recordset.moc"
