#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The 24-hour urine protein's printed section.
const SectionLayout &A31Volume();

} // namespace lab::chemistry
