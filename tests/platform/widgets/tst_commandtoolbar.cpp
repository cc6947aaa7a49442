/*
 * Checks CommandToolbar as a small state machine: the command number a button raises in each mode,
 * the presses it refuses, and the captions it shows. The tests are table-driven, and a row's
 * "before" list holds presses that bring a new toolbar into its starting mode. Handlers are
 * connected after those presses, so only the commands under test are recorded. The expected values
 * therefore depend on the mode reached, not just on the button pressed.
 */
#include "platform/widgets/commandtoolbar.h"
#include "testmain.h"

#include <QTest>
#include <QToolButton>

using lab::widgets::CommandToolbar;
using lab::widgets::EditorMode;

// QTest keeps column values in QVariant, so the type must be declared before the addColumn and
// QFETCH calls that use it.
Q_DECLARE_METATYPE(EditorMode)

namespace {

// Pairs a command with the mode read inside the handler, which tells a mode changed before the
// signal from one changed after it.
struct Raised {
    int event;
    EditorMode modeSeen;
};

// Gives null when no child has that name, so a caller using a number without a button must check
// the result.
QToolButton *button(CommandToolbar &bar, int number)
{
    return bar.findChild<QToolButton *>(QStringLiteral("cmdButton_%1").arg(number));
}

} // namespace

class TestCommandToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pressRaisesTheCommandOfTheMode_data();
    void pressRaisesTheCommandOfTheMode();
    void handlerPressingAgainActsOnTheNewMode_data();
    void handlerPressingAgainActsOnTheNewMode();
    void refusedPressDoesNothing_data();
    void refusedPressDoesNothing();
    void captionsFollowTheMode_data();
    void captionsFollowTheMode();
};

// Buttons 1 and 2 depend on the mode: button 1 raises 9 in Browse, 11 while Adding and 14 while
// Editing, and button 2 raises 12, 10 and 13. Buttons 3 to 8 raise their number plus 12, and
// button 10 raises 21. The last column is the mode after the press.
void TestCommandToolbar::pressRaisesTheCommandOfTheMode_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<int>("event");
    QTest::addColumn<EditorMode>("mode");

    const auto browse = EditorMode::Browse;
    QTest::newRow("add") << QList<int>{} << 1 << false << 9 << EditorMode::Adding;
    QTest::newRow("undo add") << QList<int>{1} << 1 << false << 11 << browse;
    QTest::newRow("undo edit") << QList<int>{2} << 1 << false << 14 << browse;
    QTest::newRow("edit") << QList<int>{} << 2 << false << 12 << EditorMode::Editing;
    QTest::newRow("save new") << QList<int>{1} << 2 << false << 10 << browse;
    QTest::newRow("save edit") << QList<int>{2} << 2 << false << 13 << browse;
    QTest::newRow("delete") << QList<int>{} << 3 << false << 15 << browse;
    QTest::newRow("search") << QList<int>{} << 4 << false << 16 << browse;
    QTest::newRow("first") << QList<int>{} << 5 << false << 17 << browse;
    QTest::newRow("last") << QList<int>{} << 6 << false << 18 << browse;
    QTest::newRow("back") << QList<int>{} << 7 << false << 19 << browse;
    QTest::newRow("next") << QList<int>{} << 8 << false << 20 << browse;
    QTest::newRow("print") << QList<int>{} << 10 << false << 21 << browse;
    // The clicked rows repeat earlier cases through the real button and must give the same event
    // and mode as ClickButton.
    QTest::newRow("add clicked") << QList<int>{} << 1 << true << 9 << EditorMode::Adding;
    QTest::newRow("save new clicked") << QList<int>{1} << 2 << true << 10 << browse;
    QTest::newRow("next clicked") << QList<int>{} << 8 << true << 20 << browse;
}

void TestCommandToolbar::pressRaisesTheCommandOfTheMode()
{
    QFETCH(QList<int>, before);
    QFETCH(int, pressed);
    QFETCH(bool, byMouse);
    QFETCH(int, event);
    QFETCH(EditorMode, mode);

    CommandToolbar bar;
    // The "print" row needs this, because a press of button 10 is refused while that button is not
    // shown.
    bar.showPrintButton(true);
    bar.show();
    for (int b : before)
        bar.ClickButton(b);
    QList<Raised> raised;
    connect(&bar, &CommandToolbar::command, this, [&](int n) { raised.append({n, bar.mode()}); });

    if (byMouse)
        QTest::mouseClick(button(bar, pressed), Qt::LeftButton);
    else
        bar.ClickButton(pressed);

    // The count is checked first because QCOMPARE leaves the function on failure, which keeps
    // raised[0] from being read in an empty list.
    QCOMPARE(raised.size(), 1);
    QCOMPARE(raised[0].event, event);
    QCOMPARE(raised[0].modeSeen, mode); // already changed when the handler runs
    QCOMPARE(bar.mode(), mode);
    QCOMPARE(bar.AddMode(), mode == EditorMode::Adding);
    QCOMPARE(bar.EditMode(), mode == EditorMode::Editing);
}

void TestCommandToolbar::handlerPressingAgainActsOnTheNewMode_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("pressedFromHandlerOf");
    QTest::addColumn<int>("handlerPresses");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<EditorMode>("mode");

    // Press 1 starts in Adding. Press 2 raises 10 and returns to Browse, so the handler's press of
    // 1 means Add again and raises 9.
    QTest::newRow("refused save adds again") << QList<int>{1} << 2 << 10 << 1 << QList<int>{10, 9} << EditorMode::Adding;
    QTest::newRow("edit of nothing undoes") << QList<int>{} << 2 << 12 << 1 << QList<int>{12, 14} << EditorMode::Browse;
    QTest::newRow("save opens the edit again") << QList<int>{1} << 2 << 10 << 2 << QList<int>{10, 12} << EditorMode::Editing;
    QTest::newRow("undo add then add") << QList<int>{1} << 1 << 11 << 1 << QList<int>{11, 9} << EditorMode::Adding;
}

void TestCommandToolbar::handlerPressingAgainActsOnTheNewMode()
{
    QFETCH(QList<int>, before);
    QFETCH(int, pressed);
    QFETCH(int, pressedFromHandlerOf);
    QFETCH(int, handlerPresses);
    QFETCH(QList<int>, events);
    QFETCH(EditorMode, mode);

    CommandToolbar bar;
    for (int b : before)
        bar.ClickButton(b);
    QList<int> raised;
    // The handler runs inside ClickButton, and its own press raises the signal again before the
    // outer call returns. The number is stored first, so the outer event precedes the nested one,
    // and the size check allows a single nested press.
    connect(&bar, &CommandToolbar::command, this, [&](int n) {
        raised << n;
        if (n == pressedFromHandlerOf && raised.size() == 1)
            bar.ClickButton(handlerPresses);
    });

    bar.ClickButton(pressed);

    QCOMPARE(raised, events);
    QCOMPARE(bar.mode(), mode);
}

// The switches stop a new add, edit or delete, but not the undo or save of a record already open:
// with A, E and D all off, button 1 still raises 11 while Adding.
void TestCommandToolbar::refusedPressDoesNothing_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("forbidden"); // A, E, D: the Allow* switched off
    QTest::addColumn<bool>("printShown");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("event"); // 0: nothing raised

    QTest::newRow("add not allowed") << QList<int>{} << "A" << true << 1 << 0;
    QTest::newRow("edit not allowed") << QList<int>{} << "E" << true << 2 << 0;
    QTest::newRow("delete not allowed") << QList<int>{} << "D" << true << 3 << 0;
    QTest::newRow("undo add stays allowed") << QList<int>{1} << "AED" << true << 1 << 11;
    QTest::newRow("save new stays allowed") << QList<int>{1} << "AED" << true << 2 << 10;
    QTest::newRow("save edit stays allowed") << QList<int>{2} << "E" << true << 2 << 13;
    QTest::newRow("delete while adding") << QList<int>{1} << "" << true << 3 << 0;
    QTest::newRow("search while editing") << QList<int>{2} << "" << true << 4 << 0;
    QTest::newRow("next while adding") << QList<int>{1} << "" << true << 8 << 0;
    QTest::newRow("print while editing") << QList<int>{2} << "" << true << 10 << 0;
    QTest::newRow("print not shown") << QList<int>{} << "" << false << 10 << 0;
    // The numbering goes from 8 to 10, so 9 and 0 have no button and the press must be ignored.
    QTest::newRow("no button 9") << QList<int>{} << "" << true << 9 << 0;
    QTest::newRow("no button 0") << QList<int>{} << "" << true << 0 << 0;
}

void TestCommandToolbar::refusedPressDoesNothing()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, forbidden);
    QFETCH(bool, printShown);
    QFETCH(int, pressed);
    QFETCH(int, event);

    CommandToolbar bar;
    bar.showPrintButton(printShown);
    bar.show();
    for (int b : before)
        bar.ClickButton(b);
    // The switches come after the starting presses: with A forbidden earlier, press 1 would be
    // refused and the bar would never reach Adding.
    bar.setAllowAdd(!forbidden.contains(QLatin1Char('A')));
    bar.setAllowEdit(!forbidden.contains(QLatin1Char('E')));
    bar.setAllowDelete(!forbidden.contains(QLatin1Char('D')));
    QCOMPARE(bar.AllowAdd(), !forbidden.contains(QLatin1Char('A')));
    const EditorMode was = bar.mode();
    QList<int> raised;
    connect(&bar, &CommandToolbar::command, this, [&](int n) { raised << n; });

    // The button may be absent (0 and 9) or hidden (10), so the enabled state is compared only
    // when it can be seen. That is also why the bar is shown first.
    if (QToolButton *b = button(bar, pressed); b && b->isVisible())
        QCOMPARE(b->isEnabled(), event != 0); // greyed exactly when refused
    // This call does not go through the widget, so the toolbar itself has to refuse, not just a
    // greyed button.
    bar.ClickButton(pressed);

    QCOMPARE(raised, event ? QList<int>{event} : QList<int>{});
    // An accepted press may change the mode, as save does, so only a refused one is held to the
    // old mode.
    if (!event)
        QCOMPARE(bar.mode(), was);
}

void TestCommandToolbar::captionsFollowTheMode_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("recordButtons");

    QTest::newRow("browse") << QList<int>{} << "Add" << "Edit" << true;
    QTest::newRow("adding") << QList<int>{1} << "Undo" << "Save" << false;
    QTest::newRow("editing") << QList<int>{2} << "Undo" << "Save" << false;
    // Add followed by save returns to Browse, and the captions must change back as well.
    QTest::newRow("browse after save") << QList<int>{1, 2} << "Add" << "Edit" << true;
}

void TestCommandToolbar::captionsFollowTheMode()
{
    QFETCH(QList<int>, before);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, recordButtons);

    CommandToolbar bar;
    for (int b : before)
        bar.ClickButton(b);

    QCOMPARE(button(bar, 1)->text(), first);
    QCOMPARE(button(bar, 2)->text(), second);
    QVERIFY(button(bar, 1)->isEnabled());
    QVERIFY(button(bar, 2)->isEnabled());
    // Delete, search and the four moves are open only in Browse. No show() is needed, as text and
    // enabled state do not depend on visibility.
    for (int n = 3; n <= 8; ++n)
        QCOMPARE(button(bar, n)->isEnabled(), recordButtons);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc has to be included
// after it.
LAB_TEST_MAIN(TestCommandToolbar)
#include "tst_commandtoolbar.moc"
