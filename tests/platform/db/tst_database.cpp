/*
 * Runs the database layer against temporary files and, where a server is at hand, PostgreSQL
 * databases. Data-source definitions are written as ini files, read through DataSources and turned
 * into a DataSource, which a Connection opens and createOrUpgrade then fills with the catalogue's
 * tables. Later tests start from a ready database and check what the two engines must do alike:
 * stored text and times, table rules, prepared statements, locks and nested transactions. Failures
 * are expected as lab::Error, with the number checked and often the wording too. Tests make their
 * own folder or database, so they share no data and can run in any order.
 */
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/server.h"
#include "platform/text/characters.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "errorof.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <utility>

using namespace lab::db;

namespace {

// Opening with WriteOnly truncates, so a second call for the same path replaces the content. A
// failed QVERIFY returns from this helper alone: the calling test is marked as failed but goes on
// running without the file.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

// Qt Test calls the private slots one after another. A slot whose name ends in _data fills a table
// first, and its partner then runs once per row, reading the row with QFETCH. The column names and
// types in the two must agree.
class tst_Database : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so it comes ahead of the tests that ask for
    // the embedded default's path.
    void initTestCase() { lab::test::isolateUserFolders(); }

    // The order of the list decides: the system file alone gives the Postgres source, and with the
    // user file listed after it the same section name gives the SQLite one.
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
        // The description is meant for people to read, so the password read just above from the
        // same source must not show in it.
        QVERIFY(!pg.describe().contains(QStringLiteral("s3cret")));

        const DataSources both({system, user});
        const DataSource mine = both.main();
        QCOMPARE(mine.driver, DataSource::Driver::Sqlite);
        QCOMPARE(mine.file, dir.filePath(QStringLiteral("data/lab.sqlite"))); // relative to its file
        // A source that comes from a file does not ask for a missing database to be made; only the
        // embedded default does, as the next test shows.
        QVERIFY(!mine.createIfMissing);
        // The section is written "[Other]" and asked for as "other", so names are matched without
        // regard to case. It stands only in the system file, so the user file replaces single
        // sections and not the whole system file.
        QVERIFY(both.find(QStringLiteral("other")).has_value());
        QVERIFY(!both.find(QStringLiteral("missing")).has_value());
    }

    // A listed file that does not exist is no error, unlike one that exists and cannot be used.
    // With nothing defined anywhere, main() returns the embedded default, which is allowed to
    // create its database.
    void withoutDefinitionTheEmbeddedDefaultIsUsed()
    {
        const DataSources none({QStringLiteral("/nonexistent/datasources.ini")});
        const DataSource source = none.main();
        QCOMPARE(source.name, QStringLiteral("dbMicrosoft"));
        QVERIFY(source.createIfMissing);
        QCOMPARE(source.file, DataSources::embeddedDefaultPath());
    }

    // The constructor and main() both run inside the lambda, so the test holds whichever of the
    // two reports the error.
    void unknownDriverIsAnError()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("ds.ini"));
        writeFile(file, "[dbMicrosoft]\ndriver=access\n");
        QCOMPARE(errorOf([&] { DataSources({file}).main(); }), lab::ErrorCode::DataSource);
    }

    // The column "made" says how the user file gets onto the disk, empty meaning that it is simply
    // written. The column "says" is a piece of the text the error must contain.
    void brokenDataSourceFileIsAnError_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("says");
        const QByteArray good("[dbMicrosoft]\ndriver=sqlite\nfile=mine.sqlite\n");
        QTest::newRow("unreadable") << good << "chmod 000" << "cannot be read";
        QTest::newRow("a folder") << good << "folder" << "is a folder";
        QTest::newRow("a link to nowhere") << good << "dangling link" << "cannot be read";
        // The byte E9 would open a three-byte sequence in UTF-8, but a full stop follows it
        // instead of a continuation byte, so the content cannot be decoded.
        QTest::newRow("Latin-1") << QByteArray("[dbMicrosoft]\nfile=caf\xe9.sqlite\n") << "" << "not UTF-8";
        // The length is given because the content holds zero bytes: without it the array would end
        // at the first of them, after three bytes. The ten are the two-byte order mark and four
        // characters of two bytes each.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe[\0d\0b\0]\0", 10) << "" << "not UTF-8";
        QTest::newRow("no section") << QByteArray("driver=sqlite\nfile=mine.sqlite\n") << "" << "defines no data source";
        QTest::newRow("empty") << QByteArray() << "" << "defines no data source";
        // The definition itself is good, so the group's name is the only thing that can be
        // refused, and the message must repeat it.
        QTest::newRow("unknown group") << good + "group=no-such-lab-group\n" << "" << "no-such-lab-group";
    }

    // A broken file never passes for "nothing defined here": that would
    // fall back to another definition, or to a new empty laboratory.
    void brokenDataSourceFileIsAnError()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, made);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString system = dir.filePath(QStringLiteral("system.ini"));
        // The system file holds a sound definition. If the broken user file were passed over,
        // main() would return this one and the test would reach QFAIL.
        writeFile(system, "[dbMicrosoft]\ndriver=sqlite\nfile=/srv/lab.sqlite\n");
        const QString user = dir.filePath(QStringLiteral("user.ini"));
        if (made == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(user));
        } else if (made == QLatin1String("dangling link")) {
            // The folder "unmounted" is never made, so the link exists while its target does not.
            // That must count as a file that cannot be read, not as one that is absent.
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("unmounted/user.ini")), user));
        } else {
            writeFile(user, content);
            // The permissions are taken away after the content is written, since the write itself
            // needs them.
            if (made == QLatin1String("chmod 000"))
                QVERIFY(QFile::setPermissions(user, {}));
        }
        const lab::test::FilePermissionsBind bind;
        try {
            DataSources({system, user}).main();
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::ErrorCode::DataSource);
            // The message must name the user file: with two files listed, the reader has to know
            // which of them to mend.
            QVERIFY2(e.description().contains(user), qPrintable(e.description()));
            QVERIFY2(e.description().contains(says), qPrintable(e.description()));
        }
    }

    // Empty content means that the file is not written at all, though its path is still listed.
    // Entries of "named" that begin with a bracket are section names, the others file names.
    void fileWithoutTheMainDataSourceIsAnError_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QStringList>("named"); // the files the message names; none: the definition is found
        const QByteArray main("[dbMicrosoft]\ndriver=sqlite\nfile=/srv/lab.sqlite\n");
        const QByteArray other("[Other]\ndriver=sqlite\nfile=/srv/other.sqlite\n");
        // One letter is missing from the section name. The file is valid and defines a data
        // source, just not the main one.
        const QByteArray misspelt("[dbMicrosft]\ndriver=sqlite\nfile=/srv/lab.sqlite\n");
        QTest::newRow("a misspelt section") << QByteArray() << misspelt << QStringList{"user.ini", "[dbMicrosft]"};
        QTest::newRow("neither file") << other << misspelt
                                      << QStringList{"system.ini", "user.ini", "[Other]", "[dbMicrosft]"};
        // The user file defines only another source, which is no error as long as the system file
        // has the main one.
        QTest::newRow("only the machine's file") << main << other << QStringList();
    }

    // A data-source file that is there speaks for the laboratory: without the
    // main definition in it, the embedded default would be a new empty one.
    void fileWithoutTheMainDataSourceIsAnError()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, user);
        QFETCH(QStringList, named);
        QTemporaryDir dir;
        QStringList files;
        // std::pair takes the names as const char pointers, so both pairs have the same type
        // although the two literals differ in length. The loop needs that to run over them as one
        // list.
        for (const auto &[name, content] : {std::pair{"system.ini", system}, std::pair{"user.ini", user}}) {
            // The path is listed even when no file is written for it, so the row with one empty
            // content also shows that an absent file is passed over without being named as a
            // cause.
            files << dir.filePath(QLatin1String(name));
            if (!content.isEmpty())
                writeFile(files.last(), content);
        }
        if (named.isEmpty()) {
            QCOMPARE(DataSources(files).main().file, QStringLiteral("/srv/lab.sqlite"));
            return;
        }
        try {
            DataSources(files).main();
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::ErrorCode::DataSource);
            // The message must say which section was looked for, besides the ones that were found
            // instead.
            QVERIFY2(e.description().contains(QStringLiteral("[dbMicrosoft]")), qPrintable(e.description()));
            // A section name is looked for as it stands, a file name as its full path in the
            // temporary folder: "user.ini" becomes that folder's path followed by "/user.ini".
            for (const QString &part : named)
                QVERIFY2(e.description().contains(part.startsWith(u'[') ? part : dir.filePath(part)),
                         qPrintable(e.description()));
        }
    }

    // The first column is a whole line of the ini file, so that an empty value can stand for a
    // definition with no database line.
    void serverOwnDatabasesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("database"); // the line of the definition
        QTest::addColumn<bool>("refused");
        QTest::newRow("postgres") << QByteArray("database=postgres") << true;
        QTest::newRow("template0") << QByteArray("database=template0") << true;
        QTest::newRow("template1") << QByteArray("database=template1") << true;
        // PostgreSQL takes the user's name when a connection names no database. The definition's
        // user is postgres, so this row would end up in the server's database of that name.
        QTest::newRow("none, so the user's name") << QByteArray() << true;
        // Database names are case-sensitive when they are sent in a connection, so "Postgres" is
        // not the server's own "postgres" and must be let through unchanged.
        QTest::newRow("Postgres: another name to the server") << QByteArray("database=Postgres") << false;
        QTest::newRow("postgres_lab") << QByteArray("database=postgres_lab") << false;
    }

    // The laboratory's 62 tables never go into the server's own databases,
    // nor into whichever one the server would take for a definition naming none.
    void serverOwnDatabasesAreRefused()
    {
        QFETCH(QByteArray, database);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("datasources.ini"));
        writeFile(ini, "[dbMicrosoft]\ndriver=postgres\nhost=labserver\nuser=postgres\n" + database + "\n");
        if (!refused) {
            // Cutting off the nine characters of "database=" leaves the bare name:
            // "database=postgres_lab" gives "postgres_lab", which must come back as written.
            QCOMPARE(DataSources({ini}).main().database.toUtf8(), database.mid(int(qstrlen("database="))));
            return;
        }
        try {
            DataSources({ini}).main();
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::ErrorCode::DataSource);
            QVERIFY2(e.description().contains(ini), qPrintable(e.description()));
            // The two causes have different messages. Without a line the text says that no
            // database is named; "database=template0" must give: own database "template0".
            QVERIFY2(e.description().contains(
                         database.isEmpty()
                             ? QStringLiteral("names no database")
                             : QStringLiteral("own database \"%1\"").arg(QString::fromUtf8(database.mid(9)))),
                     qPrintable(e.description()));
        }
    }

    // One row for each engine that engines() lists starts from an existing database, and one more,
    // for PostgreSQL alone, starts from an empty one.
    void laboratoryOpensItsOwnOrANewServerDatabase_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("database");
        for (const lab::test::Engine &engine : lab::test::engines())
            QTest::addRow("%s: an earlier version", engine.tag) << engine.dialect << "earlier";
        QTest::newRow("postgres: a new empty database") << int(Dialect::Postgres) << "new";
    }

    // What start-up opens: the program's own database, carried forward from
    // an earlier version, or an empty server database, made whole.
    void laboratoryOpensItsOwnOrANewServerDatabase()
    {
        QFETCH(int, dialect);
        QFETCH(QString, database);
        if (Dialect(dialect) == Dialect::Postgres && !lab::test::TempDatabase::postgresAvailable())
            QSKIP(lab::test::NoServerMessage);
        lab::test::TempDatabase db{Dialect(dialect)};
        // This is a copy, so changing its database name below leaves the temporary database's own
        // definition as it was.
        DataSource source = db.dataSource();
        if (database == QLatin1String("new")) {
            db.connection().close();
            source.database += QStringLiteral("_new");
            // A run that was cut short may have left this database behind, and creating it again
            // would then fail. On a first run there is nothing to drop, and that must pass too.
            dropDatabase(source);
            createDatabase(source);
        } else {
            // Only the recorded number is set back and the tables stay as they are, so the upgrade
            // steps after version 1 meet a database that already has their results.
            db.connection().execute(QStringLiteral("UPDATE SchemaVersion SET Version = 1"));
            db.connection().close();
        }
        // The guard is declared before the connection c, so c is destroyed first when the test
        // ends, even after a failed check. PostgreSQL refuses to drop a database while a session
        // is open on it.
        const auto dropNew = qScopeGuard([&] {
            if (database == QLatin1String("new"))
                dropDatabase(source);
        });
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("datasources.ini"));
        writeFile(ini, lab::test::mainDefinitionOf(source));
        Connection c;
        // The source goes through an ini file and main() instead of being opened directly, so the
        // definition's checks are part of what is tested.
        c.open(DataSources({ini}).main());
        createOrUpgrade(c);
        QCOMPARE(storedSchemaVersion(c), Catalogue::instance().latestVersion());
        // Three shifts come with a new database. An upgraded one must still have three, so its
        // steps may not add the starting rows again.
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Shifts")).toInt(), 3);
    }

    // The source is built by hand without createIfMissing, and even its folder does not exist. The
    // refusal must come before anything is made on disk, and the connection must stay closed.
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
        // The folder "data" does not exist yet, so opening has to make it as well as the file. The
        // tables come only with createOrUpgrade, which needs the open connection.
        source.file = dir.filePath(QStringLiteral("data/korvilab.sqlite"));
        Connection c;
        c.open(source);
        createOrUpgrade(c);

        QCOMPARE(storedSchemaVersion(c), Catalogue::instance().latestVersion());
        // The database is compared with the catalogue column by column, in order as well as in
        // name, because a "Select *" returns the columns in the order of the created table.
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
        // QCOMPARE holds an empty and a null string equal, so this line cannot tell them apart;
        // the isNull check that follows does. The address line must be stored as empty text, while
        // the manager's password is really null.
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
        // Without leave to create, opening succeeds only because the file from the first start is
        // there. The count of three then shows that the starting rows were not added twice.
        source.createIfMissing = false;
        c.open(source);
        createOrUpgrade(c);
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Shifts")).toInt(), 3);
    }

    // The engine would open it read-only, and only the first save would fail.
    void readOnlyDatabaseFileIsRefused()
    {
        lab::test::TempDatabase db;
        // The connection has to be closed before the file is made read-only, so that the open
        // below is the only one to meet the new permissions.
        db.connection().close();
        const QString file = db.dataSource().file;
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const lab::test::FilePermissionsBind bind;
        Connection c;
        try {
            c.open(db.dataSource());
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::ErrorCode::DataSource);
            QVERIFY2(e.description().contains(file), qPrintable(e.description()));
        }
        // A refused open must leave the connection closed, so a caller that catches the error does
        // not go on with one that can read but not write.
        QVERIFY(!c.isOpen());
    }

    // Two connections of one workstation on the file (the main one and a
    // second, as the settings probe opens) must both keep their locks, or
    // another program closing the file takes itself for the last user and
    // removes the write-ahead log the workstation is still writing into: its
    // later saves are then lost.
    void aSecondConnectionKeepsTheFirstOnesLocks()
    {
        lab::test::TempDatabase db;
        Connection &first = db.connection();
        first.execute(QStringLiteral(R"(INSERT INTO "Shifts" ("ShiftId", "ShiftName") VALUES (91, 'A'))"));
        Connection second;
        second.open(db.dataSource());
        // The count is made by a separate process because POSIX file locks belong to a process: a
        // second connection in this one would not be held back by them. Any failure to run gives
        // -1, which cannot pass for a count.
        auto readerCount = [&] {
            QProcess reader;
            reader.start(lab::test::program(QStringLiteral("sqlitereader")), {db.dataSource().file, QStringLiteral("Shifts")});
            if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
                return -1;
            return QString::fromLatin1(reader.readAllStandardOutput()).trimmed().toInt();
        };
        const int before = readerCount();
        // This also shows that the reader ran, since a failed one gives -1.
        QVERIFY(before > 0);
        // This row is written after the reader has closed the file. Had the reader taken itself
        // for the last user, the log would be gone and the row would go into a file that no longer
        // has a name.
        first.execute(QStringLiteral(R"(INSERT INTO "Shifts" ("ShiftId", "ShiftName") VALUES (92, 'B'))"));
        QVERIFY(QFileInfo::exists(db.dataSource().file + QStringLiteral("-wal")));
        // A second reader starts afresh from the disk, so it sees the new row only if the log it
        // finds there is the one the first connection writes to.
        QCOMPARE(readerCount(), before + 1);
    }

    // An empty group stands for the embedded default, which is kept for its user alone; the other
    // row goes on to a shared definition.
    void databaseFilesAreKeptPrivate_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("embedded default: its user's only") << QString();
        QTest::newRow("defined with the laboratory's group") << lab::test::anotherGroup();
    }

    // They hold patients and password hashes, whatever umask the session has.
    void databaseFilesAreKeptPrivate()
    {
        QFETCH(QString, group);
        // With this umask a file created in the usual way gets 0644 (0666 without 022), readable
        // by everyone. The modes expected below can therefore come only from the program.
        const lab::test::Umask usual(022);
        QTemporaryDir dir;
        DataSource source = DataSources::embeddedDefault();
        source.file = dir.filePath(QStringLiteral("data/korvilab.sqlite"));
        Connection c;
        c.open(source);
        createOrUpgrade(c);
        if (!group.isEmpty()) {
            // The administrator moves it to a share for the group and defines it there.
            c.close();
            source.group = group;
            // The file already exists with its private mode, so the group and the wider mode have
            // to be applied to it before the shared definition is opened.
            protectDataFile(source, source.file);
            const QString ini = dir.filePath(QStringLiteral("datasources.ini"));
            // The path is relative to the ini file's folder, so it leads to the same database that
            // was created above.
            writeFile(ini, "[dbMicrosoft]\ndriver=sqlite\nfile=data/korvilab.sqlite\ngroup=" + group.toUtf8() + "\n");
            source = DataSources({ini}).main();
            QCOMPARE(source.group, group);
            c.open(source);
            // Closing the last connection removes the -wal and -shm files. This write makes sure
            // that they are there again, now created under the group's definition.
            c.execute(QStringLiteral("INSERT INTO Shifts (ShiftId, ShiftName) VALUES (9, 'Late')"));
        }
        // The owner reads and writes in both cases. The group gets the same rights only when the
        // definition names one, and others get none.
        const unsigned permissions = group.isEmpty() ? 0600 : 0660;
        // The empty suffix is the database file itself. The connection stays open during the loop,
        // since the two companion files exist only while it is in use.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QString file = source.file + suffix;
            QVERIFY2(QFile::exists(file), qPrintable(file));
            QCOMPARE(lab::test::permissionsOf(file), permissions);
            if (!group.isEmpty())
                QCOMPARE(lab::test::groupOf(file), group);
        }
    }

    // The password never appears; the server and database do, so the
    // person who reads the message knows which definition to check.
    void serverErrorNamesTheServerNotThePassword()
    {
        DataSource source;
        source.name = QStringLiteral("dbMicrosoft");
        source.driver = DataSource::Driver::Postgres;
        source.host = QStringLiteral("127.0.0.1");
        source.port = 1; // nothing listens there
        source.database = QStringLiteral("korvilab");
        source.user = QStringLiteral("reception");
        source.password = QStringLiteral("s3cret-pw");
        Connection c;
        try {
            // The open has to fail at the connection itself, because only then is the message
            // built from the server's details, the password being one of them.
            c.open(source);
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QVERIFY2(e.description().contains(QStringLiteral("127.0.0.1")), qPrintable(e.description()));
            QVERIFY(e.description().contains(QStringLiteral("korvilab")));
            QVERIFY(!e.description().contains(QStringLiteral("s3cret-pw")));
        }
        QVERIFY(!c.isOpen());
    }

    // PostgreSQL folds unquoted names to lower case, so a name the catalogue knows must be quoted
    // in the catalogue's spelling to be found. The rows show what is rewritten and what has to be
    // left alone.
    void statementsAreMadeFitForPostgres_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare names in any case")
            << "Select shiftname from SHIFTS Where ShiftId = ?" << R"(Select "ShiftName" from "Shifts" Where "ShiftId" = ?)";
        // The alias e and the new name LabNo are not in the catalogue and stay bare, while the
        // column after "e." is still recognised and quoted.
        QTest::newRow("qualified and aliased")
            << "SELECT e.PatientNo AS LabNo, Count(*) FROM PatientEntry e"
            << R"(SELECT e."PatientNo" AS LabNo, Count(*) FROM "PatientEntry" e)";
        // A doubled quote does not end a literal. If it did, the ShiftName inside the text would
        // be taken for a column and the stored value would change.
        QTest::newRow("literals keep their text")
            << "UPDATE Shifts SET ShiftName = 'Shifts ''ShiftName''' WHERE ShiftId = 1"
            << R"(UPDATE "Shifts" SET "ShiftName" = 'Shifts ''ShiftName''' WHERE "ShiftId" = 1)";
        // A name already in quotes is left as it is, even where its case differs from the
        // catalogue's "ShiftName".
        QTest::newRow("quoted names stay") << R"(SELECT "shiftname" FROM "Shifts")" << R"(SELECT "shiftname" FROM "Shifts")";
        // Square brackets become double quotes with the text between them kept, so a name may hold
        // a slash or a space.
        QTest::newRow("brackets become quotes") << "SELECT [A/G Ratio], [Title] FROM Customers"
                                                << R"(SELECT "A/G Ratio", "Title" FROM "Customers")";
        // Words are matched whole: Customers2 is not Customers followed by a digit, and the e5 in
        // 1e5 does not start a name.
        QTest::newRow("numbers and unknown words") << "SELECT 1e5, x1, 0.00005 FROM Customers2"
                                                   << "SELECT 1e5, x1, 0.00005 FROM Customers2";
        // A comment ends with its line, so the name inside it stays bare and the same name on the
        // next line is quoted.
        QTest::newRow("comments") << "SELECT 1 -- from Shifts\nFROM Shifts"
                                  << "SELECT 1 -- from Shifts\nFROM \"Shifts\"";
    }

    void statementsAreMadeFitForPostgres()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(postgresStatement(sql), expected);
    }

    // Quoting a bare name in its catalogue spelling is only right when no
    // two names differ in case alone, and no name is a word of SQL itself.
    void catalogueNamesCanBeQuotedSafely()
    {
        // The words are in lower case because catalogue names are lowered before they are looked
        // up here.
        const QStringList sqlWords = QStringLiteral(
            "all and as asc begin between by case cast check column commit count date day default delete desc "
            "distinct drop else end exists extract false for from group having in index insert integer into is "
            "join key left like limit max min month not null offset on or order primary references returning "
            "rollback savepoint select set sum table text then time timestamp trim true union update values "
            "view when where year").split(QLatin1Char(' '));
        QHash<QString, QString> seen;
        // QVERIFY2 and QCOMPARE return from the lambda only, so after a clash the loops below go
        // on and may report further ones.
        const auto check = [&](const QString &name) {
            // A name not met before is given back as its own earlier spelling and so passes, as
            // does the same spelling in several tables. "ShiftId" followed by "ShiftID" would fail
            // with the text "ShiftId and ShiftID".
            const QString earlier = seen.value(name.toLower(), name);
            QVERIFY2(earlier == name, qPrintable(earlier + QStringLiteral(" and ") + name));
            // A name that is a word of SQL is written quoted; the bare word stays SQL's.
            if (sqlWords.contains(name.toLower()))
                QCOMPARE(postgresStatement(QStringLiteral("SELECT CAST(x AS %1)").arg(name.toLower())),
                         QStringLiteral("SELECT CAST(x AS %1)").arg(name.toLower()));
            seen.insert(name.toLower(), name);
        };
        for (const Table &t : Catalogue::instance().tables()) {
            check(t.name);
            for (const Column &c : t.columns)
                check(c.name);
        }
        // Views share the check with the tables and their columns, because bare names in a
        // statement are quoted the same way wherever they come from.
        for (const View &v : Catalogue::instance().views()) {
            check(v.name);
            for (const Column &c : v.columns)
                check(c.name);
        }
    }

    void dateTimesKeepTheirWallClockTime_data()
    {
        lab::test::addDialectRows();
    }

    // A workstation in another zone than the server's stores the time it
    // was given, bound as a date and time or as the data layer's text.
    void dateTimesKeepTheirWallClockTime()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        // Karachi is five hours ahead of UTC. A conversion on the way in or out would therefore
        // turn 14:05:09 into 09:05:09 or 19:05:09, which the comparisons below would show.
        const lab::test::TimeZone zone("Asia/Karachi");
        const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
        // The same moment is stored in two ways, as a bound QDateTime in DateHired and as the text
        // made by toDatabase in DateLeft. Both must read back alike.
        c.execute(QStringLiteral("INSERT INTO Employees (Name, DateHired, DateLeft) VALUES ('Asma', ?, ?)"),
                  {when, toDatabase(when, ColumnType::DateTime, c.dialect())});
        Recordset rs;
        rs.open(c, QStringLiteral("Select DateHired, DateLeft from Employees"));
        // Read back as wall-clock values (carried in UTC), the same date and time.
        QCOMPARE(rs.value(0).toDateTime(), lab::text::wallClock(when));
        QCOMPARE(rs.value(1).toDateTime(), lab::text::wallClock(when));
        const QDate day = when.date();
        // The range runs from the start of 15 March up to but not including the start of the 16th.
        // With bounds shifted by the zone it would be a different day's worth of hours, so bound
        // limits have to keep their wall-clock time as stored values do.
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from Employees Where DateHired >= ? And DateHired < ?"),
                          {day.startOfDay(), day.addDays(1).startOfDay()})
                     .toInt(),
                 1);
    }

    // PostgreSQL keeps a table that views read: they go with it, and the
    // upgrade makes them again.
    static void dropEmployees(Connection &c)
    {
        c.execute(c.dialect() == Dialect::Postgres ? QStringLiteral("DROP TABLE Employees CASCADE")
                                                   : QStringLiteral("DROP TABLE Employees"));
    }

    void upgradeRunsOnlyNewerSteps_data()
    {
        lab::test::addDialectRows();
    }

    // Version 0 counts as no version at all. The dropped table must come back, while the single
    // settings row that is still there must not get a second one beside it.
    void upgradeRunsOnlyNewerSteps()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        dropEmployees(c);
        c.execute(QStringLiteral("UPDATE SchemaVersion SET Version = 0"));
        createOrUpgrade(c); // a database without a version is made whole
        QVERIFY(c.hasTable(QStringLiteral("Employees")));
        QCOMPARE(c.scalar(QStringLiteral("Select Count(*) from SysValues")).toInt(), 1);
    }

    void newerDatabaseIsRefused_data()
    {
        lab::test::addDialectRows();
    }

    // A newer program may keep rules this one does not know: nothing is written.
    void newerDatabaseIsRefused()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const int newer = Catalogue::instance().latestVersion() + 1;
        c.execute(QStringLiteral("UPDATE SchemaVersion SET Version = ?"), {newer});
        // The missing table serves as a probe: if createOrUpgrade did any of its work before
        // refusing, Employees would be back.
        dropEmployees(c);
        try {
            createOrUpgrade(c);
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), lab::ErrorCode::DataSource);
            QVERIFY2(e.description().contains(QStringLiteral("newer version")), qPrintable(e.description()));
        }
        // The number must still be the newer one. Writing the lower number back would let the next
        // start take the database for its own.
        QCOMPARE(storedSchemaVersion(c), newer);
        QVERIFY(!c.hasTable(QStringLiteral("Employees")));
    }

    // Each row is a statement that the database itself has to refuse, so the rules hold for any
    // program that writes to it and not only for this one.
    void tablesGuardTheirRules_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("sql");
        for (const lab::test::Engine &e : lab::test::engines()) {
            QTest::addRow("%s: a second settings row", e.tag)
                << e.dialect << "INSERT INTO SysValues (LabName, SysValuesId) VALUES ('x', 2)";
            QTest::addRow("%s: customer 0 is the counter", e.tag)
                << e.dialect << "INSERT INTO Customers (CustomerId, Title) VALUES (0, 'x')";
            // SQLite does not enforce the length in a column's declared type, so the table needs a
            // rule of its own for this title of 51 characters to be refused there too.
            QTest::addRow("%s: text longer than its size", e.tag)
                << e.dialect << "INSERT INTO Customers (CustomerId, Title) VALUES (1, '" + QString(51, QLatin1Char('x')) + "')";
            // ShiftId 1 belongs to the Morning shift that comes with a new database, so the insert
            // meets an existing key.
            QTest::addRow("%s: a duplicate key", e.tag)
                << e.dialect << "INSERT INTO Shifts (ShiftId, ShiftName) VALUES (1, 'Again')";
        }
    }

    void tablesGuardTheirRules()
    {
        QFETCH(QString, sql);
        LAB_DATABASE_FOR_ROW(db);
        // errorOf gives 0 when nothing is thrown. The engines may use different numbers, so any
        // other value will do.
        QVERIFY(errorOf([&] { db.connection().execute(sql); }) != 0);
    }

    void textComparesWithoutCase_data()
    {
        lab::test::addDialectRows();
    }

    // The stored title and the bound one differ only in case, and the comparison has to ignore
    // that without the statement asking for it, on both engines.
    void textComparesWithoutCase()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        c.execute(QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (1, 'Alpha Clinic')"));
        QCOMPARE(c.scalar(QStringLiteral("Select CustomerId from Customers Where Title = ?"), {QStringLiteral("ALPHA clinic")})
                     .toInt(),
                 1);
    }

    void boundTextIsStoredAlikeOnBothEngines_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // The two halves are the surrogate pair of the emoji defined next: D83D followed by DE00
        // encodes U+1F600. Alone or in the wrong order neither is a character.
        const QChar nul(0), high(0xD83D), low(0xDE00);
        const QString emoji = QStringLiteral("\U0001F600");
        // Texts are put together from parts because one literal with a NUL inside would be cut off
        // there: "Asma", NUL and "Khan" give nine characters.
        const auto t = [](std::initializer_list<QString> parts) {
            QString s;
            for (const QString &p : parts)
                s += p;
            return s;
        };
        for (const lab::test::Engine &e : lab::test::engines()) {
            QTest::addRow("%s: plain", e.tag) << e.dialect << "Asma Khan"
                                              << "Asma Khan";
            QTest::addRow("%s: NUL inside", e.tag) << e.dialect << t({"Asma", nul, "Khan"}) << "AsmaKhan";
            QTest::addRow("%s: NUL at the ends", e.tag) << e.dialect << t({nul, "Asma", nul}) << "Asma";
            QTest::addRow("%s: NULs only", e.tag) << e.dialect << t({nul, nul}) << "";
            QTest::addRow("%s: lone high surrogate", e.tag) << e.dialect << t({"a", high, "b"}) << "ab";
            QTest::addRow("%s: lone low surrogate", e.tag) << e.dialect << t({"a", low, "b"}) << "ab";
            QTest::addRow("%s: high surrogate at the end", e.tag) << e.dialect << t({"ab", high}) << "ab";
            // The low half comes first, so the two do not form a pair: each is dropped as a lone
            // one and "ab" is left.
            QTest::addRow("%s: surrogates the wrong way round", e.tag) << e.dialect << t({"a", low, high, "b"}) << "ab";
            QTest::addRow("%s: emoji", e.tag) << e.dialect << t({"a", emoji, "b"}) << t({"a", emoji, "b"});
            // Removing the NUL brings two whole pairs together, and neither may be damaged by it.
            QTest::addRow("%s: emoji around NUL", e.tag) << e.dialect << t({emoji, nul, emoji}) << t({emoji, emoji});
        }
    }

    // SQLite keeps a NUL or a lone surrogate that PostgreSQL refuses or
    // changes through UTF-8: every bound text is stored without them, so
    // both read back the same, and a condition on the text finds it.
    void boundTextIsStoredAlikeOnBothEngines()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const QString add = QStringLiteral("INSERT INTO Employees (Name, Password) VALUES ('Asma', ?)");
        QueryResult found;
        // The text is bound along three paths: execute, insert, which also asks for the new key,
        // and the condition of a query. The query finds both rows only if its own bound text is
        // cleaned in the same way as the stored ones.
        const int error = errorOf([&] {
            c.execute(add, {text});
            c.insert(add, {text}, QStringLiteral("EmployeeId"));
            found = c.query(QStringLiteral("SELECT Password FROM Employees WHERE Password = ? ORDER BY EmployeeId"),
                            {text});
        });
        QCOMPARE(error, 0);
        QCOMPARE(found.rows.size(), 2);
        for (const QVariantList &row : found.rows)
            QCOMPARE(row.value(0).toString(), stored);
        // A text with nothing to drop is bound as it is, not copied.
        QCOMPARE(lab::text::storableText(text).isSharedWith(text), text == stored);
    }

    void preparedStatementsFollowTheSchema_data()
    {
        lab::test::addDialectRows();
    }

    // Statements are prepared once per connection: a changed table or a
    // reopened connection must not meet a statement prepared before.
    void preparedStatementsFollowTheSchema()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        // "SELECT *" is used because its result changes with the table: a statement kept from
        // before the change could still return the old columns.
        const QString all = QStringLiteral("SELECT * FROM Shifts WHERE ShiftId = ?");
        const int columns = int(c.query(all, {1}).columns.size());
        c.execute(QStringLiteral("ALTER TABLE Shifts ADD COLUMN Spare INTEGER"));
        // The text is the same as before the ALTER TABLE, so a kept statement would be met here if
        // one were used again unchanged.
        QCOMPARE(c.query(all, {1}).columns.size(), columns + 1);
        // Statements prepared on the old connection end with it, so the same text has to be
        // prepared anew after this.
        c.reopen();
        QCOMPARE(c.query(all, {1}).columns.size(), columns + 1);
        c.execute(QStringLiteral("UPDATE Shifts SET Spare = ? WHERE ShiftId = ?"), {7, 1});
        QCOMPARE(c.scalar(QStringLiteral("SELECT Spare FROM Shifts WHERE ShiftId = ?"), {1}).toInt(), 7);
    }

    void readsLeaveNoCursorOpen_data()
    {
        lab::test::addDialectRows();
    }

    // A row read by scalar() leaves the others unread; the statement must
    // still be finished, or an SQLite reader keeps its old snapshot and no
    // checkpoint can pass it.
    void readsLeaveNoCursorOpen()
    {
        // The macro also brings the row's "dialect" into scope, which the branch below uses.
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        // The condition matches several shifts and scalar() takes only the first, so rows are left
        // unread. The statement would stay active unless it is finished expressly.
        QCOMPARE(c.scalar(QStringLiteral("SELECT ShiftName FROM Shifts WHERE ShiftId >= ? ORDER BY ShiftId"), {1}),
                 QVariant(QStringLiteral("Morning")));
        const auto other = db.openAnother();
        // With a short wait, a lock that was left behind makes the test fail quickly instead of
        // holding it up.
        other->setLockWait(std::chrono::milliseconds(200));
        other->execute(QStringLiteral("UPDATE Shifts SET ShiftName = ? WHERE ShiftId = ?"), {QStringLiteral("Early"), 1});
        if (Dialect(dialect) == Dialect::Sqlite) {
            const QueryResult checkpoint = other->query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            QCOMPARE(checkpoint.rows.first().first().toInt(), 0); // not kept busy by a reader
        } else {
            // The first connection asks for its own process number and the other one looks at its
            // state. After a finished statement outside a transaction PostgreSQL reports "idle";
            // an open transaction would show as "idle in transaction".
            const QVariant pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            QCOMPARE(other->scalar(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = ?"), {pid}),
                     QVariant(QStringLiteral("idle")));
        }
        // The same statement is run again on the first connection and must see the other's change,
        // which an old snapshot would hide.
        QCOMPARE(c.scalar(QStringLiteral("SELECT ShiftName FROM Shifts WHERE ShiftId >= ? ORDER BY ShiftId"), {1}),
                 QVariant(QStringLiteral("Early")));
    }

    // A write transaction on SQLite waits for the lock its own way, with the
    // engine's wait turned off; whether it gets the lock or gives up, the
    // statements after it wait the connection's bound again.
    void writeTransactionLeavesTheLockWaitAsItWas()
    {
        lab::test::TempDatabase db;
        const auto other = db.openAnother();
        other->setLockWait(std::chrono::milliseconds(300));
        const QString wait = QStringLiteral("PRAGMA busy_timeout");
        {
            Transaction holding(db.connection());
            // The first connection holds the write lock for the whole block, so this attempt has
            // to give up. The next line checks the wait after that failure.
            QCOMPARE(errorOf([&] { Transaction refused(*other); }), DatabaseBusy);
            QCOMPARE(other->scalar(wait).toInt(), 300);
        }
        // The block has ended and released the lock, so this time the transaction starts. The wait
        // must be back while it is still open, not only once it ends.
        Transaction writing(*other);
        QCOMPARE(other->scalar(wait).toInt(), 300);
    }

    void joinedTransactionThatFailsUndoesTheCallers_data()
    {
        lab::test::addDialectRows();
    }

    // Work that joins a caller's write transaction has no savepoint of its
    // own: once it fails, the caller may not commit the half that is left.
    void joinedTransactionThatFailsUndoesTheCallers()
    {
        LAB_DATABASE_FOR_ROW(db);
        Connection &c = db.connection();
        const QString add = QStringLiteral("INSERT INTO Customers (CustomerId, Title) VALUES (?, ?)");
        {
            Transaction outer(c);
            c.execute(add, {1, QStringLiteral("Alpha Clinic")});
            // The third insert repeats key 2 and throws, so joined is destroyed without a commit.
            // SQLite undoes only the failing statement by itself, which would leave Alpha and Beta
            // in place for the caller to commit.
            QVERIFY(errorOf([&] {
                        Transaction joined(c, Transaction::Kind::Joined);
                        c.execute(add, {2, QStringLiteral("Beta Clinic")});
                        QCOMPARE(c.transactionDepth(), 2);
                        c.execute(add, {2, QStringLiteral("Beta again")});
                        joined.commit();
                    })
                    != 0);
            QCOMPARE(c.transactionDepth(), 1);
            // The failed level is gone and the depth is back to 1, but the caller's transaction
            // remembers the failure: its commit must throw and not save the first two rows.
            QVERIFY(errorOf([&] { outer.commit(); }) != 0);
        }
        QCOMPARE(c.transactionDepth(), 0);
        // No row is left, not even the one the caller added before the joined work began.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toInt(), 0);

        // Joined levels that succeed commit with their caller.
        Transaction outer(c);
        c.execute(add, {1, QStringLiteral("Alpha Clinic")});
        {
            Transaction joined(c, Transaction::Kind::Joined);
            c.execute(add, {2, QStringLiteral("Beta Clinic")});
            // This commit only ends the inner level; the two rows are saved by the outer one that
            // follows.
            joined.commit();
        }
        outer.commit();
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Customers")).toInt(), 2);
    }

    void errorsCarryTheDriversText_data()
    {
        lab::test::addDialectRows();
    }

    // The table's name must come through as written in the statement, so a message shows what was
    // asked for. The number may not be 0, which errorOf uses for no error.
    void errorsCarryTheDriversText()
    {
        LAB_DATABASE_FOR_ROW(db);
        try {
            db.connection().execute(QStringLiteral("Select * from NoSuchTable"));
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QVERIFY(e.description().contains(QStringLiteral("NoSuchTable")));
            QVERIFY(e.number() != 0);
        }
    }
};

// The class is declared in a source file and not in a header, so the code moc generates for it has
// to be included here, after the class.
LAB_TEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
