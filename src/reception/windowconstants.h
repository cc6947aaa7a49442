#pragma once

// The constants several windows of this library share.

#include <QColor>
#include "common/boxtitle.h"

#include <QString>

namespace lab::reception {

inline const QString LineBreak = QStringLiteral("\r\n");
inline const QColor Yellow(255, 255, 0);

} // namespace lab::reception
