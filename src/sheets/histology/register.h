#pragma once

namespace lab::histology {

// Makes the histology, cytology and body-fluid sheets known to the opener of fixed-format results.
void registerSheets();
// Makes their sections known to the patient result report.
void registerSections();

} // namespace lab::histology
