#pragma once

namespace lab::microbiology {

// Makes the culture and PCR result sheets known to the opener of fixed-format results.
void registerSheets();
// Makes the culture and PCR sections known to the patient result report.
void registerSections();

} // namespace lab::microbiology
