#pragma once

#include "platform/text/error.h"

// The number of the lab::Error that f throws, or 0 when it throws none.
template <typename F>
int errorOf(F &&f)
{
    try {
        f();
    } catch (const lab::Error &e) {
        return e.number();
    }
    return 0;
}
