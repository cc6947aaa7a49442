#pragma once

#include "common/printedsection.h"

namespace lab::serology {

// The Widal tube-dilution section: six antigens by five dilutions under a
// framed heading, and the remarks, whose line closes up when empty.
const SectionLayout &A11Widal1();

} // namespace lab::serology
