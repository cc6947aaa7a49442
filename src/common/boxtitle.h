#pragma once

#include <QString>

namespace lab {

// The title of the message boxes that have none of their own: the program's name.
inline const QString BoxTitle = QStringLiteral("Korvi Vemo");

} // namespace lab
