#pragma once

#include "common/resultsheet.h"

namespace lab::histology {

// A box of one line under its column's caption.
inline SheetBox oneLine(const char *column)
{
    SheetBox box;
    box.caption = QString::fromLatin1(column);
    return box;
}

} // namespace lab::histology
