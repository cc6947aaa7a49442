#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The glucose tolerance test as a numbered table of five samples (time,
// blood sugar, urine sugar) and the remarks; empty samples keep their row.
const SectionLayout &A34GTT();

} // namespace lab::chemistry
