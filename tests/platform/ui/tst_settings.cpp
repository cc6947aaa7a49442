/*
 * Checks the settings store: values are written, read and deleted by application, section and key,
 * and an unusable store raises an error. The tests go through saveSetting, getSetting and
 * deleteSetting, and look at the file itself only where the calls cannot show how something was
 * stored. Each test and data row begins with the configuration folder removed, so a test must
 * write the values it expects to find.
 */
#include "platform/text/error.h"
#include "platform/ui/settings.h"
#include "testmain.h"

#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

using namespace lab::ui;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Must come before the removal below, which deletes whatever folder the standard path
        // names at that moment.
        lab::test::isolateUserFolders();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
    }

    void valuesComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("number") << "Yrb" << "Startup" << "frmEntTestsTop" << "1350";
        // Comma, semicolon, equals sign and hash can have a meaning of their own in an INI file,
        // so they must be escaped on writing and restored on reading.
        QTest::newRow("path with signs") << "KorviQentos" << "BackupPathAdmin" << "Location"
                                         << "/home/lab/Backup, old=1; #2";
        QTest::newRow("empty") << "Patient" << "Startup" << "5CodeLen" << "";
        // QSettings uses the slash to separate groups and gives the backslash special treatment,
        // so a section name holding both must be encoded before it becomes part of a key.
        QTest::newRow("user name with slashes") << "KorviQentos" << "BackupPathA/B\\C" << "Location"
                                                << "x";
        QTest::newRow("not Latin") << "KorviLab" << "CBC" << "FormatNoNormal" << "ڈاکٹر";
    }

    void valuesComeBackAsWritten()
    {
        QFETCH(QString, app);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        saveSetting(app, section, key, value);
        // The default differs from the value in every row, so a value that was lost shows up as a
        // mismatch.
        QCOMPARE(getSetting(app, section, key, QStringLiteral("default")), value);
    }

    void absentValueGivesTheDefault()
    {
        QCOMPARE(getSetting(QStringLiteral("Patient"), QStringLiteral("Startup"),
                            QStringLiteral("7CodeLen"), QStringLiteral("4")),
                 QStringLiteral("4"));
        // With no default passed, an absent key gives an empty string and raises no error.
        QCOMPARE(getSetting(QStringLiteral("Patient"), QStringLiteral("Startup"),
                            QStringLiteral("ChangeRate")),
                 QString());
    }

    void applicationsAreKeptApart()
    {
        // Section and key are the same for both applications, so the second write would replace
        // the first if they shared a store.
        saveSetting(QStringLiteral("Yrb"), QStringLiteral("Startup"), QStringLiteral("Key"), QStringLiteral("1"));
        saveSetting(QStringLiteral("Patient"), QStringLiteral("Startup"), QStringLiteral("Key"), QStringLiteral("2"));
        QCOMPARE(getSetting(QStringLiteral("Yrb"), QStringLiteral("Startup"), QStringLiteral("Key")), QStringLiteral("1"));
        QCOMPARE(getSetting(QStringLiteral("Patient"), QStringLiteral("Startup"), QStringLiteral("Key")), QStringLiteral("2"));
        QVERIFY(QFileInfo::exists(settingsFile(QStringLiteral("Yrb"))));
        QVERIFY(settingsFile(QStringLiteral("Yrb")) != settingsFile(QStringLiteral("Patient")));
    }

    void namesCompareWithoutCase()
    {
        const QString app = QStringLiteral("Yrb");
        saveSetting(app, QStringLiteral("Startup"), QStringLiteral("frmEntTestsTop"), QStringLiteral("10"));
        QCOMPARE(getSetting(app, QStringLiteral("STARTUP"), QStringLiteral("FRMENTTESTSTOP")), QStringLiteral("10"));
        // Writing with other capitals must update the existing entry, not add a second one beside
        // it.
        saveSetting(app, QStringLiteral("startup"), QStringLiteral("frmentteststop"), QStringLiteral("20"));
        QCOMPARE(getSetting(app, QStringLiteral("Startup"), QStringLiteral("frmEntTestsTop")), QStringLiteral("20"));
        // Reading the file directly shows what getSetting would hide: one key is left, and it
        // keeps the spelling of the first write.
        QSettings file(settingsFile(app), QSettings::IniFormat);
        QCOMPARE(file.allKeys(), QStringList{QStringLiteral("Startup/frmEntTestsTop")});
    }

    void deleteRemovesAKeyOrTheSection()
    {
        const QString app = QStringLiteral("Patient");
        const QString section = QStringLiteral("Startup");
        saveSetting(app, section, QStringLiteral("DuplicateTest"), QStringLiteral("1"));
        saveSetting(app, section, QStringLiteral("ChangeRate"), QStringLiteral("1"));
        // Deleting ignores case too, and removes this one key while its neighbour in the section
        // stays.
        deleteSetting(app, section, QStringLiteral("duplicatetest"));
        QCOMPARE(getSetting(app, section, QStringLiteral("DuplicateTest"), QStringLiteral("0")), QStringLiteral("0"));
        QCOMPARE(getSetting(app, section, QStringLiteral("ChangeRate"), QStringLiteral("0")), QStringLiteral("1"));
        // Without a key, the whole section goes.
        deleteSetting(app, section);
        QCOMPARE(getSetting(app, section, QStringLiteral("ChangeRate"), QStringLiteral("0")), QStringLiteral("0"));
        // Deleting what does not exist is accepted silently; an exception here would fail the
        // test.
        deleteSetting(app, QStringLiteral("NoSuchSection"), QStringLiteral("NoSuchKey"));
    }

    void unusableStoreRaisesError()
    {
        // A folder where the file should be can be neither read nor written.
        QVERIFY(QDir().mkpath(settingsFile(QStringLiteral("Yrb"))));
        // Runs a step and turns its outcome into a number: the error's own number if it throws
        // lab::Error, 0 if it finishes. Other exceptions pass through and fail the test.
        const auto numberOf = [](auto step) {
            try {
                step();
            } catch (const lab::Error &error) {
                return error.number();
            }
            return 0;
        };
        const QString app = QStringLiteral("Yrb"), section = QStringLiteral("Startup");
        // Reading has to fail as well; returning the default would make a broken store look like
        // an absent value.
        QCOMPARE(numberOf([&] { getSetting(app, section, QStringLiteral("Key")); }), SettingsAccessError);
        QCOMPARE(numberOf([&] { saveSetting(app, section, QStringLiteral("Key"), QStringLiteral("1")); }),
                 SettingsAccessError);
    }
};

// None of these tests creates a widget, so a main without a GUI is enough.
LAB_TEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
