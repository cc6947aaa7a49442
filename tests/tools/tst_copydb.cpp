/*
 * Checks that copying a SQLite laboratory into another database keeps its rows, keys, money and
 * numbering. Two cases call copyDatabase directly on the small laboratory of fillSample and
 * compare whole rows through rowsOf, or expect a refusal. The last runs the generator and the copy
 * command as separate processes and compares the larger result through totalsOf. Saving a new
 * visit afterwards shows where the numbering goes on; since that changes the database, it comes
 * after the comparisons.
 */
#include "platform/db/connection.h"
#include "platform/db/databasecopy.h"
#include "platform/db/dialect.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/text/currency.h"
#include "reception/entrysave.h"
#include "errorof.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace lab::db;
using lab::text::Currency;

namespace {

// Ten minutes for each helper process, in place of the 30 seconds waitForFinished allows by
// default.
constexpr int ProcessTimeoutMs = 600000;

// A small laboratory with a value of every kind, a Null in most columns,
// and a deleted visit, so the source's numbering is ahead of its keys.
void fillSample(Connection &c)
{
    c.execute(QStringLiteral("INSERT INTO Employees (Name, DateHired, ShiftId, Password, Manager) VALUES (?, ?, 2, ?, -1)"),
              {QStringLiteral("Asma O'Neil"), QDateTime(QDate(2023, 7, 1), QTime(9, 30, 15)), QStringLiteral("CaSe")});
    c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title, Amount, Notes) VALUES (4, 'City Hospital', '1200.1234', ?)"),
              {QStringLiteral("line one\r\nline two")});
    c.execute(QStringLiteral("INSERT INTO TestCategory (CategoryId, CategoryName) VALUES ('HAE', 'Haematology')"));
    c.execute(QStringLiteral("INSERT INTO Tests (TestId, TestName, Rate, ResultMin, ResultMax, HidePrice, CategoryId) "
                             "VALUES (10, 'Haemoglobin', '150.5', 11.5, 16.25, -1, 'HAE')"));
    const lab::reception::EntryContext context{QDate(2024, 3, 15), 2, 1, 0};
    lab::reception::EntryFields fields;
    fields.patientName = QStringLiteral("Amina Bibi");
    fields.amountTotal = Currency::fromRaw(1505000);
    fields.dueBalance = Currency::fromRaw(5000);
    const QList<lab::reception::EntryLine> lines = {{10, QStringLiteral("Haemoglobin"), Currency::fromRaw(1505000), {}}};
    // Three visits, at 10:00, 10:01 and 10:02, take the serials 1 to 3. The third is deleted
    // below, so the highest key left is 2 while the next serial is still 4.
    for (int i = 0; i < 3; ++i)
        lab::reception::saveNewEntry(c, context, fields, lines, QTime(10, i));
    // The length is given because the bytes hold a zero, where a QByteArray made from the bare
    // literal would end.
    c.execute(QStringLiteral("UPDATE PatEntDetail SET DetailedResult = ?, OLEPrintHeight = 1440.5 WHERE DetailSerial = 1"),
              {QByteArray("\x89PNG\r\n\x00\x01", 8)});
    c.execute(QStringLiteral("DELETE FROM PatEntDetail WHERE EntrySerial = 3"));
    c.execute(QStringLiteral("DELETE FROM PatientEntry WHERE EntrySerial = 3"));
}

// Every row of `table`, its values as the program holds them.
QList<QVariantList> rowsOf(Connection &c, const Table &table)
{
    QList<QVariantList> rows;
    // Key order lets the lists of two databases be compared place by place. A table without a
    // primary key gets no ORDER BY and keeps the order the engine returns.
    const auto result = c.query(QStringLiteral("SELECT * FROM %1%2")
                                    .arg(quoteIdentifier(table.name),
                                         table.primaryKey.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" ORDER BY ") + quoteIdentifier(table.primaryKey)));
    for (const QVariantList &raw : result.rows) {
        QVariantList row;
        // Values are matched to the catalogue by position, so the columns of SELECT * must come in
        // the order of table.columns. Converting by catalogue type keeps a difference in what the
        // two drivers return from counting as a difference in value.
        for (int i = 0; i < raw.size(); ++i)
            row << fromDatabase(raw[i], table.columns[i].type);
        rows << row;
    }
    return rows;
}

// Per table: the row count, every key, and each money column's sum, summed
// exactly.
struct Totals
{
    qint64 rows = 0;
    QList<qint64> keys;
    QList<Currency> sums;
    bool operator==(const Totals &) const = default;
};

// Selects the key first and the money columns after it, so row[i + 1] belongs to sums[i]. ORDER BY
// 1 sorts by that first column, which makes the key lists of two databases comparable. Sums are
// added here as Currency, not by the engine's SUM.
Totals totalsOf(Connection &c, const Table &table)
{
    Totals totals;
    QStringList money;
    for (const Column &column : table.columns)
        if (column.type == ColumnType::Currency)
            money << quoteIdentifier(column.name);
    // One sum for each money column must exist before the loop adds to it by index.
    totals.sums.resize(money.size());
    // A table without a primary key selects the constant 0, so its keys are a list of zeros as
    // long as its row count.
    const QString key = table.primaryKey.isEmpty() ? QStringLiteral("0") : quoteIdentifier(table.primaryKey);
    const auto result = c.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
                                    .arg((QStringList{key} + money).join(QLatin1Char(',')), quoteIdentifier(table.name)));
    for (const QVariantList &row : result.rows) {
        ++totals.rows;
        totals.keys << row[0].toLongLong();
        for (int i = 0; i < money.size(); ++i)
            totals.sums[i] += fromDatabase(row[i + 1], ColumnType::Currency).value<Currency>();
    }
    return totals;
}

// Finds the next serial by really saving a visit, so each call uses up a number and adds rows. Its
// line refers to test 10, which fillSample inserts.
int nextEntrySerial(Connection &c)
{
    return lab::reception::saveNewEntry(c, {QDate(2025, 1, 2), 1, 1, 0}, {},
                                        {{10, QStringLiteral("Haemoglobin"), Currency::fromLong(150), {}}})
        .entrySerial;
}

} // namespace

class tst_CopyDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        lab::test::isolateUserFolders();
    }

    void copyKeepsEveryValueAndKey_data()
    {
        lab::test::addDialectRows();
    }

    // The source is always SQLite and the target takes the row's dialect, so the copy is tried
    // both within one engine and across two.
    void copyKeepsEveryValueAndKey()
    {
        lab::test::TempDatabase source;
        fillSample(source.connection());
        LAB_DATABASE_FOR_ROW(target);

        QStringList reported;
        const auto copied = copyDatabase(source.connection(), target.connection(),
                                         [&](const CopiedTable &t) { reported << t.table; });
        // The callback must have run once for each table in the returned list.
        QCOMPARE(reported.size(), copied.size());
        for (const Table &table : Catalogue::instance().tables()) {
            if (table.name == QLatin1String("SchemaVersion"))
                continue;
            QVERIFY2(reported.contains(table.name), qPrintable(table.name));
            QCOMPARE(rowsOf(target.connection(), table), rowsOf(source.connection(), table));
        }
        // Numbering goes on after the deleted visit, as it would have at the source.
        QCOMPARE(nextEntrySerial(target.connection()), 4);
        // Both must give 4: counting on from the highest key left, 2, would give 3 and use the
        // deleted visit's number again.
        QCOMPARE(nextEntrySerial(source.connection()), 4);
    }

    void copyRefusesWhatItCannotTakeWhole_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::newRow("an older source") << "older";
        QTest::newRow("a target with data") << "filled";
    }

    // Each row spoils one side: the source's schema version is set back to 1, or the target
    // already holds a customer. Both must end in the same DataSource error.
    void copyRefusesWhatItCannotTakeWhole()
    {
        QFETCH(QString, problem);
        lab::test::TempDatabase source, target;
        fillSample(source.connection());
        if (problem == QLatin1String("older"))
            source.connection().execute(QStringLiteral("UPDATE SchemaVersion SET Version = 1"));
        else
            target.connection().execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (9, 'Ours')"));

        QCOMPARE(errorOf([&] { copyDatabase(source.connection(), target.connection()); }), lab::ErrorCode::DataSource);
        // The source holds two visits, so a count of 0 shows that none arrived, and a depth of 0
        // that no transaction was left open on the target.
        QCOMPARE(target.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM PatientEntry")).toInt(), 0);
        QCOMPARE(target.connection().transactionDepth(), 0);
    }

    // The command as an administrator runs it: a generated year of a busy
    // laboratory into a database the command creates on the server.
    void yearIsCopiedIntoPostgres()
    {
        if (!lab::test::TempDatabase::postgresAvailable())
            QSKIP(lab::test::NoServerMessage);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("year.sqlite"));
        QProcess generator;
        generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        generator.start(lab::test::program(QStringLiteral("lab_gendb")), {QStringLiteral("365"), file});
        QVERIFY(generator.waitForFinished(ProcessTimeoutMs));
        QCOMPARE(generator.exitCode(), 0);

        // The process id in the name keeps test runs going on side by side on one server out of
        // each other's database.
        const DataSource server =
            lab::test::postgresTestSource(QStringLiteral("lab_copy_%1").arg(QCoreApplication::applicationPid()));
        dropDatabase(server);
        // Drops the database on every way out, including the early return of a failed check. The
        // connections opened further down are destroyed before this guard, which matters because
        // PostgreSQL refuses to drop a database that still has sessions.
        const auto cleanup = qScopeGuard([&] { dropDatabase(server); });
        // The definition the command reads, in a private configuration folder.
        const QString config = dir.filePath(QStringLiteral("config"));
        QDir().mkpath(config + QStringLiteral("/korvilab"));
        QFile ini(config + QStringLiteral("/korvilab/datasources.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Database, user and password are filled in by one arg() call, so a percent sign and digit
        // inside one of them is not taken for the marker of another.
        ini.write(QStringLiteral("[Shared]\ndriver=postgres\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\npassword=%5\n")
                      .arg(server.host)
                      .arg(server.port)
                      .arg(server.database, server.user, server.password)
                      .toUtf8());
        // Closing writes out the buffered text before the command, another process, reads the
        // file.
        ini.close();

        QString output;
        // Each run replaces `output` with what the command wrote on both channels, so the checks
        // on it must come before the next run. The environment is inherited except for the
        // configuration folder.
        const auto runCopy = [&] {
            QProcess command;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            command.setProcessEnvironment(env);
            command.setProcessChannelMode(QProcess::MergedChannels);
            command.start(lab::test::program(QStringLiteral("korvilab-copydb")), {file, QStringLiteral("Shared")});
            command.waitForFinished(ProcessTimeoutMs);
            output = QString::fromUtf8(command.readAll());
            return command.exitCode();
        };
        QCOMPARE(runCopy(), 0);
        // (Only a password that is not also the user's name or the like can be looked for.)
        if (!QStringList{server.user, server.host, server.database}.join(QLatin1Char(' ')).contains(server.password))
            QVERIFY2(!output.contains(server.password), qPrintable(output));

        Connection from, to;
        DataSource sqlite;
        sqlite.name = QStringLiteral("year");
        sqlite.file = file;
        from.open(sqlite);
        to.open(server);
        for (const Table &table : Catalogue::instance().tables()) {
            // Compares row counts, keys and money sums instead of whole rows, here with
            // SchemaVersion included.
            const Totals expected = totalsOf(from, table);
            QVERIFY2(totalsOf(to, table) == expected, qPrintable(table.name));
        }
        // Two empty tables would also compare equal, so this makes sure there was a year to copy:
        // 50000 visits are about 137 a day.
        QVERIFY(totalsOf(to, *Catalogue::instance().table(u"PatientEntry")).rows > 50000);

        // A second run finds the laboratory there and changes nothing.
        QCOMPARE(runCopy(), 2);
        QVERIFY2(output.contains(QStringLiteral("already holds data")), qPrintable(output));
        // The source file is untouched, so equal totals show that the refused run neither added
        // nor removed visits.
        QCOMPARE(totalsOf(to, *Catalogue::instance().table(u"PatientEntry")),
                 totalsOf(from, *Catalogue::instance().table(u"PatientEntry")));

        // The workstations go on where the file stopped.
        const int last = from.scalar(QStringLiteral("SELECT MAX(EntrySerial) FROM PatientEntry")).toInt();
        // Read from the source file, while the visit is saved only in the copy: the lab number
        // held in SysValues must be the one the copy gives out next.
        const QString labNo = from.scalar(QStringLiteral("SELECT PatientNo FROM SysValues")).toString();
        const auto saved = lab::reception::saveNewEntry(to, {QDate(2025, 1, 1), 1, 1, 0}, {},
                                                        {{10, QStringLiteral("Test"), Currency::fromLong(100), {}}});
        // No gap is expected here, unlike in the small sample: the next serial directly follows
        // the highest one in the file.
        QCOMPARE(saved.entrySerial, last + 1);
        QCOMPARE(saved.labNo, labNo);
    }
};

LAB_TEST_GUILESS_MAIN(tst_CopyDb)
#include "tst_copydb.moc"
