#pragma once

// The constants several windows of this library share.

#include <QColor>
#include <QString>

namespace lab::reception {

// The title of the message boxes that have none of their own.
inline const QString Title = QStringLiteral("Korvi Vemo");
inline const QString LineBreak = QStringLiteral("\r\n");
inline const QColor Yellow(255, 255, 0);

} // namespace lab::reception
