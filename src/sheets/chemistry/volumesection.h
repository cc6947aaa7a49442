#pragma once

#include "common/printedsection.h"

namespace lab::chemistry {

// A 24-hour volume's printed section: the volume in ml, the reading (named
// `readingFor`, with its normal range when `range` is not empty) followed
// by "/24HRS", and the remarks.
SectionLayout volumeSection(const char *name, const char *readingFor, const char *range);

} // namespace lab::chemistry
