#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The Brucella tube-dilution section: melitensis and abortus by five
// dilutions under a framed heading, and the remarks, whose line closes up
// when empty.
const SectionLayout &A12Brucella1();

} // namespace lab::serology
