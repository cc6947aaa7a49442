#pragma once

#include "common/printedsection.h"

namespace lab::histology {

// The body-fluid analysis's printed section: rows of zero values and
// counts marked "/" are left out, the biochemistry closes up, the
// differential's message takes the middle of an empty count, and empty
// cytology and remarks give back their lines.
const SectionLayout &A16FluidCytology();

} // namespace lab::histology
