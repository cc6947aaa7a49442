/*
 * Finds the screen a widget is on and tells how many twips one of its logical pixels covers: 1440
 * / 96 = 15 at 96 dpi.
 */
#include "platform/ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace lab::ui {

QScreen *screenOf(const QWidget *widget)
{
    if (widget) {
        if (QScreen *screen = widget->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

double twipsPerPixelX(const QScreen *screen)
{
    return TwipsPerInch / (screen ? screen->logicalDotsPerInchX() : 96.0);
}

double twipsPerPixelY(const QScreen *screen)
{
    return TwipsPerInch / (screen ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace lab::ui
