#pragma once

namespace lab::direct {

// Makes the direct laboratory entry window known to the window registry.
void registerWindows();

} // namespace lab::direct
