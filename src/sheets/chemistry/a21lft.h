#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The liver function's printed section: eleven rows; the bilirubin and
// protein blocks leave and close up as a whole, the other rows one by one;
// a lone total bilirubin prints in the middle of its block.
const SectionLayout &A21LFT();

} // namespace lab::chemistry
