#pragma once

#include "common/printedsection.h"

namespace lab::clinical {

// The second semen analysis's printed section: each value with its normal
// and pathological reference values, and the motility score's key below.
const SectionLayout &A30Semen2();

} // namespace lab::clinical
