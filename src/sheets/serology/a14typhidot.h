#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The typhoid antibody section: IgM and IgG as Negative or Positive, and
// the conclusion.
const SectionLayout &A14Typhidot();

} // namespace lab::serology
