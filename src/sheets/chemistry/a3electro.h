#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// Sodium and potassium in meq/l beside two normal ranges (adults, and the
// first four weeks of life); sodium prints as a whole number.
const SectionLayout &A3ELectro();

} // namespace lab::chemistry
