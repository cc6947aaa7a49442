#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The urine protein to creatinine ratio's printed section: the two values
// in mg/L and mmol/L (the patient report sets mg/dl for the variant code),
// their ratio as the sheet computed it, and the remarks. It keeps hidden
// interpretation labels the report's settings address by name.
const SectionLayout &A23UrineProCreaRatio();

} // namespace lab::chemistry
