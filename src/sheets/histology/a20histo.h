#pragma once

#include "common/printedsection.h"

namespace lab::histology {

// The histopathology's printed section: seven labelled texts; an empty
// text loses its label, and the middle blocks also their line.
const SectionLayout &A20Histo();

} // namespace lab::histology
