/*
 * Drives real key presses through a small window and checks where focus, text, clicks and
 * shortcuts end up. All tests but the one on the text limit build a fresh Window, wait until it is
 * active, focus a field, send a key to it and look at the result. The tests of the preview and of
 * claimed keys install a callback on the window's Keyboard, whose returned action decides whether
 * the key goes further. The wait must come first, since the application has a focus widget only
 * while one of its windows is active.
 */
#include "platform/ui/keyboard.h"
#include "platform/ui/textbox.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace lab::ui;
using KeyAction = Keyboard::KeyAction;

namespace {

// A window of the usual kinds of field, in tab order.
struct Window
{
    QWidget root;
    Keyboard *keys = nullptr;
    int clicks = 0;

    template <class W>
    W *add(const QString &name)
    {
        // Qt takes the default tab order from the order in which widgets are created, so the order
        // of the add calls below is what the focus tests rely on.
        auto *widget = new W(&root);
        widget->setObjectName(name);
        root.layout()->addWidget(widget);
        return widget;
    }

    Window()
    {
        // The layout must be there before the first add, which reaches it through root.layout().
        new QVBoxLayout(&root);
        add<QLineEdit>(QStringLiteral("txtFirst"));
        // Enter in txtFirst must step over this one to txtSecond, and Enter in txtSecond over the
        // hidden one to txtLong.
        add<QLineEdit>(QStringLiteral("txtDisabled"))->setEnabled(false);
        add<QLineEdit>(QStringLiteral("txtSecond"));
        add<QLineEdit>(QStringLiteral("txtHidden"))->hide();
        // The two boxes lie on either side of the limit the tests check: at 200 characters Enter
        // stays in the box as a line break, at exactly 100 it moves on.
        add<TextBox>(QStringLiteral("txtLong"))->setMaxLength(200);
        add<TextBox>(QStringLiteral("txtShort"))->setMaxLength(100);
        add<QTableWidget>(QStringLiteral("grdTests"))->setRowCount(2);
        QObject::connect(add<QPushButton>(QStringLiteral("cmdSave")), &QPushButton::clicked,
                         [this] { ++clicks; });
        add<QComboBox>(QStringLiteral("cboCustomer"))->setEditable(true);
        add<QDateEdit>(QStringLiteral("dtpFrom"));
        add<QLineEdit>(QStringLiteral("txtLast"));
        keys = new Keyboard(&root);
        root.show();
        root.activateWindow();
    }

    QWidget *field(const QString &name) const { return root.findChild<QWidget *>(name); }
    // Empty when nothing has focus, but also when the focused widget has no object name, like the
    // line edit made in fieldsAddedLaterAreWatched.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterMovesToTheNextFieldUnlessTheFieldKeepsIt_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focusAfter");

        QTest::newRow("line edit, over a disabled one") << "txtFirst" << int(Qt::Key_Return) << "txtSecond";
        QTest::newRow("keypad Enter, over a hidden one") << "txtSecond" << int(Qt::Key_Enter) << "txtLong";
        QTest::newRow("box of several lines above 100 keeps it") << "txtLong" << int(Qt::Key_Return) << "txtLong";
        QTest::newRow("box of several lines of 100 moves") << "txtShort" << int(Qt::Key_Return) << "grdTests";
        QTest::newRow("grid keeps it") << "grdTests" << int(Qt::Key_Return) << "grdTests";
        QTest::newRow("push button keeps it") << "cmdSave" << int(Qt::Key_Return) << "cmdSave";
        QTest::newRow("editable combo box") << "cboCustomer" << int(Qt::Key_Return) << "dtpFrom";
        QTest::newRow("date box") << "dtpFrom" << int(Qt::Key_Return) << "txtLast";
        QTest::newRow("last field wraps round") << "txtLast" << int(Qt::Key_Return) << "txtFirst";
    }

    void enterMovesToTheNextFieldUnlessTheFieldKeepsIt()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.root));
        QWidget *start = window.field(from);
        start->setFocus();
        // The start has to hold focus first, or the comparison after the key would say nothing
        // about what the key did.
        QCOMPARE(window.focused(), from);

        QTest::keyClick(start, Qt::Key(key));
        QTEST(window.focused(), "focusAfter");
        // Enter on the push button presses it exactly once; on the other fields it must not reach
        // the button, even from grdTests just before it.
        QCOMPARE(window.clicks, from == QLatin1String("cmdSave") ? 1 : 0);
        // For the text boxes focus is only half the result: the one that keeps Enter gains a line
        // break, read back as "\r\n", and the one that moves on must stay empty.
        if (auto *box = qobject_cast<TextBox *>(start))
            QCOMPARE(box->text(), from == QLatin1String("txtLong") ? QStringLiteral("\r\n") : QString());
    }

    // Consume stops the key altogether, Continue leaves it to the usual handling, and
    // PassToControl gives it to the field even where Enter would move on: txtShort then keeps
    // focus and gains a line break.
    void previewSeesEveryKeyFirstAndOnce_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<KeyAction>("action");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<QString>("textAfter");

        QTest::newRow("consumed letter") << "txtFirst" << int(Qt::Key_Y) << KeyAction::Consume << "txtFirst" << "";
        QTest::newRow("letter left alone") << "txtFirst" << int(Qt::Key_Y) << KeyAction::Continue << "txtFirst" << "y";
        QTest::newRow("consumed Enter") << "txtFirst" << int(Qt::Key_Return) << KeyAction::Consume << "txtFirst" << "";
        QTest::newRow("Enter left alone") << "txtFirst" << int(Qt::Key_Return) << KeyAction::Continue << "txtSecond" << "";
        QTest::newRow("Enter passed to the box")
            << "txtShort" << int(Qt::Key_Return) << KeyAction::PassToControl << "txtShort"
            << "\r\n";
        // A key that a widget ignores travels on to its parent, so this row checks that the
        // preview is not called a second time on that way. The grid has no text to compare; its
        // textAfter is not read.
        QTest::newRow("Enter the grid ignores") << "grdTests" << int(Qt::Key_Return) << KeyAction::Continue << "grdTests" << "";
    }

    void previewSeesEveryKeyFirstAndOnce()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(KeyAction, action);
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.root));
        QList<QWidget *> targets;
        window.keys->setPreview([&](QWidget *target, QKeyEvent *event) {
            // Only the key under test is recorded, while the action is returned for whatever key
            // comes by.
            if (event->key() == key)
                targets << target;
            return action;
        });
        QWidget *start = window.field(from);
        start->setFocus();

        QTest::keyClick(start, Qt::Key(key));
        // Comparing the whole list checks two things: the preview ran once, and its target was the
        // focused field and not the window around it.
        QCOMPARE(targets, QList<QWidget *>{start});
        QTEST(window.focused(), "focusAfter");
        if (auto *edit = qobject_cast<QLineEdit *>(start))
            QTEST(edit->text(), "textAfter");
        if (auto *box = qobject_cast<TextBox *>(start))
            QTEST(box->text(), "textAfter");
    }

    // The Keyboard exists before these widgets do, and the line edit is a grandchild of the
    // window, so it has to notice fields added later and at depth. Created last, the new field is
    // also last in tab order, and Enter wraps from it to txtFirst.
    void fieldsAddedLaterAreWatched()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.root));
        auto *frame = new QWidget(&window.root);
        auto *added = new QLineEdit(frame);
        new QVBoxLayout(frame);
        frame->layout()->addWidget(added);
        window.root.layout()->addWidget(frame);
        // A child added to a window already on screen stays hidden until shown, and a hidden field
        // cannot take focus.
        frame->show();
        added->setFocus();
        QTest::keyClick(added, Qt::Key_Return);
        QCOMPARE(window.focused(), QStringLiteral("txtFirst"));
    }

    void claimedKeyReachesTheWindowBeforeShortcuts_data()
    {
        QTest::addColumn<bool>("claimed");
        QTest::newRow("claimed") << true;
        QTest::newRow("not claimed") << false;
    }

    // The same Ctrl+D is both a shortcut of the window and a key the preview looks for. Exactly
    // one of them may get it: the preview if the key was claimed, otherwise the action, in which
    // case the preview's counter stays at 0.
    void claimedKeyReachesTheWindowBeforeShortcuts()
    {
        QFETCH(bool, claimed);
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.root));
        auto *dataView = new QAction(&window.root);
        dataView->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
        window.root.addAction(dataView);
        int triggered = 0;
        connect(dataView, &QAction::triggered, [&] { ++triggered; });
        int deletes = 0;
        window.keys->setPreview([&](QWidget *, QKeyEvent *event) {
            if (event->keyCombination() != QKeyCombination(Qt::ControlModifier, Qt::Key_D))
                return KeyAction::Continue;
            ++deletes;
            return KeyAction::Consume;
        });
        if (claimed)
            window.keys->claimKey(QKeySequence(Qt::CTRL | Qt::Key_D));

        window.field(QStringLiteral("txtFirst"))->setFocus();
        QTest::keyClick(window.field(QStringLiteral("txtFirst")), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(deletes, claimed ? 1 : 0);
        QCOMPARE(triggered, claimed ? 0 : 1);
    }

    void textBoxStopsAtItsLimit()
    {
        // With a limit of 5, setting "abcdefg" keeps "abcde". From "abcd" there is room for one
        // more character, so of "xyz" only the x goes in.
        TextBox box;
        box.setMaxLength(5);
        box.setText(QStringLiteral("abcdefg"));
        QCOMPARE(box.text(), QStringLiteral("abcde"));
        box.setText(QStringLiteral("abcd"));
        // Puts the typing after the "abcd", so that the one accepted character lands at the end.
        box.moveCursor(QTextCursor::End);
        QTest::keyClicks(&box, QStringLiteral("xyz"));
        QCOMPARE(box.text(), QStringLiteral("abcdx"));
        // A line break counts against the limit too, so a full box takes none.
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.text(), QStringLiteral("abcdx"));
        // Typing over a selection frees the room the selected text took, so a full box still
        // accepts "12".
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("12"));
        QCOMPARE(box.text(), QStringLiteral("12"));
    }
};

LAB_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
