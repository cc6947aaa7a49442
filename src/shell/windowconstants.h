#pragma once

// The constants several windows of this library share.

#include <QString>

namespace lab::shell {

// The title of the message boxes that have none of their own.
inline const QString Title = QStringLiteral("Korvi Vemo");
inline const QString LineBreak = QStringLiteral("\r\n");

} // namespace lab::shell
