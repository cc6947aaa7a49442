#pragma once

#include "common/printedsection.h"

namespace lab::histology {

// The cytology's printed section: five labelled texts; an empty one loses
// its label, and empty remarks also their line.
const SectionLayout &A15Cytology();

} // namespace lab::histology
