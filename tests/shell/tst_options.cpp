/*
 * Drives the options window through its own widgets on a fixture database, then checks the boxes
 * shown, the stored system values and the process globals. `init` sets up the fixture and logs in
 * a manager before each test, so a test sets only the globals or working date it cares about. It
 * does so before `openOptions`, because the window takes its first contents from them. A
 * `BoxGuard` catches message boxes and answers them with the buttons it was given. Whether the
 * window has closed is asked through `optionsOpen`, which carries out pending deletions first.
 */
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "shell/frmdialogdb.h"
#include "shell/frmoptions.h"
#include "shellfixture.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace lab;
using lab::shell::frmDialogDB;
using lab::shell::frmOptions;

namespace {

// Counts from the current date, so the tests hold on whatever day they run: day(-1) is yesterday,
// written as the date box writes it.
QString day(int offset)
{
    return text::formatDate(QDate::currentDate().addDays(offset));
}

} // namespace

class tst_Options : public QObject
{
    Q_OBJECT

    ShellFixture f;

    // Opens the window by name through the registry and then looks it up there under the same
    // name. The cast gives null if the registry holds no such window or one of another type.
    frmOptions *openOptions()
    {
        ui::WindowRegistry::instance().show(QStringLiteral("frmOptions"));
        return qobject_cast<frmOptions *>(ui::WindowRegistry::instance().find(QStringLiteral("frmOptions")));
    }

    // A closed window may still be waiting for its deferred deletion, which a test outside the
    // event loop would not see happen. Sending those events first makes the registry's answer
    // current.
    bool optionsOpen()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ui::WindowRegistry::instance().isLoaded(QStringLiteral("frmOptions"));
    }

    // These two read through the fixture and not from `gEntryDate` and `gActiveShiftId`, so a test
    // can tell a saved value from one changed only in memory.
    QDate storedDate() { return f.sysValue(QStringLiteral("EntryDate")).toDate(); }
    int storedShift() { return f.sysValue(QStringLiteral("ActiveShiftId")).toInt(); }

    // Sets the login globals directly, without a login window. The operator flag is a number, -1
    // for logged in and 0 for not; the user name comes back in the greeting of the confirmation
    // box.
    void logIn(bool manager)
    {
        gUserName = QStringLiteral("Ali");
        gIsManager = manager;
        gOperatorLoggedIn = manager ? 0 : -1;
    }

private Q_SLOTS:
    void initTestCase() { test::isolateUserFolders(); }
    // The manager's login is the default; `aForcedBackupComesFirst` logs in again with the role of
    // its row.
    void init()
    {
        f.setUp();
        logIn(true);
    }
    void cleanup() { f.tearDown(); }

    // The working date is given in days from today; a date box holding a past day is expected to
    // be yellow.
    void opensWithTheWorkingValues_data()
    {
        QTest::addColumn<int>("workingDate");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("today") << 0 << false;
        QTest::newRow("yesterday") << -1 << true;
    }

    // The values are put in the globals before the window opens and must show up in its boxes. The
    // second half changes the date and the tab by hand to see the colour and the enabled frame
    // follow.
    void opensWithTheWorkingValues()
    {
        QFETCH(int, workingDate);
        QFETCH(bool, yellow);
        f.setWorkingDate(QDate::currentDate().addDays(workingDate));
        gActiveShiftId = 2;
        gTopMargin = 720;
        gPrintOnLetterPad = true;
        gPatientSlipStyle = 3;
        frmOptions *w = openOptions();

        QCOMPARE(w->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(w->TabStrip1->currentIndex(), 0);
        // Only the frame of the current tab is enabled, so the keyboard cannot reach boxes on the
        // tab behind it.
        QVERIFY(w->picOptions_0->isEnabled());
        QVERIFY(!w->picOptions_1->isEnabled());
        QCOMPARE(w->txtSysDate->text(), day(workingDate));
        // Comparing the test for yellow with the expected flag lets one line serve both rows.
        QCOMPARE(frmOptions::backColor(w->txtSysDate) == frmOptions::Yellow, yellow);
        QCOMPARE(w->cboShifts->count(), 3);
        // Shift ids run 1 Morning, 2 Evening, 3 Night, so id 2 selects Evening.
        QCOMPARE(w->cboShifts->currentText(), QStringLiteral("Evening"));
        QVERIFY(w->chkPrintOnPad->isChecked());
        QCOMPARE(w->txtPrintTopMargin->text(), QStringLiteral("720"));
        // 1440 units make an inch: 720 / 1440 = 0.5.
        QCOMPARE(w->lblInches->text(), QStringLiteral("Inches=0.5''"));
        QCOMPARE(w->cboPatSlipStyle->currentText(), QStringLiteral("Patient Slip Style = Two Half Pages"));

        // The date box turns white once today's date is in it.
        w->txtSysDate->setText(day(0));
        QCOMPARE(frmOptions::backColor(w->txtSysDate), QColor(Qt::white));

        // Ctrl+Tab moves to the next tab, and from the last back to the first.
        w->txtSysDate->setFocus();
        // The key goes to the focused text box, which shows that the window handles it even while
        // a field has the focus. There are two tabs, so the second press, sent from a box on the
        // other tab, already wraps round.
        QTest::keyClick(w->txtSysDate, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->TabStrip1->currentIndex(), 1);
        QVERIFY(w->picOptions_1->isEnabled());
        QVERIFY(!w->picOptions_0->isEnabled());
        QTest::keyClick(w->txtPrintTopMargin, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w->TabStrip1->currentIndex(), 0);
    }

    // Each press adds one day until today is reached: -2 with three presses goes -1, 0, 0. A date
    // already past today is left alone, and 31 days back makes the steps start in an earlier
    // month.
    void nextDateNeverPassesToday_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("expected");
        QTest::newRow("today stays") << 0 << 1 << 0;
        QTest::newRow("two days back, one press") << -2 << 1 << -1;
        QTest::newRow("two days back, three presses") << -2 << 3 << 0;
        QTest::newRow("a future date stays") << 3 << 2 << 3;
        QTest::newRow("a month back") << -31 << 2 << -29;
    }

    void nextDateNeverPassesToday()
    {
        QFETCH(int, typed);
        QFETCH(int, presses);
        QFETCH(int, expected);
        frmOptions *w = openOptions();
        w->txtSysDate->setText(day(typed));
        // `click()` does not move the focus, so leaving the date box adds no day of its own and
        // only the presses count.
        for (int i = 0; i < presses; ++i)
            w->cmdSetNextDate->click();
        QCOMPARE(w->txtSysDate->text(), day(expected));
    }

    void leavingTheDateBoxMovesAPastDateOn()
    {
        frmOptions *w = openOptions();
        // Focus changes reach the widgets only in an active window, and this test depends on the
        // date box losing its focus.
        QVERIFY(QTest::qWaitForWindowActive(f.main));
        w->txtSysDate->setFocus();
        w->txtSysDate->setText(day(-5));
        QTest::keyClick(w->txtSysDate, Qt::Key_Return); // Enter moves on as Tab does
        QVERIFY(!w->txtSysDate->hasFocus());
        QCOMPARE(w->txtSysDate->text(), day(-4));
        // Clicking the button from inside the box applies the rule twice.
        w->txtSysDate->setFocus();
        // A real mouse press takes the focus first: leaving the box moves -4 to -3, then the click
        // moves -3 to -2.
        QTest::mouseClick(w->cmdSetNextDate, Qt::LeftButton);
        QCOMPARE(w->txtSysDate->text(), day(-2));
    }

    // Past the last shift the next one is the first: Night, id 3, gives Morning. `cmdNextBoth`
    // then moves date and shift one step each, from -3 to -2 and from Morning to Evening.
    void nextShiftWrapsToTheFirst()
    {
        gActiveShiftId = 3;
        frmOptions *w = openOptions();
        QCOMPARE(w->cboShifts->currentText(), QStringLiteral("Night"));
        w->cmdNextShift->click();
        QCOMPARE(w->cboShifts->currentText(), QStringLiteral("Morning"));
        w->txtSysDate->setText(day(-3));
        w->cmdNextBoth->click();
        QCOMPARE(w->txtSysDate->text(), day(-2));
        QCOMPARE(w->cboShifts->currentText(), QStringLiteral("Evening"));
    }

    // A past working date is not a change by itself. OK closes the window without a question and
    // leaves yesterday stored, not moved on to today.
    void okWithoutChangesWritesNothing()
    {
        f.setWorkingDate(QDate::currentDate().addDays(-1));
        frmOptions *w = openOptions();
        ui::BoxGuard boxes;
        w->cmdOK->click();
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!optionsOpen());
        QCOMPARE(storedDate(), QDate::currentDate().addDays(-1));
    }

    // The working date is yesterday and one press makes it today, hence day(0) instead of day(-1).
    // When both values change, one box carries both lines, the date first, joined by " AND".
    void changesAreConfirmedThenSavedTogether_data()
    {
        QTest::addColumn<bool>("changeDate");
        QTest::addColumn<bool>("changeShift");
        QTest::addColumn<QString>("message");
        const QString dateLine = QStringLiteral("Setting Current System Date <") + day(0) + QStringLiteral("> Instead of <")
            + day(-1) + QLatin1Char('>');
        const QString shiftLine = QStringLiteral("Setting Current Shift As <Evening> Instead of <Morning>");
        QTest::newRow("date") << true << false << QStringLiteral("Dear Ali!\r\n") + dateLine;
        QTest::newRow("shift") << false << true << QStringLiteral("Dear Ali!\r\n") + shiftLine;
        QTest::newRow("both") << true << true << QStringLiteral("Dear Ali!\r\n") + dateLine + QStringLiteral(" AND\r\n") + shiftLine;
    }

    // Answers the same pending changes twice, first with Cancel and then with OK. The second
    // answer works only if Cancel left the typed values in the window.
    void changesAreConfirmedThenSavedTogether()
    {
        QFETCH(bool, changeDate);
        QFETCH(bool, changeShift);
        QFETCH(QString, message);
        f.setWorkingDate(QDate::currentDate().addDays(-1));
        frmOptions *w = openOptions();
        if (changeDate)
            w->cmdSetNextDate->click();
        if (changeShift)
            w->cmdNextShift->click();
        {
            // Cancel keeps the window and writes nothing.
            ui::BoxGuard boxes({ui::Button::Cancel});
            // The guard for Cancel ends with this block, before the one for OK is made, so each
            // counts only its own box.
            w->cmdOK->click();
            QCOMPARE(boxes.requests().size(), 1);
            QCOMPARE(boxes.requests().first().text, message);
            QCOMPARE(boxes.requests().first().title, QStringLiteral("Confirm Date/Shift Changes"));
            QCOMPARE(boxes.requests().first().style, ui::Style::OKCancel + ui::Style::Information);
            QVERIFY(optionsOpen());
            QCOMPARE(storedDate(), QDate::currentDate().addDays(-1));
            QCOMPARE(storedShift(), 1);
        }
        // Given a value here so that the last check can see it emptied. Saving clears the name in
        // every row, even when only the date changes.
        gActiveShiftName = QStringLiteral("Morning");
        ui::BoxGuard boxes({ui::Button::OK});
        w->cmdOK->click();
        QCOMPARE(boxes.requests().size(), 1);
        QVERIFY(!optionsOpen());
        // A value that was not changed must survive the save of the other: in the "shift" row the
        // date stays at yesterday while the shift goes from 1 to 2.
        const QDate expectedDate = QDate::currentDate().addDays(changeDate ? 0 : -1);
        const int expectedShift = changeShift ? 2 : 1;
        QCOMPARE(storedDate(), expectedDate);
        QCOMPARE(storedShift(), expectedShift);
        // The globals must agree with what was stored, since the rest of the process works from
        // them.
        QCOMPARE(gEntryDate, expectedDate);
        QCOMPARE(gActiveShiftId, expectedShift);
        QCOMPARE(gActiveShiftName.toString(), QString());
    }

    // One text has the right form but names a day the calendar lacks, one is no date at all, and
    // one is missing.
    void aDateThatIsNotADateIsNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("no such day") << "31/02/2024";
        QTest::newRow("words") << "tomorrow";
        QTest::newRow("empty") << "";
    }

    // The next-date button leaves text it cannot read as it was typed. OK then shows the error in
    // place of the confirmation, keeps the window open for correction and leaves the stored date
    // at the fixture's, which is today.
    void aDateThatIsNotADateIsNotSaved()
    {
        QFETCH(QString, typed);
        frmOptions *w = openOptions();
        w->txtSysDate->setText(typed);
        w->cmdSetNextDate->click();
        QCOMPARE(w->txtSysDate->text(), typed);
        ui::BoxGuard boxes;
        w->cmdOK->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().title, QStringLiteral("System Values Save Error"));
        QCOMPARE(boxes.requests().first().icon, ui::Icon::Critical);
        // The message says what is wrong and how to put it right.
        QCOMPARE(boxes.requests().first().text, QStringLiteral("System Date <") + typed
                     + QStringLiteral("> Is Not A Valid Date.\r\nPlease Type It As Day/Month/Year, e.g. ") + day(0)
                     + QLatin1Char('.'));
        QVERIFY(optionsOpen());
        QCOMPARE(storedDate(), QDate::currentDate());
    }

    // The role decides whether compaction is offered in the backup dialog; `backUp` decides
    // whether the dialog's OK is pressed before it is closed.
    void aForcedBackupComesFirst_data()
    {
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("backUp");
        QTest::newRow("manager backs up") << true << true;
        QTest::newRow("operator backs up") << false << true;
        QTest::newRow("operator closes without a backup") << false << false;
    }

    // With the backup flag set, OK must pass through the modal backup dialog before the date is
    // stored. Whether a backup was made then decides between saving and refusing.
    void aForcedBackupComesFirst()
    {
        QFETCH(bool, manager);
        QFETCH(bool, backUp);
        logIn(manager);
        f.setWorkingDate(QDate::currentDate().addDays(-2));
        gForceBackupOnShiftChange = true;
        frmOptions *w = openOptions();
        w->cmdSetNextDate->click();

        bool compactionOffered = true;
        QString backupFile;
        // `cmdOK->click()` does not return while the modal dialog is up, so the dialog's part is
        // queued beforehand and runs in its event loop. The locals captured by reference stay
        // alive, because the click returns only after the dialog has ended.
        QTimer::singleShot(0, [&] {
            auto *utilities = qobject_cast<frmDialogDB *>(QApplication::activeModalWidget());
            QVERIFY(utilities);
            compactionOffered = utilities->chkCompactDB->isVisibleTo(utilities);
            backupFile = utilities->backupFile();
            if (backUp)
                utilities->OKButton->click(); // the options window waiting for it is no other form
            // Exit is pressed in both cases, as it ends the modal loop that the click below is
            // waiting in.
            utilities->cmdExit->click();
        });
        ui::BoxGuard boxes({ui::Button::OK});
        w->cmdOK->click();

        QCOMPARE(compactionOffered, manager);
        QCOMPARE(QFileInfo::exists(backupFile), backUp);
        // A backup clears the flag; closing without one leaves it set, so the demand stands for
        // the next attempt.
        QCOMPARE(gForceBackupOnShiftChange, !backUp);
        QVERIFY(gCnn.isOpen());
        // One box is the confirmation; without a backup the refusal follows as a second one.
        QCOMPARE(boxes.requests().size(), backUp ? 1 : 2);
        if (!backUp) {
            QCOMPARE(boxes.requests().last().text,
                     QStringLiteral("Could Not Set Date / Shift. Please Take Backup First. Lab Admin Requires To Take "
                                    "Backup Before Continuing to Next Shift."));
            QCOMPARE(boxes.requests().last().icon, ui::Icon::Critical);
        }
        // The window closes after a refusal too, and the date typed in it is lost: the stored one
        // stays at -2, where a backup lets it become -1.
        QVERIFY(!optionsOpen());
        QCOMPARE(storedDate(), QDate::currentDate().addDays(backUp ? -1 : -2));
        if (!backUp)
            return;

        // Later changes in the same run need no second backup.
        w = openOptions();
        w->cmdSetNextDate->click();
        ui::BoxGuard again({ui::Button::OK});
        // The date goes from -1 to today. No timer is queued to close a backup dialog this time,
        // so the save has to go through with the confirmation alone.
        w->cmdOK->click();
        QCOMPARE(again.requests().size(), 1);
        QCOMPARE(storedDate(), QDate::currentDate());
    }

    // The inches are the margin over 1440, cut to two places: 72 / 1440 = 0.05, 1000 / 1440 =
    // 0.694 shown as 0.69, 9999 / 1440 = 6.944 shown as 6.94. Letters after the digits are
    // dropped, and an empty box counts as 0.
    void printingOptionsAreSaved_data()
    {
        QTest::addColumn<QString>("margin");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("onPad");
        QTest::addColumn<QString>("inches");
        QTest::addColumn<int>("storedMargin");
        QTest::newRow("one inch, two half pages") << "1440" << 3 << true << "Inches=1''" << 1440;
        QTest::newRow("empty box") << "" << 0 << false << "Inches=0''" << 0;
        QTest::newRow("number then letters") << "72x" << 1 << true << "Inches=0.05''" << 72;
        QTest::newRow("to the hundredth") << "1000" << 2 << false << "Inches=0.69''" << 1000;
        QTest::newRow("widest") << "9999" << 2 << false << "Inches=6.94''" << 9999;
    }

    void printingOptionsAreSaved()
    {
        QFETCH(QString, margin);
        QFETCH(int, style);
        QFETCH(bool, onPad);
        QFETCH(QString, inches);
        QFETCH(int, storedMargin);
        frmOptions *w = openOptions();
        w->TabStrip1->setCurrentIndex(1);
        // Widths mean something only once the window is laid out on screen, so the box is measured
        // after this wait and before the text changes the label beside it.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int boxWidth = w->txtPrintTopMargin->width();
        w->txtPrintTopMargin->setText(margin);
        QCOMPARE(w->lblInches->text(), inches);
        // The label's text whole, and the box keeps its room.
        QCoreApplication::processEvents();
        QVERIFY(w->lblInches->width() >= w->lblInches->sizeHint().width());
        QCOMPARE(w->txtPrintTopMargin->width(), boxWidth);
        // The typed number must fit inside the box, so that its digits are not cut off.
        QVERIFY(w->txtPrintTopMargin->contentsRect().width()
                > w->txtPrintTopMargin->fontMetrics().horizontalAdvance(w->txtPrintTopMargin->text()));
        w->cboPatSlipStyle->setCurrentIndex(style);
        w->chkPrintOnPad->setChecked(onPad);
        ui::BoxGuard boxes;
        w->cmdSetPrinting->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().text, QStringLiteral("Printing Options Saved!"));
        // Unlike OK, this button saves and leaves the window open.
        QVERIFY(optionsOpen());
        QCOMPARE(f.sysValue(QStringLiteral("TopMargin")).toInt(), storedMargin);
        QCOMPARE(f.sysValue(QStringLiteral("PatientSlipStyle")).toInt(), style);
        // The check mark is stored as a number, -1 for on and 0 for off, while the global holds a
        // plain bool.
        QCOMPARE(f.sysValue(QStringLiteral("PrintOnLetterPad")).toInt(), onPad ? -1 : 0);
        QCOMPARE(gTopMargin, storedMargin);
        QCOMPARE(int(gPatientSlipStyle), style);
        QCOMPARE(gPrintOnLetterPad, onPad);
    }

    // The shift is changed in the window only, and two settings are changed behind its back in
    // storage. Apply must bring the stored settings into the globals without saving or resetting
    // the shift: the box still says Evening while the stored id is still 1.
    void applyReloadsTheSettingsAndKeepsTheBoxes()
    {
        frmOptions *w = openOptions();
        w->cmdNextShift->click();
        f.setSysValue(QStringLiteral("ForceBackupOnShiftChange"), -1);
        f.setSysValue(QStringLiteral("TopMargin"), 500);
        ui::BoxGuard boxes;
        w->cmdApply->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests().first().text, QStringLiteral("Default Applied Again"));
        QCOMPARE(boxes.requests().first().icon, ui::Icon::None);
        QVERIFY(gForceBackupOnShiftChange);
        QCOMPARE(gTopMargin, 500);
        QCOMPARE(w->cboShifts->currentText(), QStringLiteral("Evening"));
        QCOMPARE(storedShift(), 1);
    }
};

// The class with `Q_OBJECT` is defined in a source file, so its moc output has to be included
// after it.
LAB_TEST_MAIN(tst_Options)
#include "tst_options.moc"
