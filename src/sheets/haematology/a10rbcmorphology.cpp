#include "sheets/haematology/a10rbcmorphology.h"

namespace lab::haematology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

const SectionLayout &A10RbcMorphology()
{
    // The report prints whole in a fixed-pitch font, its columns lined up;
    // it grows and pushes the remarks down, their caption beside them.
    // clang-format off
    static const SectionLayout layout{
        "A10RbcMorphology", "tblRbcMorphology", 660,
        {
            {L, "Label3", "Report:", 30, 60, 1080, 270, 10, Bold},
            {F, "txtReport", "Report", 1140, 60, 9210, 270, 10, Plain, Black, "Courier New"},
            {L, "lblRemarks", "Remarks:", 30, 330, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 330, 9210, 270, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtReport", {"Label3"}, "Label3"},
            {"txtRemarks", {"lblRemarks"}, "lblRemarks"},
        },
        {remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::haematology
