#pragma once

namespace lab::catalogue {

// Makes the catalogue's windows known to the window registry.
void registerWindows();

} // namespace lab::catalogue
