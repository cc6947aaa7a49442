#pragma once

#include "common/printedsection.h"

namespace lab::microbiology {

// The PCR tests as printed, one layout per kind of test: the result, the
// sample where the layout has it, the remarks (left out when blank) and the
// fixed texts on method, principle and interpretation.
const SectionLayout &A28FDiagHepaBCTB();  // HCV RNA, nested PCR, with the gel
const SectionLayout &A28FDiagHepaBCTB4(); // the same texts in wider lines, no gel
const SectionLayout &A29FDiagHepaBCTB();  // HBV DNA, nested PCR, with the gel
const SectionLayout &A35FDiagHepaBCTB();  // MTB DNA, with specimen, method and comments
const SectionLayout &A35FDiagHepaBCTB3(); // real-time PCR: the principle by the method marker
const SectionLayout &A35FDiagHepaBCTB6(); // MTB and rifampicin resistance

} // namespace lab::microbiology
