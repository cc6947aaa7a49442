#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// T3, T4 and TSH beside their normal ranges, a value stored with a point at
// its end printed as " More Than " that number, and the table relating the
// pattern of the three to the thyroid disorders, in a fixed-pitch font.
const SectionLayout &A33T3T4TSH();

} // namespace lab::chemistry
