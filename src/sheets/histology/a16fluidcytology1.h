#pragma once

#include "common/printedsection.h"

namespace lab::histology {

// The body-fluid blocks' printed section: specimen, volume and the blocks;
// an empty staining loses its heading, empty cytology and remarks their lines.
const SectionLayout &A16FluidCytology1();

} // namespace lab::histology
