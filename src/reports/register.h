#pragma once

namespace lab::reports {

// Makes the management reports' criteria windows known to the window registry.
void registerWindows();

} // namespace lab::reports
