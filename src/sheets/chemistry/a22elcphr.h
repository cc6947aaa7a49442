#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The haemoglobin electrophoresis's printed section: the report text, the
// three bands with their ranges and the counting-error mark, the remarks.
const SectionLayout &A22ElcPhr();

} // namespace lab::chemistry
