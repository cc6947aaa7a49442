/*
 * Writes rows through insertRow and updateRows and reads them back with hand-written SQL on the
 * same connection. Each test is driven by a _data function whose rows carry a dialect, so the same
 * values are tried on the engines the test support lists. The values cover yes/no columns,
 * currency, wall-clock times and Nulls. The last test passes table and column names that must be
 * refused, then looks at the data to show that no statement ran.
 */
#include "platform/db/connection.h"
#include "platform/db/rowwrite.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "errorof.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDateTime>
#include <QTest>

using namespace lab::db;
using lab::text::Currency;

namespace {

// The parse result is dereferenced unchecked, so the text has to be a valid amount. The callers
// here pass literals only.
Currency amount(const char *text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// Keeps the Currency type inside the QVariant, so the data layer receives the exact amount and not
// a double.
QVariant money(Currency c)
{
    return QVariant::fromValue(c);
}

} // namespace

// Rows are read back with plain SELECTs, so what is checked is what the
// database holds, not what the data layer makes of it.
class tst_RowWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lab::test::isolateUserFolders(); }

    void yesNoIsStoredAsMinusOneOrZero_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");
        for (const lab::test::Engine &e : lab::test::engines()) {
            QTest::addRow("%s: bool true", e.tag) << e.dialect << QVariant(true) << -1;
            QTest::addRow("%s: \"True\"", e.tag) << e.dialect << QVariant(QStringLiteral("True")) << -1;
            // A plain 1 has to come back as -1: the value is normalised on its way in, not just
            // passed through.
            QTest::addRow("%s: 1", e.tag) << e.dialect << QVariant(1) << -1;
            QTest::addRow("%s: -1", e.tag) << e.dialect << QVariant(-1) << -1;
            QTest::addRow("%s: bool false", e.tag) << e.dialect << QVariant(false) << 0;
            QTest::addRow("%s: \"False\"", e.tag) << e.dialect << QVariant(QStringLiteral("False")) << 0;
            QTest::addRow("%s: 0", e.tag) << e.dialect << QVariant(0) << 0;
        }
    }

    void yesNoIsStoredAsMinusOneOrZero()
    {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();

        const QVariant id = insertRow(c, u"Employees", {{QStringLiteral("Name"), QStringLiteral("Asma")},
                                                       {QStringLiteral("Manager"), value}});
        QVERIFY(id.isValid());
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "Manager" FROM "Employees" WHERE "EmployeeId" = ?)"), {id}).toInt(),
                 expected);

        // With no choice of rows the update takes in the whole table, and the count of 1 holds
        // only while SysValues has a single row.
        QCOMPARE(updateRows(c, u"SysValues", {{QStringLiteral("PrintOnLetterPad"), value}}, {}), 1);
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "PrintOnLetterPad" FROM "SysValues")")).toInt(), expected);
    }

    void amountsAreStoredExactly_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        for (const lab::test::Engine &e : lab::test::engines()) {
            QTest::addRow("%s: large amount", e.tag) << e.dialect << money(amount("12345678.91")) << "12345678.91";
            // In doubles 0.1 + 0.2 gives 0.30000000000000004; the sum is made in Currency, so
            // exactly 0.3 has to be stored.
            QTest::addRow("%s: sum of tenths", e.tag) << e.dialect << money(amount("0.1") + amount("0.2")) << "0.3";
            QTest::addRow("%s: every digit kept", e.tag)
                << e.dialect << money(amount("99999999999.9999")) << "99999999999.9999";
            QTest::addRow("%s: smallest unit", e.tag) << e.dialect << money(amount("-0.0001")) << "-0.0001";
            QTest::addRow("%s: typed text", e.tag) << e.dialect << QVariant(QStringLiteral("1234.50")) << "1234.5";
        }
    }

    void amountsAreStoredExactly()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();

        // One row written whole, one updated from nothing.
        insertRow(c, u"Tests", {{QStringLiteral("TestId"), 7}, {QStringLiteral("Rate"), value}});
        // Row 8 is created without a Rate, so the update that follows takes the value through
        // updateRows alone, while row 7 takes it through insertRow.
        insertRow(c, u"Tests", {{QStringLiteral("TestId"), 8}});
        QCOMPARE(updateRows(c, u"Tests", {{QStringLiteral("Rate"), value}}, {{QStringLiteral("TestId"), 8}}), 1);
        for (int id : {7, 8}) {
            const QString sql = QStringLiteral(R"(SELECT CAST("Rate" AS TEXT) FROM "Tests" WHERE "TestId" = ?)");
            // The cast to text keeps the driver from handing the amount over as a double. Both
            // sides are then parsed, so 1234.50 and 1234.5 count as equal and an engine's trailing
            // zeros do not matter.
            QCOMPARE(Currency::parse(c.scalar(sql, {id}).toString()), Currency::parse(expected));
        }
    }

    void datesAndNullsAreStoredAsTheyAre_data()
    {
        lab::test::addDialectRows();
    }

    void datesAndNullsAreStoredAsTheyAre()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        // The clocks here skip from 02:00 to 03:00 that night; the wall-clock time is stored as given.
        const lab::test::TimeZone zone("Europe/Berlin");

        // 02:30:05 does not exist in Berlin on this date. Any conversion through local time would
        // move it, for instance to 03:30:05, and the text comparison below would show it.
        const QDateTime hired = lab::text::wallClock(QDate(2024, 3, 31), QTime(2, 30, 5));
        const QVariant id = insertRow(c, u"Employees", {{QStringLiteral("Name"), QStringLiteral("Asma")},
                                                       {QStringLiteral("DateHired"), hired},
                                                       {QStringLiteral("DateLeft"), QVariant()}});
        const QString sql =
            QStringLiteral(R"(SELECT CAST("DateHired" AS TEXT), "DateLeft" FROM "Employees" WHERE "EmployeeId" = ?)");
        const QueryResult row = c.query(sql, {id});
        QCOMPARE(row.rows.value(0).value(0).toString(), QStringLiteral("2024-03-31 02:30:05"));
        QVERIFY(row.rows.value(0).value(1).isNull());

        // A Null in the choice of rows matches a Null, once.
        const ColumnValues unset = {{QStringLiteral("ManagerPassword"), QVariant()}};
        // The first update finds the Null and sets "x", so the second finds no Null left and
        // changes 0 rows. The count then shows that "x" was not overwritten by "y".
        QCOMPARE(updateRows(c, u"SysValues", {{QStringLiteral("ManagerPassword"), QStringLiteral("x")}}, unset), 1);
        QCOMPARE(updateRows(c, u"SysValues", {{QStringLiteral("ManagerPassword"), QStringLiteral("y")}}, unset), 0);
        QCOMPARE(countRows(c, u"SysValues", {{QStringLiteral("ManagerPassword"), QStringLiteral("x")}}), 1);
    }

    void unknownNamesAreRefusedBeforeAnySql_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const lab::test::Engine &e : lab::test::engines()) {
            // The table name closes its own quotes and carries a DELETE; the column name in the
            // next row does the same with an assignment to NULL. The view's name is harmless text,
            // but it is refused with the same error.
            QTest::addRow("%s: table", e.tag) << e.dialect << R"(Shifts"; DELETE FROM "Shifts)" << "ShiftName";
            QTest::addRow("%s: column", e.tag) << e.dialect << "Shifts" << R"(ShiftName" = NULL, "ShiftId)";
            QTest::addRow("%s: view", e.tag) << e.dialect << "vTestEntryWithDetails" << "EntrySerial";
        }
    }

    void unknownNamesAreRefusedBeforeAnySql()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const ColumnValues values = {{column, QStringLiteral("x")}};
        // The four calls share one bad pair of names. For the count and the delete the pair serves
        // as the choice of rows, so names are checked there as well as in the written values.
        QCOMPARE(errorOf([&] { insertRow(c, table, values); }), lab::ErrorCode::ItemNotFound);
        QCOMPARE(errorOf([&] { updateRows(c, table, values, {}); }), lab::ErrorCode::ItemNotFound);
        QCOMPARE(errorOf([&] { countRows(c, table, values); }), lab::ErrorCode::ItemNotFound);
        QCOMPARE(errorOf([&] { deleteRows(c, table, values); }), lab::ErrorCode::ItemNotFound);
        // Three named shifts must still be there: the DELETE would leave none, and the assignment
        // to NULL would empty their names.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "Shifts" WHERE "ShiftName" IS NOT NULL)")).toInt(), 3);
    }
};

LAB_TEST_GUILESS_MAIN(tst_RowWrite)
#include "tst_rowwrite.moc"
