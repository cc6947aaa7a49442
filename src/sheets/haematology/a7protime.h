#pragma once

#include "common/printedsection.h"

namespace lab::haematology {

// The prothrombin time's printed section: the times print as labels in
// place of their fields, " Seconds" after them; a zero INR leaves its line
// and moves only the remarks up.
const SectionLayout &A7ProTime();

} // namespace lab::haematology
