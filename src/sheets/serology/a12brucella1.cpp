/*
 * Builds the Brucella dilution section from two antigen rows through the shared dilutionTable.
 */
#include "sheets/serology/a12brucella1.h"

#include "sheets/serology/dilutiontable.h"

namespace lab::serology {

// The second row ends at 870 + 315 + 270 = 1455, the remarks run from 1500 to 1770, the section
// height.
const SectionLayout &A12Brucella1()
{
    static const SectionLayout layout{
        "A12Brucella1",
        "tblBrucella",
        1770,
        dilutionTable(
            {
                {"Label1", "Brucella Mellitensis:", "Brucella Mellitensis"},
                {"Label2", "Brucella Abortus:", "Brucella Abortus"},
            },
            1500, report::Look::Bold),
        {},
        {remarksRule()},
    };
    return layout;
}

} // namespace lab::serology
