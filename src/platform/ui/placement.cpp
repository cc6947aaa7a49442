/*
 * Centres windows and keeps their positions in the settings store as twips, so that pixels are
 * converted on the way in and out. All three public functions first find the widget that really
 * moves with frameOf, then take the screen from the window itself. Store failures and unreadable
 * numbers arrive as Error and end in an information box, so they do not reach the caller.
 */
#include "platform/ui/placement.h"

#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/settings.h"
#include "platform/ui/twips.h"

#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

namespace lab::ui {

namespace {

const QString PositionApp = QStringLiteral("Yrb");
const QString PositionSection = QStringLiteral("Startup");

// What moves: the sub-window around a window of the work area, else the window.
QWidget *frameOf(QWidget *frm)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frm->parentWidget()))
        return sub;
    return frm;
}

QSize frameSize(QWidget *frm)
{
    QWidget *frame = frameOf(frm);
    if (frame == frm)
        return frm->frameGeometry().size();
    // While its load runs a window is not yet inside its sub-window.
    auto *sub = static_cast<QMdiSubWindow *>(frame);
    return sub->widget() == frm ? sub->size() : frm->size();
}

// A key not yet stored reads as "0", so a window never saved goes to the top left. The C locale
// matches what QString::number writes, whatever the user's decimal sign; text that is no number
// throws.
float readTwips(const QString &key)
{
    const QString text = getSetting(PositionApp, PositionSection, key, QStringLiteral("0"));
    bool ok = false;
    const float value = QLocale::c().toFloat(text.trimmed(), &ok);
    if (!ok)
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    return value;
}

void writeTwips(const QString &key, float twips)
{
    saveSetting(PositionApp, PositionSection, key, QString::number(twips, 'g', 7));
}

} // namespace

void CenterForm(QWidget *frm)
{
    QWidget *frame = frameOf(frm);
    const QSize size = frameSize(frm);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frame); sub && sub->mdiArea()) {
        // A window of the work area is centred in it, its title bar kept in reach.
        const QSize area = sub->mdiArea()->viewport()->size();
        // A 700 pixel high window in a 600 pixel high area would land at -50; the lower bound puts
        // it at 0.
        frame->move(std::max(0, qRound((area.width() - size.width()) / 2.0)),
                    std::max(0, qRound((area.height() - size.height()) / 2.0)));
        return;
    }
    const QScreen *screen = screenOf(frm);
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    frame->move(qRound((screenSize.width() - size.width()) / 2.0),
                qRound((screenSize.height() - size.height()) / 2.0));
}

void SaveFormPosition(QWidget *frm)
{
    QWidget *frame = frameOf(frm);
    const QScreen *screen = screenOf(frm);
    try {
        // Top is written first; if that throws, Left keeps its former stored value. For a
        // sub-window both count from its parent, not from the screen.
        writeTwips(frm->objectName() + QLatin1String("Top"),
                   float(frame->y() * twipsPerPixelY(screen)));
        writeTwips(frm->objectName() + QLatin1String("Left"),
                   float(frame->x() * twipsPerPixelX(screen)));
    } catch (const Error &error) {
        errorBox(error, QStringLiteral("Form Position Saving Error"), Style::Information);
    }
}

void RestoreFormPosition(QWidget *frm)
{
    QWidget *frame = frameOf(frm);
    const QScreen *screen = screenOf(frm);
    try {
        const float top = readTwips(frm->objectName() + QLatin1String("Top"));
        // Top is applied before Left is read, so a failure on Left leaves the window at its new
        // height. At 15 twips per pixel a stored 3000 gives y = 200.
        frame->move(frame->x(), qRound(top / twipsPerPixelY(screen)));
        const float left = readTwips(frm->objectName() + QLatin1String("Left"));
        frame->move(qRound(left / twipsPerPixelX(screen)), frame->y());
    } catch (const Error &error) {
        errorBox(error, QStringLiteral("Form Position Restore Error"), Style::Information);
    }
}

} // namespace lab::ui
