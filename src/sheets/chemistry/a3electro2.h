#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// A3ELectro1's layout with the values in mmol/L.
const SectionLayout &A3ELectro2();

} // namespace lab::chemistry
