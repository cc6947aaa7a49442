#pragma once

#include "common/printedsection.h"

namespace lab::haematology {

// The printed cross match alone, with the note that the patient refused the screening.
const SectionLayout &A9Blood2();

} // namespace lab::haematology
