/*
 * Checks the window registry, which builds windows by name, keeps at most one open child window
 * per name, and shows modal windows over the main window. A test registers a builder, calls show()
 * and then compares the registry's answers with the MDI area and with a count of builds. The
 * registry is a single instance shared by all tests, so init() gives it a new area, clears the
 * rights check and registers the usual windows again. Closed windows are deleted later, which is
 * why some tests flush pending deletions before looking.
 */
#include "platform/text/error.h"
#include "platform/ui/windowregistry.h"
#include "testmain.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace lab::ui;

namespace {

// A child window that may refuse to close, as a window asking "Confirm Exit" would.
class ChildWindow : public QWidget
{
public:
    explicit ChildWindow(QWidget *parent) : QWidget(parent) {}
    bool refuseClose = false;

protected:
    // A close event starts out accepted, so leaving it alone lets the window close; only ignore()
    // stops it.
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
    }
};

// Carries out the deletions queued by deleteLater(), which would otherwise wait for an event loop.
// Deleting the window can queue its frame's deletion, hence the second pass.
void processDeletes()
{
    // The window goes first, then the frame it leaves behind.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestWindowRegistry : public QObject
{
    Q_OBJECT

    WindowRegistry &registry = WindowRegistry::instance();
    // Owns the whole window tree: the area is its central widget and goes with it, so m_area is a
    // plain pointer, valid until cleanup().
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea *m_area = nullptr;
    // Builds per window name; this tells a raised window from one that was built again.
    QHash<QString, int> m_built;

    // Registers a child window whose builder counts its calls. Using a name again replaces the
    // earlier registration, which the tests with their own permission function rely on. Without
    // such a function the window itself refuses nothing.
    void addChild(const QString &name, WindowRegistry::Allowed allowed = {})
    {
        registry.registerWindow(name, [this, name](QWidget *parent) {
            ++m_built[name];
            auto *window = new ChildWindow(parent);
            window->setObjectName(name);
            return window;
        }, WindowKind::Child, std::move(allowed));
    }

private Q_SLOTS:
    void init()
    {
        m_built.clear();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea;
        m_main->setCentralWidget(m_area);
        m_main->show();
        registry.setMdiArea(m_area);
        // An empty check lets every window open, and drops one left by an earlier test that refers
        // to that test's local variables.
        registry.setRightsCheck({});
        addChild(QStringLiteral("frmEntTests"));
        addChild(QStringLiteral("frmEntCustomers"));
    }

    void cleanup()
    {
        // Destroying the main window takes the area and its child windows along; deletions still
        // queued are then flushed so that none reaches the next test.
        m_main.reset();
        processDeletes();
    }

    void secondShowRaisesTheOpenWindow()
    {
        QVERIFY(registry.show(QStringLiteral("frmEntTests")));
        QWidget *tests = registry.find(QStringLiteral("frmEntTests"));
        QVERIFY(tests);
        QCOMPARE(tests->parentWidget(), m_area->activeSubWindow());

        QVERIFY(registry.show(QStringLiteral("frmEntCustomers")));
        QCOMPARE(m_area->activeSubWindow()->widget()->objectName(), QStringLiteral("frmEntCustomers"));

        // The window is already open, so the same object has to become active again, with its
        // build count still 1 and no third frame in the area.
        QVERIFY(registry.show(QStringLiteral("frmEntTests")));
        QCOMPARE(registry.find(QStringLiteral("frmEntTests")), tests);
        QCOMPARE(m_area->activeSubWindow()->widget(), tests);
        QCOMPARE(m_built.value(QStringLiteral("frmEntTests")), 1);
        QCOMPARE(m_area->subWindowList().size(), 2);
        // The order is compared too: tests before customers.
        QCOMPARE(registry.openWindows(),
                 (QList<QWidget *>{tests, registry.find(QStringLiteral("frmEntCustomers"))}));
    }

    void closedWindowIsUnloadedAndLoadedAnew_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close box of its frame") << "frame";
        QTest::newRow("its own close") << "window";
        QTest::newRow("unload by name") << "registry";
    }

    void closedWindowIsUnloadedAndLoadedAnew()
    {
        QFETCH(QString, how);
        const QString name = QStringLiteral("frmEntTests");
        registry.show(name);
        // QPointers turn null when their objects are deleted, so they can be examined after the
        // deletion where plain pointers could not.
        QPointer<QWidget> first = registry.find(name);
        QPointer<QWidget> frame = first->parentWidget();

        if (how == QLatin1String("frame"))
            QVERIFY(frame->close());
        else if (how == QLatin1String("window"))
            QVERIFY(first->close());
        else
            QVERIFY(registry.unload(name));

        // Unloaded at once, so a handler may open it again straight away.
        QVERIFY(!registry.isLoaded(name));
        QVERIFY(registry.openWindows().isEmpty());
        // Up to here the window is only forgotten by the registry; the flush deletes it and its
        // frame, and both pointers must then be null.
        processDeletes();
        QVERIFY(first.isNull());
        QVERIFY(frame.isNull());
        QVERIFY(m_area->subWindowList().isEmpty());

        QVERIFY(registry.show(name));
        QVERIFY(registry.isLoaded(name));
        // The count of 2 shows that the second show() built a new window and did not bring back
        // the closed one.
        QCOMPARE(m_built.value(name), 2);
        QCOMPARE(m_area->subWindowList().size(), 1);
    }

    void windowRefusingToCloseStaysLoaded()
    {
        const QString name = QStringLiteral("frmEntTests");
        registry.show(name);
        auto *window = static_cast<ChildWindow *>(registry.find(name));
        window->refuseClose = true;
        // Both ways of closing must respect the refusal: by name through the registry, and through
        // the frame.
        QVERIFY(!registry.unload(name));
        QVERIFY(!window->parentWidget()->close());
        // Had a refused close queued a deletion anyway, it would happen here and the window would
        // no longer be found.
        processDeletes();
        QCOMPARE(registry.find(name), window);
        window->refuseClose = false;
    }

    void refusedWindowIsNotBuilt_data()
    {
        QTest::addColumn<bool>("windowAllows");
        QTest::addColumn<bool>("rightsAllow");
        QTest::newRow("window refuses") << false << true;
        QTest::newRow("rights refuse") << true << false;
        QTest::newRow("both allow") << true << true;
    }

    void refusedWindowIsNotBuilt()
    {
        QFETCH(bool, windowAllows);
        QFETCH(bool, rightsAllow);
        const QString name = QStringLiteral("frmDialogDB");
        addChild(name, [=] { return windowAllows; });
        QStringList asked;
        registry.setRightsCheck([&](const QString &asking) {
            asked << asking;
            return rightsAllow;
        });

        const bool shown = registry.show(name);
        QCOMPARE(shown, windowAllows && rightsAllow);
        // A refusal has to come before the builder runs, so the count stays 0 and no empty frame
        // is left in the area.
        QCOMPARE(m_built.value(name), shown ? 1 : 0);
        QCOMPARE(registry.isLoaded(name), shown);
        QCOMPARE(m_area->subWindowList().size(), shown ? 1 : 0);
        // If the window itself allows, the rights check must be asked exactly once, with the
        // window's name. If it refuses, the test leaves open whether the check is asked.
        if (windowAllows)
            QCOMPARE(asked, QStringList{name});
    }

    void anOpenWindowIsRaisedOnlyWithTheRights_data()
    {
        QTest::addColumn<bool>("windowAllows");
        QTest::addColumn<bool>("rightsAllow");
        QTest::newRow("window refuses now") << false << true;
        QTest::newRow("rights refuse now") << true << false;
        QTest::newRow("both still allow") << true << true;
    }

    void anOpenWindowIsRaisedOnlyWithTheRights()
    {
        QFETCH(bool, windowAllows);
        QFETCH(bool, rightsAllow);
        // Opened under one login, asked for again under another.
        bool windowNow = true;
        bool rightsNow = true;
        const QString name = QStringLiteral("frmEntCustomers");
        // Both functions read local variables by reference, so changing those later changes the
        // answer for a window that is already open.
        addChild(name, [&] { return windowNow; });
        registry.setRightsCheck([&](const QString &) { return rightsNow; });
        QVERIFY(registry.show(name));
        // Brings another window to the front, so that a later raise, or its absence, can be seen
        // from the active subwindow.
        QVERIFY(registry.show(QStringLiteral("frmEntTests")));
        QWidget *tests = registry.find(QStringLiteral("frmEntTests"));
        QCOMPARE(m_area->activeSubWindow()->widget(), tests);

        windowNow = windowAllows;
        rightsNow = rightsAllow;
        bool prepared = false;
        // The preparing function runs for an open window too, but only if the show is allowed. A
        // refused show leaves the other window active.
        const bool shown = registry.show(name, [&](QWidget *) { prepared = true; });
        const bool allowed = windowAllows && rightsAllow;
        QCOMPARE(shown, allowed);
        QCOMPARE(prepared, allowed);
        QCOMPARE(m_area->activeSubWindow()->widget()->objectName(), allowed ? name : QStringLiteral("frmEntTests"));
        QCOMPARE(m_built.value(name), 1);
        // The check refers to a local variable, so it is removed before that goes out of scope.
        registry.setRightsCheck({});
    }

    void modalWindowIsNewEachTimeOverTheMainWindow()
    {
        const QString name = QStringLiteral("FCbc");
        QList<QPointer<QWidget>> made;
        registry.registerWindow(name, [&](QWidget *parent) {
            auto *sheet = new QDialog(parent);
            made << sheet;
            return sheet;
        }, WindowKind::Modal);

        for (int opening = 1; opening <= 2; ++opening) {
            bool loadedWhileOpen = false;
            bool modal = false;
            QWidget *owner = nullptr;
            // show() does not return until the modal window closes, so what happens meanwhile is
            // arranged in the preparing function. The zero timer fires once the dialog's own event
            // loop runs; its accept() ends that loop, and without it the test would hang.
            QVERIFY(registry.show(name, [&](QWidget *window) {
                window->setProperty("pHides", QStringLiteral("H2"));
                QTimer::singleShot(0, window, [&, window] {
                    loadedWhileOpen = registry.find(name) == window;
                    modal = window->isModal();
                    owner = window->parentWidget();
                    static_cast<QDialog *>(window)->accept();
                });
            }));
            // These flags start as false, so they also prove that the timer ran before show()
            // returned.
            QVERIFY(loadedWhileOpen);
            QVERIFY(modal);
            QCOMPARE(owner, m_main.get());
            QVERIFY(!registry.isLoaded(name));
            QCOMPARE(made.size(), opening);
            // No flush of deletions comes before this, so show() must have deleted the dialog by
            // the time it returns. The next opening therefore needs a new one, which the size of
            // the list confirms.
            QVERIFY(made.last().isNull()); // unloaded when it closed
        }
    }

    void unknownNameRaisesError()
    {
        // An unregistered name throws, which keeps it apart from a refused window, where show()
        // returns false.
        QVERIFY_THROWS_EXCEPTION(lab::Error, registry.show(QStringLiteral("frmNoSuchWindow")));
    }
};

LAB_TEST_MAIN(TestWindowRegistry)
#include "tst_windowregistry.moc"
