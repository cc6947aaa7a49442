#pragma once

namespace lab::haematology {

// Makes the haematology result sheets known to the opener of fixed-format results.
void registerSheets();
// Makes the haematology sections known to the patient result report.
void registerSections();

} // namespace lab::haematology
