#pragma once

#include "common/printedsection.h"

namespace lab::clinical {

// The urine examination's printed section: the physical and chemical
// findings on the left, the microscopy on the right, its rows stacked by the
// heights their values take, and the remarks under them.
const SectionLayout &A2Urine();

// Registers A2Urine with its two block headings above the Detail band.
void registerA2Urine();

} // namespace lab::clinical
