#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// The milk analysis' printed section: total protein with the unit of the
// value given (its row taken by the sugar when neither is), chemical values
// of 0 left out, and the captions of empty smears and remarks.
const SectionLayout &A27MilkAnalysis();

} // namespace lab::chemistry
