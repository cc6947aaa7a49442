/*
 * Gives the printed layout for vHer2Neu, whose columns Result, Comments and Remarks are the ones
 * the Her2/neu entry sheet fills.
 */
#include "sheets/histology/a36her2neu.h"

namespace lab::histology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// The comment has no label of its own, so its tie has an empty label list and names the field
// itself as the third entry. The remarks are left to remarksRule().
const SectionLayout &A36Her2Neu()
{
    // clang-format off
    static const SectionLayout layout{
        "A36Her2Neu", "vHer2Neu", 915,
        {
            {L, "Label2", "Result:", 180, 60, 810, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtResult", "Result", 1080, 60, 2880, 270, 11, Bold, Black, "MS Sans Serif"},
            {F, "txtComment", "Comments", 1080, 345, 4680, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblRemarks", "Remarks:", 180, 630, 900, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtRemarks", "Remarks", 1050, 630, 9060, 270, 12, Bold, Black, "Courier New"},
        },
        {
            {"txtResult", {"Label2"}, "Label2"},
            {"txtComment", {}, "txtComment"},
        },
        {remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::histology
