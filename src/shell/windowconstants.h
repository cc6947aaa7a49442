#pragma once

// The constants several windows of this library share.

#include "common/boxtitle.h"

#include <QString>

namespace lab::shell {

inline const QString LineBreak = QStringLiteral("\r\n");

} // namespace lab::shell
