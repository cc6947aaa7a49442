/*
 * Drives the backup and compaction window, frmDialogDB, through its own controls, and also calls
 * the copying function CompactLabDatabase directly. Each test starts from a new database holding
 * the employee Ali, so the names read back from a file tell which state of the database it holds.
 * Message boxes are answered and recorded by a BoxGuard, and a replaceable chooser function takes
 * the place of the file dialog. The chooser and the remembered backup path outlive a window, so
 * cleanup resets both before the fixture goes. Tests that run per database engine make a database
 * of their own instead of using the shared connection.
 */
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/settings.h"
#include "platform/ui/windowregistry.h"
#include "shell/compactlabdatabase.h"
#include "shell/frmdialogdb.h"
#include "errorof.h"
#include "shellfixture.h"
#include "testmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace lab;
using lab::shell::frmDialogDB;

namespace {

// A copy of a database file, opened on its own.
QStringList tablesIn(const QString &file)
{
    // Returns the employees' names of a sound file, but the reported problems of a damaged one. A
    // test comparing the result with the expected names thus checks integrity as well, and prints
    // the problems when it fails.
    db::DataSource source;
    source.name = QStringLiteral("copy");
    source.file = file;
    db::Connection c;
    c.open(source);
    QStringList problems;
    for (const QVariantList &row : c.query(QStringLiteral("PRAGMA integrity_check")).rows)
        problems << row.value(0).toString();
    // SQLite answers integrity_check with the single row "ok" when it finds nothing wrong, and
    // with a row per problem otherwise.
    if (problems != QStringList{QStringLiteral("ok")})
        return problems;
    QStringList names;
    for (const QVariantList &row : c.query(QStringLiteral("SELECT Name FROM Employees ORDER BY Name")).rows)
        names << row.value(0).toString();
    return names;
}

// Temporary files a backup or compaction left in the folder. A folder that does not exist also
// gives an empty list.
QStringList leftovers(const QString &folder)
{
    // QDir matches name filters without regard to case unless told otherwise, so "*.Tmp" finds
    // ".tmp" too.
    return QDir(folder).entryList({QStringLiteral("*.part-*"), QStringLiteral("*.Tmp")}, QDir::Files);
}

// A file system of a few kilobytes over `folder`, seen by this thread (and
// the programs it starts) only. Mounting needs the right to, which a run as
// root has; mounted() says whether it worked.
class SmallDisk
{
public:
    SmallDisk(const QString &folder, int kilobytes)
        : m_folder(QFile::encodeName(folder))
    {
        // For 8 kilobytes this gives "size=8k", the form tmpfs takes as its mount option.
        const QByteArray size = "size=" + QByteArray::number(kilobytes) + 'k';
        // The order matters: the thread first gets a mount namespace of its own, then every mount
        // in it is made private so that nothing spreads back to the system, and only then is the
        // small disk mounted. The first failing call stops the chain, so m_mounted is true only
        // when all three worked.
        m_mounted = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
            && ::mount("labtest", m_folder.constData(), "tmpfs", 0, size.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the mount away even if a file on it is still open. The thread stays in
        // its own mount namespace afterwards.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class tst_DialogDB : public QObject
{
    Q_OBJECT

    ShellFixture f;
    // The folder of the fixture's database, set anew for each test. Default backups go into its
    // "Backup" subfolder.
    QString m_folder;

    // The window deletes itself once closed, so tests hold a bare pointer and open a new window
    // after clicking cmdExit.
    frmDialogDB *openUtilities(frmDialogDB::Mode mode = frmDialogDB::Mode::Full)
    {
        auto *w = new frmDialogDB(f.main, mode);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }

    // A backup of today as it stands now, in the default folder.
    QString makeBackup()
    {
        // The queued Yes answers the overwrite question should a file of that name exist already.
        // The guard ends with the method, so a caller's own guard counts only the boxes that come
        // later.
        frmDialogDB *w = openUtilities();
        const QString file = w->backupFile();
        ui::BoxGuard boxes({ui::Button::Yes});
        w->OKButton->click();
        w->cmdExit->click();
        return file;
    }

private Q_SLOTS:
    void initTestCase() { test::isolateUserFolders(); }
    void init()
    {
        // Must come first: the lines below read the fixture's database and insert through its open
        // connection.
        f.setUp();
        gUserName = QStringLiteral("Manager");
        gIsManager = true;
        m_folder = QFileInfo(f.db->dataSource().file).absolutePath();
        f.addEmployee(QStringLiteral("Ali"), QVariant());
    }
    void cleanup()
    {
        // The chooser is static and the path is a stored setting. Left as they are, either would
        // send the next test's backup somewhere other than the default folder it expects.
        frmDialogDB::setSaveFileChooser({});
        ui::deleteSetting(QStringLiteral("KorviQentos"), QStringLiteral("BackupPathManager"));
        f.tearDown();
    }

    void proposedNamesAreZeroPadded_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("name");
        QTest::newRow("5 March") << QDate(2024, 3, 5) << "05032024.BCK";
        // Padding is what keeps this row and the next apart: without it both 1 November and 11
        // January 2024 would give "1112024".
        QTest::newRow("1 November") << QDate(2024, 11, 1) << "01112024.BCK";
        QTest::newRow("11 January") << QDate(2024, 1, 11) << "11012024.BCK";
        QTest::newRow("15 December") << QDate(2024, 12, 15) << "15122024.BCK";
    }

    void proposedNamesAreZeroPadded()
    {
        QFETCH(QDate, day);
        QFETCH(QString, name);
        QCOMPARE(frmDialogDB::proposedBackupName(day), name);
    }

    void opensOnTheDatabaseInUse()
    {
        frmDialogDB *w = openUtilities();
        QCOMPARE(w->windowTitle(), QStringLiteral("Data Base Utilities"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Working Folder: ") + m_folder);
        QCOMPARE(w->txtDataBaseName->text(), QFileInfo(f.db->dataSource().file).fileName());
        QVERIFY(!w->txtDataBaseName->isEnabled());
        QCOMPARE(w->txtBackupFileName->text(), frmDialogDB::proposedBackupName(QDate::currentDate()));
        QCOMPARE(w->lblBackupFolder->text(), QStringLiteral("Backup Folder: ") + m_folder + QStringLiteral("/Backup"));
        QCOMPARE(w->lblBackupFolder->toolTip(), w->lblBackupFolder->text());
        QCOMPARE(w->backupFile(), m_folder + QStringLiteral("/Backup/") + w->txtBackupFileName->text());
        // A file database opens with no message, with the backup ticked and the compaction not.
        QVERIFY(w->lblMessage->text().isEmpty());
        QVERIFY(w->chkBackupDBFile->isChecked());
        QVERIFY(!w->chkCompactDB->isChecked());
        QVERIFY(w->OKButton->isEnabled());
        // OK needs at least one of the two tasks: it is enabled with the backup alone, disabled
        // with neither, and enabled again with the compaction alone.
        w->chkBackupDBFile->setChecked(false);
        QVERIFY(!w->OKButton->isEnabled());
        w->chkCompactDB->setChecked(true);
        QVERIFY(w->OKButton->isEnabled());
    }

    void backupNamesAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // "a.bk" has an extension but only four characters, so it is refused for its length;
        // "a.bak" with five passes. "backup1" is long enough and fails on the extension instead.
        // An empty message stands for an accepted name.
        QTest::newRow("four characters") << "a.bk" << "Give Some File Name For Backup";
        QTest::newRow("no extension") << "backup1" << "Give Valid File Extension like  .Bak  .Tmp  .Bck";
        QTest::newRow("accepted") << "a.bak" << "";
    }

    void backupNamesAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        frmDialogDB *w = openUtilities();
        w->txtBackupFileName->setText(name);
        QCOMPARE(w->txtBackupFileName_Validate(), message.isEmpty());
        QCOMPARE(w->lblMessage->text(), message);

        // OK does nothing with a name that is refused.
        ui::BoxGuard boxes;
        w->OKButton->click();
        QVERIFY(boxes.requests().isEmpty());
        // One column decides both outcomes: an accepted name must have produced the file, a
        // refused one must not. Neither case may open a message box, as the refusal is shown in
        // lblMessage.
        QCOMPARE(QFileInfo::exists(w->backupFile()), message.isEmpty());
    }

    void backupIsACheckedCopyBesideTheDatabase()
    {
        // Set beforehand so that the test can see a successful backup clear it.
        gForceBackupOnShiftChange = true;
        frmDialogDB *w = openUtilities();
        const QString file = w->backupFile();
        ui::BoxGuard boxes;
        w->OKButton->click();
        QVERIFY(boxes.requests().isEmpty());
        QCOMPARE(tablesIn(file), QStringList{QStringLiteral("Ali")});
        QVERIFY(!gForceBackupOnShiftChange);
        QVERIFY(gCnn.isOpen());
        QVERIFY(w->cmdExit->isEnabled());
        QVERIFY(w->isVisible()); // the window stays open
        QVERIFY(leftovers(m_folder + QStringLiteral("/Backup")).isEmpty());
        // The setting stores the label's text as shown. For the default folder that includes the
        // words "Backup Folder: ", while a chosen file is shown as its bare path.
        QCOMPARE(ui::getSetting(QStringLiteral("KorviQentos"), QStringLiteral("BackupPathManager"),
                                QStringLiteral("Location")),
                 w->lblBackupFolder->text());
    }

    // A backup taken while another workstation is in the middle of a save
    // holds what was saved before it, and is a file of its own: it opens in
    // rollback mode, so no log is needed beside it wherever it is read.
    void aBackupIsOneMomentInAFileOfItsOwn()
    {
        // Bilal is inserted but not yet committed while the copy is made, so the copy may hold Ali
        // only. Committing before the copy would let Bilal into it and defeat the test.
        auto other = f.db->openAnother();
        other->beginWriteTransaction();
        other->execute(QStringLiteral("INSERT INTO Employees (Name, Manager) VALUES ('Bilal', 0)"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("backup.bck"));
        shell::CompactLabDatabase(gCnn.dataSource(), file);
        other->commit();

        QFile backup(file);
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // The header's write and read versions: 1 is rollback mode, 2 WAL.
        QCOMPARE(backup.read(20).mid(18), QByteArray("\x01\x01", 2));
        backup.close();
        // Hidden files count too, so a log or shared memory file beside the backup would show. The
        // folder is listed before the copy is opened as a database, so that only what the backup
        // left is seen.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("backup.bck")});
        QCOMPARE(tablesIn(file), QStringList{QStringLiteral("Ali")});
    }

    void backupsAreKeptPrivate_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("group");
        for (const test::Engine &e : test::engines()) {
            // An empty group means that none is set on the data source, and the file is then
            // expected to be its owner's alone.
            QTest::addRow("%s: its user's only", e.tag) << e.dialect << QString();
            QTest::addRow("%s: the laboratory's group", e.tag) << e.dialect << test::anotherGroup();
        }
    }

    // A backup holds what the database does, whatever umask the session has.
    void backupsAreKeptPrivate()
    {
        QFETCH(QString, group);
        LAB_DATABASE_FOR_ROW(db);
        db.connection().close();
        // With this umask a plainly created file gets 0666 less 022, that is 0644, and a request
        // for 0660 gets 0640. Neither expected mode comes about that way for a shared file, so
        // 0660 has to be set explicitly.
        const test::Umask usual(022);
        db::DataSource source = db.dataSource();
        source.group = group;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("backup.bck"));
        shell::CompactLabDatabase(source, file);
        QCOMPARE(test::permissionsOf(file), group.isEmpty() ? 0600u : 0660u);
        if (!group.isEmpty())
            QCOMPARE(test::groupOf(file), group);
    }

    void anExistingBackupIsReplacedOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps it") << false;
        QTest::newRow("Yes replaces it") << true;
    }

    void anExistingBackupIsReplacedOnlyOnYes()
    {
        QFETCH(bool, yes);
        const QString file = makeBackup();
        // Added after the first backup, so a file with Ali alone is the old one and a file with
        // both names is the new one.
        f.addEmployee(QStringLiteral("Bilal"), QVariant());
        gForceBackupOnShiftChange = true;

        frmDialogDB *w = openUtilities();
        w->chkCompactDB->setChecked(true);
        // Read before Yes replaces the file, a second later perhaps.
        const QString saved = text::formatDateTime(QFileInfo(file).lastModified());
        ui::BoxGuard boxes({yes ? ui::Button::Yes : ui::Button::No});
        w->OKButton->click();
        // One box only: the question itself, with no error after it whichever answer was given.
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &question = boxes.requests().first();
        QCOMPARE(question.text, QStringLiteral("File already there with Name:\r\n  ") + file
                                    + QStringLiteral("\r\nLastly Saved At:\r\n  ") + saved
                                    + QStringLiteral("\r\n\r\nOverwrite the Existing Backup File?"));
        QCOMPARE(question.style, 20);
        QCOMPARE(question.title, QStringLiteral("Korvi Vemo"));
        const QStringList expected = yes ? QStringList{QStringLiteral("Ali"), QStringLiteral("Bilal")}
                                         : QStringList{QStringLiteral("Ali")};
        QCOMPARE(tablesIn(file), expected);
        // Answering No leaves the flag set, so a forced backup is still owed.
        QCOMPARE(gForceBackupOnShiftChange, !yes);
        QVERIFY(gCnn.isOpen());
        // The compaction was ticked as well; under either answer the database itself keeps both
        // employees.
        QCOMPARE(gCnn.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt(), 2);
    }

    void aFailedBackupKeepsThePreviousOne()
    {
        const QString file = makeBackup();
        // The good backup byte by byte, to compare with what is there after the failure.
        const QByteArray before = [&] {
            QFile backup(file);
            backup.open(QIODevice::ReadOnly);
            return backup.readAll();
        }();

        // A damaged database: its copy fails part-way through, at the employees.
        gCnn.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The checkpoint has moved everything into the main file and emptied the log, so no newer
        // copy of the page in the log can hide the damage. Page size and page number are read now,
        // while the database is still whole.
        const qint64 pageSize = gCnn.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 page = gCnn.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Employees'"))
                                .toLongLong();
        // Closed so that the pages are read from the file again after the damage, not from this
        // connection's cache.
        gCnn.close();
        {
            QFile database(f.db->dataSource().file);
            QVERIFY(database.open(QIODevice::ReadWrite));
            // SQLite counts pages from 1, so page n starts at (n - 1) * pageSize: with pages of
            // 4096 bytes, page 3 starts at 8192.
            database.seek((page - 1) * pageSize);
            // Overwrites just the root page of Employees. The first page, with the file header and
            // the schema's root, is left alone, so the database still opens and the failure comes
            // later.
            database.write(QByteArray(int(pageSize), char(0xA5)));
        }
        gCnn.reopen();
        gForceBackupOnShiftChange = true;

        frmDialogDB *w = openUtilities();
        ui::BoxGuard boxes({ui::Button::Yes});
        w->OKButton->click();
        // The overwrite question, answered with Yes, and then the failure.
        QCOMPARE(boxes.requests().size(), 2);
        const ui::BoxRequest &failure = boxes.requests().last();
        QCOMPARE(failure.title, QStringLiteral("Database Options Error"));
        QCOMPARE(failure.icon, ui::Icon::Information);
        QVERIFY(failure.text.contains(QLatin1String("\r\nError No:   ")));
        QFile backup(file);
        QVERIFY(backup.open(QIODevice::ReadOnly));
        // Yes allowed the overwrite, yet the old file must survive until a complete copy can
        // replace it.
        QCOMPARE(backup.readAll(), before);
        QVERIFY(leftovers(m_folder + QStringLiteral("/Backup")).isEmpty());
        QVERIFY(gForceBackupOnShiftChange);
        QVERIFY(gCnn.isOpen());
        QVERIFY(w->cmdExit->isEnabled());
    }

    void compactionLeavesASoundDatabase()
    {
        // 300 passwords of 200 characters make at least 60,000 bytes. Deleting the rows only marks
        // their pages as free, which gives the compaction something to give back.
        for (int i = 0; i < 300; ++i)
            f.addEmployee(QStringLiteral("Temp %1").arg(i, 3, 10, QLatin1Char('0')), QString(200, QLatin1Char('x')));
        gCnn.execute(QStringLiteral("DELETE FROM Employees WHERE Name LIKE 'Temp%'"));
        // Brings the pages from the log into the main file; without this the size measured next
        // could miss them.
        gCnn.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        const qint64 before = QFileInfo(f.db->dataSource().file).size();

        frmDialogDB *w = openUtilities();
        w->chkBackupDBFile->setChecked(false);
        w->chkCompactDB->setChecked(true);
        ui::BoxGuard boxes;
        w->OKButton->click();
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(gCnn.isOpen());
        // Closing first lets SQLite write the log back, so the size is that of the finished file.
        gCnn.close();
        QVERIFY(QFileInfo(f.db->dataSource().file).size() < before);
        QCOMPARE(tablesIn(f.db->dataSource().file), QStringList{QStringLiteral("Ali")});
        QVERIFY(leftovers(m_folder).isEmpty());
    }

    void otherOpenWindowsComeFirst()
    {
        // A plain widget will do: what counts is that it is shown through the window registry.
        ui::WindowRegistry::instance().registerWindow(QStringLiteral("frmSomeReport"),
                                                      [](QWidget *parent) { return new QWidget(parent); });
        ui::WindowRegistry::instance().show(QStringLiteral("frmSomeReport"));
        frmDialogDB *w = openUtilities();
        ui::BoxGuard boxes;
        w->OKButton->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().text,
                 QStringLiteral("Please Close All Other Forms First\r\nBefore Running Database Utilities"));
        QCOMPARE(boxes.requests().first().style, 16);
        QVERIFY(gCnn.isOpen());
        // The refusal comes before anything is written.
        QVERIFY(!QFileInfo::exists(w->backupFile()));
    }

    void aChosenFileIsRememberedAndEscapeReturns()
    {
        QTemporaryDir elsewhere;
        const QString chosen = elsewhere.filePath(QStringLiteral("weekly.bck"));
        QStringList titles;
        // The function captures locals by reference, so it must not be called after this test; it
        // is replaced below and reset in cleanup.
        frmDialogDB::setSaveFileChooser([&](QWidget *, const QString &title, const QString &, const QString &) {
            titles << title;
            return chosen;
        });
        frmDialogDB *w = openUtilities();
        const QString opened = w->lblBackupFolder->text();
        QTest::mouseClick(w->Image2, Qt::LeftButton);
        QCOMPARE(titles, QStringList{QStringLiteral("Save Data Backup   [Press <ESC> to Set Default Backup Path]")});
        QCOMPARE(w->lblBackupFolder->text(), chosen);
        // The chooser gives a whole path, so the separate name box no longer applies.
        QVERIFY(!w->txtBackupFileName->isEnabled());
        QCOMPARE(w->backupFile(), chosen);
        ui::BoxGuard boxes;
        w->OKButton->click();
        QCOMPARE(tablesIn(chosen), QStringList{QStringLiteral("Ali")});
        w->cmdExit->click();

        // Next time the chosen file is where the backup goes.
        w = openUtilities();
        QCOMPARE(w->lblBackupFolder->text(), chosen);
        // Escape in the dialog returns to the place the window opened with.
        frmDialogDB::setSaveFileChooser([](QWidget *, const QString &, const QString &, const QString &) {
            return QString();
        });
        // The label opens the chooser just as Image2 does. This window opened with the remembered
        // file, so an empty answer keeps that path, but the name box can be edited again.
        QTest::mouseClick(w->lblBackupFolder, Qt::LeftButton);
        QCOMPARE(w->lblBackupFolder->text(), chosen);
        QVERIFY(w->txtBackupFileName->isEnabled());
        w->cmdExit->click();

        // With the setting gone the next window opens on the default folder. Choosing a file and
        // then escaping must lead back to that folder, not to the file chosen in between.
        ui::deleteSetting(QStringLiteral("KorviQentos"), QStringLiteral("BackupPathManager"));
        w = openUtilities();
        frmDialogDB::setSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
            return chosen;
        });
        QTest::mouseClick(w->Image2, Qt::LeftButton);
        frmDialogDB::setSaveFileChooser([](QWidget *, const QString &, const QString &, const QString &) {
            return QString();
        });
        QTest::mouseClick(w->Image2, Qt::LeftButton);
        QCOMPARE(w->lblBackupFolder->text(), opened);
    }

    void aForcedBackupOffersOnlyTheBackup()
    {
        frmDialogDB *w = openUtilities(frmDialogDB::Mode::BackupOnly);
        QVERIFY(!w->chkCompactDB->isVisible());
        QVERIFY(w->chkBackupDBFile->isVisible());
    }

    void aLiveFileOfTheDatabaseIsNoBackupTarget_data()
    {
        QTest::addColumn<QString>("target");
        // Most targets are endings added to the database's path, the empty one being the database
        // itself. "spelled" and those starting with "link" are markers the test turns into other
        // paths.
        QTest::newRow("the database") << "";
        QTest::newRow("its log") << "-wal";
        QTest::newRow("its shared memory") << "-shm";
        QTest::newRow("its journal") << "-journal";
        QTest::newRow("the database spelled otherwise") << "spelled";
        QTest::newRow("a link to the database") << "link";
        QTest::newRow("a link to its log") << "link-wal";
    }

    void aLiveFileOfTheDatabaseIsNoBackupTarget()
    {
        QFETCH(QString, target);
        const QString database = gCnn.dataSource().file;
        QTemporaryDir links;
        QString destination = database + target;
        if (target == QLatin1String("spelled")) {
            const QFileInfo info(database);
            // For /tmp/x/lab.db this gives /tmp/x/../x/./lab.db: the same file under another text,
            // which a plain comparison of paths would miss.
            destination = info.absolutePath() + QStringLiteral("/../") + info.absoluteDir().dirName()
                + QStringLiteral("/./") + info.fileName();
        } else if (target.startsWith(QLatin1String("link"))) {
            destination = links.filePath(QStringLiteral("weekly.bck"));
            // What follows "link" is the ending of the file linked to: "link-wal" points at the
            // log, "link" at the database.
            QVERIFY(QFile::link(database + target.mid(4), destination));
        }

        QCOMPARE(errorOf([&] { shell::CompactLabDatabase(gCnn.dataSource(), destination); }), ErrorCode::BadArguments);

        // The window refuses it before it asks whether to overwrite it.
        frmDialogDB::setSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &) {
            return destination;
        });
        frmDialogDB *w = openUtilities();
        QTest::mouseClick(w->Image2, Qt::LeftButton);
        ui::BoxGuard boxes;
        w->OKButton->click();
        // A single box, the error: an overwrite question before it would have made two.
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("Database Options Error"));
        QVERIFY2(boxes.requests().first().text.startsWith(QLatin1String("The backup file cannot be the database")),
                 qPrintable(boxes.requests().first().text));

        // The shared connection is still open, so its log must still be there, and the checks
        // below show the data unharmed.
        QVERIFY(QFileInfo::exists(database + QStringLiteral("-wal")));
        QCOMPARE(gCnn.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(gCnn.scalar(QStringLiteral("SELECT Name FROM Employees")).toString(), QStringLiteral("Ali"));
        QVERIFY(leftovers(m_folder).isEmpty());
    }

    // The message says what stood in the way and names the backup, not the
    // temporary file; nothing is left beside it.
    void aFailedBackupSaysWhyAndLeavesNothing_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("cause");
        // The system's own text for the error, looked up at run time because its wording depends
        // on the platform and locale.
        const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
        for (const test::Engine &e : test::engines()) {
            QTest::addRow("%s: a folder without write permission", e.tag) << e.dialect << false << denied;
            // The expected cause depends on the engine: fixed words for SQLite, the system's text
            // for ENOSPC otherwise.
            QTest::addRow("%s: a full disk", e.tag)
                << e.dialect << true
                << (db::Dialect(e.dialect) == db::Dialect::Sqlite ? QStringLiteral("the disk is full")
                                                                   : QString::fromLocal8Bit(std::strerror(ENOSPC)));
        }
    }

    void aFailedBackupSaysWhyAndLeavesNothing()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, cause);
        LAB_DATABASE_FOR_ROW(database);
        database.connection().close();
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("15122026.BCK"));

        // Declared after the folder and so destroyed before it: the small disk is unmounted before
        // the temporary folder beneath it is removed.
        std::optional<SmallDisk> disk;
        std::optional<test::FilePermissionsBind> user;
        if (fullDisk) {
            disk.emplace(folder.path(), 8);
            if (!disk->mounted())
                QSKIP("A small file system cannot be mounted here.");
        } else {
            // The folder can be read and entered but not written to. Permission bits alone do not
            // hold back root, hence the second object, which is set up only once the folder's
            // permissions are in place.
            QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
            user.emplace();
        }
        // Stays empty if nothing is thrown, and the check for the file name and the cause then
        // fails.
        QString message;
        try {
            shell::CompactLabDatabase(database.dataSource(), file);
        } catch (const Error &e) {
            message = e.description();
        }
        // Undone in reverse order, so that the folder can be written to again and removed at the
        // end of the test.
        user.reset();
        QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(message.contains(file) && message.contains(cause), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String(".part-")), qPrintable(message));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    // Compaction rewrites the file: while another workstation has it open
    // it is refused, and the database stays as it was.
    void compactionWaitsUntilNoOtherWorkstationUsesTheDatabase()
    {
        auto other = f.db->openAnother();
        frmDialogDB *w = openUtilities();
        w->chkBackupDBFile->setChecked(false);
        w->chkCompactDB->setChecked(true);
        {
            // The block ends this guard, so the second click below is judged by a guard that has
            // recorded nothing yet.
            ui::BoxGuard boxes;
            w->OKButton->click();
            QCOMPARE(boxes.requests().size(), 1);
            const ui::BoxRequest &refusal = boxes.requests().first();
            QCOMPARE(refusal.title, QStringLiteral("Database Options Error"));
            QVERIFY2(refusal.text.startsWith(QLatin1String("The database is in use on another workstation.")),
                     qPrintable(refusal.text));
            QVERIFY(refusal.text.endsWith(QStringLiteral("Error No:    %1").arg(shell::DatabaseInUse)));
        }
        // A refusal must leave the window usable and the shared connection open, since the same
        // window tries again below.
        QVERIFY(gCnn.isOpen());
        QVERIFY(w->cmdExit->isEnabled());
        QCOMPARE(other->scalar(QStringLiteral("SELECT Name FROM Employees")).toString(), QStringLiteral("Ali"));

        // Dropping the other connection is the only change between the refused click and the one
        // that succeeds.
        other.reset();
        ui::BoxGuard boxes;
        w->OKButton->click();
        QVERIFY2(boxes.requests().isEmpty(), qPrintable(boxes.requests().value(0).text));
        QCOMPARE(gCnn.scalar(QStringLiteral("SELECT Name FROM Employees")).toString(), QStringLiteral("Ali"));
    }

    // On a server the backup is the server's dump and the compaction its
    // VACUUM; the window works as it does on a file.
    void aServerDatabaseIsDumpedAndVacuumed()
    {
        if (!test::TempDatabase::postgresAvailable())
            QSKIP(test::NoServerMessage);
        test::TempDatabase server(db::Dialect::Postgres);
        // Sana exists only on the server and Ali only in the fixture's file, so the name read at
        // the end shows which database the shared connection is on.
        server.connection().execute(QStringLiteral("INSERT INTO Employees (Name) VALUES ('Sana')"));
        gCnn.open(server.dataSource());
        gForceBackupOnShiftChange = true;

        frmDialogDB *w = openUtilities();
        QCOMPARE(w->txtDataBaseName->text(), server.dataSource().database);
        QVERIFY(w->lblMessage->text().isEmpty());
        QVERIFY(w->chkBackupDBFile->isEnabled() && w->chkCompactDB->isEnabled());
        // The backup is ticked already, so one click runs both the dump and the compaction.
        w->chkCompactDB->setChecked(true);
        const QString file = w->backupFile();
        QFile::remove(file); // left by an earlier run in the test's data folder
        // A failed check returns from the test early; the scope guard removes the dump in that
        // case too.
        const auto removeDump = qScopeGuard([&] { QFile::remove(file); });
        ui::BoxGuard boxes;
        w->OKButton->click();
        QVERIFY2(boxes.requests().isEmpty(), qPrintable(boxes.requests().value(0).text));
        QVERIFY(!gForceBackupOnShiftChange);
        QVERIFY(gCnn.isOpen());
        QCOMPARE(gCnn.scalar(QStringLiteral("SELECT Name FROM Employees")).toString(), QStringLiteral("Sana"));

        QFile dump(file);
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QCOMPARE(dump.read(5), QByteArray("PGDMP")); // pg_dump's custom format
        QVERIFY(leftovers(QFileInfo(file).absolutePath()).isEmpty());
    }

    // A dump that fails (here: no server answers) leaves the last backup as it was.
    void aFailedServerBackupKeepsTheLastOne()
    {
        // A source that cannot be reached: a port on this machine where no server is expected to
        // listen, so connecting fails without needing PostgreSQL to be installed.
        db::DataSource server;
        server.name = QStringLiteral("dbMicrosoft");
        server.driver = db::DataSource::Driver::Postgres;
        server.host = QStringLiteral("127.0.0.1");
        server.port = 1;
        server.database = QStringLiteral("lab");
        gCnn.setDataSource(server);
        const QString file = QDir(m_folder).filePath(QStringLiteral("last.bck"));
        QFile last(file);
        QVERIFY(last.open(QIODevice::WriteOnly));
        // Not a real backup; only its bytes matter, as they must come through the failed dump
        // unchanged.
        last.write("the last good backup");
        last.close();

        QVERIFY_THROWS_EXCEPTION(Error, shell::CompactLabDatabase(server, file));
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(last.readAll(), QByteArray("the last good backup"));
        QVERIFY(leftovers(m_folder).isEmpty());
    }
};

LAB_TEST_MAIN(tst_DialogDB)
#include "tst_dialogdb.moc"
