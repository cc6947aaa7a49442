#pragma once

// The urine, stool and semen examinations' sheets and printed sections.
namespace lab::clinical {

void registerSheets();
void registerSections();

} // namespace lab::clinical
