#pragma once

// The constants the recovery window and its store share.

#include <QColor>
#include <QString>

namespace lab::accounts {

// The reason of a discount given without one.
inline const QString NoReason = QStringLiteral("??..");
inline const QColor Yellow(255, 255, 0);

} // namespace lab::accounts
