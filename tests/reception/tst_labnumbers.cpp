/*
 * Checks how the next lab number is derived from the previous one, and how booking an entry uses
 * it up. The pure functions are tried with a table of texts; the other tests open a database for
 * each row, set or keep the number stored in SysValues, call AddNewPatientEntry and read the
 * tables back. The stored number is the one the next entry will take, so a booking hands it out
 * and stores its successor. A booking that fails must leave the number, the entries and the
 * transaction depth as they were.
 */
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "receptionfixture.h"
#include "reception/labnumbers.h"
#include "testmain.h"

#include <QTest>

using namespace lab::reception;
using namespace lab::test;
using lab::db::Recordset;

class tst_LabNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
    }

    void numberFollowsInItsScheme_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        // In the lettered scheme a series character is followed by a number from 001 to 100, so
        // A099 still goes to A100 and only A100 moves on to B001.
        QTest::newRow("lettered within a series") << 0 << "A001" << "A002";
        QTest::newRow("lettered to the hundredth") << 0 << "A099" << "A100";
        QTest::newRow("lettered next series") << 0 << "A100" << "B001";
        QTest::newRow("lettered to the last series") << 0 << "Y100" << "Z001";
        QTest::newRow("lettered wraps after Z100") << 0 << "Z100" << "A001";
        // A small letter does not lead to a next series: a100 goes to A001, not to B001.
        QTest::newRow("lettered lower case wraps") << 0 << "a100" << "A001";
        // A leading digit is a series too: 5100 is number 100 of series 5, so 6001 follows it and
        // not 5101.
        QTest::newRow("series of a digit, within") << 0 << "5099" << "5100";
        QTest::newRow("series of a digit, next") << 0 << "5100" << "6001";
        QTest::newRow("lettered without digits") << 0 << "K" << "K001";
        QTest::newRow("numbered") << 1 << "1" << "2";
        QTest::newRow("numbered to the last") << 1 << "999" << "1000";
        QTest::newRow("numbered wraps after 1000") << 1 << "1000" << "1";
        // Text that does not read as a number starts the numbered scheme at 1 again.
        QTest::newRow("numbered after a lettered number") << 1 << "A005" << "1";
        QTest::newRow("numbered with blanks") << 1 << " 41 " << "42";
    }

    void numberFollowsInItsScheme()
    {
        QFETCH(int, scheme);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        QCOMPARE(scheme == 0 ? NextLabNoLettered(previous) : NextLabNoNumeric(previous), next);
    }

    void newEntryTakesTheStoredNumber_data()
    {
        addDialectRows();
    }

    void newEntryTakesTheStoredNumber()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        // A100 ends its series, so the successor read back below, B001, also shows that the change
        // of series reaches the database.
        setStoredLabNo(c, QStringLiteral("A100"));
        // An older visit with the same number on the same day (numbers repeat
        // after a full cycle) must not be taken for the new one.
        c.execute(QStringLiteral(R"(INSERT INTO "PatientEntry" ("EntryDate", "PatientNo") VALUES (?, 'A100'))"),
                  {lab::db::toDatabase(QDateTime(QDate(2024, 3, 15), QTime(8, 0)), lab::db::ColumnType::DateTime,
                                       c.dialect())});

        // The 700 milliseconds must be gone from the entry date, both in the returned value and in
        // the stored row.
        const NewEntry entry = AddNewPatientEntry(c, sampleContext(0), QTime(14, 5, 9, 700));
        QCOMPARE(entry.labNo, QStringLiteral("A100"));
        QCOMPARE(entry.entryDate, QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
        QCOMPARE(storedLabNo(c), QStringLiteral("B001"));
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt(), 0);

        // Two rows now carry A100 on this day, so only the serial picks out the new one; a wrong
        // serial would bring up the visit of 08:00.
        Recordset rs;
        rs.open(c, QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE "EntrySerial" = ?)"), {entry.entrySerial});
        QCOMPARE(rs.recordCount(), 1);
        QCOMPARE(rs.value(u"EntryDate").toDateTime(), entry.entryDate);
        QCOMPARE(rs.text(u"PatientNo"), QStringLiteral("A100"));
        QCOMPARE(rs.value(u"ShiftId").toInt(), 2);
        QCOMPARE(rs.value(u"EmployeeId").toInt(), 7);
        // Every other column keeps its default.
        QCOMPARE(rs.value(u"CustomerId").toInt(), 0);
        QCOMPARE(rs.value(u"Male").toBool(), false);
        QCOMPARE(rs.value(u"DueBalance").value<Currency>(), Currency());
        QVERIFY(rs.isNull(rs.fieldIndex(u"PatientName")));
        QVERIFY(rs.isNull(rs.fieldIndex(u"EditedBy")));
    }

    void secondIssuerCannotTakeTheNumberBeingIssued_data()
    {
        addDialectRows();
    }

    // While one workstation issues a number, another one that gives up
    // waiting fails without consuming one, and afterwards takes the next.
    void secondIssuerCannotTakeTheNumberBeingIssued()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &first = db.connection();
        auto second = db.openAnother();
        second->setLockWait(std::chrono::milliseconds(100));

        // The outer transaction keeps the first booking uncommitted after AddNewPatientEntry
        // returns. Without it the number would be free again by the time the second connection
        // asks, and nothing would be contested.
        lab::db::Transaction issuing(first, lab::db::Transaction::Kind::Write);
        QCOMPARE(AddNewPatientEntry(first, sampleContext()).labNo, QStringLiteral("A001"));
        QVERIFY(errorOf([&] { AddNewPatientEntry(*second, sampleContext()); }) != 0);
        // The failed call has to close its own transaction, since the same connection books again
        // below.
        QCOMPARE(second->transactionDepth(), 0);
        issuing.commit();

        QCOMPARE(AddNewPatientEntry(*second, sampleContext()).labNo, QStringLiteral("A002"));
        QCOMPARE(countOf(first, QStringLiteral("PatientEntry")), 2);
        QCOMPARE(storedLabNo(first), QStringLiteral("A003"));
    }

    void storedNumberAdvancesByTheScheme_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("next");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: lettered", e.tag) << e.dialect << 0 << "Z100" << "A001";
            QTest::addRow("%s: numbered", e.tag) << e.dialect << 1 << "1000" << "1";
            // The entry takes the stored text as it stands, " 8" with its blank, but the successor
            // is written without one, as "9".
            QTest::addRow("%s: blanks are not stored", e.tag) << e.dialect << 1 << " 8" << "9";
        }
    }

    void storedNumberAdvancesByTheScheme()
    {
        QFETCH(int, scheme);
        QFETCH(QString, stored);
        QFETCH(QString, next);
        LAB_DATABASE_FOR_ROW(db);
        setStoredLabNo(db.connection(), stored);
        QCOMPARE(AddNewPatientEntry(db.connection(), sampleContext(scheme)).labNo, stored);
        QCOMPARE(storedLabNo(db.connection()), next);
    }

    void failedIssueLeavesTheNumberUnused_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<bool>("refuseRow");
        for (const Engine &e : engines()) {
            // The two rows fail at different points: scheme 0 is valid but the insert is refused,
            // while scheme 2 is neither lettered nor numbered.
            QTest::addRow("%s: the entry row is refused", e.tag) << e.dialect << 0 << true;
            QTest::addRow("%s: an unknown scheme", e.tag) << e.dialect << 2 << false;
        }
    }

    void failedIssueLeavesTheNumberUnused()
    {
        QFETCH(int, scheme);
        QFETCH(bool, refuseRow);
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        if (refuseRow)
            refuseInserts(c, QStringLiteral("PatientEntry"), QStringLiteral("1 = 1"));

        QVERIFY(errorOf([&] { AddNewPatientEntry(c, sampleContext(scheme)); }) != 0);
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(countOf(c, QStringLiteral("PatientEntry")), 0);
        // The number was never set here, so A001 is what a new database starts with.
        QCOMPARE(storedLabNo(c), QStringLiteral("A001"));
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt(), 0);
    }
};

LAB_TEST_GUILESS_MAIN(tst_LabNumbers)
#include "tst_labnumbers.moc"
