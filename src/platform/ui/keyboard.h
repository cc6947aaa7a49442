#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace lab::ui {

// The keyboard of one window: it sees every key pressed in the window before
// the widget that has the focus does, and makes Enter move to the next field
// in tab order. Enter is left alone in item views (grids, trees, tables), in
// a box of several lines whose limit is above 100 characters or that has
// none (see TextBox), and it clicks a push button that has the focus.
//
//     auto *keys = new Keyboard(this);
//     keys->setPreview([this](QWidget *target, QKeyEvent *key) { ... });
class Keyboard : public QObject
{
    Q_OBJECT

public:
    enum class KeyAction {
        Continue,      // not the window's key: Enter rules, then the widget
        Consume,       // the window handled it; the widget never sees it
        PassToControl, // the widget takes it as it is, Enter included
    };
    using Preview = std::function<KeyAction(QWidget *target, QKeyEvent *event)>;

    // Watches the window and every widget in it, also those added later,
    // but not the windows it owns (dialogs), nor widgets under a Keyboard of their own.
    explicit Keyboard(QWidget *window);

    QWidget *window() const { return m_window; }

    // Receives every key press of the window first.
    void setPreview(Preview preview) { m_preview = std::move(preview); }

    // Keys the window takes before the main window's shortcuts do (Ctrl+D in
    // an editor against the menu's Ctrl+D).
    void claimKey(const QKeySequence &key) { m_claimed.append(key); }

    // Moves the focus to the next field after `from` (the focused widget when
    // null), wrapping round inside the window. False when there is none.
    bool focusNextField(QWidget *from = nullptr);

    // Whether Enter in this widget belongs to the widget itself.
    bool keepsEnter(const QWidget *target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWidget *widget);
    bool ownsKeysOf(const QWidget *widget) const;
    bool claims(const QKeyEvent *event) const;
    bool handleKeyPress(QWidget *target, QKeyEvent *event);

    QWidget *m_window;
    Preview m_preview;
    QList<QKeySequence> m_claimed;
};

} // namespace lab::ui
