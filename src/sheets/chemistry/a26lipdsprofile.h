#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The lipid profile's printed section: five values, each row left out and
// closed up when its value is 0, and the remarks.
const SectionLayout &A26LipdsProfile();

} // namespace lab::chemistry
