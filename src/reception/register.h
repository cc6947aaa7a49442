#pragma once

namespace lab::reception {

// Makes the reception's windows known to the window registry.
void registerWindows();

} // namespace lab::reception
