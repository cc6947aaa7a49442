#pragma once

#include "common/printedsection.h"

namespace lab::clinical {

// The semen analysis's printed section: physical character, motility and
// morphology with their reference texts; "NIL" for zero values, the
// liquefaction time in minutes, and the section cut short after a count of
// zero. With gBlnMorphologyYesNo the morphology rows are marks.
const SectionLayout &A17Semen1();

} // namespace lab::clinical
