#include "common/globals.h"
#include "common/resultsheet.h"
#include "fakerecoverydesk.h"
#include "platform/db/values.h"
#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/textbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "receptionfixture.h"
#include "results/frmentresultsfixformat.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using lab::results::frmEntResultsFixFormat;
using lab::ui::BoxGuard;
using lab::ui::Button;
using FixFormatWindow = frmEntResultsFixFormat;

namespace {

// Reads one test's row straight from the database, past anything the window holds. Callers pick
// columns by position, 0 for Result, 2 for SampleDue, 3 for Remarks and 5 for EditedBy, so the
// SELECT order must not change without them. An unknown serial gives an empty list, which must not
// be indexed.
QVariantList storedFixFormatLine(int detailSerial)
{
    return lab::gCnn
        .query(QStringLiteral(R"(SELECT "Result", "AbnormalResult", "SampleDue", "Remarks", "TestName", "EditedBy" )"
                              R"(FROM "PatEntDetail" WHERE "DetailSerial" = ?)"),
               {detailSerial})
        .rows.value(0);
}

// Stands in for the blood count's sheet: notes what it was opened with and
// closes at once.
class CbcStub : public lab::ResultSheet
{
    Q_OBJECT
    Q_PROPERTY(QString pHides MEMBER pHides)

public:
    QString pHides;
    // The window under test creates the sheet and the sheet closes itself, so a test has no
    // instance left to ask. Static members outlive it; they also keep their values from one test
    // to the next.
    static inline QString caption;
    static inline QString serial;

    explicit CbcStub(QWidget *parent = nullptr)
        : ResultSheet(parent)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        ResultSheet::showEvent(event);
        caption = windowTitle();
        serial = txtDetailSerial->text();
        // The zero timer puts the closing off until the event loop runs again, so the dialog has
        // finished showing before it is accepted.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

} // namespace

// init() gives each test a new Workstation with the catalogue loaded; the test itself calls
// savedVisit(), open() and usually startEditing(), in that order. Tests with a _data function
// built from addDialectRows() set their workstation up again for the row and must then call
// prepare() once more.
class tst_ResultsFixFormat : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so that even without cleanup() the window would be destroyed
    // first, while the station still exists.
    std::unique_ptr<frmEntResultsFixFormat> m_window;
    QList<int> m_details; // of the sample visit: Haemoglobin, Complete Blood Count, Urea

    // Gives the input widget inside the field editor, since typing, leaving and clearing act on
    // that and not on the frame around it. The index is one of the window's Box constants.
    QWidget *box(int i) { return m_window->txtRsFields[i]->editor(); }
    lab::widgets::EditGrid *grid() { return m_window->grdTestResults; }

    // Loads the catalogue and the session values the tests later look for: the date reappears in
    // the search criteria as 15/03/2024, and the shift and the login reappear in the audit line as
    // ShiftId=2 and EmployeeName=Manager. It writes through lab::gCnn, so the workstation must be
    // up already.
    void prepare()
    {
        addSampleCatalogue(lab::gCnn);
        // Haemoglobin 12 to 16 with two hot keys; Urea without limits.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "ResultMin" = 12, "ResultMax" = 16 WHERE "TestId" = 10)"));
        // Two hot keys on test 10 and none on the others: the tests rely on three labels for
        // Haemoglobin and one for a test without keys.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "TestsHotKeys" ("TestId", "HotKey", "HotKeyText") VALUES )"
                                         R"((10, 'N', 'Normal'), (10, 'P', 'Pale sample'))"));
        m_station->logInAsManager();
        lab::gEntryDate = QDate(2024, 3, 15);
        lab::gActiveShiftId = 2;
    }

    // Stores a visit through the reception code and returns its entry serial. The day becomes the
    // visit's working date; a date other than 15 March 2024 gives a visit that a search on the
    // window's preset date does not find.
    int savedVisit(QDate day = QDate(2024, 3, 15))
    {
        auto context = sampleContext();
        context.workingDate = day;
        const auto saved = lab::reception::saveNewEntry(
            lab::gCnn, context, sampleFields(),
            {line(10, QStringLiteral("Haemoglobin"), "150"), line(11, QStringLiteral("Complete Blood Count"), "400"),
             line(21, QStringLiteral("Urea"), "200")},
            QTime(9, 30));
        // Replaced at each call, in the order of the lines above, so after two visits the list
        // belongs to the later one.
        m_details = saved.detailSerials;
        return saved.entrySerial;
    }

    // A failed QVERIFY returns from this helper and not from the test that called it, so the test
    // is marked as failed but runs on with its next line.
    void open()
    {
        m_window = std::make_unique<frmEntResultsFixFormat>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // "&Search", the lab number typed and the box left: the search runs.
    void find(const QString &labNo, bool anyDate = false)
    {
        m_window->cmdSearchEntry->click();
        // The date has to go before the lab number is typed, because leaving the lab number box is
        // what runs the search. With the date left in place it is part of the criteria, as the
        // "none" row of the search test shows.
        if (anyDate)
            static_cast<QLineEdit *>(box(FixFormatWindow::BoxDate))->clear();
        typeInto(box(FixFormatWindow::BoxLabNo), labNo);
        leave(box(FixFormatWindow::BoxLabNo));
        QApplication::processEvents();
    }

    // Found, "&Add" pressed: the grid takes the keys.
    void startEditing()
    {
        find(QStringLiteral("A001"));
        m_window->cmdAddResults->click();
        QApplication::processEvents();
        QVERIFY(m_window->editing());
    }

    // Sends the key to whatever has the focus and not to the grid, because an open cell has an
    // editor of its own that takes the typing. Some widget must have the focus, and the character
    // must exist in Latin-1.
    void key(QChar c)
    {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QApplication::processEvents();
    }

    // Presses the button that startEditing() pressed, which saves while the window is editing.
    // Exactly one box, the dues question, is expected; a save that raised a second message fails
    // the count.
    void save()
    {
        BoxGuard boxes({Button::No}); // the visit's dues are outstanding: no recovery now
        m_window->cmdAddResults->click();
        QCOMPARE(boxes.requests().size(), 1);
    }

private Q_SLOTS:
    // The registry is one shared instance, so the stub is entered once for the whole run and not
    // per test.
    void initTestCase()
    {
        lab::ResultSheets::instance().registerSheet<CbcStub>(QStringLiteral("FCbc"));
    }

    void init()
    {
        m_station = std::make_unique<Workstation>();
        prepare();
    }

    // The window goes before the station, since it works on the station's database until it is
    // destroyed.
    void cleanup()
    {
        m_window.reset();
        m_station.reset();
    }

    void aFoundVisitShowsItsTests()
    {
        const int serial = savedVisit();
        open();
        QCOMPARE(m_window->cmdSearchEntry->text(), QStringLiteral("&Search"));
        // Finding a visit does not open the grid: it is disabled here, and still disabled at the
        // end of this test after the search. Pressing Add is what enables it.
        QVERIFY(!grid()->isEnabled());
        find(QStringLiteral("A001"));
        QCOMPARE(m_window->boxText(FixFormatWindow::BoxSerial), QString::number(serial));
        QCOMPARE(m_window->boxText(FixFormatWindow::BoxName), QStringLiteral("Amina Bibi"));
        QVERIFY(!box(FixFormatWindow::BoxLabNo)->isEnabled());
        QCOMPARE(m_window->txtDue->text(), QStringLiteral("140.25"));
        // Red marks a balance that is still owed, here the 140.25 of the sample visit.
        QCOMPARE(m_window->txtDue->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(grid()->rows(), 3);
        QCOMPARE(grid()->caption(), QStringLiteral("3 Test(s)"));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColTestName), QStringLiteral("Complete Blood Count"));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColFixFormat), QStringLiteral("tblCbc"));
        QCOMPARE(grid()->text(0, FixFormatWindow::ColAction), QStringLiteral("Y"));
        // Three dots are the result of a test not entered yet. They are stored that way in the row
        // too, which is what the save tests compare with.
        QCOMPARE(grid()->text(0, FixFormatWindow::ColResult), QStringLiteral("..."));
        QCOMPARE(grid()->text(0, FixFormatWindow::ColValue), QStringLiteral("g/dl"));
        // A sheet's test takes its result on the sheet, not in the grid.
        QCOMPARE(grid()->cellKind(1, FixFormatWindow::ColResult), lab::widgets::CellKind::Display);
        QCOMPARE(grid()->cellKind(0, FixFormatWindow::ColResult), lab::widgets::CellKind::Text);
        QVERIFY(!grid()->isEnabled());
        QCOMPARE(m_window->statusText(), QStringLiteral("Ready to Add/Edit Results for Patient with Lab Id: A001"));
        QVERIFY(m_window->cmdAddResults->hasFocus());
    }

    // An answer of 0 means that the guard is given no answers, not that no box appears: the "none"
    // row still expects a message. An empty firstBox is what says that no box may appear.
    void aSearchFindsNoneOneOrSeveral_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("anyDate");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("firstBox");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << "Z999" << false << 0
                              << "No Record Found for Patient/Lab No with Criteria ...\r"
                                 "DateValue(EntryDate)='15/03/2024' And PatientNo='Z999' Order By EntrySerial"
                              << "";
        // Angle brackets around the typed text make it a register number instead of a lab number,
        // so one box serves both searches.
        QTest::newRow("by register number of any length")
            << "<R-77-LONGER>" << true << 0 << "" << "Amina Bibi";
        QTest::newRow("several listed") << "A001" << true << int(Button::Yes)
                                        << "There are more than one record searched. Do you want to display them"
                                        << "";
    }
    void aSearchFindsNoneOneOrSeveral()
    {
        QFETCH(int, answer);
        savedVisit();
        // The UPDATE has no WHERE, so it has to run while the first visit is the only one. The
        // second visit, saved below, does not get R-77-LONGER, and the search by register number
        // has a single match.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "LabRegisterNo" = 'R-77-LONGER')"));
        setStoredLabNo(lab::gCnn, QStringLiteral("A001"));
        savedVisit(QDate(2024, 2, 1));
        open();
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        QFETCH(QString, typed);
        QFETCH(bool, anyDate);
        QFETCH(QString, firstBox);
        find(typed, anyDate);
        QCOMPARE(boxes.requests().isEmpty() ? QString() : boxes.requests()[0].text, firstBox);
        QTEST(m_window->boxText(FixFormatWindow::BoxName), "name");
        // Just the "several listed" row goes further, because the list of found visits opens when
        // the question is answered Yes.
        if (answer != int(Button::Yes))
            return;
        QVERIFY(m_window->ScGrdRecFound->isVisible());
        QCOMPARE(m_window->ScGrdRecFound->rows(), 2);
        // The count without brackets; the cursor on the second visit's lab number.
        QCOMPARE(m_window->ScGrdRecFound->caption(), QStringLiteral("2 Record(s) Found"));
        QCOMPARE(m_window->ScGrdRecFound->currentRow(), 1);
        QCOMPARE(m_window->ScGrdRecFound->currentColumn(), 2);
        // M takes the row under the cursor. That is row 1, the visit saved for 1 February 2024, so
        // its date must appear in the box and the list must close.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M);
        QCOMPARE(m_window->boxText(FixFormatWindow::BoxDate).left(10), QStringLiteral("01/02/2024"));
        QVERIFY(!m_window->ScGrdRecFound->isVisible());
    }

    // Without a visit on show, Add does not begin editing: it shows one message and moves the
    // focus to Search, where the technician has to begin.
    void addBeforeAnyVisitIsRefused()
    {
        open();
        BoxGuard boxes;
        m_window->cmdAddResults->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].text, QStringLiteral("First Search the Patient's Record for Results Entry"));
        QVERIFY(!m_window->editing());
        QVERIFY(m_window->cmdSearchEntry->hasFocus());
    }

    // The Action column is walked with single keys.
    void theActionKeysMarkAndMove()
    {
        savedVisit();
        open();
        startEditing();
        QCOMPARE(grid()->currentRow(), 0);
        QCOMPARE(grid()->currentColumn(), int(FixFormatWindow::ColAction));
        QCOMPARE(m_window->FrameHotKeys->title(), QStringLiteral("Hot Keys For Test Id: 10"));
        // Two hot keys give three labels, with the first key at index 1; a test without keys still
        // has the one label at index 0.
        QCOMPARE(m_window->lblTestHotKeys.size(), 3);
        QCOMPARE(m_window->lblTestHotKeys[1]->text(), QStringLiteral("N = Normal"));
        // ";" is in the list of keys, but no key.
        key(QLatin1Char(';'));
        QCOMPARE(grid()->text(0, FixFormatWindow::ColResult), QStringLiteral("..."));
        QCOMPARE(grid()->currentRow(), 0);
        key(QLatin1Char('p')); // a hot key, either case
        QCOMPARE(grid()->text(0, FixFormatWindow::ColResult), QStringLiteral("Pale sample"));
        QCOMPARE(grid()->currentRow(), 1);
        QCOMPARE(m_window->lblTestHotKeys.size(), 1); // the blood count has none
        // D marks the sample as due and moves on, from row 1 to row 2. The mark shows twice, as
        // True in the sample due column and as D in the action column.
        key(QLatin1Char('d'));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColSampleDue), QStringLiteral("True"));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColAction), QStringLiteral("D"));
        QCOMPARE(grid()->currentRow(), 2);
        key(QLatin1Char('n')); // the last row: nothing marked, the cursor stays
        QCOMPARE(grid()->currentRow(), 2);
        QCOMPARE(grid()->text(2, FixFormatWindow::ColAction), QStringLiteral("Y"));
        // Y on an open-format test opens its Result for typing over.
        key(QLatin1Char('y'));
        QCOMPARE(grid()->currentColumn(), int(FixFormatWindow::ColResult));
        QVERIFY(grid()->isEditing());
        // The "..." is not cleared by the test: the cell was opened for typing over, so the two
        // characters replace it and the result reads 31.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter on the last row goes round to the first.
        QCOMPARE(grid()->currentRow(), 0);
        QCOMPARE(grid()->currentColumn(), int(FixFormatWindow::ColAction));
        QCOMPARE(grid()->text(2, FixFormatWindow::ColResult), QStringLiteral("31"));
        // D undone by Y on a sheet's test: its sheet opens over the test,
        // and once it has closed the cursor moves on.
        grid()->goToCell(1, FixFormatWindow::ColAction);
        key(QLatin1Char('y'));
        QCOMPARE(CbcStub::caption, QStringLiteral("Complete Blood Count  For Patinet Id: A001.  (Amina Bibi)"));
        // Index 1 is the blood count, so this shows that the sheet was opened on the right row and
        // not just for the right patient.
        QCOMPARE(CbcStub::serial, QString::number(m_details[1]));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColSampleDue), QStringLiteral("False"));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColAction), QStringLiteral("Y"));
        QCOMPARE(grid()->text(1, FixFormatWindow::ColResult), QString());
        QCOMPARE(grid()->currentRow(), 2);
    }

    // A result typed is checked against the test's range once it is left.
    void aTypedResultIsCheckedAgainstTheRange_data()
    {
        // The limits 12 and 16 themselves count as normal. The number is read from the front of
        // the text, so "16.2 g/dl" is compared as 16.2 and flagged. A checked, normal result
        // leaves a single space in the abnormal column; a word cannot be compared, so it is
        // neither flagged nor marked and the column stays empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<QString>("abnormal");
        QTest::newRow("inside") << "13.5" << false << " ";
        QTest::newRow("on the limit") << "16" << false << " ";
        QTest::newRow("above") << "16.2 g/dl" << true << "Abnormal Value";
        QTest::newRow("a word") << "Haemolysed" << false << "";
    }
    void aTypedResultIsCheckedAgainstTheRange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, flagged);
        savedVisit();
        open();
        startEditing();
        key(QLatin1Char('y'));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Set up after the typing and before Enter, because the check runs when the cell is left.
        // The guard then counts that message and nothing earlier.
        BoxGuard boxes;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxes.requests().size(), flagged ? 1 : 0);
        if (flagged)
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Normal Result Ranges From 12 To 16"));
        QTEST(grid()->text(0, FixFormatWindow::ColAbnormal), "abnormal");
    }

    // Only what the technician changed is written, in one go, with an audit
    // line on each test that changed.
    void aSaveWritesOnlyWhatChanged_data()
    {
        addDialectRows();
    }
    void aSaveWritesOnlyWhatChanged()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = savedVisit();
        open();
        startEditing();
        // N marks nothing and moves from row 0 to row 1, although Haemoglobin also has a hot key
        // N: its stored result must still be "..." below. D then ticks row 1 and moves to row 2,
        // where Y opens Urea's result.
        key(QLatin1Char('n'));
        key(QLatin1Char('d'));
        key(QLatin1Char('y'));
        // This text has 38 characters and the column keeps 30, so the stored value must end in
        // "longer tha".
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("38 mg/dl and a text longer than thirty"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        m_window->txtDoctorRemarks->setPlainText(QStringLiteral("Fasting sample\nRepeat"));
        save();
        QVERIFY(!m_window->editing());
        // The grid is empty after the save, but the window still remembers which visit it saved.
        QCOMPARE(m_window->rememberedSerial(), serial);
        QCOMPARE(m_window->statusText(), QStringLiteral("Result Record Saved For Patient No:A001"));
        QCOMPARE(grid()->rows(), 0);
        QCOMPARE(grid()->caption(), QStringLiteral("Enter Date and LabID to Enter Results..."));

        const QVariantList haemoglobin = storedFixFormatLine(m_details[0]);
        QCOMPARE(haemoglobin[0].toString(), QStringLiteral("..."));
        QVERIFY(lab::db::isNullValue(haemoglobin[5])); // unchanged: no audit line
        const QVariantList count = storedFixFormatLine(m_details[1]);
        QVERIFY(lab::isTrue(count[2]));
        const QVariantList urea = storedFixFormatLine(m_details[2]);
        QCOMPARE(urea[0].toString(), QStringLiteral("38 mg/dl and a text longer tha")); // cut to the column
        const QString editedBy = urea[5].toString();
        QVERIFY2(editedBy.startsWith(QStringLiteral("ShiftId=2,EmployeeId=0,EmployeeName=Manager,EditsDateTime=")),
                 qPrintable(editedBy));
        QVERIFY(editedBy.endsWith(QStringLiteral(";\r\n")));
        // Its lines as the laboratory's texts keep them, with CR LF.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "DoctorRemarks" FROM "PatientEntry")")).toString(),
                 QStringLiteral("Fasting sample\r\nRepeat"));

        // Found and saved again unchanged: nothing written, no audit line.
        startEditing();
        // The D comes from the stored sample due flag: reading the visit again turns the flag back
        // into the action mark.
        QCOMPARE(grid()->text(1, FixFormatWindow::ColAction), QStringLiteral("D"));
        QCOMPARE(m_window->txtDoctorRemarks->toPlainText(), QStringLiteral("Fasting sample\nRepeat"));
        save();
        // The text must equal the one read after the first save. A second audit entry would have
        // made it differ.
        QCOMPARE(storedFixFormatLine(m_details[2])[5].toString(), editedBy);
    }

    // What another workstation saved since the visit was found is never
    // written over: a column both changed refuses the save; a column only
    // the other changed is kept.
    void aChangeMadeElsewhereIsKept_data()
    {
        addDialectRows();
    }
    void aChangeMadeElsewhereIsKept()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        savedVisit();
        open();
        startEditing();
        key(QLatin1Char('y'));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("14"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A second connection to the same database plays the other workstation, so its changes
        // reach the rows without the window hearing of them.
        auto other = m_station->database().openAnother();
        // Haemoglobin gets a change in a column that was not touched here, and Urea one in Result,
        // the column that will be typed here too. Only the second pair is a conflict.
        other->execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Remarks" = 'Repeat' WHERE "DetailSerial" = ?)"),
                       {m_details[0]});
        other->execute(QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '15' WHERE "DetailSerial" = ?)"),
                       {m_details[2]});
        // Urea's result typed here too: refused, and nothing written.
        grid()->goToCell(2, FixFormatWindow::ColAction);
        key(QLatin1Char('y'));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        {
            // The braces end this guard before save() sets up its own further down.
            BoxGuard boxes;
            m_window->cmdAddResults->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Add/Edit Save Error"));
            QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("The result of Urea was changed at another workstation")));
        }
        // A refused save leaves the window in editing with the typed values, so the technician can
        // settle the conflict and press the button again.
        QVERIFY(m_window->editing());
        // Haemoglobin had no conflict, yet its 14 is not stored either: one refused test holds
        // back the whole visit.
        QCOMPARE(storedFixFormatLine(m_details[0])[0].toString(), QStringLiteral("..."));
        QCOMPARE(storedFixFormatLine(m_details[2])[0].toString(), QStringLiteral("15"));
        // Urea typed as the other saved it: nothing is lost, so Haemoglobin's
        // result goes in, and its remark from the other workstation stays.
        grid()->setText(2, FixFormatWindow::ColResult, QStringLiteral("15"));
        save();
        const QVariantList haemoglobin = storedFixFormatLine(m_details[0]);
        QCOMPARE(haemoglobin[0].toString(), QStringLiteral("14"));
        QCOMPARE(haemoglobin[3].toString(), QStringLiteral("Repeat"));
    }

    void f2OffersTheTestsRemark()
    {
        savedVisit();
        // A template name in angle brackets is the text of a remark and not a file. F2 puts it
        // into Remarks without the brackets and leaves the cell open for changes.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = '<Sample haemolysed>' WHERE "TestId" = 10)"));
        open();
        startEditing();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
        QCOMPARE(grid()->text(0, FixFormatWindow::ColRemarks), QStringLiteral("Sample haemolysed"));
        QCOMPARE(grid()->currentColumn(), int(FixFormatWindow::ColRemarks));
        QVERIFY(grid()->isEditing());
    }

    void theKeysReachTheSaveAndTheRemarks()
    {
        savedVisit();
        open();
        startEditing();
        // Ctrl+F2 goes to the doctor's remarks, while plain F2 stays in the grid. F5 moves the
        // focus to the save button without pressing it, so the technician still confirms the save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::ControlModifier);
        QApplication::processEvents();
        QVERIFY(m_window->txtDoctorRemarks->hasFocus());
        grid()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QApplication::processEvents();
        QVERIFY(m_window->cmdAddResults->hasFocus());
    }

    // Save And Print sends that visit's report to the printer once its dues
    // are cleared; with dues outstanding it says so and prints nothing.
    void saveAndPrintNeedsTheDuesCleared_data()
    {
        // The answer is for the dues question. In the last row nothing is owed and no box appears,
        // so its OK is not used.
        QTest::addColumn<QString>("due");
        QTest::addColumn<Button>("answer");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("dues outstanding, no recovery") << QStringLiteral("140.25") << Button::No << false << false;
        QTest::newRow("dues outstanding, to the recovery") << QStringLiteral("140.25") << Button::Yes << false << true;
        QTest::newRow("dues cleared") << QStringLiteral("0") << Button::OK << true << false;
    }

    void saveAndPrintNeedsTheDuesCleared()
    {
        QFETCH(QString, due);
        QFETCH(Button, answer);
        QFETCH(bool, printed);
        QFETCH(bool, handedOver);
        const int serial = savedVisit();
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = ? WHERE "EntrySerial" = ?)"),
                          {due, serial});
        QStringList sent;
        // Takes the printer's place for the click: the report is run in memory and the test names
        // on its pages are collected in print order. The former printer is put back right after
        // the click, before the first comparison can leave the test.
        const auto previous = lab::report::setDirectPrinter([&](lab::report::Report &report) {
            const lab::report::Document doc = report.run();
            for (const auto &page : doc.pages)
                for (const auto *item : page.findAll(u"txtTestName", u"ARPatientResultsFF"))
                    sent << item->text;
        });
        QMdiArea area;
        lab::ui::WindowRegistry::instance().setMdiArea(&area);
        FakeRecoveryDesk::install();
        open();
        startEditing();
        BoxGuard boxes({answer});
        m_window->cmdAddResults->click();
        lab::report::setDirectPrinter(previous);
        QCOMPARE(!sent.isEmpty(), printed);
        if (printed) {
            // Category by category: Biochemistry, then Haematology.
            QCOMPARE(sent, (QStringList{QStringLiteral("Urea"), QStringLiteral("Haemoglobin"),
                                        QStringLiteral("Complete Blood Count")}));
            QVERIFY(boxes.requests().isEmpty());
            QCOMPARE(m_window->statusText(), QStringLiteral("Printing Sent on Printer !"));
        } else {
            QCOMPARE(boxes.requests().size(), 1);
            QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("Dues Are OutSatnding For [ ")));
        }
        const FakeRecoveryDesk::Record &desk = FakeRecoveryDesk::record();
        QCOMPARE(desk.loads, handedOver ? 1 : 0);
        if (handedOver) {
            // The caller is set while the recovery window loads and is 0 again afterwards, so it
            // has to be recorded at the moment of loading. The comparison with gRecoveryCaller
            // below checks the reset.
            QCOMPARE(desk.callerAtLoad, qint16(lab::RecoveryCaller::FixFormat));
            QCOMPARE(desk.serial, serial);
            QCOMPARE(desk.labNo, QStringLiteral("A001"));
        }
        QCOMPARE(lab::gRecoveryCaller, qint16(0));
        // The registry must let go of the area before it goes out of scope with this function.
        lab::ui::WindowRegistry::instance().setMdiArea(nullptr);
    }

    // A click on the due box sends the visit shown to the recovery window,
    // owing or not; with no visit shown it does nothing.
    void theDueBoxOpensTheRecoveryWindow()
    {
        const int serial = savedVisit();
        QMdiArea area;
        lab::ui::WindowRegistry::instance().setMdiArea(&area);
        FakeRecoveryDesk::install();
        open();
        QTest::mouseClick(m_window->txtDue, Qt::LeftButton);
        // The click before the search comes first on purpose: after find() the same click must
        // bring the count from 0 to 1.
        QCOMPARE(FakeRecoveryDesk::record().loads, 0);
        find(QStringLiteral("A001"));
        QTest::mouseClick(m_window->txtDue, Qt::LeftButton);
        QCOMPARE(FakeRecoveryDesk::record().loads, 1);
        QCOMPARE(FakeRecoveryDesk::record().serial, serial);
        QCOMPARE(FakeRecoveryDesk::record().labNo, QStringLiteral("A001"));
        QCOMPARE(lab::gRecoveryCaller, qint16(0));
        lab::ui::WindowRegistry::instance().setMdiArea(nullptr);
    }
};

// Both Q_OBJECT classes are defined in a .cpp file, so the .moc include has to stay at the end,
// after their definitions.
LAB_TEST_MAIN(tst_ResultsFixFormat)
#include "tst_resultsfixformat.moc"
