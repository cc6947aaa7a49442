#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The stone analysis' printed section: the gross description, the ten
// components (an empty one loses its caption and the rows below close up)
// and the conclusion, whose caption goes when it is empty.
const SectionLayout &A4Stone();

} // namespace lab::chemistry
