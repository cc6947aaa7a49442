#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The ELISA section of both marker sheets: cut-off and patient's value
// (blank markers print as blank space), the conclusion, the remarks, and
// for one laboratory an interpretation table of hepatitis C findings.
const SectionLayout &A13HBsAg();

// The laboratory name that prints the interpretation table.
inline constexpr const char *HcvTableLaboratory = "Disable all Darvel LABORATORY";

} // namespace lab::serology
