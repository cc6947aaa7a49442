#pragma once

#include "common/printedsection.h"

namespace lab::microbiology {

// Culture and sensitivity as printed: sample and growth; for type 2 also the
// two medicine lists, numbered only where a medicine stands, and the remark.
const SectionLayout &A1Culture();

// The culture sections' type rule: type 2 (as a number) prints down to the
// remark's bottom, without the remark's caption (and its height) when the
// remark is empty; any other type only down to `findingsBottom`, which
// cuts off everything below.
SectionRule typeDecidesHeight(int remarksBottom, int findingsBottom);

} // namespace lab::microbiology
