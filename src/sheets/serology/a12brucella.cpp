/*
 * Describes the printed Brucella section as two rows of caption, stored titre and reference line,
 * with no rules to change them before printing.
 */
#include "sheets/serology/a12brucella.h"

namespace lab::serology {

using namespace report::Look;
using namespace report::Kinds;

// The column "Mellitensis =" is spelt with two l's and its caption with one: the first is matched
// against the table, the second is only printed.
const SectionLayout &A12Brucella()
{
    // clang-format off
    static const SectionLayout layout{
        "A12Brucella", "tblBrucella", 735,
        {
            {L, "Label2", "Abortus =", 270, 90, 1005, 270, 9, Bold},
            {F, "txtAbortus", "Abortus =", 4410, 90, 1080, 270, 10, Bold},
            {L, "Label3", "Significant Level Above  1 / 160", 6660, 90, 3255, 270, 9, Bold},
            {L, "Label1", "Melitensis =", 270, 390, 1170, 270, 9, Bold},
            {F, "txtMellitensis", "Mellitensis =", 4410, 390, 1080, 270, 10, Bold},
            {L, "Label4", "Positive                        1 / 320", 6660, 390, 3255, 270, 9, Bold},
        },
        {},
        {},
    };
    // clang-format on
    return layout;
}

} // namespace lab::serology
