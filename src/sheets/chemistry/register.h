#pragma once

namespace lab::chemistry {

// Makes the chemistry result sheets known to the opener of fixed-format results.
void registerSheets();
// Makes the chemistry sections known to the patient result report.
void registerSections();

} // namespace lab::chemistry
