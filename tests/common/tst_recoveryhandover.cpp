/*
 * Tests the hand-over of a visit from a result-entry window to the recovery window: the question
 * about dues, the caller mode kept in gRecoveryCaller, the release callback of each caller, and
 * the focus going back to the caller. init() builds a main window with an MDI area for every test
 * and points the shared window registry at it. FakeRecoveryDesk then stands in for the recovery
 * window and records what it sees while it loads and receives, and the tests compare that record.
 * BoxGuard supplies the answers to message boxes and keeps the requests.
 */
#include "common/globals.h"
#include "common/recoveryhandover.h"
#include "errorof.h"
#include "fakerecoverydesk.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"
#include "testmain.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace lab;
using lab::test::FakeRecoveryDesk;
using ui::BoxGuard;
using ui::Button;

namespace {

// A result-entry window: only its search button matters here.
class SearchingWindow : public QWidget
{
public:
    explicit SearchingWindow(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // The search button is found by its object name. The other button takes the focus here, so
        // the focus test passes only if the focus really moves.
        auto *search = new QPushButton(QStringLiteral("&Search"), this);
        search->setObjectName(QStringLiteral("cmdSearchEntry"));
        auto *other = new QPushButton(QStringLiteral("E&xit"), this);
        other->move(0, 40);
        other->setFocus();
    }
};

// A desk whose load fails.
class BrokenDesk : public QWidget
{
public:
    explicit BrokenDesk(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // Thrown from the constructor, so no finished window ever exists and the error has to
        // travel out through handOverToRecovery().
        throw Error(ErrorCode::InvalidUse, QStringLiteral("cannot load"));
    }
};

} // namespace

class TestRecoveryHandOver : public QObject
{
    Q_OBJECT

    QMainWindow *m_main = nullptr;
    // One instance serves the whole process, so it must be given the new area before each test.
    ui::WindowRegistry &registry() { return ui::WindowRegistry::instance(); }

private slots:
    void init()
    {
        m_main = new QMainWindow;
        auto *area = new QMdiArea;
        m_main->setCentralWidget(area);
        // The main window owns the area, so this pointer is good only until cleanup() deletes
        // m_main.
        registry().setMdiArea(area);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
        FakeRecoveryDesk::install();
        gUserName = QStringLiteral("Sadia");
        // A mode left behind by a failed test would otherwise spoil the checks for 0 in the next
        // one.
        gRecoveryCaller = 0;
    }

    void cleanup()
    {
        delete m_main;
        m_main = nullptr;
        QApplication::processEvents();
    }

    void theDuesQuestion_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("yes") << Button::Yes << true;
        QTest::newRow("no") << Button::No << false;
    }

    void theDuesQuestion()
    {
        QFETCH(Button, answer);
        QFETCH(bool, wanted);
        BoxGuard boxes({answer});
        // The name has two blanks before it and one after. The expected text has exactly one on
        // each side, so the name is trimmed and the brackets bring their own blanks.
        QCOMPARE(askToRunRecovery(QStringLiteral("  Amina Bibi ")), wanted);
        QCOMPARE(boxes.requests().size(), 1);
        const ui::BoxRequest &box = boxes.requests().first();
        QCOMPARE(box.text, QStringLiteral("Dear Sadia!\r\nDues Are OutSatnding For [ Amina Bibi ]\r\n"
                                          "You Cannot Produce Result Report Without Clearing Dues.\r\n"
                                          "Would you like to Run Recovery Form ?"));
        QCOMPARE(box.title, QStringLiteral("Korvi Vemo"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QCOMPARE(box.buttons, (QList<Button>{Button::Yes, Button::No}));
        // Asking does not set the caller mode, whatever the answer; that belongs to the hand-over.
        QCOMPARE(gRecoveryCaller, qint16(0));
    }

    // The caller mode is set before the fresh window loads and stays until
    // it has received the visit; it is 0 again afterwards.
    void aFreshWindowReceivesTheVisitWithTheCallerSet()
    {
        // A recovery window is already open with nothing typed in it. This is the first load, made
        // with mode 0, and the hand-over must replace the window without asking.
        QVERIFY(registry().show(RecoveryDesk::windowName()));
        QWidget *first = registry().find(RecoveryDesk::windowName());
        QCOMPARE(FakeRecoveryDesk::record().callerAtLoad, qint16(0));

        BoxGuard boxes;
        QVERIFY(handOverToRecovery(RecoveryCaller::FixFormat, 4711, QStringLiteral("A07"), true));
        QApplication::processEvents();
        const FakeRecoveryDesk::Record &r = FakeRecoveryDesk::record();
        // One load came from show() above and one from the hand-over; a reused window would leave
        // the count at 1.
        QCOMPARE(r.loads, 2);
        QCOMPARE(r.callerAtLoad, qint16(2));
        QCOMPARE(r.callerAtReceive, qint16(2));
        QCOMPARE(r.serial, 4711);
        QCOMPARE(r.labNo, QStringLiteral("A07"));
        QVERIFY(r.repaint);
        QCOMPARE(gRecoveryCaller, qint16(0));
        QVERIFY(registry().find(RecoveryDesk::windowName()) != first);
        QVERIFY(boxes.requests().isEmpty());
    }

    void aRecoveryBeingTypedIsClosedOnlyWhenTheUserAgrees_data()
    {
        QTest::addColumn<Button>("answer");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("yes: the typed recovery goes") << Button::Yes << true;
        QTest::newRow("no: it stays") << Button::No << false;
    }

    void aRecoveryBeingTypedIsClosedOnlyWhenTheUserAgrees()
    {
        QFETCH(Button, answer);
        QFETCH(bool, handedOver);
        QVERIFY(registry().show(RecoveryDesk::windowName()));
        QWidget *typing = registry().find(RecoveryDesk::windowName());
        // Makes the open desk look as if a recovery for B12 were half typed, which is what makes
        // the hand-over ask.
        FakeRecoveryDesk::record().typing = QStringLiteral("B12");

        BoxGuard boxes({answer});
        QCOMPARE(handOverToRecovery(RecoveryCaller::FixFormat, 99, QStringLiteral("C03"), false), handedOver);
        QApplication::processEvents();
        QCOMPARE(boxes.requests().size(), 1);
        // The question names both sides: B12, which would be lost, and C03, which wants to come
        // in.
        QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("B12")));
        QVERIFY(boxes.requests()[0].text.contains(QStringLiteral("C03")));
        QCOMPARE(boxes.requests()[0].defaultButton, Button::No);
        // With Yes a second window loads and receives serial 99. With No the first window stays,
        // the count stays 1 and the serial is still 0.
        QCOMPARE(FakeRecoveryDesk::record().loads, handedOver ? 2 : 1);
        QCOMPARE(registry().find(RecoveryDesk::windowName()) == typing, !handedOver);
        QCOMPARE(FakeRecoveryDesk::record().serial, handedOver ? 99 : 0);
        QCOMPARE(gRecoveryCaller, qint16(0));
    }

    void theCallerIsResetWhenTheHandOverFails()
    {
        // Takes the place of the fake under the same name, so the hand-over opens a window that
        // cannot load.
        registry().registerWindow<BrokenDesk>(RecoveryDesk::windowName());
        QCOMPARE(errorOf([] { handOverToRecovery(RecoveryCaller::OpenFormat, 5, QStringLiteral("A01"), false); }),
                 ErrorCode::InvalidUse);
        // The reset must also happen when an error passes through, or a recovery window opened
        // later would load in this caller's mode.
        QCOMPARE(gRecoveryCaller, qint16(0));
    }

    void theReleaseIsTheCallersOwn()
    {
        QList<std::pair<qint32, bool>> sent;
        setReportRelease(RecoveryCaller::FixFormat, [&](qint32 serial, bool print) { sent.append({serial, print}); });
        releaseReport(RecoveryCaller::FixFormat, 12, true);
        releaseReport(RecoveryCaller::FixFormat, 13, false);
        QCOMPARE(sent, (QList<std::pair<qint32, bool>>{{12, true}, {13, false}}));
        // An empty function takes the release away; releasing for that caller is then an error and
        // not a silent no-op.
        setReportRelease(RecoveryCaller::OpenFormat, {});
        QCOMPARE(errorOf([] { releaseReport(RecoveryCaller::OpenFormat, 12, true); }), ErrorCode::InvalidUse);
        // The callback refers to the local list above, so it must be gone before this test
        // returns.
        setReportRelease(RecoveryCaller::FixFormat, {});
    }

    void theCallersSearchButtonTakesTheFocus()
    {
        registry().registerWindow<SearchingWindow>(QStringLiteral("frmEntResultsFixFormat"));
        QVERIFY(registry().show(QStringLiteral("frmEntResultsFixFormat")));
        // Opened after the caller, so that the focus has to come back from another window.
        QVERIFY(registry().show(RecoveryDesk::windowName()));
        QWidget *caller = registry().find(QStringLiteral("frmEntResultsFixFormat"));
        focusCallerSearch(RecoveryCaller::FixFormat);
        QApplication::processEvents();
        // Focus changes can take several turns of the event loop, so the comparison is retried
        // until it holds or times out.
        QTRY_COMPARE(QApplication::focusWidget(), caller->findChild<QPushButton *>(QStringLiteral("cmdSearchEntry")));
        focusCallerSearch(RecoveryCaller::OpenFormat); // not open: nothing happens
    }
};

LAB_TEST_MAIN(TestRecoveryHandOver)
#include "tst_recoveryhandover.moc"
