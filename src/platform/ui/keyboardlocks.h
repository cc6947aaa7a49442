#pragma once

#include <optional>

namespace lab::ui {

// Caps Lock and Num Lock as the keyboard reports them; unknown (nullopt) on a
// display that does not tell, such as the offscreen one.
struct KeyboardLocks
{
    std::optional<bool> capsLock;
    std::optional<bool> numLock;
};

KeyboardLocks keyboardLocks();

} // namespace lab::ui
