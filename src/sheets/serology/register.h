#pragma once

namespace lab::serology {

// Makes the serology result sheets known to the opener of fixed-format results.
void registerSheets();
// Makes the serology sections known to the patient result report.
void registerSections();

} // namespace lab::serology
