/*
 * Describes the printed Widal section as data: one list of labels and fields with their places,
 * bound to the columns of tblWidal, and one rule for the remarks. The layout is a local static,
 * built on the first call and handed out by reference from then on.
 */
#include "sheets/serology/a11widal.h"

#include "platform/report/controls.h"

namespace lab::serology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// After the text come left, top, width and height in twips, then the font size. In an F line the
// third entry is the column name, so the equals sign in "O=" belongs to it and must stay. The
// remarks end at 1665 + 270 = 1935, inside the section height of 2160.
const SectionLayout &A11Widal()
{
    // clang-format off
    static const SectionLayout layout{
        "A11Widal", "tblWidal", 2160,
        {
            {L, "Label3", "Salmonella Typhii", 1515, 180, 1815, 270, 9, Bold},
            {L, "Label22", "O antigen appears first and indicate acute infection. While H antigen appears late "
                           "and indicate carrier state, recovering patient and history of vacination.",
             6210, 180, 3690, 990, 9},
            {L, "Label2", "O=", 2505, 540, 360, 270, 9, Bold},
            {F, "txtO", "O=", 2805, 525, 1335, 270, 10, Bold},
            {L, "Label1", "H=", 4230, 570, 360, 270, 9, Bold},
            {F, "txtH", "H=", 4515, 555, 1335, 270, 10, Bold},
            {L, "Label21", "S. Paratyphii", 1515, 900, 1815, 270, 9, Bold},
            {L, "Label4", "A=", 2505, 1260, 360, 270, 9, Bold},
            {F, "txtA", "A=", 2805, 1245, 1335, 270, 10, Bold},
            {L, "Label20", "B=", 4230, 1260, 360, 270, 9, Bold},
            {F, "txtB", "B=", 4515, 1245, 1335, 270, 10, Bold},
            {L, "Label23", "Significant Level of O is above 1:80", 6570, 1260, 3330, 270, 9},
            {L, "lblRemarks", "Remarks:", 1515, 1665, 900, 270, 9, Bold},
            {F, "txtRemarks", "Remarks", 2505, 1665, 5685, 270, 12, Plain, Black, "Courier New"},
        },
        {},
        {remarksRule(RemarksMarker::None, RemarksSpace::Kept)},
    };
    // clang-format on
    return layout;
}

} // namespace lab::serology
