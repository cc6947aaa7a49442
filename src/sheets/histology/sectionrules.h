#pragma once

#include <QStringView>

namespace lab::histology {

// These sections leave out what holds no text at all; a blank is printed.
inline bool isEmptyText(QStringView text)
{
    return text.isEmpty();
}

} // namespace lab::histology
