/*
 * Exercises the recovery window, where payments and discounts are entered against what a visit
 * still owes, with real key strokes and clicks inside an MDI area. A test stores a visit and
 * perhaps some recoveries, opens the window through the window registry or hands a visit over to
 * it, types into the grid, and then compares the screen with the "Recovery" and "PatientEntry"
 * rows. The order is prepare(), then stored data, then open(), then find() or startRecovery();
 * type() and key() go to whichever widget has the focus, so they depend on the steps before them.
 * Reports the window releases are caught in m_released instead of being produced.
 */
#include "accounts/frmentrecovery.h"
#include "accounts/register.h"
#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "platform/db/rowwrite.h"
#include "platform/db/values.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "receptionfixture.h"
#include "testmain.h"
#include "typing.h"
#include "workstation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using lab::accounts::frmEntRecovery;
using lab::ui::BoxGuard;
using lab::ui::Button;
using W = frmEntRecovery;

namespace {

// A fixed day, used as the global entry date, as the default date of visits and as the payment
// date, so the expected texts do not depend on the clock.
const QDate Today(2024, 3, 16);

// A visit of 670.5 with 50.25 discount, 500 paid and 20 other charges:
// 140.25 due. `day` is its entry date.
int visit(QDate day = Today, const char *total = "670.5")
{
    auto context = sampleContext();
    context.workingDate = day;
    auto fields = sampleFields();
    fields.amountTotal = money(total);
    // Worked out from the total rather than fixed, so a test can pass another total: 670.3 gives
    // 140.05.
    fields.dueBalance = fields.amountTotal - fields.discAmount - fields.paid + fields.otherCharges;
    return lab::reception::saveNewEntry(lab::gCnn, context, fields, {line(10, QStringLiteral("Haemoglobin"), "150")})
        .entrySerial;
}

// A stored recovery of the visit by an employee in a shift.
void recovery(int serial, const char *disc, const char *paid, int employee, int shift, QDate day = Today)
{
    // Goes straight to the table. The due stored with the row is a default Currency, and the
    // visit's own due is not lowered, so the window has to work out the running dues from the
    // amounts.
    lab::db::insertRow(lab::gCnn, u"Recovery",
                       {{QStringLiteral("EntrySerial"), serial},
                        {QStringLiteral("PaymentDate"), day},
                        {QStringLiteral("DiscAmount"), QVariant::fromValue(money(disc))},
                        {QStringLiteral("Paid"), QVariant::fromValue(money(paid))},
                        {QStringLiteral("DueBalance"), QVariant::fromValue(Currency())},
                        {QStringLiteral("EmployeeId"), employee},
                        {QStringLiteral("ShiftId"), shift}});
}

// Takes the stored value through the money type and back to text, so comparisons see one form of
// an amount whatever type the database driver returned.
QString amount(const QVariant &stored)
{
    return lab::text::valMoney(stored.toString()).toString();
}

QString storedDue(int serial)
{
    // value() instead of an index, so a visit that is not there yields an empty variant and not an
    // access outside the list.
    return amount(lab::gCnn.query(QStringLiteral(R"(SELECT "DueBalance" FROM "PatientEntry" WHERE "EntrySerial" = ?)"), {serial})
        .rows.value(0).value(0));
}

// Each stored recovery of the visit as "discount/paid/due".
QStringList storedRecoveries(int serial)
{
    QStringList rows;
    const auto stored = lab::gCnn.query(
        QStringLiteral(R"(SELECT "DiscAmount", "Paid", "DueBalance" FROM "Recovery" WHERE "EntrySerial" = ? )"
                       R"(ORDER BY "RecoverySerial")"),
        {serial});
    // The rows come in serial order, which lets a test compare the whole list at once. A recovery
    // of 0.3 that leaves 139.95 reads "0/0.3/139.95".
    for (const auto &row : stored.rows)
        rows << amount(row[0]) + QLatin1Char('/') + amount(row[1]) + QLatin1Char('/') + amount(row[2]);
    return rows;
}

} // namespace

class tst_FrmEntRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    QPointer<QMdiArea> m_area; // a top-level window: the workstation's end deletes it
    // Turns null when the window is deleted, which is how a test can tell that a window has closed
    // itself after a save.
    QPointer<frmEntRecovery> m_window;
    // The reports released so far, as the visit's serial and whether it was to be printed. Filled
    // by the callbacks set in init().
    QList<std::pair<qint32, bool>> m_released;

    // The input widget inside the field, since focus, typing and the enabled state are checked on
    // that and not on the field around it.
    QWidget *box(int i) { return m_window->txtRsFields[i]->editor(); }
    lab::widgets::EditGrid *grid() { return m_window->grdRecoveryDetails; }

    // Sets up the area, the catalogue and the globals the window works with. Tests that use
    // LAB_WORKSTATION_FOR_ROW call it a second time after the macro, because the catalogue and the
    // login belong to the station in use.
    void prepare()
    {
        // The area is made again only if the pointer has gone null, that is, after a workstation's
        // end has deleted the last one.
        if (!m_area) {
            m_area = new QMdiArea;
            m_area->resize(1300, 900);
            m_area->show();
            QVERIFY(QTest::qWaitForWindowActive(m_area));
        }
        lab::ui::WindowRegistry::instance().setMdiArea(m_area);
        addSampleCatalogue(lab::gCnn);
        // The manager is the default user. A test about an operator logs in again afterwards,
        // before it opens the window.
        m_station->logInAsManager();
        lab::gEntryDate = Today;
        // Recoveries stored with shift 2 therefore belong to the current shift, and those with
        // shift 1 do not.
        lab::gActiveShiftId = 2;
    }

    // Opened as the main menu opens it.
    void open()
    {
        // Works only after initTestCase() has registered the windows, as the registry looks them
        // up by name.
        QVERIFY(lab::ui::WindowRegistry::instance().show(QStringLiteral("frmEntRecovery")));
        m_window = qobject_cast<frmEntRecovery *>(lab::ui::WindowRegistry::instance().find(QStringLiteral("frmEntRecovery")));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_area));
    }

    // "&Search", the lab number typed and the box left: the search runs.
    void find(const QString &labNo, bool anyDate = false)
    {
        m_window->cmdSearchEntry->click();
        // With the date box left as the search button sets it, only visits of that date match;
        // clearing it lets the lab number match on every date.
        if (anyDate)
            static_cast<QLineEdit *>(box(W::BoxDate))->clear();
        typeInto(box(W::BoxLabNo), labNo);
        // Leaving the box starts the search, so typing alone finds nothing. The events are
        // processed afterwards to let whatever the search queued take effect.
        leave(box(W::BoxLabNo));
        QApplication::processEvents();
    }

    // The visit found and "&Add" pressed: the grid has the keyboard.
    void startRecovery(QDate day = Today)
    {
        m_window->cmdSearchEntry->click();
        // The date is typed in full, so the visit is found by both its day and its lab number.
        static_cast<QLineEdit *>(box(W::BoxDate))->setText(lab::text::formatDate(day));
        typeInto(box(W::BoxLabNo), QStringLiteral("A001"));
        {
            // The guard has no answers and is there to notice boxes: if the search says anything,
            // the test fails with that text. The inner scope ends it before "&Add" is pressed.
            BoxGuard unexpected;
            leave(box(W::BoxLabNo));
            QApplication::processEvents();
            QVERIFY2(unexpected.requests().isEmpty(), qPrintable(unexpected.requests().value(0).text));
        }
        m_window->cmdAddRecovery->click();
        QApplication::processEvents();
        QVERIFY(m_window->recoveryMode());
    }

    void type(const QString &text)
    {
        // The target is looked up when the keys are sent, so the text lands in the grid only while
        // the grid's editor has the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }

    void key(Qt::Key k)
    {
        // The focus can move with each key, so a sequence of calls follows it from cell to cell.
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    }

    QColor rowColour(int row)
    {
        // Read from the model behind the grid, so the colour is the one the view is given to
        // paint, not one taken from pixels.
        auto *view = grid()->findChild<QAbstractItemView *>();
        return view->model()->index(row, W::ColPaymentDate).data(Qt::BackgroundRole).value<QColor>();
    }

    void clickCell(int row, int column)
    {
        auto *view = grid()->findChild<QAbstractItemView *>();
        // Scrolled to first, because a cell outside the viewport has no place the mouse could hit.
        view->scrollTo(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
        QApplication::processEvents();
    }

    // The row's state sits under column -1, apart from the visible cells. It reads "1" once the
    // row is marked for deletion.
    QString state(int row) { return grid()->value(row, -1).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Once for the whole run, since the registry outlives the single tests.
        lab::accounts::registerWindows();
    }

    void init()
    {
        m_station = std::make_unique<Workstation>();
        // Emptied for each data row too, so a release noted in one row cannot satisfy the next.
        m_released.clear();
        // Both callers get a callback that only notes the call. A test that wants something else
        // sets its own, and this loop puts the noting one back before the next test.
        for (auto caller : {lab::RecoveryCaller::OpenFormat, lab::RecoveryCaller::FixFormat})
            lab::setReportRelease(caller, [this](qint32 serial, bool print) { m_released.append({serial, print}); });
        prepare();
    }

    void cleanup()
    {
        // Ending the station deletes the area as well, so both QPointers are null when the next
        // init() calls prepare().
        m_station.reset();
    }

    void aSearchFindsBlankOneOrSeveral_data()
    {
        QTest::addColumn<QString>("labNo");
        QTest::addColumn<bool>("anyDate");
        // 0 means that no box is expected; otherwise it is the button that answers the one
        // question.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("name");
        QTest::newRow("blank boxes") << "" << true << 0 << "Please give some Value to search ??.." << "";
        QTest::newRow("one visit") << "A001" << false << 0
                                   << "Ready to Add/Edit Recovery for Patient with Lab Id: A001" << "Amina Bibi";
        QTest::newRow("several not listed")
            << "A001" << true << int(Button::No) << "Multiple Records Searched. Please Search Again to find the right one."
            << "";
        QTest::newRow("several listed")
            << "A001" << true << int(Button::Yes)
            << "Select the record from the right Grid. Prese <M> to Modify. <A> to search again." << "";
    }
    void aSearchFindsBlankOneOrSeveral()
    {
        QFETCH(int, answer);
        QFETCH(QString, labNo);
        QFETCH(bool, anyDate);
        // Two visits share the lab number but not the day. With the date kept only today's
        // matches, and with it cleared both do, which brings up the question.
        visit();
        setStoredLabNo(lab::gCnn, QStringLiteral("A001"));
        visit(QDate(2024, 2, 1));
        open();
        QCOMPARE(m_window->windowTitle().left(12), QStringLiteral("Recoveries: "));
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        if (labNo.isEmpty()) {
            // Done by hand and not through find(), because the box must be entered and left with
            // nothing typed. The blank search is refused in the status line, without a box, and
            // the focus goes to the serial box.
            m_window->cmdSearchEntry->click();
            static_cast<QLineEdit *>(box(W::BoxDate))->clear();
            enter(box(W::BoxLabNo));
            leave(box(W::BoxLabNo));
            QApplication::processEvents();
            QVERIFY(box(W::BoxSerial)->hasFocus());
        } else {
            find(labNo, anyDate);
        }
        QCOMPARE(boxes.requests().size(), answer ? 1 : 0);
        QTEST(m_window->statusText(), "status");
        QTEST(m_window->boxText(W::BoxName), "name");
        QCOMPARE(m_window->grdFoundRecords->isVisible(), answer == int(Button::Yes));
        // A name is shown only where exactly one visit was found. Its due and reason are then
        // filled in, the lab number is locked and "&Add" waits with the focus.
        if (!m_window->boxText(W::BoxName).isEmpty()) {
            QCOMPARE(m_window->boxText(W::BoxDue), QStringLiteral("140.25"));
            QCOMPARE(m_window->boxText(W::BoxReason), QStringLiteral("Staff relative"));
            QVERIFY(m_window->cmdAddRecovery->hasFocus());
            QVERIFY(!box(W::BoxLabNo)->isEnabled());
        }
    }

    // Listed by entry date: the cursor on the second; d and f widen and
    // narrow the list, D and F do not; M shows the visit under the cursor.
    void theFoundListsKeys()
    {
        visit();
        setStoredLabNo(lab::gCnn, QStringLiteral("A001"));
        visit(QDate(2024, 2, 1));
        open();
        BoxGuard boxes({Button::Yes});
        find(QStringLiteral("A001"), true);
        auto *found = m_window->grdFoundRecords;
        QCOMPARE(found->rows(), 2);
        // The list runs from the older date to the newer, so row 1 is today's visit and the one of
        // 1 February is row 0.
        QCOMPARE(found->currentRow(), 1);
        QCOMPARE(found->currentColumn(), 2);
        const int narrow = found->width();
        for (char k : {'d', 'f'}) {
            // Turns the small letter into its capital, 'd' into 'D'. The capital goes first, while
            // the list is narrow, so a change of width would show.
            QTest::keyClick(QApplication::focusWidget(), char(k - 'a' + 'A'));
            QCOMPARE(found->width(), narrow);
            QTest::keyClick(QApplication::focusWidget(), k);
            QVERIFY(found->width() > narrow);
            // The same key pressed again takes the list back to its first width, so each key works
            // as a switch.
            QTest::keyClick(QApplication::focusWidget(), k);
            QCOMPARE(found->width(), narrow);
        }
        QTest::keyClick(QApplication::focusWidget(), 'M');
        QApplication::processEvents();
        // The date tells the two visits apart, as they have the lab number and the patient in
        // common.
        QCOMPARE(m_window->boxText(W::BoxDate).left(10), QStringLiteral("16/03/2024"));
    }

    void addNeedsAVisitAndAsksOnAZeroDue_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("recovering");
        QTest::newRow("no visit") << false << 0 << "First Search the Patient's Record for Recovery" << false;
        QTest::newRow("zero due, no") << true << int(Button::No)
                                      << "Zero Due Balance For the Lab No: A001\rDo you still want to Enter in Recovery Mode."
                                      << false;
        QTest::newRow("zero due, yes") << true << int(Button::Yes)
                                       << "Zero Due Balance For the Lab No: A001\rDo you still want to Enter in Recovery Mode."
                                       << true;
    }
    void addNeedsAVisitAndAsksOnAZeroDue()
    {
        QFETCH(bool, found);
        QFETCH(int, answer);
        visit();
        // Set in the table before the window opens, so the visit is found with nothing left to
        // pay.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = 0)"));
        open();
        if (found)
            find(QStringLiteral("A001"));
        // Made after the search, so it counts only what "&Add" brings up: one box in each row, a
        // notice when there is no visit and a question when the due is zero.
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        m_window->cmdAddRecovery->click();
        QApplication::processEvents();
        QCOMPARE(boxes.requests().size(), 1);
        QTEST(boxes.requests()[0].text, "text");
        QTEST(m_window->recoveryMode(), "recovering");
        // Both buttons change their meaning with the mode: in recovery mode "&Add" saves and
        // prints and "&Search" saves and shows, so the captions have to follow.
        QCOMPARE(m_window->cmdAddRecovery->text(),
                 m_window->recoveryMode() ? QStringLiteral("Save And &Print") : QStringLiteral("&Add"));
        QCOMPARE(m_window->cmdSearchEntry->text(),
                 m_window->recoveryMode() ? QStringLiteral("&Save And Show") : QStringLiteral("&Search"));
        if (!found)
            QVERIFY(m_window->cmdSearchEntry->hasFocus());
        // Answering No leaves the found visit on screen; only the mode stays off.
        QCOMPARE(m_window->boxText(W::BoxName), found ? QStringLiteral("Amina Bibi") : QString());
    }

    // An operator gets his own row of today's shift, or a new one; the
    // other rows take no typing and "Del X" is not there for him.
    void anOperatorTypesOnlyIntoHisOwnRow_data()
    {
        QTest::addColumn<bool>("hasOwnRow");
        QTest::newRow("a row of his today") << true;
        QTest::newRow("none of his") << false;
    }
    void anOperatorTypesOnlyIntoHisOwnRow()
    {
        QFETCH(bool, hasOwnRow);
        // prepare() logged the manager in, so this has to come before the window opens.
        m_station->logInAsOperator(7, QStringLiteral("Op"));
        const int serial = visit();
        recovery(serial, "0", "40", 9, 2);
        // The operator's own row is of shift 2, the current one, or of shift 1. A row of an
        // earlier shift does not count as his to change, so he then gets a third, new row.
        recovery(serial, "0", "30", 7, hasOwnRow ? 2 : 1);
        open();
        startRecovery();
        QVERIFY(grid()->isColumnHidden(W::ColDel));
        QCOMPARE(grid()->rows(), hasOwnRow ? 2 : 3);
        const int own = hasOwnRow ? 1 : 2;
        QCOMPARE(grid()->currentRow(), own);
        QCOMPARE(grid()->currentColumn(), int(W::ColDiscAmount));
        QVERIFY(grid()->isEditing());
        // Yellow marks a stored row that he may change. A row just added for him is not coloured.
        QCOMPARE(rowColour(own) == QColor(255, 255, 0), hasOwnRow);
        if (!hasOwnRow) {
            QCOMPARE(grid()->text(own, W::ColPaymentDate), QStringLiteral("16/03/2024"));
            QCOMPARE(grid()->text(own, W::ColReason), QStringLiteral("??.."));
            // The new row starts from the visit's stored due. recovery() does not lower that, so
            // it is 140.25 and not 70.25 after the payments of 40 and 30.
            QCOMPARE(grid()->text(own, W::ColDue), QStringLiteral("140.25"));
            QCOMPARE(grid()->text(own, W::ColPaid), QString());
        }
        // One row up belongs to somebody else or to another shift: the cursor may go there, but
        // the cell offers no editor.
        key(Qt::Key_Up);
        QCOMPARE(grid()->currentRow(), own - 1);
        QCOMPARE(grid()->cellKind(own - 1, W::ColDiscAmount), lab::widgets::CellKind::None);
        QVERIFY(!grid()->isEditing());
    }

    // Enter walks the row; a discount names its giver and wants a reason;
    // a ninth character goes nowhere.
    void theKeysOfTheRecoveryGrid()
    {
        visit();
        open();
        startRecovery();
        // With no recovery stored yet, even the manager gets one new row to type into.
        QCOMPARE(grid()->rows(), 1);
        type(QStringLiteral("50"));
        // Typing is enough to fill in the giver and the reason; the cell does not have to be left
        // first.
        QCOMPARE(grid()->text(0, W::ColGivenBy), QStringLiteral("Manager"));
        QCOMPARE(grid()->text(0, W::ColReason), QStringLiteral("??.."));
        QCOMPARE(grid()->cellKind(0, W::ColReason), lab::widgets::CellKind::List);
        key(Qt::Key_Return);
        QCOMPARE(grid()->currentColumn(), int(W::ColReason));
        // Enter goes from the discount to its reason and on to the payment.
        key(Qt::Key_Return);
        QCOMPARE(grid()->currentColumn(), int(W::ColPaid));
        // As long as any amount's text, and no longer.
        type(QStringLiteral("1,234,567,890.123400000009"));
        // 26 characters were typed and 25 are kept, so the closing 9 is dropped. Backspace then
        // leaves 24, which shows that the refused character was not held back somewhere.
        QCOMPARE(grid()->text(0, W::ColPaid), QStringLiteral("1,234,567,890.12340000000"));
        key(Qt::Key_Backspace);
        QCOMPARE(grid()->text(0, W::ColPaid), QStringLiteral("1,234,567,890.1234000000"));
        // From the payment, the last stop, Enter goes round to the discount of the same row.
        key(Qt::Key_Return);
        QCOMPARE(grid()->currentColumn(), int(W::ColDiscAmount));
        // Selects the "50", so the 0 replaces it instead of being added to it.
        grid()->setEditorSelection(0, 2);
        type(QStringLiteral("0"));
        QCOMPARE(grid()->text(0, W::ColGivenBy), QString());
        QCOMPARE(grid()->text(0, W::ColReason), QString());
        QCOMPARE(grid()->cellKind(0, W::ColReason), lab::widgets::CellKind::None);
        // Without a discount the reason has no editor, so Enter passes it by and lands on the
        // payment.
        key(Qt::Key_Return);
        QCOMPARE(grid()->currentColumn(), int(W::ColPaid));
        key(Qt::Key_F5);
        QVERIFY(m_window->cmdAddRecovery->hasFocus());
    }

    // The due runs in exact amounts: each counted row's due after it, and
    // the visit's in box 15; rows marked for deletion count nothing.
    void theRunningDueIsExact_data()
    {
        QTest::addColumn<QString>("total");
        // Split at the slash below: "0.05/5" is a discount of 0.05 and a payment of 5.
        QTest::addColumn<QStringList>("stored"); // "discount/paid"
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<QString>("due");
        // 670.5 - 50.25 - 500 + 20 = 140.25 before any recovery.
        QTest::newRow("tenths") << "670.5" << QStringList{"0.1/0.2", "0/0.3"} << QList<int>{}
                                << QStringList{"139.95", "139.65"} << "139.65";
        // Row 0 is marked, so its 30 does not count: 140.25 - 0.05 - 5 = 135.2 for row 1 and for
        // the visit.
        QTest::newRow("one marked") << "670.5" << QStringList{"10/20", "0.05/5"} << QList<int>{0}
                                    << QStringList{"0", "135.2"} << "135.2";
        // The total of 670.3 makes the due 140.05. Row 1 reads 140.05 - 0.05 - 5 = 135 although it
        // is marked too, while the visit's box is back at the full 140.05.
        QTest::newRow("all marked") << "670.3" << QStringList{"10/20", "0.05/5"} << QList<int>{0, 1}
                                    << QStringList{"0", "135"} << "140.05";
    }
    void theRunningDueIsExact()
    {
        QFETCH(QString, total);
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, marked);
        const int serial = visit(Today, qPrintable(total));
        // Stored as employee 9 in shift 1. The manager is logged in, so the rows are open to him
        // although they are not his.
        for (const QString &row : stored)
            recovery(serial, qPrintable(row.section(QLatin1Char('/'), 0, 0)), qPrintable(row.section(QLatin1Char('/'), 1)),
                     9, 1);
        open();
        startRecovery();
        for (int row : marked) {
            clickCell(row, W::ColDel);
            // Checked after each click, so a click that misses the cell fails here and not later
            // as a wrong sum.
            QCOMPARE(state(row), QStringLiteral("1"));
        }
        clickCell(0, W::ColPaymentDate); // every click recalculates
        QStringList dues;
        for (int r = 0; r < stored.size(); ++r)
            dues << grid()->text(r, W::ColDue);
        // The rows and the visit's box are compared separately, since with marked rows the last
        // row's due need not be the visit's.
        QTEST(dues, "dues");
        QTEST(m_window->boxText(W::BoxDue), "due");
    }

    // An operator's new row is offered the rest of the due as its payment,
    // and an amount he typed stays.
    void theOperatorIsOfferedTheRestOfTheDue()
    {
        m_station->logInAsOperator(7, QStringLiteral("Op"));
        visit();
        open();
        startRecovery();
        // A discount of 10.25 leaves 140.25 - 10.25 = 130, which is filled in as the payment and
        // brings the due to 0.
        type(QStringLiteral("10.25"));
        QCOMPARE(grid()->text(0, W::ColPaid), QStringLiteral("130"));
        QCOMPARE(m_window->boxText(W::BoxDue), QStringLiteral("0"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        // Three characters cover the offered "130", so the 100 replaces it.
        grid()->setEditorSelection(0, 3);
        type(QStringLiteral("100"));
        key(Qt::Key_Return);
        // Enter has gone round to the discount; five characters cover "10.25".
        grid()->setEditorSelection(0, 5);
        type(QStringLiteral("5"));
        // The offer is not made again over an amount typed by hand, or the 100 would have turned
        // into 135.25. The due is 140.25 - 5 - 100 = 35.25.
        QCOMPARE(grid()->text(0, W::ColPaid), QStringLiteral("100"));
        QCOMPARE(m_window->boxText(W::BoxDue), QStringLiteral("35.25"));
    }

    // The save stores the rows and the visit's due in exact amounts, a
    // manager's marked row is deleted, and the window is cleared.
    void aSaveStoresTheRowsAndTheDue_data()
    {
        addDialectRows();
    }
    void aSaveStoresTheRowsAndTheDue()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Needed again here: the macro works on m_station after init() has already prepared the
        // first one.
        prepare();
        const int serial = visit();
        recovery(serial, "0", "0.1", 9, 1);
        recovery(serial, "0", "40", 9, 1);
        open();
        startRecovery();
        QCOMPARE(grid()->rows(), 2); // the manager changes the rows there are
        QCOMPARE(grid()->currentRow(), 0);
        // The first row has no discount, so one Enter goes straight to its payment.
        key(Qt::Key_Return);
        grid()->setEditorSelection(0, 5);
        type(QStringLiteral("0.3"));
        // The payment of 40 is marked and no longer counts, so with 0.1 changed to 0.3 the due is
        // 140.25 - 0.3 = 139.95.
        clickCell(1, W::ColDel);
        QCOMPARE(m_window->boxText(W::BoxDue), QStringLiteral("139.95"));
        BoxGuard boxes;
        m_window->cmdAddRecovery->click();
        QCOMPARE(boxes.requests().size(), 0);
        // One row is left: the marked one is gone from the table, and the changed one carries the
        // due that was worked out, not the one it was stored with.
        QCOMPARE(storedRecoveries(serial), (QStringList{"0/0.3/139.95"}));
        QCOMPARE(storedDue(serial), QStringLiteral("139.95"));
        QCOMPARE(m_window->statusText(), QStringLiteral("Recovery Record Saved For PatientNo=A001"));
        // The serial can still be asked for after the boxes have been cleared.
        QCOMPARE(m_window->savedEntrySerial(), serial);
        QVERIFY(!m_window->recoveryMode());
        QCOMPARE(grid()->rows(), 0);
        QVERIFY(!grid()->isEnabled());
        QCOMPARE(m_window->boxText(W::BoxSerial), QString());
        QVERIFY(m_window->isVisible()); // opened from the menu: it stays
        QVERIFY(m_released.isEmpty());
    }

    // What is typed into a new row of a visit owing 140.25: what the save
    // asks or refuses, naming the cell, and what is stored.
    void amountsTypedAsARecovery_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<int>("answer"); // to the question, when one comes
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // "discount/paid/due"; empty: nothing stored
        // Each case is added once for every engine, so the texts and sums are checked on all of
        // them.
        for (const Engine &e : engines()) {
            // Names the row after the engine and the case and fills the dialect column, which
            // leaves the other five columns to the caller.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect;
            };
            row("the whole due") << "0"
                                 << "140.25" << 0 << ""
                                 << "0/140.25/0";
            // 40.25 + 100 comes to exactly 140.25, so there is nothing to ask and the due ends at
            // 0.
            row("a discount and the rest") << "40.25"
                                           << "100" << 0 << ""
                                           << "40.25/100/0";
            // The comma is read as grouping: 1000 - 140.25 = 859.75 too much. After a Yes the
            // surplus is stored as a negative due.
            row("grouped, an advance") << "0"
                                       << "1,000" << int(Button::Yes)
                                       << "Paid is Rs. 859.75 more than the due. Save it?"
                                       << "0/1000/-859.75";
            // 99,999,999 - 140.25 = 99,999,858.75, shown grouped in the question. The No keeps
            // everything out of the tables.
            row("far beyond, not saved") << "0"
                                         << "99,999,999" << int(Button::No)
                                         << "Paid is Rs. 99,999,858.75 more than the due. Save it?"
                                         << "";
            // A discount by itself can pass the due as well: 200 - 140.25 = 59.75, and the
            // question then names the discount and not the payment.
            row("a discount beyond the due")
                << "200"
                << "0" << int(Button::No) << "Disc Amount is Rs. 59.75 more than the due. Save it?"
                << "";
            row("letters") << "0"
                           << "12abc" << 0 << R"(Paid in Line 1: "12abc" is not an amount)"
                           << "";
            // Text that many number parsers would take as 100 is refused as an amount.
            row("an exponent") << "0"
                               << "1e2" << 0 << R"(Paid in Line 1: "1e2" is not an amount)"
                               << "";
            // Below zero is refused outright with no choice offered, unlike an amount that is too
            // large.
            row("a negative payment") << "0"
                                      << "-50" << 0 << R"(Paid in Line 1: "-50" is below zero)"
                                      << "";
            row("a negative discount") << "-10"
                                       << "0" << 0 << R"(Disc Amount in Line 1: "-10" is below zero)"
                                       << "";
        }
    }
    void amountsTypedAsARecovery()
    {
        QFETCH(QString, discount);
        QFETCH(QString, paid);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = visit();
        open();
        startRecovery();
        type(discount);
        key(Qt::Key_Return);
        // A discount can put the reason between the two amounts. The extra Enter passes it, so
        // every case goes on in the payment cell.
        if (grid()->currentColumn() == W::ColReason)
            key(Qt::Key_Return);
        QCOMPARE(grid()->currentColumn(), int(W::ColPaid));
        type(paid);
        BoxGuard boxes(answer ? QList<lab::ui::BoxAnswer>{Button(answer)} : QList<lab::ui::BoxAnswer>{});
        m_window->cmdAddRecovery->click();
        QStringList said;
        for (const auto &request : boxes.requests())
            said << request.text;
        // The whole list is compared, so a second box, or one where none is expected, fails the
        // test too.
        QCOMPARE(said, message.isEmpty() ? QStringList() : QStringList{message});
        // A refusal or a No must change nothing: the mode, the typed text, the recoveries and the
        // visit's due all stay as they were.
        if (stored.isEmpty()) {
            QVERIFY(m_window->recoveryMode());
            QCOMPARE(grid()->text(0, W::ColPaid), paid);
            QCOMPARE(storedRecoveries(serial), QStringList());
            QCOMPARE(storedDue(serial), QStringLiteral("140.25"));
            return;
        }
        QVERIFY(!m_window->recoveryMode());
        QCOMPARE(storedRecoveries(serial), QStringList{stored});
        // The third part of "0/1000/-859.75" is the due, and the visit must carry the same one as
        // its recovery.
        QCOMPARE(storedDue(serial), stored.section(QLatin1Char('/'), 2));
    }

    // Another workstation paid the due meanwhile: nothing is saved here,
    // the window stays in recovery mode with its rows, and no report goes.
    void aSaveMeetingAnotherWorkstationsIsRefused_data()
    {
        addDialectRows();
    }
    void aSaveMeetingAnotherWorkstationsIsRefused()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        prepare();
        const int serial = visit();
        // Set only while the window opens, so that it takes the caller over as it would from
        // result entry. A save that went through would then release a report, which gives the last
        // check its meaning.
        lab::gRecoveryCaller = qint16(lab::RecoveryCaller::FixFormat);
        open();
        lab::gRecoveryCaller = 0;
        startRecovery();
        key(Qt::Key_Return);
        type(QStringLiteral("140.25"));
        // A second connection to the same database plays the other workstation. It writes after
        // this window has read the due, so the window still shows 140.25 as owed.
        auto other = m_station->database().openAnother();
        other->execute(QStringLiteral(R"(INSERT INTO "Recovery" ("EntrySerial", "PaymentDate", "DiscAmount", "Paid", )"
                                      R"("DueBalance", "EmployeeId", "ShiftId") VALUES (?, ?, 0, 140.25, 0, 9, 1))"),
                       {serial, Today});
        // The visit's due is brought to 0 along with the new row, as a full payment made elsewhere
        // would leave it.
        other->execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = 0 WHERE "EntrySerial" = ?)"), {serial});
        BoxGuard boxes;
        m_window->cmdAddRecovery->click();
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].title, QStringLiteral("Add/Edit Save Error"));
        // Checked before use, because a window opened for a caller closes after a completed save,
        // and the pointer would then be null.
        QVERIFY(m_window);
        QVERIFY(m_window->recoveryMode());
        QCOMPARE(m_window->statusText(), QStringLiteral("Add/Edit Save Error"));
        QCOMPARE(grid()->text(0, W::ColPaid), QStringLiteral("140.25"));
        QVERIFY(grid()->isEnabled());
        // The one row is the other workstation's; the payment typed here was not added to it.
        QCOMPARE(storedRecoveries(serial).size(), 1);
        QVERIFY(m_released.isEmpty());
    }

    // Result entry hands a visit over: it is shown with "&Add" focused,
    // and the window keeps who sent it.
    void aVisitHandedOverIsShown()
    {
        const int serial = visit();
        QVERIFY(lab::handOverToRecovery(lab::RecoveryCaller::FixFormat, serial, QStringLiteral("A001"), true));
        QApplication::processEvents();
        m_window = qobject_cast<frmEntRecovery *>(lab::ui::WindowRegistry::instance().find(QStringLiteral("frmEntRecovery")));
        QVERIFY(m_window);
        // The global goes back to 0 once the visit has been handed over, so a window opened later
        // from the menu does not inherit the caller. The window's own copy remains.
        QCOMPARE(lab::gRecoveryCaller, qint16(0));
        QCOMPARE(m_window->recoveryCaller(), 2);
        QCOMPARE(m_window->boxText(W::BoxName), QStringLiteral("Amina Bibi"));
        QCOMPARE(m_window->boxText(W::BoxSerial), QString::number(serial));
        QCOMPARE(m_window->statusText(), QStringLiteral("Ready to Add/Edit Recovery for Patient with Lab Id: A001"));
        // Asks the window and not the application, so the check holds even when another window is
        // the active one.
        QCOMPARE(m_window->focusWidget(), m_window->cmdAddRecovery);
        // Finding a visit is not yet typing a recovery: the lab number is reported only after
        // "&Add" has been pressed.
        QCOMPARE(m_window->recoveryBeingTyped(), QString());
        m_window->cmdAddRecovery->click();
        QCOMPARE(m_window->recoveryBeingTyped(), QStringLiteral("A001"));
    }

    // A visit handed over that is no longer there is searched for once.
    void aVisitHandedOverThatIsGoneIsSearchedOnce()
    {
        // Made before the handover, since the search and its message can already run inside that
        // call.
        BoxGuard boxes;
        QVERIFY(lab::handOverToRecovery(lab::RecoveryCaller::FixFormat, 99, QStringLiteral("A001"), true));
        QApplication::processEvents();
        // Serial 99 was never stored. Exactly one message means that the failed search is not
        // started again when the focus moves on.
        QCOMPARE(boxes.requests().size(), 1);
        QVERIFY(boxes.requests()[0].text.startsWith(QStringLiteral("No Record Found for Patient/Lab No with Criteria ...")));
        m_window = qobject_cast<frmEntRecovery *>(lab::ui::WindowRegistry::instance().find(QStringLiteral("frmEntRecovery")));
        QCOMPARE(m_window->statusText(), QStringLiteral("Invalid Lab No for Patient. Please Search Again"));
    }

    // After the save, a window result entry opened releases that visit's
    // report once its dues are cleared, and closes either way.
    void theReportIsReleasedOnlyWhenTheDuesAreCleared_data()
    {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("released");
        QTest::newRow("cleared, printed") << "140.25" << true << "Dues are Clear. You can Produce Result Report!" << true;
        QTest::newRow("cleared, shown") << "140.25" << false << "Dues are Clear. You can Produce Result Report!" << true;
        QTest::newRow("still owing") << "40" << true << "Dues Are Still OutSatnding..." << false;
    }
    void theReportIsReleasedOnlyWhenTheDuesAreCleared()
    {
        QFETCH(QString, paid);
        QFETCH(bool, print);
        const int serial = visit();
        QVERIFY(lab::handOverToRecovery(lab::RecoveryCaller::FixFormat, serial, QStringLiteral("A001"), false));
        m_window = qobject_cast<frmEntRecovery *>(lab::ui::WindowRegistry::instance().find(QStringLiteral("frmEntRecovery")));
        QVERIFY(m_window);
        m_window->cmdAddRecovery->click();
        QApplication::processEvents();
        // Leaves the discount empty and goes on to the payment.
        key(Qt::Key_Return);
        type(paid);
        BoxGuard boxes;
        (print ? m_window->cmdAddRecovery : m_window->cmdSearchEntry)->click();
        // Lets the window finish closing; what the save queued has not run when click() returns.
        QApplication::processEvents();
        QCOMPARE(boxes.requests().size(), 1);
        QFETCH(QString, message);
        QVERIFY2(boxes.requests()[0].text.contains(message), qPrintable(boxes.requests()[0].text));
        QFETCH(bool, released);
        using Releases = QList<std::pair<qint32, bool>>;
        // A release must name this very visit and pass on which button was used: true for "Save
        // And &Print", false for "&Save And Show". Where 40 was paid, 100.25 is still owed and the
        // list stays empty.
        const Releases expected = released ? Releases{{serial, print}} : Releases{};
        QCOMPARE(m_released, expected);
        // Closed may mean deleted or only hidden, so either is accepted.
        QVERIFY(!m_window || !m_window->isVisible());
    }

    // The report shown after the save is in front, where the user sees it;
    // the window that sent the visit keeps its search button for the next.
    void aShownReportIsInFront()
    {
        const int serial = visit();
        auto &registry = lab::ui::WindowRegistry::instance();
        // A bare widget with just the search button, registered under the name of the result entry
        // window. The button's object name is what the last check looks for.
        registry.registerWindow(QStringLiteral("frmEntResultsFixFormat"), [](QWidget *parent) {
            auto *entry = new QWidget(parent);
            (new QPushButton(QStringLiteral("&Search"), entry))->setObjectName(QStringLiteral("cmdSearchEntry"));
            return entry;
        });
        QVERIFY(registry.show(QStringLiteral("frmEntResultsFixFormat")));
        QWidget *entry = registry.find(QStringLiteral("frmEntResultsFixFormat"));
        // Runs on every way out, including the early return of a failed check, so neither the
        // preview nor the entry window is left over for another test.
        const auto closed = qScopeGuard([&registry] {
            lab::report::closePreview(QStringLiteral("ARPatientResultsFF"));
            registry.unload(QStringLiteral("frmEntResultsFixFormat"));
        });
        // Takes the place of the noting callback from init() and opens a real preview, because the
        // test is about which window ends up in front.
        lab::setReportRelease(lab::RecoveryCaller::FixFormat, [](qint32, bool) {
            lab::report::showPreview(std::make_unique<lab::report::Report>(QStringLiteral("ARPatientResultsFF")));
        });
        QVERIFY(lab::handOverToRecovery(lab::RecoveryCaller::FixFormat, serial, QStringLiteral("A001"), false));
        m_window = qobject_cast<frmEntRecovery *>(registry.find(QStringLiteral("frmEntRecovery")));
        QVERIFY(m_window);
        m_window->cmdAddRecovery->click();
        QApplication::processEvents();
        key(Qt::Key_Return);
        type(QStringLiteral("140.25"));
        // The message box is really shown here, unlike under a BoxGuard, since showing and closing
        // it is what moves the activation between windows.
        clickAnsweringBoxes(m_window->cmdSearchEntry); // the message box shown, and closed
        // The main window active again, as the desktop makes it once the box is gone.
        m_area->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_area));
        QApplication::processEvents();
        // The recovery window has to be gone by now, or it could itself be the one in front.
        QVERIFY(!m_window);
        lab::report::PreviewWindow *preview = lab::report::findPreview(QStringLiteral("ARPatientResultsFF"));
        QVERIFY(preview);
        QVERIFY(m_area->activeSubWindow());
        QCOMPARE(m_area->activeSubWindow()->widget(), preview);
        // In stacking order the last window is the topmost one, so the preview is not merely
        // active but also uncovered.
        QCOMPARE(m_area->subWindowList(QMdiArea::StackingOrder).last()->widget(), preview);
        // Going back to the entry window must bring the keyboard to its search button, although
        // the recovery window and the preview were in front in between.
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(entry->parentWidget()));
        QCOMPARE(QApplication::focusWidget(), entry->findChild<QPushButton *>(QStringLiteral("cmdSearchEntry")));
    }
};

LAB_TEST_MAIN(tst_FrmEntRecovery)
#include "tst_frmentrecovery.moc"
