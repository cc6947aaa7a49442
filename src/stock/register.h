#pragma once

namespace lab::stock {

// Makes the stock windows known to the window registry.
void registerWindows();

} // namespace lab::stock
