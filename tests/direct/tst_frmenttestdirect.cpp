/*
 * Drives the direct entry window by keystrokes and toolbar clicks, or calls the store functions
 * beneath it, and compares what the database, tree and grid then hold. Window tests create a
 * Workstation, fill the catalogue and log in before opening the window, because what it shows on
 * opening depends on all three. Store tests work on a database of their own, without a window.
 * Each test has a data function that yields rows per database engine, so one body runs against
 * them all. The helpers read back through lab::gCnn, so they suit the tests that have a
 * Workstation.
 */
#include "common/globals.h"
#include "common/resultsheet.h"
#include "direct/directstore.h"
#include "direct/frmenttestdirect.h"
#include "direct/register.h"
#include "platform/db/connection.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/commandtoolbar.h"
#include "platform/widgets/editgrid.h"
#include "results/register.h"
#include "sheets/chemistry/register.h"
#include "receptionfixture.h"
#include "recordeditorkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace lab::test;
using lab::direct::frmEntTestDirect;
using lab::ui::BoxGuard;
using Col = frmEntTestDirect::Column;

namespace {

// The catalogue gives this test a fixed format, so its result is entered on a sheet and stored in
// tblLipdsProfile, not typed in the grid.
constexpr int LipidTest = 40;

// A visit of 2024 with one open-format booking, as the window saves it.
lab::direct::SavedVisit saveSampleVisit(lab::db::Connection &c)
{
    // The line has no detailSerial, so it is saved as a new booking; the serial it receives comes
    // back in the SavedVisit. The customer number and dates are fixed, so two calls differ only in
    // the serials and the lab number given out.
    lab::direct::DirectLine urea;
    urea.testId = QStringLiteral("21");
    urea.testName = QStringLiteral("Urea");
    urea.result = QStringLiteral("30");
    return lab::direct::saveNewVisit(c, 2024,
                                     {{QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 0))},
                                      {QStringLiteral("PatientName"), QStringLiteral("Amina Bibi")}},
                                     {5, QStringLiteral("Dr. Farah Naz")}, {urea});
}

// Customer 5 and consultant 5 share a number but not a name, so a save that wrote the customer's
// title over the consultant would show. This consultant is also the one row that
// failedSaveLeavesNothing expects to find in its table.
void addDirectCatalogue(lab::db::Connection &c)
{
    addSampleCatalogue(c);
    c.execute(QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", "FixFormatFrom") )"
                             R"(VALUES (?, 'Lipid Profile', 500, 'BIO', 'tblLipdsProfile'))"),
              {LipidTest});
    c.execute(QStringLiteral(R"(INSERT INTO "Customers" ("CustomerId", "Title", "Doctor") VALUES (5, 'City Clinic', 'Dr Aslam'))"));
    // A referrer of reception's, under the customer's number.
    c.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name") VALUES (5, 'Dr. Farah Naz'))"));
}

// Null when no widget of the active window has the focus, so a window must be active before keys
// are sent.
QWidget *focused()
{
    return QApplication::focusWidget();
}

// The key goes to whatever has the focus at that moment. Callers set the focus first, or rely on
// the previous key having moved it, as Enter does from one grid column to the next.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focused(), k, modifiers);
}

// Types into a cell of the grid as the user does: the cursor there, the
// editor open, the characters typed.
void typeCell(frmEntTestDirect &w, int row, int column, const QString &text)
{
    // The order matters: beginEdit opens the editor on the current cell and moves the focus into
    // it, and only then does focused() name the widget that must receive the characters.
    w.grdTestResults->setFocus();
    w.grdTestResults->goToCell(row, column);
    w.grdTestResults->beginEdit();
    QTest::keyClicks(focused(), text);
}

void typeBox(frmEntTestDirect &w, int box, const QString &text)
{
    w.txtRsFields[box]->setFocus();
    auto *edit = qobject_cast<QLineEdit *>(w.txtRsFields[box]);
    // A failed QVERIFY returns from this helper only. The test function goes on to its next
    // statement, though it is already marked as failed.
    QVERIFY(edit);
    // Selecting everything first makes the typed text replace what the box held; otherwise it
    // would be inserted into the old value.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QTreeWidgetItem *testNode(frmEntTestDirect &w, int testId)
{
    // A test's key is the prefix followed by its id, so test 40 is found as CHILDNO140. Visits in
    // the other tree carry the prefix CHILDNO2 with their entry serial. A test missing from the
    // tree gives null, which callers must check.
    const QString key = QStringLiteral("CHILDNO1") + QString::number(testId);
    for (QTreeWidgetItemIterator it(w.TVTests); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// One string per booking in the order they were saved, such as "20|Blood Sugar|110". A Null result
// reads as empty text, so a booking whose result lives on a sheet ends in a bare bar: "40|Lipid
// Profile|".
QStringList bookings(int entrySerial)
{
    QStringList out;
    const auto rows = lab::gCnn.query(
        QStringLiteral(R"(SELECT "TestId", "TestName", "Result" FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
        {entrySerial});
    for (const auto &r : rows.rows)
        out << r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString();
    return out;
}

int count(const QString &table)
{
    // A table name cannot be bound as a parameter, so it is quoted and joined into the statement.
    return lab::gCnn.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lab::db::quoteIdentifier(table)).toInt();
}

// Starts a visit: the add command, the patient's particulars.
void beginVisit(frmEntTestDirect &w, const QString &name)
{
    // The toolbar takes the focus first because Ctrl+A in a line edit would mean "select all". The
    // checks that follow prove that add mode began and that the cursor landed in the name box, box
    // 3.
    w.TevCoolBar1->setFocus();
    key(Qt::Key_A, Qt::ControlModifier);
    QVERIFY(w.TevCoolBar1->AddMode());
    QCOMPARE(focused(), w.txtRsFields[3]);
    typeBox(w, 3, name);
    typeBox(w, 5, QStringLiteral("34"));
    // Box 6 is a check box, not a line edit, so typeBox cannot fill it. It is set by a letter key,
    // and its caption tells which sex it now stands for.
    w.txtRsFields[6]->setFocus();
    key(Qt::Key_M);
    QCOMPARE(qobject_cast<QCheckBox *>(w.txtRsFields[6])->text(), QStringLiteral("Male"));
}

} // namespace

// Each window is a local of its test function and so is destroyed before cleanup() drops the
// station. A window declared as a member would outlive the connection it works on.
class tst_FrmEntTestDirect : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Returns null when the window raised a message box while being built or did not become active
    // in time. Callers must check the result before using it; the text of any box is logged, so
    // the reason for a null can be read in the output.
    std::unique_ptr<frmEntTestDirect> openWindow()
    {
        // The guard must exist before the window is constructed, so that a box raised by the
        // constructor is recorded and does not wait for a user.
        BoxGuard boxes;
        auto w = std::make_unique<frmEntTestDirect>();
        for (const auto &box : boxes.requests())
            qWarning("%s: %s", qPrintable(box.title), qPrintable(box.text));
        if (!boxes.requests().isEmpty())
            return nullptr;
        w->show();
        w->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the next key() would
        // have no widget to go to.
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w;
    }

    // Sets the global session state a login would leave. The entry date's year is the one the
    // window lists, hence "Entries Year : 2024", so this has to run before openWindow().
    void logIn()
    {
        lab::gEntryDate = QDate(2024, 3, 15);
        lab::gOperatorLoggedIn = -1;
        lab::gIsManager = true;
        lab::gDirectLab = true;
    }

private Q_SLOTS:
    // Runs once before all tests. The sheet for the lipid profile and the sections of the printed
    // report come from these registrations, so both would be unavailable to the window without
    // them.
    void initTestCase()
    {
        lab::direct::registerWindows();
        lab::results::registerWindows();
        lab::chemistry::registerSheets();
        lab::chemistry::registerSections();
    }

    // Qt Test calls this after every data row, passed or failed, so no row inherits the visits or
    // locks of the one before.
    void cleanup()
    {
        m_station.reset();
    }

    void visitFromRegistrationToReport_data()
    {
        addDialectRows();
    }

    // A visit registered, booked by number and from the tests tree, an open
    // result typed and a fixed-format one entered on its sheet, saved,
    // shown again in a window opened afresh, and its report laid out.
    void visitFromRegistrationToReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        // Last year's visits do not count.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "PatientEntry" ("EntryDate", "PatientNo", "PatientName") VALUES (?, '77', 'Old'))"),
                          {QDateTime(QDate(2023, 12, 31), QTime(23, 59))});
        logIn();
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(treeTexts(w->tree).first(), QStringLiteral("Entries Year : 2024"));
        // With no visit shown the sex box is as designed: ticked, "Male".
        auto *male = qobject_cast<QCheckBox *>(w->txtRsFields[6]);
        QVERIFY(male && male->isChecked());
        QCOMPARE(male->text(), QStringLiteral("Male"));

        beginVisit(*w, QStringLiteral("Amina Bibi"));
        // Typing a customer number into box 9 selects the customer in the list and copies the
        // number to box 11, the "Referred By" text, which is stored as ReferedBy.
        typeBox(*w, 9, QStringLiteral("5"));
        QCOMPARE(w->cboHelpCustomers->currentText(), QStringLiteral("City Clinic:Dr Aslam"));
        QCOMPARE(textOf(*w, 11), QStringLiteral("5"));
        // By number: the name and unit come from the catalogue.
        typeCell(*w, 0, Col::ColTestId, QStringLiteral("20"));
        QCOMPARE(w->grdTestResults->text(0, Col::ColTestName), QStringLiteral("Blood Sugar"));
        // The row counts as valid as soon as the number is found in the catalogue, before a result
        // has been typed.
        QCOMPARE(w->rowState(0), int(frmEntTestDirect::Valid));
        key(Qt::Key_Return);
        QCOMPARE(w->grdTestResults->currentColumn(), int(Col::ColResult));
        QTest::keyClicks(focused(), QStringLiteral("110"));
        // Enter passes over the unit, which is not typed, to the remarks.
        key(Qt::Key_Return);
        QCOMPARE(w->grdTestResults->currentColumn(), int(Col::ColRemarks));
        QTest::keyClicks(focused(), QStringLiteral("Fasting"));
        // From the tests tree.
        QCOMPARE(w->TabStripOptions->currentIndex(), 1);
        QTreeWidgetItem *lipid = testNode(*w, LipidTest);
        QVERIFY(lipid);
        w->TVTests->setFocus();
        w->TVTests->setCurrentItem(lipid);
        key(Qt::Key_Return);
        // Enter on the tree node appended a row below the one typed by hand. Its result cell shows
        // a marker in place of a value, because the values belong to the sheet.
        QCOMPARE(w->grdTestResults->rows(), 2);
        QCOMPARE(w->grdTestResults->text(1, Col::ColTestName), QStringLiteral("Lipid Profile"));
        QCOMPARE(w->grdTestResults->text(1, Col::ColResult), QStringLiteral("...\u00bb"));

        // Enter into the fixed-format result saves the visit first, then
        // opens the sheet on the booking just saved.
        bool sheetSeen = false;
        // The Enter key below opens a modal sheet and does not return until it closes. The timer
        // is therefore queued beforehand: it fires inside the sheet's own event loop, where this
        // function can fill it in and save.
        QTimer::singleShot(0, this, [&] {
            auto *sheet = qobject_cast<lab::ResultSheet *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check returns from the lambda and would leave the sheet open, with the test
            // blocked inside key() for good. The guard rejects a sheet still visible on the way
            // out, so the failure is reported and the test goes on.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            sheetSeen = true;
            QCOMPARE(sheet->windowTitle(), QStringLiteral("Lipid Profile  For Patinet Id: 1.  (Amina Bibi)"));
            qobject_cast<QLineEdit *>(sheet->testField(0))->setText(QStringLiteral("180"));
            sheet->cmdSave->setFocus();
            QTest::keyClick(sheet->cmdSave, Qt::Key_Y);
        });
        // With empty text this only places the cursor on row 1 and opens the editor; the test
        // number 40 stays, as the bookings read below show. Enter then moves on to the result.
        typeCell(*w, 1, Col::ColTestId, QString());
        key(Qt::Key_Return);
        // Failed checks inside the lambda do not stop this function, and the lambda finds no sheet
        // if none opened. The flag is set only once a sheet was found, so this line ends the test
        // in both cases.
        QVERIFY(sheetSeen);
        // The visit of 2023 was inserted before the window opened, so the highest serial is the
        // visit just saved.
        const int serial = lab::gCnn.scalar(QStringLiteral(R"(SELECT MAX("EntrySerial") FROM "PatientEntry")")).toInt();
        QCOMPARE(bookings(serial), QStringList({"20|Blood Sugar|110", "40|Lipid Profile|"}));
        QCOMPARE(
            lab::gCnn.scalar(QStringLiteral(R"(SELECT "Remarks" FROM "PatEntDetail" WHERE "TestId" = 20)")).toString(),
            QStringLiteral("Fasting"));
        const int lipidSerial = lab::gCnn.scalar(
            QStringLiteral(R"(SELECT "DetailSerial" FROM "PatEntDetail" WHERE "TestId" = 40)")).toInt();
        // The sheet's row is tied to the booking by DetailSerial. That number exists only once the
        // booking is stored, which is why the visit had to be saved before the sheet could open.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Cholestrol" FROM "tblLipdsProfile" WHERE "DetailSerial" = ?)"),
                                  {lipidSerial}).toString(),
                 QStringLiteral("180"));
        // The visit stays open for editing after the sheet; F9 saves it.
        QVERIFY(w->TevCoolBar1->EditMode());
        // The closed sheet may have left no window active, and F9 needs a focused widget, so the
        // window is activated again and the wait confirms it.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->grdTestResults->setFocus();
        key(Qt::Key_F9);
        QVERIFY(!w->TevCoolBar1->EditMode());

        // value(0) yields an empty row if the visit is missing, so the comparisons below fail with
        // a message where an index would run out of range.
        const auto visit = lab::gCnn.query(
            QStringLiteral(R"(SELECT "PatientNo", "PatientName", "Male", "CustomerId", "ReferedBy", "EntryDate" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
            {serial}).rows.value(0);
        QCOMPARE(visit.value(0).toString(), QStringLiteral("1"));
        QCOMPARE(visit.value(1).toString(), QStringLiteral("Amina Bibi"));
        QVERIFY(lab::isTrue(visit.value(2)));
        QCOMPARE(visit.value(3).toInt(), 5);
        QCOMPARE(visit.value(4).toString(), QStringLiteral("5"));
        QCOMPARE(visit.value(5).toDateTime().date(), QDate(2024, 3, 15));
        // Reception's consultant under that number keeps its name.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Name" FROM "Consultant" WHERE "ConsultantId" = 5)")).toString(),
                 QStringLiteral("Dr. Farah Naz"));

        // A second visit takes the next number.
        beginVisit(*w, QStringLiteral("Karim Khan"));
        typeCell(*w, 0, Col::ColTestId, QStringLiteral("10"));
        key(Qt::Key_Return);
        QTest::keyClicks(focused(), QStringLiteral("13.5"));
        // The first visit was saved with F9; this one goes through Ctrl+S, so both shortcuts are
        // exercised.
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry" WHERE "PatientName" = 'Karim Khan')")).toString(),
                 QStringLiteral("2"));
        // The window is destroyed, not just closed, so that whatever the next one shows must have
        // been read from the database.
        w->close();
        w.reset();

        // Shown again in a fresh window: the month counts, the visit's bookings.
        auto again = openWindow();
        QVERIFY(again);
        // Both visits of this test fall in March 2024. The row dated 31 December 2023 belongs to
        // another year and is not in the count.
        QVERIFY2(treeTexts(again->tree).contains(QStringLiteral("  Mar (2)")), qPrintable(treeTexts(again->tree).join(u'|')));
        clickNode(*again, QStringLiteral("CHILDNO2") + QString::number(serial));
        QCOMPARE(textOf(*again, 2), QStringLiteral("1"));
        QCOMPARE(again->grdTestResults->rows(), 2);
        QCOMPARE(again->grdTestResults->text(0, Col::ColResult), QStringLiteral("110"));
        QCOMPARE(again->grdTestResults->caption(), QStringLiteral("2 Tests"));

        // The report of the visit shown.
        again->TevCoolBar1->setFocus();
        key(Qt::Key_P, Qt::ControlModifier);
        lab::report::PreviewWindow *preview = nullptr;
        // The report is laid out in the background, so the macro repeats the whole condition,
        // assignment included, until the preview exists and has stopped running. Reading its pages
        // earlier could find them incomplete.
        QTRY_VERIFY((preview = lab::report::findPreview(QStringLiteral("ARPatientResultsFF"))) && !preview->isRunning());
        QStringList printed;
        for (const lab::report::Page &page : preview->document().pages)
            for (const lab::report::Item *item : page.texts())
                printed << item->text;
        // Joining with bars lets "|Amina Bibi" match only where a text item begins with the name.
        // The two results are looked up in the list itself, so "110 mg/dl" must be one whole item,
        // value and unit together.
        const QString all = printed.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("|Amina Bibi")) && printed.contains(QStringLiteral("110 mg/dl"))
                     && printed.contains(QStringLiteral("180")),
                 qPrintable(all));
        preview->close();

        // Deleting the visit takes its bookings and what the sheet stored.
        const auto boxes = pressAnswering(*again, 3, {lab::ui::Button::Yes});
        // The sheet's table is counted as well because its rows hang on the booking and would
        // otherwise be left without one. The month falls from 2 to 1, since Karim Khan's visit
        // remains.
        QCOMPARE(bookings(serial), QStringList());
        QCOMPARE(count(QStringLiteral("tblLipdsProfile")), 0);
        QVERIFY(treeTexts(again->tree).contains(QStringLiteral("  Mar (1)")));
    }

    void failedSaveLeavesNothing_data()
    {
        addDialectRows();
    }

    void failedSaveLeavesNothing()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        logIn();
        auto w = openWindow();
        QVERIFY(w);
        beginVisit(*w, QStringLiteral("Amina Bibi"));
        typeCell(*w, 0, Col::ColTestId, QStringLiteral("21"));
        // The bookings cannot be written: the visit must not be kept alone.
        lab::gCnn.execute(QStringLiteral(R"(ALTER TABLE "PatEntDetail" RENAME TO "PatEntDetailAway")"));
        {
            // The guard covers only the failing save. Its count of exactly one proves that the
            // failure was reported once, not once per statement.
            BoxGuard boxes;
            key(Qt::Key_F9);
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().title, QStringLiteral("Add Save Failed"));
        }
        // The table gets its name back before the checks, because the second save has to write to
        // it and the last line counts its rows.
        lab::gCnn.execute(QStringLiteral(R"(ALTER TABLE "PatEntDetailAway" RENAME TO "PatEntDetail")"));
        QCOMPARE(count(QStringLiteral("PatientEntry")), 0);
        // Only the catalogue's consultant 5 may be there. A save without a customer also names
        // consultant 0, so a count of 2 would mean that part of the failed save was kept.
        QCOMPARE(count(QStringLiteral("Consultant")), 1);
        // A lock left at 1 would outlast the failed save, so its release is checked along with the
        // rows.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt(), 0);
        // What was typed is still there, and saving again takes the first number.
        QVERIFY(w->TevCoolBar1->AddMode());
        QCOMPARE(textOf(*w, 3), QStringLiteral("Amina Bibi"));
        QCOMPARE(w->grdTestResults->text(0, Col::ColTestName), QStringLiteral("Urea"));
        // The number 1 shows that the failed attempt used up no lab number. One booking shows that
        // the retry wrote the row once.
        key(Qt::Key_F9);
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry")")).toString(), QStringLiteral("1"));
        QCOMPARE(count(QStringLiteral("PatEntDetail")), 1);
    }

    void twoEditsFromOneShowingStoreOne_data() { addDialectRows(); }

    // Two workstations show the same visit and save a change of it: while
    // the first save is open the second waits, then meets the first one's
    // change and is refused; the first one's change stays.
    void twoEditsFromOneShowingStoreOne()
    {
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addDirectCatalogue(c);
        const auto saved = saveSampleVisit(c);
        // This is what both workstations had on screen before either saved. Both saves are
        // compared with this one snapshot, so the second finds a stored name and result that
        // differ from it and is refused with RowChanged.
        lab::direct::ShownVisit shown{saved.entrySerial,
                                      {{QStringLiteral("PatientName"), QStringLiteral("Amina Bibi")}},
                                      lab::direct::readBookings(c, saved.entrySerial)};
        const auto save = [&](lab::db::Connection &on, const QString &name, const QString &result) {
            lab::direct::DirectLine line;
            // Carrying the stored serial makes this an edit of the existing booking; a line
            // without one would be a new booking.
            line.detailSerial = saved.detailSerials.first();
            line.testId = QStringLiteral("21");
            line.testName = QStringLiteral("Urea");
            line.result = result;
            lab::direct::saveEditedVisit(on, shown, {{QStringLiteral("PatientName"), name}},
                                         {5, QStringLiteral("Dr. Farah Naz")}, {line}, {});
        };
        // The transaction opens before the first save so that the save is still uncommitted when
        // errorOfSaveBehind starts the second on another connection. Were it already committed,
        // the second would meet the change at once and the waiting would go untested.
        lab::db::Transaction first(c);
        save(c, QStringLiteral("Amina Khan"), QStringLiteral("31"));
        QCOMPARE(errorOfSaveBehind(db, first,
                                   [&](lab::db::Connection &other) {
                                       save(other, QStringLiteral("Amna Bibi"), QStringLiteral("29"));
                                   }),
                 lab::ErrorCode::RowChanged);
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "PatientName" FROM "PatientEntry")")).toString(),
                 QStringLiteral("Amina Khan"));
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "Result" FROM "PatEntDetail")")).toString(), QStringLiteral("31"));
    }

    void aChangeMadeElsewhereIsNotWrittenOver_data() { addDialectRows(); }

    // The window shows a visit; another workstation then enters its result.
    // Saving the window's edit is refused, keeps that result, and shows the
    // visit as it is stored now.
    void aChangeMadeElsewhereIsNotWrittenOver()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        logIn();
        const auto saved = saveSampleVisit(lab::gCnn);
        auto w = openWindow();
        QVERIFY(w);
        // Confirms that the window opened on the saved visit and read 30 before the other
        // workstation changes it; otherwise there would be no stale value to refuse.
        QCOMPARE(w->grdTestResults->text(0, Col::ColResult), QStringLiteral("30"));
        // A separate connection writes the result, so the window learns nothing of it until it
        // saves.
        m_station->database().openAnother()->execute(
            QStringLiteral(R"(UPDATE "PatEntDetail" SET "Result" = '42' WHERE "DetailSerial" = ?)"),
            {saved.detailSerials.first()});
        w->TevCoolBar1->ClickButton(2); // Edit
        QVERIFY(w->TevCoolBar1->EditMode());
        // The edit touches only the age, while the other workstation changed a booking. The
        // refusal thus covers the visit as a whole, not just the fields both sides changed.
        typeBox(*w, 5, QStringLiteral("35"));
        {
            BoxGuard boxes;
            w->TevCoolBar1->ClickButton(2); // Save
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().title, QStringLiteral("Update/Edit Failed"));
            QVERIFY2(boxes.requests().first().text.contains(QStringLiteral("changed at another workstation")),
                     qPrintable(boxes.requests().first().text));
        }
        QCOMPARE(bookings(saved.entrySerial), QStringList({"21|Urea|42"}));
        // The sample visit is saved without an age, so Null proves that the typed 35 was not
        // written. The grid then shows 42, read afresh after the refusal.
        QVERIFY(lab::gCnn.scalar(QStringLiteral(R"(SELECT "Age" FROM "PatientEntry")")).isNull());
        QCOMPARE(w->grdTestResults->text(0, Col::ColResult), QStringLiteral("42"));
    }

    void theTreeFollowsTheVisitShown_data() { addDialectRows(); }

    // An edited visit keeps its place in its month; after a deletion the
    // tree highlights the visit shown, the one the next command acts on.
    void theTreeFollowsTheVisitShown()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        logIn();
        // Keys of the three visits in the order saved, which is also the order expected under
        // their month. They serve both to find nodes and to compare positions.
        QStringList keys;
        for (const char *name : {"Amina", "Bilal", "Chand"})
            keys << QStringLiteral("CHILDNO2")
                        + QString::number(
                            lab::direct::saveNewVisit(
                                lab::gCnn, 2024,
                                {{QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 0))},
                                 {QStringLiteral("PatientName"), QString::fromLatin1(name)}},
                                {0, QString()}, {})
                                .entrySerial);
        auto w = openWindow();
        QVERIFY(w);
        // The month is looked up again through the first visit's node on each call, so no item
        // pointer is kept across a save that may rebuild the tree.
        const auto monthKeys = [&] {
            QStringList out;
            QTreeWidgetItem *month = nodeOf(w->tree, keys.first())->parent();
            for (int i = 0; i < month->childCount(); ++i)
                out << month->child(i)->data(0, Qt::UserRole).toString();
            return out;
        };
        QCOMPARE(monthKeys(), keys);
        clickNode(*w, keys[1]);
        w->TevCoolBar1->ClickButton(2); // Edit
        // The new name still sorts between the other two, so the order of the keys below holds
        // whether the month is kept by name or by serial.
        typeBox(*w, 3, QStringLiteral("Bilal Khan"));
        w->TevCoolBar1->ClickButton(2); // Save
        QVERIFY(!w->TevCoolBar1->EditMode());
        QCOMPARE(monthKeys(), keys);
        QCOMPARE(currentNodeKey(*w), keys[1]);

        // The last visit of March goes; the next one, of April, is shown.
        const int april =
            lab::direct::saveNewVisit(lab::gCnn, 2024,
                                      {{QStringLiteral("EntryDate"), QDateTime(QDate(2024, 4, 2), QTime(9, 0))},
                                       {QStringLiteral("PatientName"), QStringLiteral("Dawood")}},
                                      {0, QString()}, {})
                .entrySerial;
        // The April visit was stored behind the window's back, so a new window is opened to have
        // it in the tree before the deletion.
        w->close();
        w.reset();
        w = openWindow();
        QVERIFY(w);
        clickNode(*w, keys[2]);
        pressAnswering(*w, 3, {lab::ui::Button::Yes});
        // Three visits of March and one of April make four, less the one deleted. Box 0 holds the
        // entry serial, so the next two checks tie the boxes and the highlighted node to the same
        // visit.
        QCOMPARE(count(QStringLiteral("PatientEntry")), 3);
        QCOMPARE(textOf(*w, 0), QString::number(april));
        QCOMPARE(currentNodeKey(*w), QStringLiteral("CHILDNO2") + QString::number(april));
    }

    // The visit's total, kept in its hidden amount box, is read by the rule of
    // every amount box when an edit is saved: an amount goes back as it is,
    // anything else is refused with a message naming the box, never stored
    // as Null or as part of its text.
    void theTotalIsSavedAsAnAmountOrRefused_data()
    {
        // An empty boxHolds means the box is left as the window filled it, and an empty message
        // means the save must succeed. Where it is refused, the expected total is the one stored
        // at the start, 1234567.89.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("boxHolds");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // the total after the save
        for (const Engine &e : engines()) {
            // Returns the row by reference so that each case can append its three remaining
            // columns after the engine's dialect, in the order the columns were added.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("as stored, past eight characters") << ""
                                                    << ""
                                                    << "1234567.89";
            // A comma before a group of three digits is accepted, so "1,200" is stored as 1200.
            // "12,00" below has a group of two and is refused, not read as 1200 or as 12.
            row("grouped") << "1,200"
                           << ""
                           << "1200";
            row("letters") << "12abc"
                           << R"(AmountTotal: "12abc" is not an amount)"
                           << "1234567.89";
            row("grouped in twos") << "12,00"
                                   << R"(AmountTotal: "12,00" is not an amount)"
                                   << "1234567.89";
            row("an exponent") << "1e3"
                               << R"(AmountTotal: "1e3" is not an amount)"
                               << "1234567.89";
        }
    }
    void theTotalIsSavedAsAnAmountOrRefused()
    {
        QFETCH(QString, boxHolds);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        logIn();
        const auto saved = saveSampleVisit(lab::gCnn);
        // The total is set before the window opens, so it reaches box 10 by loading, as it would
        // for any stored visit.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "AmountTotal" = 1234567.89)"));
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(textOf(*w, 10), QStringLiteral("1234567.89"));
        w->TevCoolBar1->ClickButton(2); // Edit
        // The age is changed along with the total. Whether 35 or Null is stored afterwards tells
        // if any part of the visit was written, which the total alone cannot show in the rows
        // where it stays the same.
        typeBox(*w, 5, QStringLiteral("35"));
        if (!boxHolds.isEmpty())
            qobject_cast<QLineEdit *>(w->txtRsFields[10])->setText(boxHolds);
        {
            BoxGuard boxes;
            w->TevCoolBar1->ClickButton(2); // Save
            // Comparing the whole list also fails on an unexpected extra box, and on any box at
            // all when no message is expected.
            QStringList said;
            for (const auto &box : boxes.requests())
                said << box.text;
            QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
            if (!message.isEmpty())
                QCOMPARE(boxes.requests().first().title, QStringLiteral("Update/Edit Failed"));
        }
        const auto row = lab::gCnn.query(
            QStringLiteral(R"(SELECT "AmountTotal", "Age" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
            {saved.entrySerial});
        // The stored value is parsed and written out again, so that a different number of decimals
        // in an engine's text does not count as a difference.
        QCOMPARE(lab::text::Currency::parse(row.rows[0][0].toString())->toString(), stored);
        if (message.isEmpty()) {
            QCOMPARE(row.rows[0][1].toString(), QStringLiteral("35"));
            QVERIFY(!w->TevCoolBar1->EditMode());
        } else {
            // Nothing written; the edit stays open with what was typed.
            QVERIFY(row.rows[0][1].isNull());
            QVERIFY(w->TevCoolBar1->EditMode());
            QCOMPARE(textOf(*w, 5), QStringLiteral("35"));
        }
    }

    void theNextLabNoFollowsTheHighestOfTheYear_data()
    {
        // The next number is one above the highest leading number of the year. In 4, 5, X6 the
        // last has no leading digits, so 5 gives 6. In 1, 9, 2 the highest counts, not the latest,
        // which gives 10. In " 12", "13B" blanks before and letters after are passed over, so 13
        // gives 14.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("numbers"); // of 2024's visits, in the order saved
        QTest::addColumn<QString>("next");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: a year without visits", e.tag) << e.dialect << QStringList() << "1";
            QTest::addRow("%s: the last visit lettered", e.tag) << e.dialect << QStringList{"4", "5", "X6"} << "6";
            QTest::addRow("%s: the last visit edited lower", e.tag) << e.dialect << QStringList{"1", "9", "2"} << "10";
            QTest::addRow("%s: numbers with blanks and letters after", e.tag)
                << e.dialect << QStringList{" 12", "13B"} << "14";
        }
    }

    // The year before holds a higher number, which does not count.
    void theNextLabNoFollowsTheHighestOfTheYear()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, next);
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addDirectCatalogue(c);
        lab::direct::saveNewVisit(c, 2023,
                                  {{QStringLiteral("EntryDate"), QDateTime(QDate(2023, 12, 31), QTime(23, 0))}},
                                  {5, QStringLiteral("Dr. Farah Naz")}, {});
        // The update has no WHERE clause, which works only because the visit of 2023 is the sole
        // row so far. If 500 were counted for 2024, the expected numbers would all become 501.
        c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "PatientNo" = '500')"));
        for (const QString &number : numbers) {
            // Each visit is saved normally and then renumbered, because saveNewVisit gives out its
            // own number. With an empty list the loop does nothing and the save below is the first
            // of 2024.
            const int serial = saveSampleVisit(c).entrySerial;
            c.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "PatientNo" = ? WHERE "EntrySerial" = ?)"),
                      {number, serial});
        }
        QCOMPARE(saveSampleVisit(c).labNo, next);
    }

    void anEditedLabNoHeldInItsYearIsRefused_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("labNo");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("refused");
        for (const Engine &e : engines()) {
            // The first two cases ask for number 1, held in 2024 by Amina Bibi; blanks around it
            // make no difference. Number 2 is the edited visit's own and 7 is free, so both pass.
            // The last two turn on the new date: 1 is free in 2025, while the unchanged 2 collides
            // in 2023.
            QTest::addRow("%s: another visit's number", e.tag) << e.dialect << "1" << QDate(2024, 3, 16) << true;
            QTest::addRow("%s: the same with blanks", e.tag) << e.dialect << " 1 " << QDate(2024, 3, 16) << true;
            QTest::addRow("%s: its own number", e.tag) << e.dialect << "2" << QDate(2024, 3, 16) << false;
            QTest::addRow("%s: a free number", e.tag) << e.dialect << "7" << QDate(2024, 3, 16) << false;
            QTest::addRow("%s: a number held in another year", e.tag) << e.dialect << "1" << QDate(2025, 1, 2) << false;
            QTest::addRow("%s: moved into a year where it is held", e.tag)
                << e.dialect << "2" << QDate(2023, 6, 1) << true;
        }
    }

    // 2024 holds visits 1 (Amina Bibi) and 2; 2023 holds 2 (Bilal Ahmed).
    // Visit 2 of 2024 is edited with a typed lab number and date.
    void anEditedLabNoHeldInItsYearIsRefused()
    {
        QFETCH(QString, labNo);
        QFETCH(QDate, date);
        QFETCH(bool, refused);
        LAB_DATABASE_FOR_ROW(db);
        auto &c = db.connection();
        addDirectCatalogue(c);
        const lab::direct::Referrer farah{5, QStringLiteral("Dr. Farah Naz")};
        // This visit has no name and exists only to take number 1 of 2023, so that Bilal Ahmed's
        // receives 2, the number the edited visit also has in its own year.
        lab::direct::saveNewVisit(c, 2023, {{QStringLiteral("EntryDate"), QDateTime(QDate(2023, 5, 2), QTime(10, 0))}},
                                  farah, {});
        lab::direct::saveNewVisit(c, 2023,
                                  {{QStringLiteral("EntryDate"), QDateTime(QDate(2023, 5, 3), QTime(10, 0))},
                                   {QStringLiteral("PatientName"), QStringLiteral("Bilal Ahmed")}},
                                  farah, {});
        QCOMPARE(saveSampleVisit(c).labNo, QStringLiteral("1"));
        const auto edited = saveSampleVisit(c);
        QCOMPARE(edited.labNo, QStringLiteral("2"));

        lab::direct::ShownVisit shown{edited.entrySerial,
                                      {{QStringLiteral("PatientNo"), QStringLiteral("2")}},
                                      lab::direct::readBookings(c, edited.entrySerial)};
        QString message;
        // Only the error's text is kept: an empty message stands for a save that went through. An
        // exception of another type would leave the function and fail the test.
        try {
            lab::direct::saveEditedVisit(c, shown,
                                         {{QStringLiteral("EntryDate"), QDateTime(date, QTime(9, 0))},
                                          {QStringLiteral("PatientNo"), labNo},
                                          {QStringLiteral("PatientName"), QStringLiteral("Sana Malik")}},
                                         farah, {}, {});
        } catch (const lab::Error &e) {
            message = e.description();
        }
        QCOMPARE(!message.isEmpty(), refused);
        // Checked for accepted and refused saves alike, since a transaction left open by either
        // would draw the next statements into it.
        QCOMPARE(c.transactionDepth(), 0);
        const QString stored =
            c.scalar(QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
                     {edited.entrySerial})
                .toString();
        // A refused edit leaves the old 2. An accepted one stores the number as typed; the one
        // case with blanks is among the refused.
        QCOMPARE(stored, refused ? QStringLiteral("2") : labNo);
        if (refused) {
            // The message names the visit that holds the number.
            QVERIFY2(
                message.contains(date.year() == 2023 ? QStringLiteral("Bilal Ahmed") : QStringLiteral("Amina Bibi")),
                qPrintable(message));
            // The message is expected to quote the number without blanks, so " 1 " is looked for
            // as "Lab No 1".
            QVERIFY2(message.contains(QStringLiteral("Lab No ") + labNo.trimmed()), qPrintable(message));
        }
        // Changing a lab number must leave the lock released, whether the save was refused or not.
        QCOMPARE(c.scalar(QStringLiteral(R"(SELECT "FieldLocked" FROM "SysValues")")).toInt(), 0);
    }

    void programsAddingAtOnceNeverShareALabNumber_data()
    {
        addDialectRows();
    }

    void programsAddingAtOnceNeverShareALabNumber()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Four programs of 150 visits each make 600, so the lab numbers must run from 1 to 600.
        constexpr int Programs = 4;
        constexpr int Each = 150;
        std::vector<std::unique_ptr<QProcess>> savers;
        for (int w = 1; w <= Programs; ++w) {
            auto p = std::make_unique<QProcess>();
            // Passes each program's stderr through to the test's own, so the error behind a
            // nonzero exit code can be read in the output.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(lab::test::program(QStringLiteral("directsaver")), {m_station->database().address(), QString::number(w), QString::number(Each)});
            savers.push_back(std::move(p));
        }
        // All the programs were started in the loop above before any is waited for here. Waiting
        // inside that loop would run them one after another and leave nothing to compete for a
        // number.
        for (auto &saver : savers) {
            QVERIFY(saver->waitForFinished(120000));
            QCOMPARE(saver->exitCode(), 0);
        }
        // Row i in order of entry must hold number i + 1. This is stricter than finding no
        // duplicates: it also rules out gaps, and numbers given out in another order than the
        // visits were stored.
        const auto numbers = lab::gCnn.query(QStringLiteral(R"(SELECT "PatientNo" FROM "PatientEntry" ORDER BY "EntrySerial")"));
        QCOMPARE(numbers.rows.size(), Programs * Each);
        for (int i = 0; i < numbers.rows.size(); ++i)
            QCOMPARE(numbers.rows[i].first().toString(), QString::number(i + 1));
        QCOMPARE(count(QStringLiteral("PatEntDetail")), Programs * Each);
    }

    void anAddedVisitsReferrerIsTheCountersTillChosen_data() { addDialectRows(); }

    // After Add from a visit of a customer the emptied "Referred By" and
    // the list agree, and the save names consultant 0 the counter's.
    void anAddedVisitsReferrerIsTheCountersTillChosen()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        addDirectCatalogue(lab::gCnn);
        // The visit is stored with customer 5 in both fields, so the window opens with that
        // customer selected. Without it, a choice wrongly carried over into the new visit could
        // not be noticed.
        lab::direct::saveNewVisit(lab::gCnn, 2024,
                                  {{QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 0))},
                                   {QStringLiteral("PatientName"), QStringLiteral("Amina Bibi")},
                                   {QStringLiteral("CustomerId"), 5},
                                   {QStringLiteral("ReferedBy"), QStringLiteral("5")}},
                                  {5, QStringLiteral("City Clinic:Dr Aslam")}, {});
        logIn();
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->cboHelpCustomers->currentText(), QStringLiteral("City Clinic:Dr Aslam"));
        beginVisit(*w, QStringLiteral("Bilal"));
        // Box 11 is empty while the list already names the counter: the two agree because no
        // customer stands for number 0.
        QCOMPARE(textOf(*w, 11), QString());
        QCOMPARE(w->cboHelpCustomers->currentText(), QStringLiteral("No Customer (Counter)"));
        typeCell(*w, 0, Col::ColTestId, QStringLiteral("20"));
        w->txtRsFields[3]->setFocus();
        key(Qt::Key_F9);
        QVERIFY(!w->TevCoolBar1->AddMode());
        // The stored visit and the added one. The consultant's name is then read back because a
        // leftover selection would have been saved there, under number 0.
        QCOMPARE(count(QStringLiteral("PatientEntry")), 2);
        QCOMPARE(
            lab::gCnn.scalar(QStringLiteral(R"(SELECT "Name" FROM "Consultant" WHERE "ConsultantId" = 0)")).toString(),
            QStringLiteral("No Customer (Counter)"));
    }

    void consultantZeroNamedAfterACustomerIsRepairedOnOpening_data()
    {
        // A name that matches a customer's entry in the list, title and doctor joined by a colon,
        // is replaced by the counter's. "Walk-in" matches no customer and must be kept.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        for (const Engine &e : engines()) {
            const QString tag = QLatin1String(e.tag);
            QTest::newRow(qPrintable(tag + QStringLiteral(" a customer's name")))
                << e.dialect << QStringLiteral("City Clinic:Dr Aslam") << QStringLiteral("No Customer (Counter)");
            QTest::newRow(qPrintable(tag + QStringLiteral(" a name of its own")))
                << e.dialect << QStringLiteral("Walk-in") << QStringLiteral("Walk-in");
        }
    }

    void consultantZeroNamedAfterACustomerIsRepairedOnOpening()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        addDirectCatalogue(lab::gCnn);
        // Written directly and before the window opens, since opening it is what performs the
        // repair.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "Consultant" ("ConsultantId", "Name") VALUES (0, ?))"),
                          {stored});
        logIn();
        // The expectation has to be set before the window opens. Qt Test fails the row if the
        // announced message never comes, so it is set only where the name is to change, and the
        // log line is tested along with the repair.
        if (stored != shown)
            QTest::ignoreMessage(QtInfoMsg, "Consultant 0 was named \"City Clinic:Dr Aslam\" after a customer; it is "
                                            "\"No Customer (Counter)\" again.");
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(
            lab::gCnn.scalar(QStringLiteral(R"(SELECT "Name" FROM "Consultant" WHERE "ConsultantId" = 0)")).toString(),
            shown);
    }
};

LAB_TEST_MAIN(tst_FrmEntTestDirect)
#include "tst_frmenttestdirect.moc"
