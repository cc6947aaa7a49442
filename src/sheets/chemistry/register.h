#pragma once

namespace lab::chemistry {

// Makes the chemistry sections known to the patient result report.
void registerSections();

} // namespace lab::chemistry
