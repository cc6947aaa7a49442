#pragma once

namespace lab::results {

// Makes the result entry windows known to the window registry.
void registerWindows();

} // namespace lab::results
