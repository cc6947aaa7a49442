#pragma once

class QScreen;
class QWidget;

namespace lab::ui {

// Positions and sizes the windows remember or are given are in twips, 1440
// to the inch; the screen's logical resolution turns them into pixels.
inline constexpr double TwipsPerInch = 1440.0;

// The screen a widget is on, or the primary screen.
QScreen *screenOf(const QWidget *widget = nullptr);

double twipsPerPixelX(const QScreen *screen);
double twipsPerPixelY(const QScreen *screen);

} // namespace lab::ui
