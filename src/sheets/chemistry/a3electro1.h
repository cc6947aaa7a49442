#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// Sodium, potassium and chloride in meq/l, as stored, beside the adults'
// ranges and (sodium and potassium) those of the first four weeks.
const SectionLayout &A3ELectro1();

// The three-value layout under `name`, its values printed in `unit`.
SectionLayout threeElectrolytes(const char *name, const char *unit);

} // namespace lab::chemistry
