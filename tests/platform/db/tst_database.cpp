#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/text/error.h"
#include "errorof.h"
#include "testsupport.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lab::db;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class tst_Database : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lab::test::isolateUserFolders(); }

    void userDefinitionReplacesSystemOne()
    {
        QTemporaryDir dir;
        const QString system = dir.filePath(QStringLiteral("system.ini"));
        const QString user = dir.filePath(QStringLiteral("user.ini"));
        writeFile(system, "[dbMicrosoft]\ndriver=postgres\nhost=labserver\nport=5433\ndatabase=lab\nuser=reception\n"
                          "password=s3cret\n[Other]\ndriver=sqlite\nfile=/srv/other.sqlite\n");
        writeFile(user, "[dbMicrosoft]\ndriver=sqlite\nfile=data/lab.sqlite\n");

        const DataSources systemOnly({system});
        const DataSource pg = systemOnly.main();
        QCOMPARE(pg.driver, DataSource::Driver::Postgres);
        QCOMPARE(pg.host, QStringLiteral("labserver"));
        QCOMPARE(pg.port, 5433);
        QCOMPARE(pg.password, QStringLiteral("s3cret"));
        QVERIFY(!pg.describe().contains(QStringLiteral("s3cret")));

        const DataSources both({system, user});
        const DataSource mine = both.main();
        QCOMPARE(mine.driver, DataSource::Driver::Sqlite);
        QCOMPARE(mine.file, dir.filePath(QStringLiteral("data/lab.sqlite"))); // relative to its file
        QVERIFY(!mine.createIfMissing);
        QVERIFY(both.find(QStringLiteral("other")).has_value());
        QVERIFY(!both.find(QStringLiteral("missing")).has_value());
    }

    void withoutDefinitionTheEmbeddedDefaultIsUsed()
    {
        const DataSources none({QStringLiteral("/nonexistent/datasources.ini")});
        const DataSource source = none.main();
        QCOMPARE(source.name, QStringLiteral("dbMicrosoft"));
        QVERIFY(source.createIfMissing);
        QCOMPARE(source.file, DataSources::embeddedDefaultPath());
    }

    void unknownDriverIsAnError()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ds.ini"));
        writeFile(file, "[dbMicrosoft]\ndriver=access\n");
        QCOMPARE(errorOf([&] { DataSources({file}).main(); }), lab::ErrorCode::DataSource);
    }

    void definedDatabaseFileMustExist()
    {
        QTemporaryDir dir;
        DataSource source;
        source.name = QStringLiteral("dbMicrosoft");
        source.file = dir.filePath(QStringLiteral("share/lab.sqlite"));
        Connection c;
        QCOMPARE(errorOf([&] { c.open(source); }), lab::ErrorCode::DataSource);
        QVERIFY(!QFile::exists(source.file));
        QVERIFY(!c.isOpen());
    }

    void embeddedDefaultIsCreatedComplete()
    {
        QTemporaryDir dir;
        DataSource source = DataSources::embeddedDefault();
        source.file = dir.filePath(QStringLiteral("data/korvilab.sqlite"));
        Connection c;
        c.open(source);
        createOrUpgrade(c);

        QCOMPARE(storedSchemaVersion(c), Catalogue::instance().latestVersion());
        for (const Table &t : Catalogue::instance().tables()) {
            Recordset rs;
            rs.open(c, QStringLiteral("Select * from %1").arg(quoteIdentifier(t.name)));
            QCOMPARE(rs.fieldCount(), t.columns.size());
            for (int i = 0; i < t.columns.size(); ++i)
                QCOMPARE(rs.fieldInfo(i).name, t.columns[i].name);
        }
        Recordset settings;
        settings.open(c, QStringLiteral("Select * from SysValues"));
        QCOMPARE(settings.recordCount(), 1);
        QCOMPARE(settings.value(u"EntryDate").toDate(), QDate::currentDate());
        QCOMPARE(settings.value(u"ActiveShiftId").toInt(), 1);
        QCOMPARE(settings.text(u"AddressLine3"), QString());
        QVERIFY(!settings.isNull(settings.fieldIndex(u"AddressLine3")));
        QVERIFY(settings.isNull(settings.fieldIndex(u"ManagerPassword")));
        Recordset shifts;
        shifts.open(c, QStringLiteral("Select ShiftName from Shifts Order By ShiftId"));
        QStringList names;
        for (; !shifts.eof(); shifts.moveNext())
            names << shifts.text(0);
        QCOMPARE(names, (QStringList{QStringLiteral("Morning"), QStringLiteral("Evening"), QStringLiteral("Night")}));

        // A second start finds it made and changes nothing.
        c.close();
        source.createIfMissing = false;
        c.open(source);
        createOrUpgrade(c);
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Shifts")).toInt(), 3);
    }

    void upgradeRunsOnlyNewerSteps()
    {
        lab::test::TempDatabase db;
        Connection &c = db.connection();
        c.execute(QStringLiteral("DROP TABLE Customers"));
        c.execute(QStringLiteral("UPDATE SchemaVersion SET Version = 0"));
        createOrUpgrade(c); // a database without a version is made whole
        QVERIFY(c.hasTable(QStringLiteral("Customers")));
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from SysValues")).toInt(), 1);
    }

    void tablesGuardTheirRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("a second settings row") << "INSERT INTO SysValues (LabName, SysValuesId) VALUES ('x', 2)";
        QTest::newRow("customer 0 is the counter") << "INSERT INTO Customers (CustomerId, Title) VALUES (0, 'x')";
        QTest::newRow("text longer than its size")
            << "INSERT INTO Customers (CustomerId, Title) VALUES (1, '" + QString(51, QLatin1Char('x')) + "')";
        QTest::newRow("a duplicate key") << "INSERT INTO Shifts (ShiftId, ShiftName) VALUES (1, 'Again')";
    }

    void tablesGuardTheirRules()
    {
        QFETCH(QString, sql);
        lab::test::TempDatabase db;
        QVERIFY(errorOf([&] { db.connection().execute(sql); }) != 0);
    }

    void textComparesWithoutCase()
    {
        lab::test::TempDatabase db;
        Connection &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (1, 'Alpha Clinic')"));
        QCOMPARE(c.scalar(QStringLiteral("Select CustomerId from Customers Where Title = ?"), {QStringLiteral("ALPHA clinic")})
                     .toInt(),
                 1);
    }

    void errorsCarryTheDriversText()
    {
        lab::test::TempDatabase db;
        try {
            db.connection().execute(QStringLiteral("Select * from NoSuchTable"));
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QVERIFY(e.description().contains(QStringLiteral("NoSuchTable")));
            QVERIFY(e.number() != 0);
        }
    }
};

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
