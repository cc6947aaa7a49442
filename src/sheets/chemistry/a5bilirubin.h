#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The bilirubin's printed section: total, direct and, under a rule, indirect;
// a row whose value is 0 is left out where it stands.
const SectionLayout &A5BILIRUBIN();

} // namespace lab::chemistry
