#pragma once

#include "common/printedsection.h"

namespace lab::microbiology {

// Culture and sensitivity as printed: sample and growth; for type 2 also the
// two medicine lists, numbered only where a medicine stands, and the remark.
const SectionLayout &A1Culture();

} // namespace lab::microbiology
