#pragma once

#include "common/printedsection.h"

namespace lab::haematology {

// The RBC morphology's printed section: the report, and the remarks when there are any.
const SectionLayout &A10RbcMorphology();

} // namespace lab::haematology
