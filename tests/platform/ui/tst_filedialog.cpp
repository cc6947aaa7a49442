#include "common/globals.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/filedialog.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/entryboxes.h"
#include "reception/frmentpatcounter1.h"
#include "sheets/histology/fhisto.h"
#include "sheets/microbiology/fculture2.h"
#include "shell/frmdialogdb.h"
#include "reportfixture.h"
#include "testmain.h"
#include "workstation.h"

#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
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
                QTimer::singleShot(200, dialog, &QDialog::reject);
            });
        }
        return false;
    }

private:
    QString m_folder;
};

// Shows the file dialogs `show` opens while `connection` has the database
// open, and checks the engine's locks on the file and its journals are all
// still held after (all that tells another workstation or a backup that
// this program still uses the database): another program's close then
// leaves the write-ahead log, and what this program saves next reaches the
// others. `dialogs` of them must have listed the database's folder.
void checkTheDatabaseIsLeftToTheEngine(lab::db::Connection &connection, int dialogs, const std::function<void()> &show)
{
    const QString file = connection.dataSource().file;
    const QString wal = file + QStringLiteral("-wal");
    const QStringList files{file, wal, file + QStringLiteral("-shm")};
    QVERIFY(QFileInfo::exists(wal));
    const auto held = locksOn(files);
    QVERIFY2(!held[file].isEmpty() && !held[files[2]].isEmpty(), "the engine holds no lock to watch");

    CancelOnceListed cancel(QFileInfo(file).absolutePath());
    show();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(cancel.listings, dialogs);
    QCOMPARE(locksOn(files), held);

    const int rows = rowsSeenByAnotherProgram(file, QStringLiteral("Shifts"));
    QVERIFY(rows > 0);
    QVERIFY2(QFileInfo::exists(wal), "the other program's close removed the write-ahead log");
    connection.execute(QStringLiteral(R"(INSERT INTO "Shifts" ("ShiftId", "ShiftName") VALUES (91, 'A'))"));
    QCOMPARE(rowsSeenByAnotherProgram(file, QStringLiteral("Shifts")), rows + 1);
}

// The program's file dialogs, by the window and command that open them.
enum class Site { ExportPdf, FilePathField, BackupLocation, ConsultantHelpFile, HistoCodes, CultureCodes };

// Opens the dialog of `site` as a person does, over the database of the
// workstation.
void openDialogOf(Site site)
{
    switch (site) {
    case Site::ExportPdf: {
        auto layout = std::make_unique<lab::report::Report>(QStringLiteral("Exported"));
        layout->Detail->setHeight(1000);
        layout->Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 0, 0, 1000, 300);
        layout->dataControl().setRecordset(
            lab::test::makeRows({{QStringLiteral("No"), lab::db::ColumnType::Long}}, {{1}}));
        lab::report::PreviewWindow *preview = lab::report::showPreview(std::move(layout));
        preview->findChild<QToolButton *>(QStringLiteral("cmdExportPdf"))->click();
        lab::report::closePreview(QStringLiteral("Exported"));
        break;
    }
    case Site::FilePathField: {
        QWidget window;
        lab::widgets::FieldDef def(QStringLiteral("FormatFile"), QStringLiteral("Format File:"),
                                   lab::widgets::FieldKind::FilePath, 255);
        def.files(QStringLiteral("All Files (*)"), QStringLiteral("Format File"));
        lab::widgets::makeFieldEditor(def, &window)->fileButton()->click();
        break;
    }
    case Site::BackupLocation: {
        lab::shell::frmDialogDB window(nullptr);
        window.show();
        QTest::mouseClick(window.Image2, Qt::LeftButton);
        break;
    }
    case Site::ConsultantHelpFile: {
        lab::reception::frmEntPatCounter1 window;
        window.show();
        window.Labels_Click(lab::reception::BoxReferedBy);
        break;
    }
    case Site::HistoCodes: lab::histology::FHisto().cmdImportHistoCodes->click(); break;
    case Site::CultureCodes: lab::microbiology::FCulture2().cmdImportCultureCodes->click(); break;
    }
}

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

    void aDialogShowingTheDatabaseLeavesItToTheEngine()
    {
        QFETCH(bool, save);
        QFETCH(QString, start);
        lab::test::TempDatabase db;
        const QDir folder = QFileInfo(db.dataSource().file).absoluteDir();
        checkTheDatabaseIsLeftToTheEngine(db.connection(), start.isEmpty() ? 2 : 1, [&] {
            if (start.isEmpty())
                QCOMPARE(saveFileName(nullptr, QStringLiteral("Export PDF"), folder.filePath(QStringLiteral("a.pdf")),
                                      QStringLiteral("PDF files (*.pdf)")),
                         QString());
            const QString chosen =
                save ? saveFileName(nullptr, QStringLiteral("Save Data Backup"), folder.filePath(start),
                                    QStringLiteral("Backup Files (*.bck *.BCK);;All Files (*)"),
                                    QFileDialog::DontConfirmOverwrite)
                     : openFileName(nullptr, QStringLiteral("Select New Culture Codes File"),
                                    start.isEmpty() ? QString() : folder.filePath(start),
                                    QStringLiteral("MS Access (CultureHelpData) (*.mdb *.MDB);;All files (*)"));
            QCOMPARE(chosen, QString());
        });
    }

    void theChosenFileComesBack_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed"); // the name typed over what the dialog offers; empty: none
        QTest::newRow("save, the name proposed") << true << "";
        QTest::newRow("save, another name typed") << true << "other.pdf";
        QTest::newRow("open, a file there typed") << false << "there.mdb";
    }

    void theChosenFileComesBack()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QTemporaryDir dir;
        QFile there(dir.filePath(QStringLiteral("there.mdb")));
        QVERIFY(there.open(QIODevice::WriteOnly));
        there.close();
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (!typed.isEmpty())
                dialog->selectFile(typed);
            static_cast<QDialog *>(dialog)->accept(); // the file dialog's own, as its Save or Open button does
            if (dialog->isVisible())                  // no file to give: fails below instead of waiting
                dialog->reject();
        });
        const QString chosen =
            save ? saveFileName(nullptr, QStringLiteral("Export PDF"), dir.filePath(QStringLiteral("export.pdf")),
                                QStringLiteral("PDF files (*.pdf)"))
                 : openFileName(nullptr, QStringLiteral("Select New Histo Codes File"), dir.path(),
                                QStringLiteral("MS Access (HistoHelpData) (*.mdb *.MDB);;All files (*)"));
        QCOMPARE(chosen, dir.filePath(typed.isEmpty() ? QStringLiteral("export.pdf") : typed));
    }

    void everyDialogOfTheProgramLeavesTheDatabaseToTheEngine_data()
    {
        QTest::addColumn<int>("site");
        QTest::newRow("report preview: Export PDF") << int(Site::ExportPdf);
        QTest::newRow("tests catalogue: the format file (a file path field)") << int(Site::FilePathField);
        QTest::newRow("database utilities: the backup location") << int(Site::BackupLocation);
        QTest::newRow("reception counter: the consultants' help file") << int(Site::ConsultantHelpFile);
        QTest::newRow("histopathology sheet: Get New Histo Codes") << int(Site::HistoCodes);
        QTest::newRow("culture sheet: Get New Codes") << int(Site::CultureCodes);
    }

    // Each shows the folder the last dialog showed (the backup location's
    // own folder is not there yet), or the working folder for a name alone:
    // here the database's.
    void everyDialogOfTheProgramLeavesTheDatabaseToTheEngine()
    {
        QFETCH(int, site);
        lab::test::Workstation station;
        station.logInAsManager();
        const QString folder = QFileInfo(lab::gCnn.dataSource().file).absolutePath();
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder));
        const auto back = qScopeGuard([&] { QDir::setCurrent(working); });
        checkTheDatabaseIsLeftToTheEngine(lab::gCnn, 2, [&] {
            QCOMPARE(openFileName(nullptr, QString(), folder, QString()), QString());
            openDialogOf(Site(site));
        });
    }
};

LAB_TEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
