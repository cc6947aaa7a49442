#pragma once

#include "common/printedsection.h"

namespace lab::clinical {

// The stool examination's printed section: captioned values, the occult
// blood's row taken away when it is empty, captions only over something.
const SectionLayout &A18Stool();

} // namespace lab::clinical
