#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The protein level's printed section: total protein, albumin, globulin
// (white on red below 0), the A/G ratio as stored, and the remarks.
const SectionLayout &A25ProteinLevel();

} // namespace lab::chemistry
