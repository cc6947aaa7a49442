/*
 * Builds the Widal dilution section from six antigen rows, which dilutionTable turns into the full
 * list of headings, cells and remarks.
 */
#include "sheets/serology/a11widal1.h"

#include "sheets/serology/dilutiontable.h"

namespace lab::serology {

const SectionLayout &A11Widal1()
{
    // The heights depend on the row count: the sixth row starts at 870 + 5 * 315 = 2445 and ends
    // at 2715, the remarks start at 2745 and end at 3015, the section height.
    static const SectionLayout layout{
        "A11Widal1",
        "tblWidal",
        3015,
        dilutionTable(
            {
                {"Label1", "Salmonella Typhi-O :", "Salmonella Typhi-O"},
                {"Label2", "Salmonella Typhi-H :", "Salmonella Typhi-H"},
                {"Label10", "Paratyphi A-H ------- :", "Paratyphi A-H"},
                {"Label11", "Paratyphi B-H ------- :", "Paratyphi B-H"},
                {"Label12", "Paratyphi A-O ------- :", "Paratyphi A-O"},
                {"Label13", "Paratyphi B-O ------- :", "Paratyphi B-O"},
            },
            2745, report::Look::Plain),
        {},
        {remarksRule()},
    };
    return layout;
}

} // namespace lab::serology
