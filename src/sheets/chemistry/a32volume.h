#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The 24-hour urine VMA's printed section: no normal range.
const SectionLayout &A32Volume();

} // namespace lab::chemistry
