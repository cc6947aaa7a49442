/*
 * Drives the counter window as a manager would, typing an export or import word into the referrer
 * box and clicking its caption, then checks what happened to the laboratory's Consultant table and
 * to the help file. Each test fills the table through `lab::gCnn`, writes a help file, opens the
 * window, and puts `FileDialog` and `Boxes` in place before the click, because the click raises
 * the file dialog and message boxes that they answer and record. Both lists are turned into the
 * same "id|name|notes" lines, so the two sides can be compared directly. Refused and cancelled
 * exchanges must leave both lists as they were.
 */
#include "common/globals.h"
#include "platform/db/rowwrite.h"
#include "platform/db/schema.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/fieldeditor.h"
#include "reception/consultantexchange.h"
#include "reception/consultants.h"
#include "reception/frmentpatcounter1.h"
#include "legacyhelpfile.h"
#include "receptionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace lab::test;
using lab::reception::frmEntPatCounter1;
using lab::reception::HelpConsultant;
using lab::ui::BoxGuard;
using lab::ui::BoxRequest;
using lab::ui::Button;
using Box = frmEntPatCounter1;

namespace {

// Title of the confirming, closing and abort boxes; a failed exchange uses `FailureTitle` instead.
const QString Title = QStringLiteral("Korvi Vemo");
// Expected for a refused export as well as a refused import, although the words speak only of
// importing.
const QString FailureTitle = QStringLiteral("Import Of New Consultant Code Failed");
const QString LineBreak = QStringLiteral("\r\n");

// Referrers `from` to `to` named by `prefix`, each with a note, numbered
// past afterwards as the laboratory's own numbering would have been.
void addReferrers(lab::db::Connection &c, int from, int to, const QString &prefix)
{
    // Odd ids get a note and even ids a null one, so both kinds pass through every exchange: 1 to
    // 3 gives "note 1", null, "note 3". Nothing is inserted when `from` is greater than `to`.
    for (int id = from; id <= to; ++id)
        lab::db::insertRow(
            c, QStringLiteral("Consultant"),
            {{QStringLiteral("ConsultantId"), id},
             {QStringLiteral("Name"), QStringLiteral("%1 %2").arg(prefix).arg(id)},
             {QStringLiteral("Notes"), id % 2 ? QVariant(QStringLiteral("note %1").arg(id)) : QVariant()}});
    // The ids above were given explicitly, so the numbering has to be moved on by hand; otherwise
    // a referrer added later could be given an id already in use.
    lab::db::numberPastKeys(c, *lab::db::Catalogue::instance().table(QStringLiteral("Consultant")));
}

// Every referrer as "id|name|notes", in id order.
QStringList laboratoryReferrers()
{
    // A null note becomes an empty string here, so these lines do not tell a null note from an
    // empty one.
    QStringList rows;
    const auto result = lab::gCnn.query(
        QStringLiteral(R"(SELECT "ConsultantId", "Name", "Notes" FROM "Consultant" ORDER BY "ConsultantId")"));
    for (const QVariantList &row : result.rows)
        rows << QStringLiteral("%1|%2|%3").arg(row[0].toString(), row[1].toString(), row[2].toString());
    return rows;
}

// Reads through the same reader the reception code offers, in the layout of `laboratoryReferrers`.
// The order is whatever the reader returns, so comparing the two lists also checks that it is by
// id.
QStringList helpReferrers(const QString &file)
{
    QStringList rows;
    for (const HelpConsultant &row : lab::reception::readHelpFile(file))
        rows << QStringLiteral("%1|%2|%3").arg(row.consultantId.toString(), row.name, row.notes);
    return rows;
}

// A help file as another laboratory exported it: referrers `from` to `to`.
void makeHelpFile(const QString &file, int from, int to, const QString &prefix)
{
    // The other laboratory is a database of its own, so `lab::gCnn` is untouched. The export is
    // called directly, without window, dialog or boxes, and leaves nothing in the records a test
    // checks later.
    TempDatabase other;
    addReferrers(other.connection(), from, to, prefix);
    lab::reception::exportConsultants(other.connection(), file);
}

// Gives an empty array when the file cannot be opened, so a help file that has vanished differs
// from the bytes read earlier.
QByteArray contentOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The dialog's place: records what it offered and answers with `file`.
struct FileDialog
{
    // The chooser keeps a pointer to this object, so the object must stay where it was built and
    // outlive the click. `setHelpFileChooser` returns the chooser it replaces, which the
    // destructor puts back.
    explicit FileDialog(QString answer)
        : previous(
            lab::reception::setHelpFileChooser([this, answer](QWidget *, const QString &title, const QString &filter) {
                titles << title;
                filters << filter;
                return answer;
            }))
    {
    }
    ~FileDialog() { lab::reception::setHelpFileChooser(previous); }

    // One entry for each time the dialog was asked for, so the size of this list tells how often
    // it was shown.
    QStringList titles;
    QStringList filters;
    lab::reception::HelpFileChooser previous;
};

// Answers the boxes in order and notes whether the hourglass was showing
// over each.
struct Boxes
{
    // The current request is already in the guard's list when this runs, hence the minus one.
    // Boxes past the end of `answers` get their default button: with `{Button::OK}` the first box
    // is answered OK and the second, which only reports, its default.
    explicit Boxes(QList<Button> answers)
        : guard([this, answers](const BoxRequest &request) {
            hourglass << (QApplication::overrideCursor() != nullptr);
            const qsizetype at = guard.requests().size() - 1;
            return lab::ui::BoxAnswer(at < answers.size() ? answers[at] : request.defaultButton);
        })
    {
    }
    const QList<BoxRequest> &requests() const { return guard.requests(); }
    QStringList texts() const
    {
        QStringList all;
        for (const BoxRequest &r : requests())
            all << r.text;
        return all;
    }

    // Declared before `guard` because the guard's handler appends to it: members are built in this
    // order and destroyed in reverse, so the list exists for as long as the handler can be called.
    QList<bool> hourglass;
    BoxGuard guard;
};

// How an export is refused.
enum Refusal { UnwritableFolder, AnotherUsersFile, FileSizeLimit };

// The largest file this process may write while it lives; a write past it
// fails (the signal it would also raise is ignored meanwhile).
struct FileSizeCap
{
    // The signal is ignored before the limit is lowered, since by default it ends the process.
    // Only the soft limit changes; the hard one is kept, because a process without privileges
    // could not raise it again afterwards.
    explicit FileSizeCap(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &old);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit capped{bytes, old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    // The limit goes back first and the handler second, so no write can meet the low limit while
    // the signal would still end the process.
    ~FileSizeCap()
    {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another cap is
    // in force.
    FileSizeCap(const FileSizeCap &) = delete;
    FileSizeCap &operator=(const FileSizeCap &) = delete;

    rlimit old{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

// The tests share one folder and one help file name, and `cleanup` separates them. Most follow one
// order: log in, store the referrers, make the help file, note the state before, open the window,
// click, compare.
class tst_ConsultantExchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after `m_station` so that it is destroyed before it, the same order that `cleanup`
    // keeps.
    std::unique_ptr<frmEntPatCounter1> m_window;
    QTemporaryDir m_dir;

    QString helpFile() const { return m_dir.filePath(lab::reception::ConsultantHelpFileName); }

    // Called once the user is logged in and the rows are stored. It waits until the window is
    // really on screen, since the focus and mouse events that follow are meant for a visible
    // window.
    void open()
    {
        m_window = std::make_unique<frmEntPatCounter1>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The manager (or an operator) types into the referrer box of a new
    // visit, then clicks the caption of box `caption`.
    void clickCaption(const QString &typed, int caption = Box::BoxReferedBy)
    {
        // A new visit is started first, so the text goes into the referrer box of a fresh entry.
        // That box is filled whichever caption is clicked, which lets a test show that the word
        // alone does nothing. The cast relies on this field's editor being a line edit.
        m_window->cmdAddNewPatient->click();
        auto *referrer = static_cast<QLineEdit *>(m_window->txtRsFields[Box::BoxReferedBy]->editor());
        referrer->setFocus(Qt::MouseFocusReason);
        referrer->clear();
        QTest::keyClicks(referrer, typed);
        QTest::mouseClick(m_window->txtRsFields[caption]->label(), Qt::LeftButton);
        // Lets events queued by the click run before the caller starts checking.
        QApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void cleanup()
    {
        // Qt Test runs this after each test function and data row, failed ones included. The
        // window goes before the workstation it was opened on, and the help file is removed so
        // that the next test starts without one.
        m_window.reset();
        m_station.reset();
        QFile::remove(helpFile());
    }

    void exportReplacesTheHelpFilesList_data() { addDialectRows(); }

    // The help file held another list; afterwards exactly the laboratory's.
    void exportReplacesTheHelpFilesList()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        // The old list is longer and shares ids 1 to 25 under other names, so a merge would fail
        // the check: rows 26 to 40 have to go, and the shared ones have to change.
        addReferrers(lab::gCnn, 1, 25, QStringLiteral("Dr. Lab"));
        makeHelpFile(helpFile(), 1, 40, QStringLiteral("Dr. Old"));
        open();
        FileDialog dialog(helpFile());
        Boxes boxes({Button::OK});
        // Lower case here and upper case in other tests: the word is accepted either way.
        clickCaption(QStringLiteral("<exp>"));

        QCOMPARE(dialog.titles, QStringList{QStringLiteral("Select New Consultant File List")});
        QCOMPARE(dialog.filters, QStringList{QStringLiteral("MS Access (ConsultantHelpData) (COnsultantData.mdb)")});
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("New Consultant Codes= 25") + LineBreak
                                                 + QStringLiteral("Please Confirm Exporting New Values"),
                                             QStringLiteral("25 Consultant Codes Exported.")}));
        QCOMPARE(boxes.requests()[0].style, lab::ui::Style::OKCancel + lab::ui::Style::Question);
        QCOMPARE(boxes.requests()[1].icon, lab::ui::Icon::Information);
        for (const BoxRequest &r : boxes.requests())
            QCOMPARE(r.title, Title);
        // No hourglass may cover a box that waits for the user, and the next check makes sure none
        // is left after the exchange.
        QCOMPARE(boxes.hourglass, (QList<bool>{false, false}));
        QVERIFY(!QApplication::overrideCursor());

        QStringList expected = laboratoryReferrers();
        // Keeps the comparison below from passing on two empty lists.
        QCOMPARE(expected.size(), 25);
        QCOMPARE(helpReferrers(helpFile()), expected);
        // Hidden files are listed too, so a temporary or journal file left beside the help file
        // would be noticed.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{lab::reception::ConsultantHelpFileName});
    }

    void importUpdatesAndAddsByTheHelpFilesIds_data() { addDialectRows(); }

    // The laboratory holds 0 to 25, the help file 1 to 30: 1 to 25 take the
    // help file's names and notes, 26 to 30 are added, 0 stays, and the next
    // referrer typed at a counter is numbered past them all.
    void importUpdatesAndAddsByTheHelpFilesIds()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        // With an empty table the first call stores the SELF row under id 0, whatever name it is
        // given. This is the row that the import must leave alone.
        QCOMPARE(lab::reception::addNewConsultant(lab::gCnn, QString()), lab::reception::SelfReferrerId);
        addReferrers(lab::gCnn, 1, 25, QStringLiteral("Dr. Lab"));
        // Referrer 2 has no note in the help file, so this old note has to be cleared by the
        // import and not merely kept.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Consultant" SET "Notes" = 'old' WHERE "ConsultantId" = 2)"));
        makeHelpFile(helpFile(), 1, 30, QStringLiteral("Dr. Help"));
        const QStringList help = helpReferrers(helpFile());
        open();
        FileDialog dialog(helpFile());
        Boxes boxes({Button::OK});
        clickCaption(QStringLiteral("<IMP>"));

        // 26 old codes are the SELF row and 1 to 25. The closing message counts all 30 rows of the
        // help file, including the 25 that only updated an existing referrer.
        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Old Consultant Codes= 26") + LineBreak
                                                 + QStringLiteral("New Consultant Codes= 30") + LineBreak
                                                 + QStringLiteral("Please Confirm Importing New Values"),
                                             QStringLiteral("30 New Codes Added.") + LineBreak
                                                 + QStringLiteral("Other Updated With New Values.")}));
        QCOMPARE(boxes.hourglass, (QList<bool>{false, false}));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(laboratoryReferrers(), QStringList{QStringLiteral("0|SELF No Referal|")} + help);
        // Position 2 is id 2, because the SELF row takes position 0. Its empty last part shows
        // that the note 'old' is gone.
        QCOMPARE(laboratoryReferrers()[2], QStringLiteral("2|Dr. Help 2|"));
        QCOMPARE(lab::reception::addNewConsultant(lab::gCnn, QStringLiteral("Dr. New")), 31);
    }

    void importReadsAnOlderHelpFile_data() { addDialectRows(); }

    // A help file of the older format is read as it is, never changed.
    void importReadsAnOlderHelpFile()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addReferrers(lab::gCnn, 1, 25, QStringLiteral("Dr. Lab"));
        // The expected lines are built beside the rows instead of being read back, so the reader
        // itself is tested. Every third id has a null note, and id 7 has a name outside the Latin
        // alphabet, which must survive the older format's text encoding.
        QList<LegacyReferrer> rows;
        QStringList expected;
        for (int id = 1; id <= 30; ++id) {
            const QString name = id == 7 ? QStringLiteral("Dr. Ṣāliḥ ڈاکٹر") : QStringLiteral("Dr. Old %1").arg(id);
            const QVariant notes = id % 3 ? QVariant(QStringLiteral("ward %1").arg(id)) : QVariant();
            rows << LegacyReferrer{id, name, notes};
            expected << QStringLiteral("%1|%2|%3").arg(id).arg(name, notes.toString());
        }
        QVERIFY(writeLegacyHelpFile(helpFile(), rows));
        const QByteArray help = contentOf(helpFile());
        // Checks the reader alone first, so a failure here points to reading the file and not to
        // the import.
        QCOMPARE(helpReferrers(helpFile()), expected);
        open();
        FileDialog dialog(helpFile());
        Boxes boxes({Button::OK});
        clickCaption(QStringLiteral("<IMP>"));

        QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Old Consultant Codes= 25") + LineBreak
                                                 + QStringLiteral("New Consultant Codes= 30") + LineBreak
                                                 + QStringLiteral("Please Confirm Importing New Values"),
                                             QStringLiteral("30 New Codes Added.") + LineBreak
                                                 + QStringLiteral("Other Updated With New Values.")}));
        QCOMPARE(laboratoryReferrers(), expected);
        QCOMPARE(contentOf(helpFile()), help);
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("aborted");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: export", e.tag) << e.dialect << "<EXP>"
                                               << "Consultant Codes Export Aborted By User";
            QTest::addRow("%s: import", e.tag) << e.dialect << "<imp>"
                                               << "Consultant Codes Import Aborted By User";
        }
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, aborted);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addReferrers(lab::gCnn, 1, 5, QStringLiteral("Dr. Lab"));
        // The lists overlap only at 3 to 5 and differ in their names, so an exchange in either
        // direction would change something: an import would add 6 to 9, an export would drop them
        // from the file.
        makeHelpFile(helpFile(), 3, 9, QStringLiteral("Dr. Help"));
        const QStringList laboratory = laboratoryReferrers();
        const QByteArray help = contentOf(helpFile());
        open();
        FileDialog dialog(helpFile());
        // Cancels the confirming box; the second box, which reports the abort, gets its default
        // button.
        Boxes boxes({Button::Cancel});
        clickCaption(typed);

        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests()[1].text, aborted);
        QCOMPARE(boxes.requests()[1].icon, lab::ui::Icon::Exclamation);
        QCOMPARE(boxes.requests()[1].title, Title);
        QCOMPARE(laboratoryReferrers(), laboratory);
        QCOMPARE(contentOf(helpFile()), help);
    }

    // Nothing is asked or changed unless the manager clicks the referrer's
    // caption, chooses a file, and the box asks for an exchange.
    void otherClicksDoNothing_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<int>("caption");
        // Only whether this is empty matters: any text makes the dialog answer with the help
        // file's path, and an empty one makes it answer with no file.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        // 0 where the click is turned away before the dialog, 1 where the dialog is shown. The
        // last two rows expect 1 because the file is asked for before the text in the box is
        // judged.
        QTest::addColumn<int>("dialogs");
        QTest::newRow("an operator's click") << false << int(Box::BoxReferedBy) << "help"
                                             << "<EXP>" << 0;
        QTest::newRow("another caption") << true << int(Box::BoxName) << "help"
                                         << "<EXP>" << 0;
        QTest::newRow("the dialog cancelled") << true << int(Box::BoxReferedBy) << ""
                                              << "<EXP>" << 1;
        QTest::newRow("a referrer in the box") << true << int(Box::BoxReferedBy) << "help"
                                               << "12" << 1;
        QTest::newRow("a new referrer in the box") << true << int(Box::BoxReferedBy) << "help"
                                                   << "<NEW>" << 1;
    }

    void otherClicksDoNothing()
    {
        QFETCH(bool, manager);
        QFETCH(int, caption);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(int, dialogs);
        m_station = std::make_unique<Workstation>();
        if (manager)
            m_station->logInAsManager();
        else
            m_station->logInAsOperator(7, QStringLiteral("Rafiq"));
        addReferrers(lab::gCnn, 1, 5, QStringLiteral("Dr. Lab"));
        makeHelpFile(helpFile(), 3, 9, QStringLiteral("Dr. Help"));
        const QStringList laboratory = laboratoryReferrers();
        const QByteArray help = contentOf(helpFile());
        open();
        FileDialog dialog(chosen.isEmpty() ? QString() : helpFile());
        // Were a confirming box to appear by mistake, OK would let the exchange go on, and the
        // comparisons below would catch the change as well.
        Boxes boxes({Button::OK});
        clickCaption(typed, caption);

        QCOMPARE(dialog.titles.size(), dialogs);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(laboratoryReferrers(), laboratory);
        QCOMPARE(contentOf(helpFile()), help);
    }

    // A help file that cannot be replaced stays as it was, and no half
    // written file is left beside it.
    void failedExportKeepsThePreviousHelpFile_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("a folder that cannot be written") << int(UnwritableFolder);
        QTest::newRow("a file another user keeps") << int(AnotherUsersFile);
        QTest::newRow("a file larger than may be written") << int(FileSizeLimit);
    }

    void failedExportKeepsThePreviousHelpFile()
    {
        QFETCH(int, refusal);
        // Giving files to another user needs root, so this row is skipped for anyone else; the
        // other two rows still run.
        if (refusal == AnotherUsersFile && ::geteuid() != 0)
            QSKIP("Needs root, to make a folder and file of another user.");
        m_station = std::make_unique<Workstation>();
        m_station->logInAsManager();
        // Enough long names to make the new file exceed the size limit used below, while the old
        // file of seven referrers stays under it.
        addReferrers(lab::gCnn, 1, 600, QStringLiteral("Dr. Lab of the City Hospital"));
        // A folder of its own, because its owner and permissions are changed; the shared `m_dir`
        // must stay writable for the other tests.
        QTemporaryDir dir;
        const QString file = dir.filePath(lab::reception::ConsultantHelpFileName);
        makeHelpFile(file, 3, 9, QStringLiteral("Dr. Help"));
        const QByteArray help = contentOf(file);
        if (refusal == AnotherUsersFile) {
            // Anyone may add files to the folder; only the file's owner may
            // replace it, and that is another user.
            const QByteArray folder = QFile::encodeName(dir.path());
            QVERIFY(::chown(QFile::encodeName(file).constData(), 65534, 65534) == 0);
            QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
            QVERIFY(::chmod(folder.constData(), 01777) == 0);
        } else if (refusal == UnwritableFolder) {
            // The owner may still list the folder and open its files, so the old help file remains
            // readable for the checks, but no file can be created or renamed there.
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        open();
        FileDialog dialog(file);
        Boxes boxes({Button::OK});
        {
            FilePermissionsBind bound;
            // The old file fits; the new one, of 600 referrers, does not.
            std::optional<FileSizeCap> cap;
            if (refusal == FileSizeLimit)
                cap.emplace(16 * 1024);
            clickCaption(QStringLiteral("<EXP>"));
        }

        // The confirming box comes first even though the export is bound to fail; the refusal
        // shows up only once writing is tried.
        QCOMPARE(boxes.requests().size(), 2);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("New Consultant Codes= 600") + LineBreak
                                               + QStringLiteral("Please Confirm Exporting New Values"));
        QCOMPARE(boxes.requests()[1].title, FailureTitle);
        QCOMPARE(boxes.requests()[1].icon, lab::ui::Icon::Critical);
        // The system's wording differs with each refusal, so only the fixed part before the error
        // number is checked.
        QVERIFY2(boxes.requests()[1].text.contains(LineBreak + QStringLiteral("Error No:   ")),
                 qPrintable(boxes.requests()[1].text));
        QCOMPARE(boxes.hourglass, (QList<bool>{false, false}));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(contentOf(file), help);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{lab::reception::ConsultantHelpFileName});
        // Gives back the right to write, without which the temporary folder could not be emptied
        // and removed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A refused import leaves the laboratory's list as it was: the rows read
    // before the refusal are not kept.
    void failedImportChangesNothing_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QByteArray>("help");
        QTest::addColumn<QString>("reason");
        // The two good rows come before the long name: 2 would update a referrer and 26 would add
        // one. If the import kept what it had done before reaching 30, the laboratory's list would
        // show it.
        const QByteArray longName = QByteArray(60, 'x');
        const QByteArray tooLong =
            "CREATE TABLE \"Consultant\" (\"ConsultantId\" INTEGER, \"Name\" TEXT, \"Notes\" TEXT);"
            "INSERT INTO \"Consultant\" VALUES (2, 'Dr. Help 2', NULL), (26, 'Dr. Help 26', ''),"
            " (30, '"
            + longName + "', NULL);";
        const QByteArray otherTable = "CREATE TABLE \"Customers\" (\"CustomerId\" INTEGER);";
        for (const Engine &e : engines()) {
            QTest::addRow("%s: a name too long", e.tag) << e.dialect << tooLong << "";
            QTest::addRow("%s: no referrers' table", e.tag) << e.dialect << otherTable << "Consultant";
            // An empty `help` tells the test to write plain text in place of a database.
            QTest::addRow("%s: not a help file", e.tag) << e.dialect << QByteArray() << "not a help database";
        }
    }

    void failedImportChangesNothing()
    {
        QFETCH(QByteArray, help);
        QFETCH(QString, reason);
        LAB_WORKSTATION_FOR_ROW(m_station);
        m_station->logInAsManager();
        addReferrers(lab::gCnn, 1, 25, QStringLiteral("Dr. Lab"));
        if (help.isEmpty()) {
            QFile text(helpFile());
            QVERIFY(text.open(QIODevice::WriteOnly));
            // 34 bytes repeated 200 times make 6800, so the file is refused for what it holds and
            // not for being too short. It is closed at the end of this block, before the import
            // reads it.
            text.write(QByteArray("Referrers:\nDr. Help 2\nDr. Help 26\n").repeated(200));
        } else {
            lab::db::DataSource source;
            source.file = helpFile();
            source.createIfMissing = true;
            lab::db::Connection maker;
            maker.open(source);
            // Runs the statements one at a time. Splitting at every semicolon works because none
            // of the texts has one inside a quoted value; the blank piece after the last semicolon
            // is skipped.
            for (const QByteArray &sql : help.split(';'))
                if (!sql.trimmed().isEmpty())
                    maker.execute(QString::fromUtf8(sql));
            maker.query(QStringLiteral("PRAGMA journal_mode = DELETE"));
            maker.close();
        }
        const QStringList laboratory = laboratoryReferrers();
        open();
        FileDialog dialog(helpFile());
        Boxes boxes({Button::OK});
        clickCaption(QStringLiteral("<IMP>"));

        const QList<BoxRequest> &shown = boxes.requests();
        // The number of boxes is left open, since a refusal may come before or after the
        // confirmation; only the last one has to report the failure.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().title, FailureTitle);
        QVERIFY2(shown.last().text.contains(reason), qPrintable(shown.last().text));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(laboratoryReferrers(), laboratory);
    }
};

// The moc file included after this is needed because a class with Q_OBJECT is defined in a source
// file, not in a header.
LAB_TEST_MAIN(tst_ConsultantExchange)
#include "tst_consultantexchange.moc"
