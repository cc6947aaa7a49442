#pragma once

#include "common/printedsection.h"

#include <vector>

namespace lab::haematology {

// The printed layouts of the blood counts, by name: A6Cbc to A6Cbc5 (the
// layout numbers 0 to 5 of a full count), A6Cbc6 (the count with red-cell
// indices) and A6Cbc7 (the differential alone).
const SectionLayout &bloodCountLayout(const char *name);
std::vector<const SectionLayout *> bloodCountLayouts();

} // namespace lab::haematology
