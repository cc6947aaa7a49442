#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The urine calcium to creatinine ratio's printed section: the two values
// in mg/dl, their ratio as the sheet computed it, and the remarks.
const SectionLayout &A24UrineCalCreaRatio();

} // namespace lab::chemistry
