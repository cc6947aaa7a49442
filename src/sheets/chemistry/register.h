#pragma once

namespace lab::chemistry {

// Makes the chemistry result sheets known to the opener of fixed-format results.
void registerSheets();

} // namespace lab::chemistry
