#pragma once

#include "platform/text/error.h"

// The number of the lab::Error that f throws (-1 for an error numbered 0),
// or 0 when it throws none.
template <typename F>
int errorOf(F &&f)
{
    try {
        f();
    } catch (const lab::Error &e) {
        return e.number() == 0 ? -1 : e.number();
    }
    return 0;
}
