/*
 * Checks that form positions are saved, restored and centred correctly, for top-level windows and
 * for child windows inside an MDI area. Positions are set in pixels, stored as twips text under
 * the window's object name plus "Top" or "Left", and read back into a move. Each test starts from
 * an emptied settings folder, and the tests that expect or rule out a message keep a BoxGuard
 * alive during the call and read the requests it recorded.
 */
#include "platform/ui/msgbox.h"
#include "platform/ui/placement.h"
#include "platform/ui/settings.h"
#include "platform/ui/twips.h"
#include "platform/ui/windowregistry.h"
#include "testmain.h"

#include "testsupport.h"

#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace lab::ui;

namespace {

const QString App = QStringLiteral("Yrb");
const QString Section = QStringLiteral("Startup");

// Builds the text a saved coordinate should have. The product is narrowed to float and printed
// with seven significant digits, so 90 pixels at 15 twips per pixel give "1350", and 100 pixels at
// 13.0909 give "1309.091".
QString twipsText(int pixels, double twipsPerPixel)
{
    return QString::number(float(pixels * twipsPerPixel), 'g', 7);
}

std::unique_ptr<QWidget> window(const QString &name)
{
    auto frm = std::make_unique<QWidget>();
    // The object name is the first half of the settings key, so two windows with different names
    // keep separate positions.
    frm->setObjectName(name);
    frm->resize(300, 200);
    return frm;
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

    const QScreen *m_screen = nullptr;

private Q_SLOTS:
    // Runs before every test function and every data row, so a position stored by one row cannot
    // be found by the next. The user folders are isolated first because the path to be removed is
    // looked up after that.
    void init()
    {
        lab::test::isolateUserFolders();
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).removeRecursively();
        m_screen = screenOf();
    }

    void positionsRoundTripPerWindow()
    {
        auto tests = window(QStringLiteral("frmEntTests"));
        auto customers = window(QStringLiteral("frmEntCustomers"));
        BoxGuard guard;

        // First use: the top left corner.
        tests->move(300, 200);
        // The window was moved away from the corner beforehand; otherwise (0, 0) would also be the
        // result of a restore that did nothing.
        RestoreFormPosition(tests.get());
        QCOMPARE(tests->pos(), QPoint(0, 0));

        tests->move(120, 90);
        customers->move(40, 30);
        SaveFormPosition(tests.get());
        SaveFormPosition(customers.get());
        QCOMPARE(getSetting(App, Section, QStringLiteral("frmEntTestsTop")),
                 twipsText(90, twipsPerPixelY(m_screen)));
        QCOMPARE(getSetting(App, Section, QStringLiteral("frmEntTestsLeft")),
                 twipsText(120, twipsPerPixelX(m_screen)));

        // Both windows leave their saved places, so the positions compared below can only come
        // from the store.
        tests->move(0, 0);
        customers->move(0, 0);
        RestoreFormPosition(tests.get());
        RestoreFormPosition(customers.get());
        QCOMPARE(tests->pos(), QPoint(120, 90));
        QCOMPARE(customers->pos(), QPoint(40, 30));
        QVERIFY(guard.requests().isEmpty());
    }

    void storedTextNotANumberStopsTheRestore_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QPoint>("placed");
        // Qt Test calls a data function before init(), so m_screen may still be null here and the
        // screen is asked for directly. At 15 twips per pixel, 1500 becomes 100 pixels.
        const int topPixels = qRound(1500 / twipsPerPixelY(screenOf()));
        // The top is handled first. If it fails, the window keeps both old coordinates; if only
        // the left fails, the new top is already applied and x stays at 7.
        QTest::newRow("top fails, left not handled") << "abc" << "1500" << QPoint(7, 5);
        QTest::newRow("left fails after the top") << "1500" << "" << QPoint(7, topPixels);
    }

    void storedTextNotANumberStopsTheRestore()
    {
        QFETCH(QString, top);
        QFETCH(QString, left);
        saveSetting(App, Section, QStringLiteral("frmEntTestsTop"), top);
        saveSetting(App, Section, QStringLiteral("frmEntTestsLeft"), left);
        auto tests = window(QStringLiteral("frmEntTests"));
        tests->move(7, 5);
        BoxGuard guard;
        RestoreFormPosition(tests.get());
        QTEST(tests->pos(), "placed");
        QCOMPARE(guard.requests().size(), 1);
        QCOMPARE(guard.requests().first().title, QStringLiteral("Form Position Restore Error"));
        QCOMPARE(guard.requests().first().style, Style::Information);
        QCOMPARE(guard.requests().first().text, QStringLiteral("Type mismatch\r\nError No:    13"));
    }

    void unwritableStoreShowsOneSavingError()
    {
        // A folder created under the settings file's own name makes the write fail.
        QVERIFY(QDir().mkpath(settingsFile(App)));
        auto tests = window(QStringLiteral("frmEntTests"));
        BoxGuard guard;
        SaveFormPosition(tests.get());
        QCOMPARE(guard.requests().size(), 1); // the left is not tried after the top failed
        QCOMPARE(guard.requests().first().title, QStringLiteral("Form Position Saving Error"));
        QCOMPARE(guard.requests().first().icon, Icon::Information);
    }

    void centerFormHalvesTheDifference_data()
    {
        QTest::addColumn<QSize>("size");
        const QSize screen = screenOf()->geometry().size();
        // The odd height can leave half a pixel: on a screen 1080 high, (1080 - 201) / 2.0 is
        // 439.5 and rounds to 440. Integer division would give 439.
        QTest::newRow("smaller than the screen") << QSize(300, 201);
        // The differences are -100 and -60, so the window is expected at (-50, -30): on a screen,
        // a negative position is kept.
        QTest::newRow("larger than the screen") << screen + QSize(100, 60);
    }

    void centerFormHalvesTheDifference()
    {
        QFETCH(QSize, size);
        auto about = window(QStringLiteral("frmAbout"));
        about->resize(size);
        CenterForm(about.get());
        const QSize screen = m_screen->geometry().size();
        QCOMPARE(about->pos(), QPoint(qRound((screen.width() - size.width()) / 2.0),
                                      qRound((screen.height() - size.height()) / 2.0)));
        if (size.width() > screen.width())
            QVERIFY(about->x() < 0 && about->y() < 0);
    }

    void childWindowIsPlacedByItsFrameInTheWorkArea()
    {
        // Stored before the window is shown, because the registered builder restores the position
        // while it creates the form.
        saveSetting(App, Section, QStringLiteral("frmEntSuppliersTop"),
                    twipsText(40, twipsPerPixelY(m_screen)));
        saveSetting(App, Section, QStringLiteral("frmEntSuppliersLeft"),
                    twipsText(60, twipsPerPixelX(m_screen)));
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1000, 800);
        main.show();
        WindowRegistry &registry = WindowRegistry::instance();
        registry.setMdiArea(area);
        registry.registerWindow(QStringLiteral("frmEntSuppliers"), [](QWidget *parent) {
            auto *frm = new QWidget(parent);
            frm->setObjectName(QStringLiteral("frmEntSuppliers"));
            RestoreFormPosition(frm); // its load
            return frm;
        });
        QVERIFY(registry.show(QStringLiteral("frmEntSuppliers")));
        QWidget *frm = registry.find(QStringLiteral("frmEntSuppliers"));
        // The form sits inside a subwindow frame, and the frame's position in the area is what
        // counts, not the form's position in the frame.
        QCOMPARE(frm->parentWidget()->pos(), QPoint(60, 40));

        frm->parentWidget()->move(80, 20);
        SaveFormPosition(frm);
        QCOMPARE(getSetting(App, Section, QStringLiteral("frmEntSuppliersLeft")),
                 twipsText(80, twipsPerPixelX(m_screen)));
    }

    // The screen is larger than the work area: centring on it put a window
    // partly out of the area's sight.
    void childWindowIsCentredInTheWorkArea_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // (-1, -1) marks a position to be worked out in the test, since the viewport's size is not
        // known until the main window is shown.
        QTest::newRow("smaller than the area") << QSize(300, 200) << QPoint(-1, -1);
        // An oversized child window goes to the corner, unlike an oversized top-level window, so
        // its title bar stays reachable.
        QTest::newRow("larger than the area") << QSize(2000, 1500) << QPoint(0, 0);
    }

    void childWindowIsCentredInTheWorkArea()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QMainWindow main;
        auto *area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(700, 500);
        main.show();
        auto *frm = new QWidget;
        frm->setObjectName(QStringLiteral("frmCentred"));
        QMdiSubWindow *sub = area->addSubWindow(frm);
        sub->show();
        // Sized after being shown, so the size in the row is the one in force when CenterForm
        // runs.
        sub->resize(size);
        CenterForm(frm);
        const QSize room = area->viewport()->size();
        if (expected == QPoint(-1, -1))
            expected = QPoint(qRound((room.width() - size.width()) / 2.0), qRound((room.height() - size.height()) / 2.0));
        QCOMPARE(sub->pos(), expected);
    }
};

LAB_TEST_MAIN(TestPlacement)
#include "tst_placement.moc"
