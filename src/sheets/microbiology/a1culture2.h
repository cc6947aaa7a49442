#pragma once

#include "common/printedsection.h"

namespace lab::microbiology {

// The second culture sheet as printed: sample, smear and culture; for type 2
// also the organism over a ruled table of twenty medicines with their
// reaction letters, the letters' legend and the remark.
const SectionLayout &A1Culture2();

} // namespace lab::microbiology
