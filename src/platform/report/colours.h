#pragma once

// The colours the printed layouts use, by name, for the colour column of
// their control tables (and anything else a layout paints). A layout that
// needs another colour adds it here rather than writing its own value.

#include <QRgb>

namespace lab::report::Colours {

inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb Maroon = qRgb(128, 0, 0);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb Blue = qRgb(0, 0, 192);
inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb Grey = qRgb(128, 128, 128);
inline constexpr QRgb LightOrange = qRgb(255, 192, 128);
inline constexpr QRgb Brown = qRgb(128, 64, 0);
inline constexpr QRgb Peach = qRgb(255, 224, 192);
inline constexpr QRgb DarkOrange = qRgb(192, 64, 0);
inline constexpr QRgb DullRed = qRgb(128, 64, 64);
inline constexpr QRgb Yellow = qRgb(255, 255, 0);
inline constexpr QRgb White = qRgb(255, 255, 255);

} // namespace lab::report::Colours
