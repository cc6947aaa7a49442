#pragma once

namespace lab::accounts {

// Makes the accounts windows known to the window registry.
void registerWindows();

} // namespace lab::accounts
