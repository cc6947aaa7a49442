#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The Widal agglutination section: the four titres, the remarks and two
// interpretation notes (Label22, Label23), which one code leaves out.
const SectionLayout &A11Widal();

} // namespace lab::serology
