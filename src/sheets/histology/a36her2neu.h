#pragma once

#include "common/printedsection.h"

namespace lab::histology {

// The Her2/neu's printed section: the result, its description under it
// and the remarks, whose line goes when they are empty.
const SectionLayout &A36Her2Neu();

} // namespace lab::histology
