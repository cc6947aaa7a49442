#include "platform/ui/filedialog.h"
#include "testmain.h"

#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace lab::ui;

namespace {

// The fcntl locks this process holds on each file, as /proc/locks lists
// them ("READ 128 128"): found by the file's device and inode, so the file
// itself is never opened.
QMap<QString, QStringList> locksOn(const QStringList &files)
{
    QMap<QString, QString> fileOfId;
    QMap<QString, QStringList> locks;
    for (const QString &file : files) {
        struct stat entry;
        if (::stat(QFile::encodeName(file).constData(), &entry) == 0)
            fileOfId.insert(QString::asprintf("%02x:%02x:%lu", major(entry.st_dev), minor(entry.st_dev),
                                              static_cast<unsigned long>(entry.st_ino)),
                            file);
        locks[file];
    }
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString pid = QString::number(::getpid());
    for (const QByteArray &line : table.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 4242 fe:00:1234 128 128"; a waiter's line has "->" after the number.
        const QStringList field = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (field.size() == 8 && field[1] == QLatin1String("POSIX") && field[4] == pid && fileOfId.contains(field[5]))
            locks[fileOfId[field[5]]] << field[3] + QLatin1Char(' ') + field[6] + QLatin1Char(' ') + field[7];
    }
    return locks;
}

// Another program reading the database, as another workstation or a backup
// does; the row count of the table, or -1.
int rowsSeenByAnotherProgram(const QString &file, const QString &table)
{
    QProcess reader;
    reader.start(lab::test::program(QStringLiteral("sqlitereader")), {file, table});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return -1;
    return QString::fromLatin1(reader.readAllStandardOutput()).trimmed().toInt();
}

// Cancels each file dialog shown while it lives, once the dialog has listed
// `folder` and had the time to give every entry its icon and type. Seen as
// it shows, before its event loop runs, so no listing comes unwatched.
class CancelOnceListed : public QObject
{
public:
    explicit CancelOnceListed(const QString &folder)
        : m_folder(QFileInfo(folder).canonicalFilePath())
    {
        qApp->installEventFilter(this);
    }
    ~CancelOnceListed() override { qApp->removeEventFilter(this); }

    int listings = 0; // dialogs that listed the folder

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        // A listing that never comes fails the test instead of hanging it.
        QTimer::singleShot(10000, dialog, &QDialog::reject);
        if (auto *model = dialog->findChild<QFileSystemModel *>()) {
            auto counted = std::make_shared<bool>(false);
            connect(model, &QFileSystemModel::directoryLoaded, dialog, [this, dialog, counted](const QString &path) {
                if (*counted || QFileInfo(path).canonicalFilePath() != m_folder)
                    return;
                *counted = true;
                ++listings;
                QTimer::singleShot(300, dialog, &QDialog::reject);
            });
        }
        return false;
    }

private:
    QString m_folder;
};

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lab::test::isolateUserFolders(); }

    void aDialogShowingTheDatabaseLeavesItToTheEngine_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("start"); // in the database's folder; empty: the folder the last dialog showed
        QTest::newRow("open, in its folder") << false << ".";
        QTest::newRow("open, in the folder the last dialog showed") << false << "";
        QTest::newRow("save, a new name proposed there") << true << "export.pdf";
        QTest::newRow("save, the database's own name proposed") << true << "lab.sqlite";
    }

    // The engine's locks on the file and its journals are all that tell
    // another workstation or a backup that this program still uses the
    // database; without them the other's close removes the write-ahead log,
    // and what this program saves next is lost to everyone else.
    void aDialogShowingTheDatabaseLeavesItToTheEngine()
    {
        QFETCH(bool, save);
        QFETCH(QString, start);
        lab::test::TempDatabase db;
        const QString file = db.dataSource().file;
        const QDir folder = QFileInfo(file).absoluteDir();
        const QString wal = file + QStringLiteral("-wal");
        const QStringList files{file, wal, file + QStringLiteral("-shm")};
        QVERIFY(QFileInfo::exists(wal));
        const auto held = locksOn(files);
        QVERIFY2(!held[file].isEmpty() && !held[files[2]].isEmpty(), "the engine holds no lock to watch");

        CancelOnceListed cancel(folder.path());
        if (start.isEmpty()) {
            QCOMPARE(saveFileName(nullptr, QStringLiteral("Export PDF"), folder.filePath(QStringLiteral("a.pdf")),
                                  QStringLiteral("PDF files (*.pdf)")),
                     QString());
            QCOMPARE(cancel.listings, 1);
        }
        const QString chosen =
            save ? saveFileName(nullptr, QStringLiteral("Save Data Backup"), folder.filePath(start),
                                QStringLiteral("Backup Files (*.bck *.BCK);;All Files (*)"),
                                QFileDialog::DontConfirmOverwrite)
                 : openFileName(nullptr, QStringLiteral("Select New Culture Codes File"),
                                start.isEmpty() ? QString() : folder.filePath(start),
                                QStringLiteral("MS Access (CultureHelpData) (*.mdb *.MDB);;All files (*)"));
        QCOMPARE(chosen, QString());
        QCOMPARE(cancel.listings, start.isEmpty() ? 2 : 1);
        QCOMPARE(locksOn(files), held);

        const int rows = rowsSeenByAnotherProgram(file, QStringLiteral("Shifts"));
        QVERIFY(rows > 0);
        QVERIFY2(QFileInfo::exists(wal), "the other program's close removed the write-ahead log");
        db.connection().execute(QStringLiteral(R"(INSERT INTO "Shifts" ("ShiftId", "ShiftName") VALUES (91, 'A'))"));
        QCOMPARE(rowsSeenByAnotherProgram(file, QStringLiteral("Shifts")), rows + 1);
    }
};

LAB_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
