#pragma once

#include "common/printedsection.h"

namespace lab::haematology {

// The printed cross match with the donor's screening.
const SectionLayout &A8Blood1();

} // namespace lab::haematology
