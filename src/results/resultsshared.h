#pragma once

// The constants and the helper several files of this library share.

#include "common/boxtitle.h"
#include "platform/db/values.h"

#include <QString>
#include <QVariant>

namespace lab::results {

// A tick box value as the grids show it.
inline const QString True = QStringLiteral("True");
inline const QString False = QStringLiteral("False");

// A stored value as text; Null as the empty text.
inline QString textOf(const QVariant &value)
{
    return db::isNullValue(value) ? QString() : db::valueText(value);
}

} // namespace lab::results
