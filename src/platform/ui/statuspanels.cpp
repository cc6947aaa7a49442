/*
 * Fills a status bar with one label per requested kind and refreshes the lock, date and time
 * labels every second. m_labels and m_kinds run in parallel, and tick relies on their equal order.
 * The object belongs to the bar and the timer to the object, so both go when the bar does.
 */
#include "platform/ui/statuspanels.h"

#include "platform/text/dates.h"
#include "platform/ui/keyboardlocks.h"

#include <QDateTime>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace lab::ui {

StatusPanels::StatusPanels(QStatusBar *bar, const QList<Kind> &kinds)
    : QObject(bar)
    , m_kinds(kinds)
{
    for (int i = 0; i < kinds.size(); ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(bar->objectName() + QStringLiteral("_Panel_%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // Text panels share the spare width at the left; the others are permanent, so they stay at
        // the right and a temporary message does not cover them.
        if (kinds[i] == Kind::Text)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        m_labels << label;
    }
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &StatusPanels::tick);
    clock->start(1000);
    // The first refresh runs at once, or the panels would stay blank for a second.
    tick();
}

QString StatusPanels::text(int panel) const
{
    // A number outside the panels, such as 0, which becomes index -1, yields a null label and so
    // an empty text.
    QLabel *label = m_labels.value(panel - 1);
    return label ? label->text() : QString();
}

void StatusPanels::setText(int panel, const QString &text)
{
    if (QLabel *label = m_labels.value(panel - 1))
        label->setText(text);
}

QLabel *StatusPanels::panel(int panel) const
{
    return m_labels.value(panel - 1);
}

// An unknown lock state shows like one that is off. Text panels are skipped and keep what setText
// gave them; a text set on another kind lasts only until the next tick.
void StatusPanels::tick()
{
    const KeyboardLocks locks = keyboardLocks();
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < m_kinds.size(); ++i) {
        switch (m_kinds[i]) {
        case Kind::Text:
            break;
        case Kind::CapsLock:
            m_labels[i]->setText(locks.capsLock.value_or(false) ? QStringLiteral("CAPS") : QString());
            break;
        case Kind::NumLock:
            m_labels[i]->setText(locks.numLock.value_or(false) ? QStringLiteral("NUM") : QString());
            break;
        case Kind::Date:
            m_labels[i]->setText(text::formatDate(now.date()));
            break;
        case Kind::Time:
            m_labels[i]->setText(text::formatDateTime(now, u"h:nn AM/PM"));
            break;
        }
    }
}

} // namespace lab::ui
