/*
 * Drives the open-format results window, where a test carries a picture or PDF document besides
 * its typed result. The tests store a visit, open the window, find A001 and begin editing, then
 * type results, insert templates or hand documents to a viewer, and compare the window with the
 * stored rows. Several of them change the same rows over a second connection, to show that a save
 * based on an older reading is refused as a whole. Template files lie in a temporary folder, while
 * the printer, the desktop's viewer and the recovery window are replaced by recorders.
 */
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "results/frmentresultsopenformat.h"
#include "results/resultstore.h"
#include "fakerecoverydesk.h"
#include "receptionfixture.h"
#include "resultdocumentfixture.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using lab::results::frmEntResultsOpenFormat;
using lab::ui::BoxAnswer;
using lab::ui::BoxGuard;
using lab::ui::BoxRequest;
using lab::ui::Button;
using OpenFormatWindow = frmEntResultsOpenFormat;

namespace {

// Callers use the positions: 0 Result, 1 AbnormalResult, 2 SampleDue, 3 EditedBy, 4 the document's
// bytes, 5 its height and 6 its width. Height comes before width, which is easy to swap in a
// comparison. A serial without a row gives an empty list.
QVariantList storedOpenFormatLine(int detailSerial)
{
    return lab::gCnn
        .query(QStringLiteral(R"(SELECT "Result", "AbnormalResult", "SampleDue", "EditedBy", "DetailedResult", )"
                              R"("OLEPrintHeight", "OLEPrintWidth" FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
               {detailSerial})
        .rows.value(0);
}

// Answers the dues question No (no recovery now) and every other box with
// its default button.
BoxAnswer noRecovery(const BoxRequest &request)
{
    // The question is recognised by its wording and not by its place in a sequence, so one guard
    // serves saves that raise a different number of boxes.
    return request.text.contains(QStringLiteral("Would you like to Run Recovery Form")) ? Button::No : Button::OK;
}

// Stands in for the desktop's viewer: notes what it was asked to open.
class Viewer : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls the handler by the name of its slot, so the name "open", the QUrl
    // parameter and the Q_OBJECT above belong together.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// Each test gets a new station and catalogue from init() and stores its own visit. Anything the
// window reads while searching, such as a template name, a stored result or the balance, has to be
// in the database before the visit is found.
class tst_ResultsOpenFormat : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<frmEntResultsOpenFormat> m_window;
    QList<int> m_details; // Haemoglobin, Complete Blood Count, Urea
    // One folder for the whole run, removed with the test object. Tests that use the same file
    // name, such as slide.png, write the file again and do not rely on one left there.
    QTemporaryDir m_files;

    lab::widgets::EditGrid *grid() { return m_window->grdTestResults; }
    QWidget *box(int i) { return m_window->txtRsFields[i]->editor(); }

    // Gives Haemoglobin the range 12 to 16, which the abnormal marks in the save rules depend on,
    // and sets the date and shift. It is called again after LAB_WORKSTATION_FOR_ROW, because the
    // catalogue must be in the database that the row runs on.
    void prepare()
    {
        addSampleCatalogue(lab::gCnn);
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "ResultMin" = 12, "ResultMax" = 16 WHERE "TestId" = 10)"));
        m_station->logInAsManager();
        lab::gEntryDate = QDate(2024, 3, 15);
        lab::gActiveShiftId = 2;
    }

    // Three tests in a fixed order, so grid row, index in m_details and test id line up: row 0 is
    // test 10, row 1 is test 11, row 2 is test 21.
    int savedVisit()
    {
        const auto saved = lab::reception::saveNewEntry(
            lab::gCnn, sampleContext(), sampleFields(),
            {line(10, QStringLiteral("Haemoglobin"), "150"), line(11, QStringLiteral("Complete Blood Count"), "400"),
             line(21, QStringLiteral("Urea"), "200")},
            QTime(9, 30));
        m_details = saved.detailSerials;
        return saved.entrySerial;
    }

    void open()
    {
        m_window = std::make_unique<frmEntResultsOpenFormat>();
        // A fixed starting size, so that the later resize to 1250 x 650 is a real change for the
        // layout test.
        m_window->resize(1200, 600);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Leaving the lab number box is what runs the search. The events still waiting are handled
    // before the caller looks at the window.
    void find(const QString &labNo)
    {
        m_window->cmdSearchEntry->click();
        typeInto(box(OpenFormatWindow::BoxLabNo), labNo);
        leave(box(OpenFormatWindow::BoxLabNo));
        QApplication::processEvents();
    }

    void startEditing()
    {
        find(QStringLiteral("A001"));
        m_window->cmdAddResults->click();
        QApplication::processEvents();
        QVERIFY(m_window->editing());
    }

    // A result typed into a test's cell and the cell left with Enter.
    void typeResult(int row, const QString &text)
    {
        grid()->goToCell(row, OpenFormatWindow::ColResult);
        grid()->beginEdit();
        // Selects the whole old text, so the first key typed replaces it. Without this, "14" would
        // be added to the "..." already in the cell.
        grid()->setEditorSelection(0, int(grid()->text(row, OpenFormatWindow::ColResult).size()));
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // The cursor moved down the grid as the technician moves it.
    void moveDownTo(int row)
    {
        // The cursor is moved with real key presses, since the document area follows the cursor
        // from test to test. It moves downwards only, and the row must exist, because the loop
        // ends when the cursor reaches it.
        grid()->setFocus();
        while (grid()->currentRow() < row) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }

    // Sets the balance directly in the visit's row. With "0" a save goes on to the report; the
    // sample visit as stored still owes money and raises the recovery question instead.
    void setDues(int serial, const char *due)
    {
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = ? WHERE "EntrySerial" = ?)"),
                          {QString::fromLatin1(due), serial});
    }

    // The visit's first test given a 400 x 200 slide as its template, the
    // visit prepared and the slide opened in the viewer; the copy the viewer
    // opened.
    QString slideOpenedInViewer(const QString &slide)
    {
        // Each step that fails gives back an empty path, so callers check for that before they use
        // the copy.
        if (!writePicture(slide, 400, 200))
            return {};
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ? WHERE "TestId" = 10)"),
                          {slide});
        savedVisit();
        open();
        startEditing();
        Viewer viewer;
        // Links to files now go to the local recorder and not to the desktop. The handler is
        // removed again below, before the path is returned.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "open");
        {
            BoxGuard boxes({Button::Yes});
            // The test has no inserted document yet, so the window first asks whether to insert
            // the template. Yes inserts it and opens it in the same step, which is why one click
            // is enough.
            m_window->cmdOpenFormat->click();
            if (boxes.requests().size() != 1 || boxes.requests()[0].text != QStringLiteral("Insert File Format First."))
                return {};
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Exactly one file must have been opened. Two requests count as a failure just as none
        // does.
        return viewer.opened.size() == 1 ? viewer.opened[0].toLocalFile() : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
    }

    void cleanup()
    {
        // The window is destroyed while the station it works on is still there.
        m_window.reset();
        m_station.reset();
    }

    void aFoundVisitShowsItsTestsWithADocumentEach()
    {
        savedVisit();
        open();
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->boxText(OpenFormatWindow::BoxName), QStringLiteral("Amina Bibi"));
        QCOMPARE(grid()->rows(), 3);
        QCOMPARE(grid()->text(0, OpenFormatWindow::ColTestName), QStringLiteral("Haemoglobin"));
        QCOMPARE(grid()->text(0, OpenFormatWindow::ColValue), QStringLiteral("g/dl"));
        QCOMPARE(grid()->text(1, OpenFormatWindow::ColSampleDue), QStringLiteral("False"));
        QVERIFY(!grid()->isEnabled());
        QCOMPARE(m_window->statusText(), QStringLiteral("Ready to Add/Edit Results for Patient with Lab Id: A001"));
        // Each test starts with a document small enough to print as a line.
        for (int detail : std::as_const(m_details)) {
            const auto *d = m_window->documentOf(detail);
            QVERIFY(d && !d->document.isNull());
            // The height goes first in this call. False means that the size kept is too small to
            // be shown as a document.
            QVERIFY(!lab::results::keptSizeShowsDocument(d->height, d->width));
        }
    }

    // What a save writes of a test, from what was stored and what was typed.
    void aSaveWritesByTheRules_data()
    {
        // The rows are repeated for each engine, so a rule that holds on one database and not on
        // another shows up under that engine's tag. The test body does not fetch the dialect
        // itself.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QVariant>("storedResult");
        QTest::addColumn<QVariant>("storedAbnormal");
        QTest::addColumn<QString>("typed"); // "<tick>" ticks the sample due instead
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("abnormal");
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("audited");
        const QVariant null;
        const QVariant dots = QStringLiteral("...");
        for (const Engine &e : engines()) {
            // Compared with a stored Null, any typed result is a change, so 13 is written and
            // audited. It lies between 12 and 16, so no abnormal text is expected.
            QTest::addRow("%s: a result over a stored Null", e.tag)
                << e.dialect << null << null << "13" << "13" << " " << false << true;
            QTest::addRow("%s: a question mark is never saved", e.tag)
                << e.dialect << dots << null << "?" << "..." << "" << false << false;
            QTest::addRow("%s: an emptied cell keeps the stored result", e.tag)
                << e.dialect << QVariant(QStringLiteral("14")) << null << "" << "14" << "" << false << false;
            // 14 typed over a stored 14 is no change: without a difference there is no audit line,
            // even though the cell was opened and left.
            QTest::addRow("%s: the same result writes nothing", e.tag)
                << e.dialect << QVariant(QStringLiteral("14")) << QVariant(QString()) << "14" << "14" << ""
                << false << false;
            QTest::addRow("%s: out of range marks it abnormal", e.tag)
                << e.dialect << dots << null << "19.5" << "19.5" << "Abnormal Value" << false << true;
            // 19.5 was marked when it was stored. 15 lies inside 12 to 16, so the same save that
            // replaces the result must also take the mark away.
            QTest::addRow("%s: corrected into the range clears the mark", e.tag)
                << e.dialect << QVariant(QStringLiteral("19.5")) << QVariant(QStringLiteral("Abnormal Value")) << "15"
                << "15" << "" << false << true;
            QTest::addRow("%s: a sample ticked due", e.tag)
                << e.dialect << dots << null << "<tick>" << "..." << "" << true << true;
        }
    }
    void aSaveWritesByTheRules()
    {
        QFETCH(QVariant, storedResult);
        QFETCH(QVariant, storedAbnormal);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, abnormal);
        QFETCH(bool, due);
        QFETCH(bool, audited);
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        savedVisit();
        // The stored values have to be in place before the window finds the visit, because the
        // save compares what was typed with what was read then.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = ?, "AbnormalResult" = ? WHERE "DetailSerial" = ?)"),
                          {storedResult, storedAbnormal, m_details[0]});
        open();
        startEditing();
        // In place before the typing and not just before the save, since leaving a cell can raise
        // a message of its own.
        BoxGuard boxes(noRecovery);
        if (typed == QLatin1String("<tick>"))
            grid()->setText(0, OpenFormatWindow::ColSampleDue, QStringLiteral("True"));
        else
            typeResult(0, typed);
        m_window->cmdAddResults->click();
        QVERIFY(!m_window->editing());
        const QVariantList stored = storedOpenFormatLine(m_details[0]);
        // Null is turned into a visible word, so it cannot pass for an empty text in the
        // comparison.
        QCOMPARE(lab::db::isNullValue(stored[0]) ? QStringLiteral("<null>") : stored[0].toString(), result);
        // An empty expectation accepts a Null, an empty text or blanks. Any other expectation is
        // trimmed and then compared exactly, so the " " of the first rule asks for a text with no
        // characters in it.
        if (abnormal.isEmpty())
            QVERIFY2(stored[1].toString().trimmed().isEmpty(), qPrintable(stored[1].toString()));
        else
            QCOMPARE(stored[1].toString(), abnormal.trimmed());
        QCOMPARE(lab::isTrue(stored[2]), due);
        // EditedBy stays Null until a change is written, so a value there is the sign that the row
        // was audited.
        QCOMPARE(!lab::db::isNullValue(stored[3]), audited);
        // The other tests were not touched.
        QVERIFY(lab::db::isNullValue(storedOpenFormatLine(m_details[1])[3]));
    }

    void aQuestionMarkShowsTheTemplatesName()
    {
        savedVisit();
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = 'biopsy.png' WHERE "TestId" = 10)"));
        open();
        startEditing();
        // One guard covers both cells, so the count of 1 after the second "?" shows that a test
        // without a template raised no box.
        BoxGuard boxes;
        typeResult(0, QStringLiteral("?"));
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("biopsy.png"));
        QCOMPARE(grid()->text(0, OpenFormatWindow::ColResult), QStringLiteral("?"));
        // Without a template the "?" is cleared.
        typeResult(2, QStringLiteral("?"));
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(grid()->text(2, OpenFormatWindow::ColResult).trimmed(), QString());
    }

    void twoSavesFromOneReadingStoreOne_data()
    {
        addDialectRows();
    }

    // Two workstations save a result of a visit they found at the same time:
    // while the first one's save is open the second waits, then meets the
    // first one's value and is refused; that value and its audit line stay.
    void twoSavesFromOneReadingStoreOne()
    {
        // This test needs no window: it calls the storing functions directly, on a database chosen
        // by the row.
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        const auto saved = lab::reception::saveNewEntry(c, sampleContext(), sampleFields(),
                                                        {line(10, QStringLiteral("Haemoglobin"), "140.25")});
        const int detail = saved.detailSerials.first();
        // Read once, before either save. Both saves pass this same reading, so for the second one
        // it is out of date as soon as the first is stored.
        const lab::results::ResultsSnapshot seen = lab::results::readResults(c, saved.entrySerial);
        // The connection is a parameter, so the two saves differ in nothing but the connection,
        // the result and the audit text.
        const auto save = [&](lab::db::Connection &on, const QString &result, const QString &audit) {
            lab::results::ResultEdit edit;
            edit.detailSerial = detail;
            edit.sampleDue = QStringLiteral("False");
            edit.result = result;
            edit.testName = QStringLiteral("Haemoglobin");
            lab::results::saveResults(on, seen, {edit}, QString(), audit);
        };
        // Opened before the first save and still open when the second begins, so the second one
        // meets a change that is not finished yet.
        lab::db::Transaction first(c);
        save(c, QStringLiteral("13.5"), QStringLiteral("first;"));
        QCOMPARE(errorOfSaveBehind(db, first,
                                   [&](lab::db::Connection &other) {
                                       save(other, QStringLiteral("12.0"), QStringLiteral("second;"));
                                   }),
                 lab::ErrorCode::RowChanged);
        const auto stored = c.query(QStringLiteral(R"(SELECT "Result", "EditedBy" FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
                                    {detail});
        QCOMPARE(stored.rows.first()[0].toString(), QStringLiteral("13.5"));
        QVERIFY(stored.rows.first()[1].toString().contains(QStringLiteral("first;")));
        QVERIFY(!stored.rows.first()[1].toString().contains(QStringLiteral("second;")));
    }

    // A value another workstation saved since the visit was found is never
    // written over: the save is refused and nothing is written.
    void aChangeMadeElsewhereRefusesTheSave_data()
    {
        addDialectRows();
    }
    void aChangeMadeElsewhereRefusesTheSave()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        savedVisit();
        open();
        startEditing();
        // Two results are typed, and the other workstation changes just one of them. Haemoglobin's
        // 14 is there to show that a test without a conflict is held back as well.
        typeResult(0, QStringLiteral("14"));
        typeResult(2, QStringLiteral("30"));
        auto other = m_station->database().openAnother();
        other->execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '25' WHERE "DetailSerial" = ?)"),
                       {m_details[2]});
        QStringList printed;
        // A printer that only notes its call: a refused save must not reach printing at all.
        const auto previous = lab::report::setDirectPrinter([&](lab::report::Report &) { printed << "printed"; });
        {
            BoxGuard boxes(noRecovery);
            m_window->cmdAddResults->click();
            // Looks through all boxes for the refusal, so the test does not depend on how many
            // others are shown or in which order.
            QVERIFY(std::any_of(boxes.requests().cbegin(), boxes.requests().cend(), [](const BoxRequest &r) {
                return r.title == QLatin1String("Add/Edit Save Error")
                    && r.text.contains(QStringLiteral("The result of Urea was changed at another workstation"));
            }));
        }
        lab::report::setDirectPrinter(previous);
        QVERIFY(printed.isEmpty());
        QVERIFY(m_window->editing());
        QCOMPARE(storedOpenFormatLine(m_details[0])[0].toString(), QStringLiteral("..."));
        QVERIFY(lab::db::isNullValue(storedOpenFormatLine(m_details[0])[4])); // no document either
        QCOMPARE(storedOpenFormatLine(m_details[2])[0].toString(), QStringLiteral("25"));
    }

    // Printing follows only a save that went through, and prints that
    // visit; never a visit saved earlier.
    void printingFollowsOnlyASaveOfTheSameVisit()
    {
        const int first = savedVisit();
        // With nothing owed, the save goes straight on to printing and no recovery question gets
        // in the way.
        setDues(first, "0");
        open();
        startEditing();
        typeResult(0, QStringLiteral("14"));
        // One inner list per report, so the outer size counts print jobs and the inner list holds
        // the test names in printed order.
        QList<QStringList> printed;
        const auto previous = lab::report::setDirectPrinter([&](lab::report::Report &report) {
            QStringList names;
            for (const auto &page : report.run().pages)
                for (const auto *item : page.findAll(u"txtTestName", u"ARPatientResultsOF"))
                    names << item->text;
            printed << names;
        });
        {
            BoxGuard boxes;
            m_window->cmdAddResults->click();
        }
        QCOMPARE(printed.size(), 1);
        // Category by category; every test has its starting document.
        QCOMPARE(printed[0], (QStringList{QStringLiteral("Urea"), QStringLiteral("Haemoglobin"),
                                          QStringLiteral("Complete Blood Count")}));
        QCOMPARE(m_window->statusText(), QStringLiteral("Printing Sent on Printer."));

        // A second visit whose save fails prints nothing, not the first.
        const auto second = lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                                         {line(21, QStringLiteral("Urea"), "200")}, QTime(10, 0));
        // The second visit is free of dues too, so the failed save is the one thing left that can
        // stop its report.
        setDues(second.entrySerial, "0");
        m_window->cmdSearchEntry->click();
        // This search goes by the entry serial. The lab number box is emptied, and leaving it
        // still starts the search.
        typeInto(box(OpenFormatWindow::BoxSerial), QString::number(second.entrySerial));
        typeInto(box(OpenFormatWindow::BoxLabNo), QString());
        leave(box(OpenFormatWindow::BoxLabNo));
        QApplication::processEvents();
        m_window->cmdAddResults->click();
        QVERIFY(m_window->editing());
        typeResult(0, QStringLiteral("40"));
        // The row is deleted behind the window's back, so the save finds nothing to update and
        // fails.
        lab::gCnn.execute(QStringLiteral(R"(DELETE FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
                          {second.detailSerials[0]});
        {
            BoxGuard boxes;
            m_window->cmdAddResults->click();
        }
        lab::report::setDirectPrinter(previous);
        // Still the one report from before, and the window still remembers the first visit: a
        // failed save changes neither.
        QCOMPARE(printed.size(), 1);
        QCOMPARE(m_window->rememberedSerial(), first);
    }

    // "&Save And Show" with the dues cleared: once the user has closed the
    // message boxes the report is in front, the window's search button
    // waiting behind it.
    void theReportShownIsInFront()
    {
        // Money owed would stop the report, so the balance is cleared first.
        setDues(savedVisit(), "0");
        // A real, visible area, because the test asks which of its child windows is in front.
        QMdiArea area;
        area.resize(1300, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        lab::ui::WindowRegistry::instance().setMdiArea(&area);
        m_window = std::make_unique<frmEntResultsOpenFormat>();
        // Runs on every way out of the test, failed checks included. It is declared after the
        // area, so it runs before the area is destroyed: the preview closes first, then the window
        // goes, and last the registry lets go of the area.
        const auto closed = qScopeGuard([this] {
            lab::report::closePreview(QStringLiteral("ARPatientResultsOF"));
            m_window.reset(); // before its frame goes with the area
            lab::ui::WindowRegistry::instance().setMdiArea(nullptr);
        });
        // The frame becomes the window's parent while m_window still owns it, which is why the
        // guard above has to reset the pointer first.
        QMdiSubWindow *frame = area.addSubWindow(m_window.get());
        frame->resize(1200, 600);
        frame->show();
        startEditing();
        // While results are being edited, the search button is the one that saves and shows the
        // report.
        clickAnsweringBoxes(m_window->cmdSearchEntry);
        // The main window active again, as the desktop makes it once the boxes are gone.
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        QApplication::processEvents();
        lab::report::PreviewWindow *preview = lab::report::findPreview(QStringLiteral("ARPatientResultsOF"));
        QVERIFY(preview);
        QVERIFY(area.activeSubWindow());
        QCOMPARE(area.activeSubWindow()->widget(), preview);
        // Going back to the frame must bring the focus to the search button, so the technician can
        // carry on from there after reading the report.
        area.setActiveSubWindow(frame);
        QCOMPARE(QApplication::focusWidget(), m_window->cmdSearchEntry);
    }

    // With dues outstanding the report is refused, and the visit may go to
    // the recovery window.
    void outstandingDuesOfferTheRecovery()
    {
        const int serial = savedVisit();
        QMdiArea area;
        lab::ui::WindowRegistry::instance().setMdiArea(&area);
        FakeRecoveryDesk::install();
        open();
        startEditing();
        {
            // Yes to the recovery question and OK to anything else, whatever the order of the
            // boxes.
            BoxGuard boxes([](const BoxRequest &r) {
                return r.text.contains(QStringLiteral("Would you like to Run Recovery Form")) ? Button::Yes : Button::OK;
            });
            m_window->cmdAddResults->click();
            QVERIFY(std::any_of(boxes.requests().cbegin(), boxes.requests().cend(), [](const BoxRequest &r) {
                return r.text.contains(QStringLiteral("Dues Are OutSatnding For [ Amina Bibi ]"));
            }));
        }
        const FakeRecoveryDesk::Record &desk = FakeRecoveryDesk::record();
        QCOMPARE(desk.loads, 1);
        // The open-format window gives its own caller value, different in name from the
        // fixed-format one, and it is 0 again once the recovery window has loaded.
        QCOMPARE(desk.callerAtLoad, qint16(lab::RecoveryCaller::OpenFormat));
        QCOMPARE(desk.serial, serial);
        QCOMPARE(lab::gRecoveryCaller, qint16(0));
        lab::ui::WindowRegistry::instance().setMdiArea(nullptr);
    }

    // The test's template becomes its document, kept at its own size, and
    // is saved with the results; a kept document asks before it is
    // replaced.
    void aTemplateBecomesTheTestsDocument_data()
    {
        addDialectRows();
    }
    void aTemplateBecomesTheTestsDocument()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const QString slide = m_files.filePath(QStringLiteral("slide.png"));
        QVERIFY(writePicture(slide, 400, 200));
        // The template is given to test 11, in row 1, so the cursor has to move there before the
        // insert button acts on it.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ? WHERE "TestId" = 11)"), {slide});
        savedVisit();
        open();
        startEditing();
        moveDownTo(1);
        QCOMPARE(m_window->shownDetailSerial(), m_details[1]);
        QCOMPARE(m_window->FrameOleInput->title(), QStringLiteral("Format For TestId: 11   SrNo: 2"));
        m_window->cmdInsertFormat->click();
        const auto *d = m_window->documentOf(m_details[1]);
        QCOMPARE(d->document.mimeType(), QStringLiteral("image/png"));
        // Sizes are kept in twips, 15 to a pixel: 400 pixels give 6000 and 200 pixels give 3000.
        QCOMPARE(d->width, 6000.0);
        QCOMPARE(d->height, 3000.0);
        {
            // The first insertion raised no question, since there was only the starting document
            // to replace. Now a real one is in place, and Cancel keeps it.
            BoxGuard boxes({Button::Cancel});
            m_window->cmdInsertFormat->click();
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests()[0].text.startsWith(QStringLiteral("Do you want to overwrite existing")));
        }
        {
            BoxGuard boxes(noRecovery);
            m_window->cmdAddResults->click();
        }
        const QVariantList stored = storedOpenFormatLine(m_details[1]);
        // Decoding the stored bytes shows that the picture itself survived the save, and not just
        // the two size columns.
        const auto kept = lab::results::ResultDocument::fromStored(stored[4].toByteArray());
        QCOMPARE(kept.image().size(), QSize(400, 200));
        QCOMPARE(stored[5].toDouble(), 3000.0);
        QCOMPARE(stored[6].toDouble(), 6000.0);
        // The starting documents went in too.
        QVERIFY(!lab::db::isNullValue(storedOpenFormatLine(m_details[0])[4]));
    }

    // A document larger than the report's page says, as it comes in, that
    // it will print smaller; it is kept at its own size all the same.
    void aDocumentLargerThanThePageSaysItWillPrintSmaller_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSizeF>("size"); // kept, twips
        QTest::addColumn<bool>("told");
        // A PDF is measured in points of 20 twips, so 595 x 842 becomes 11900 x 16840. Pictures
        // count 15 twips to a pixel: 48000 is 3200 pixels, and 9000 x 6000 is 600 x 400 pixels.
        QTest::newRow("an A4 page") << QStringLiteral("pdf") << QSizeF(11900, 16840) << true;
        QTest::newRow("a camera's photo") << QStringLiteral("photo") << QSizeF(48000, 48000) << true;
        QTest::newRow("a slide that fits") << QStringLiteral("slide") << QSizeF(9000, 6000) << false;
    }
    void aDocumentLargerThanThePageSaysItWillPrintSmaller()
    {
        QFETCH(QString, kind);
        QFETCH(QSizeF, size);
        QFETCH(bool, told);
        const QString file = m_files.filePath(kind == QStringLiteral("pdf") ? QStringLiteral("template.pdf")
                                                                            : QStringLiteral("template.png"));
        if (kind == QStringLiteral("pdf"))
            writePdf(file, 595, 842);
        else
            QVERIFY(writePicture(file, int(size.width() / 15), int(size.height() / 15)));
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ? WHERE "TestId" = 11)"), {file});
        savedVisit();
        open();
        startEditing();
        moveDownTo(1);
        {
            BoxGuard boxes;
            m_window->cmdInsertFormat->click();
            QCOMPARE(boxes.requests().size(), told ? 1 : 0);
            if (told) {
                QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
                QVERIFY(boxes.requests()[0].text.contains(
                    QStringLiteral("It will be printed smaller, keeping its shape, to fit the page.")));
            }
        }
        const auto *d = m_window->documentOf(m_details[1]);
        // The size is checked in every row, told or not, because the message concerns the printing
        // alone and must not shrink what is kept.
        QCOMPARE(QSizeF(d->width, d->height), size);
    }

    // A file that is neither a picture nor a PDF is refused and the test
    // keeps its document; a test without a template has nothing to insert.
    void aTemplateOfAnotherTypeIsRefused()
    {
        const QString script = m_files.filePath(QStringLiteral("report.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho hello\n");
        file.close();
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ? WHERE "TestId" = 10)"), {script});
        savedVisit();
        open();
        startEditing();
        // The bytes are taken before the attempt, so that the later comparison shows the refused
        // file left the document as it was.
        const QByteArray before = m_window->documentOf(m_details[0])->document.bytes();
        {
            BoxGuard boxes;
            m_window->cmdInsertFormat->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("File/Format Insertion Failed"));
            QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("Only a picture or a PDF document")));
        }
        QCOMPARE(m_window->documentOf(m_details[0])->document.bytes(), before);
        // Urea in row 2 has no template. The insert button then just writes to the status line,
        // without a box.
        moveDownTo(2);
        BoxGuard none;
        m_window->cmdInsertFormat->click();
        QVERIFY(none.requests().isEmpty());
        QCOMPARE(m_window->statusText(), QStringLiteral("No Detail Format File !"));
    }

    // The starting picture is the one in the program's data folder, never
    // one lying in the current folder.
    void theDefaultPictureComesFromTheDataFolder()
    {
        const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QVERIFY(QDir().mkpath(dataFolder));
        // The two pictures have the same name but different sizes, 6 x 4 in the data folder and 50
        // x 50 in the current one, so the size alone tells which was loaded.
        QVERIFY(writePicture(QDir(dataFolder).filePath(QStringLiteral("Default.bmp")), 6, 4));
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_files.path()));
        QVERIFY(writePicture(m_files.filePath(QStringLiteral("Default.bmp")), 50, 50));
        savedVisit();
        open();
        find(QStringLiteral("A001"));
        // The current folder is put back and the data folder's picture removed before the
        // comparisons, so a mismatch does not carry them over into other tests.
        QDir::setCurrent(here);
        QFile::remove(QDir(dataFolder).filePath(QStringLiteral("Default.bmp")));
        const auto *d = m_window->documentOf(m_details[0]);
        QCOMPARE(d->document.image().size(), QSize(6, 4));
        // 6 pixels by 15 twips are 90, and 4 pixels by 15 are 60.
        QCOMPARE(d->width, 90.0);
        QCOMPARE(d->height, 60.0);
    }

    // Opened, the document goes to the viewer as a private copy with a name
    // of the window's own; what the viewer changes comes back only when
    // taken back.
    void anOpenedDocumentComesBackOnlyWhenTakenBack()
    {
        const QString slide = m_files.filePath(QStringLiteral("slide.png"));
        const QString copy = slideOpenedInViewer(slide);
        QVERIFY(!copy.isEmpty());
        // The viewer must not get the template itself, or its changes would reach the file that
        // other visits use. The copy lies outside the template folder but keeps the .png ending,
        // by which a desktop chooses its program.
        QVERIFY(copy != slide);
        QVERIFY(!copy.startsWith(m_files.path()));
        QVERIFY(copy.endsWith(QStringLiteral(".png")));
        // The mask keeps just the read and write rights of other users, and both must be off on
        // the copy.
        QCOMPARE(QFileInfo(copy).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), QFileDevice::Permissions());
        // The viewer saves a changed picture: nothing changes until taken back.
        QVERIFY(writePicture(copy, 200, 100));
        QCOMPARE(m_window->documentOf(m_details[0])->document.image().size(), QSize(400, 200));
        m_window->cmdTakeBackFormat->click();
        QCOMPARE(m_window->documentOf(m_details[0])->document.image().size(), QSize(200, 100));
    }

    // A document the viewer made larger than the page says so when taken
    // back.
    void aDocumentTakenBackLargerThanThePageSaysItWillPrintSmaller()
    {
        const QString copy = slideOpenedInViewer(m_files.filePath(QStringLiteral("slide.png")));
        QVERIFY(!copy.isEmpty());
        QVERIFY(writePicture(copy, 3200, 1600));
        BoxGuard boxes;
        m_window->cmdTakeBackFormat->click();
        // 3200 x 1600 pixels are 48000 x 24000 twips. At 1440 twips to the inch and 2.54 cm to the
        // inch, that makes 84.7 x 42.3 cm, the figures in the message.
        QCOMPARE(boxes.requests().size(), 1);
        QVERIFY(
            boxes.requests()[0].text.startsWith(QStringLiteral("This document is 84.7 x 42.3 cm, larger than a page")));
        QCOMPARE(m_window->documentOf(m_details[0])->width, 48000.0);
    }

    // Only the button moves the document area; a new window size keeps the
    // layout it has.
    void onlyTheButtonTogglesTheDocumentLayout()
    {
        savedVisit();
        open();
        startEditing();
        QVERIFY(m_window->documentsBeside());
        // QRect::right() is the last column inside the frame, so one more is the first free
        // column: the document area begins there without a gap.
        QCOMPARE(m_window->FrameOleInput->x(), m_window->Frame2->geometry().right() + 1);
        m_window->cmdOleResize->click();
        QVERIFY(!m_window->documentsBeside());
        // An equal left edge means that the document area is no longer beside the results.
        QCOMPARE(m_window->FrameOleInput->x(), m_window->Frame2->x());
        m_window->cmdOleResize->click();
        QVERIFY(m_window->documentsBeside());
        m_window->resize(1250, 650);
        QApplication::processEvents();
        QVERIFY(m_window->documentsBeside());
        QCOMPARE(m_window->FrameOleInput->x(), m_window->Frame2->geometry().right() + 1);
        // The last column of a window of this width is width - 1, so a right edge at width - 5
        // leaves four columns free. The check also shows that the document area grew with the
        // window.
        QCOMPARE(m_window->FrameOleInput->geometry().right(), m_window->width() - 5);
    }
};

// The .moc include follows the definitions of Viewer and the test class, both of which have
// Q_OBJECT in this .cpp file.
LAB_TEST_MAIN(tst_ResultsOpenFormat)
#include "tst_resultsopenformat.moc"
