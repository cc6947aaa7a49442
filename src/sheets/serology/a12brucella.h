#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The Brucella agglutination section: the two titres beside their
// reference lines, printed as stored.
const SectionLayout &A12Brucella();

} // namespace lab::serology
