#pragma once

#include "common/printedsection.h"

namespace lab::haematology {

// The bone marrow's printed section: site, microscopy, diagnosis and
// remarks; an empty diagnosis keeps its line, empty remarks give theirs back.
const SectionLayout &A19Bone();

} // namespace lab::haematology
