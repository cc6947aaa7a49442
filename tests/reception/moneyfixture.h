#pragma once

// An amount written as the tests write it, for the fixtures that book and
// save visits.

#include "platform/text/currency.h"

#include <QString>

namespace lab::test {

inline text::Currency money(const char *amount)
{
    return *text::Currency::parse(QString::fromLatin1(amount));
}

} // namespace lab::test
