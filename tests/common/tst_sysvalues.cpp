/*
 * Checks how LoadSysValues() copies the settings stored in SysValues into global variables, and
 * how LookUpActiveShiftName() then turns the shift id into a name. Each test starts on a fresh
 * workstation, alters the stored settings with SQL, loads, and compares the globals. Where a test
 * must show that a global was kept or overwritten, it first gives it a value the load would not
 * produce. Message boxes are recorded by a guard, so both an error and its absence can be checked.
 */
#include "common/globals.h"
#include "platform/ui/msgbox.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab;

class tst_SysValues : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::Workstation> m_station;

    // Valid only between init() and cleanup(), as the connection belongs to the current station.
    db::Connection &cnn() { return m_station->database().connection(); }

    // The assignment is pasted into the SQL as it stands, so callers quote text themselves and can
    // pass NULL. There is no WHERE, so every row is updated.
    void set(const QString &assignment)
    {
        cnn().execute(QStringLiteral("UPDATE SysValues SET ") + assignment);
    }

private Q_SLOTS:
    // QtTest calls this before each test and each data row, so no row sees the settings changed by
    // another.
    void init() { m_station = std::make_unique<test::Workstation>(); }

    // Without this, init() would build the next station while the old one still existed, since the
    // assignment destroys the old one last.
    void cleanup() { m_station.reset(); }

    void newDatabaseLoadsItsSettings()
    {
        ui::BoxGuard boxes;
        set(QStringLiteral("LabName = 'City Lab', ConsultantName = 'Dr. Rana', TopMargin = 1440"));
        LoadSysValues();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(gLabName.toString(), QStringLiteral("City Lab"));
        QCOMPARE(gEntryDate, QDate::currentDate());
        QCOMPARE(gReportDateFrom.toDate(), gEntryDate);
        QCOMPARE(gReportDateTo.toDate(), gEntryDate);
        QCOMPARE(gActiveShiftId, 1);
        // The load sets only the shift id; the name stays empty until LookUpActiveShiftName() is
        // called below.
        QCOMPARE(gActiveShiftName.toString(), QString());
        QCOMPARE(gTopMargin, 1440);
        QCOMPARE(gConsultantName, QStringLiteral("Dr. Rana"));
        QCOMPARE(gFixFormatAllowed, qint16(-1)); // "dbMicrosoft" is the database just opened
        // The connection is closed after the load but keeps its data source, which shows the file
        // it was pointed at.
        QVERIFY(!gCnnJet.isOpen());
        QCOMPARE(gCnnJet.dataSource().file, m_station->database().dataSource().file);

        LookUpActiveShiftName();
        QCOMPARE(gActiveShiftName.toString(), QStringLiteral("Morning"));
    }

    // Settings are read in a fixed order and a Null in AddressLine3 ends the load. What was read
    // before it stays, and what comes later keeps its old value.
    void nullAddressLine3StopsTheLoadWhereItFailed()
    {
        set(QStringLiteral("LabName = 'City Lab', AddressLine1 = 'Road 1', AddressLine3 = NULL, "
                           "EntryDate = '2024-03-05 00:00:00'"));
        // Differs from the stored 2024-03-05, so an unchanged date proves that EntryDate was not
        // read.
        gEntryDate = QDate(2000, 1, 1);
        gFixFormatAllowed = 0;
        ui::BoxGuard boxes;
        LoadSysValues();
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.title, QStringLiteral("Lab Name Get Error"));
        QCOMPARE(box.icon, ui::Icon::Information);
        QCOMPARE(box.text, QStringLiteral("Invalid use of Null\r\nError No:    94"));
        QCOMPARE(gLabName.toString(), QStringLiteral("City Lab"));
        QCOMPARE(gAddressLine1.toString(), QStringLiteral("Road 1"));
        QCOMPARE(gEntryDate, QDate(2000, 1, 1)); // not reached
        QCOMPARE(gFixFormatAllowed, qint16(0));   // no probe
    }

    void nullConsultantNameIsEmpty()
    {
        set(QStringLiteral("ConsultantName = NULL"));
        // Starting from "old" shows that a Null here clears the global, where a Null in
        // AddressLine3 stops the load.
        gConsultantName = QStringLiteral("old");
        LoadSysValues();
        QCOMPARE(gConsultantName, QString());
    }

    void slipSerialTypeReadsTheLeadingNumber_data()
    {
        // Holds an SQL literal, not plain text: '' is an empty string and NULL a real Null.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("expected");
        QTest::newRow("1") << "1" << 0 << 1;
        QTest::newRow("empty text") << "''" << 5 << 0;
        QTest::newRow("null") << "NULL" << 5 << 0;
        // The global is a quint8, which holds 0 to 255. 300 and -1 fall outside, so the 5
        // survives, and no message box appears.
        QTest::newRow("300 keeps the previous value") << "300" << 5 << 5;
        QTest::newRow("-1 keeps the previous value") << "-1" << 5 << 5;
    }

    void slipSerialTypeReadsTheLeadingNumber()
    {
        QFETCH(QString, stored);
        QFETCH(int, previous);
        QFETCH(int, expected);
        set(QStringLiteral("SlipSerialType = ") + stored);
        gSlipSerialType = quint8(previous);
        ui::BoxGuard boxes;
        LoadSysValues();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(int(gSlipSerialType), expected);
    }

    void unknownFixFormatSourceIsRefusedSilently_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("not defined") << "NoSuchSource";
        QTest::newRow("empty") << "";
    }

    void unknownFixFormatSourceIsRefusedSilently()
    {
        QFETCH(QString, name);
        cnn().execute(QStringLiteral("UPDATE SysValues SET DsnNewFixFormat = ?"), {name});
        // Starts as allowed, so the 0 checked below must come from the load.
        gFixFormatAllowed = -1;
        ui::BoxGuard boxes;
        LoadSysValues();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(gFixFormatAllowed, qint16(0));
    }

    void reloadResetsThePeriodAndShiftName()
    {
        LoadSysValues();
        // Stands for a name left from shift 1. After the switch to shift 2 the reload has to clear
        // it, or the old name would show beside the new id.
        gActiveShiftName = QStringLiteral("Morning");
        gReportDateFrom = QDate(2020, 1, 1);
        set(QStringLiteral("ActiveShiftId = 2"));
        LoadSysValues();
        QCOMPARE(gActiveShiftName.toString(), QString());
        QCOMPARE(gReportDateFrom.toDate(), gEntryDate);
        LookUpActiveShiftName();
        QCOMPARE(gActiveShiftName.toString(), QStringLiteral("Evening"));
    }
};

LAB_TEST_MAIN(tst_SysValues)
#include "tst_sysvalues.moc"
