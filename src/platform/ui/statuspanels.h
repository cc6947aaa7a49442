#pragma once

#include <QList>
#include <QObject>

class QLabel;
class QStatusBar;

namespace lab::ui {

// The panels of a window's status bar: panel 1 carries the window's own
// text; the others show Caps Lock, Num Lock, the date or the time, kept
// current by a clock.
class StatusPanels : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Text, CapsLock, NumLock, Date, Time };

    StatusPanels(QStatusBar *bar, const QList<Kind> &kinds);

    QString text(int panel) const;           // panels count from 1
    void setText(int panel, const QString &text);
    QLabel *panel(int panel) const;

private:
    void tick();

    QList<Kind> m_kinds;
    QList<QLabel *> m_labels;
};

} // namespace lab::ui
