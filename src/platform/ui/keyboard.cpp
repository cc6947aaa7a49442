/*
 * Filters the events of a window's widgets so that key presses reach the window's preview first
 * and Enter can move the focus. Watching starts at the window and spreads to children as they are
 * added. Each key event is then checked for its starting widget and its nearest Keyboard, so
 * nested Keyboards do not both act. A claimed key is taken at the shortcut stage and comes back as
 * an ordinary press.
 */
#include "platform/ui/keyboard.h"

#include "platform/ui/textbox.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace lab::ui {

namespace {

// Longer boxes of several lines take Enter as a line break.
constexpr int LongTextLimit = 100;

// A key press travels from the focused widget up to its parents while they
// ignore it; the window acts only where it started.
bool isKeyTarget(const QWidget *widget)
{
    // Without this test an ignored press would be handled again at each watched parent.
    const QWidget *focus = widget->focusWidget();
    return !focus || focus == widget || !widget->isAncestorOf(focus);
}

Keyboard *keyboardOf(const QWidget *widget)
{
    // Works because the constructor makes each Keyboard a direct child of its window.
    return widget->findChild<Keyboard *>(QString(), Qt::FindDirectChildrenOnly);
}

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

Keyboard::Keyboard(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    watch(window);
}

void Keyboard::watch(QWidget *widget)
{
    // Installing the same filter again does not double it, so a widget that is added anew is seen
    // once.
    widget->installEventFilter(this);
    for (QObject *child : widget->children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isWindow() && !keyboardOf(childWidget))
            watch(childWidget);
    }
}

bool Keyboard::ownsKeysOf(const QWidget *widget) const
{
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // Tested before keyboardOf(), since the window holds this very Keyboard. The walk is
        // repeated for each key because a widget may get its own Keyboard after it was watched.
        if (w == m_window)
            return true;
        if (keyboardOf(w))
            return false;
    }
    return false;
}

bool Keyboard::claims(const QKeyEvent *event) const
{
    const QKeySequence pressed(event->keyCombination());
    for (const QKeySequence &key : m_claimed) {
        if (key.matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && !child->isWindow() && watched->isWidgetType()
            && ownsKeysOf(static_cast<QWidget *>(watched)))
            watch(child);
        break;
    }
    case QEvent::ShortcutOverride: {
        auto *widget = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (isKeyTarget(widget) && ownsKeysOf(widget) && claims(key)) {
            // Accepting the override makes Qt skip its shortcuts and send the key as a normal
            // press, which then reaches the preview.
            key->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *widget = static_cast<QWidget *>(watched);
        if (isKeyTarget(widget) && ownsKeysOf(widget))
            return handleKeyPress(widget, static_cast<QKeyEvent *>(event));
        break;
    }
    default:
        break;
    }
    return false;
}

bool Keyboard::handleKeyPress(QWidget *target, QKeyEvent *event)
{
    const KeyAction action = m_preview ? m_preview(target, event) : KeyAction::Continue;
    // True stops the event here; PassToControl gives false, so the widget receives even Enter.
    if (action != KeyAction::Continue)
        return action == KeyAction::Consume;
    if (!isEnter(event) || keepsEnter(target))
        return false;
    if (qobject_cast<QPushButton *>(target) || qobject_cast<QToolButton *>(target)) {
        static_cast<QAbstractButton *>(target)->click();
        return true;
    }
    // Enter is used up even when there is no other field to go to.
    focusNextField(target);
    return true;
}

bool Keyboard::keepsEnter(const QWidget *target) const
{
    // Climbs the parents because a cell's editor is a descendant of the view.
    for (const QWidget *w = target; w && w != m_window; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    }
    if (auto *box = qobject_cast<const TextBox *>(target))
        return box->maxLength() == 0 || box->maxLength() > LongTextLimit;
    return qobject_cast<const QPlainTextEdit *>(target) || qobject_cast<const QTextEdit *>(target);
}

bool Keyboard::focusNextField(QWidget *from)
{
    QWidget *start = from ? from : m_window->focusWidget();
    if (!start)
        start = m_window;
    // The focus chain is a ring through the whole top-level window, so widgets outside this window
    // are passed over and the search ends back at its start.
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w != m_window && !m_window->isAncestorOf(w))
            continue;
        // A widget with a focus proxy would hand the focus on, perhaps back to the field just
        // left.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_window)
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace lab::ui
