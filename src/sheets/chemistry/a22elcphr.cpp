/*
 * Lays out the electrophoresis section as data: controls with their positions, then row entries
 * tying each band's value to its labels, then the remarks rule. The accessor builds the layout on
 * its first call and hands out the same object afterwards. Row entries refer to controls by name,
 * so a control renamed in the first list must be renamed in its entry too.
 */
#include "sheets/chemistry/a22elcphr.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// The band rows step down by 270, from 315 to 855. The remarks start at 1125 and end at 1125 + 270
// = 1395, the full section height, so another row means moving the remarks and raising that
// height.
const SectionLayout &A22ElcPhr()
{
    // Static, and declared before the layout, so the text outlives it and the pointer below stays
    // valid. One string of 81 hyphens and a colon serves all three leaders.
    static const QByteArray hyphens = QByteArray(81, '-') + ':';
    const char *const leader = hyphens.constData();
    using report::Colours::Black;
    using report::Colours::Maroon;

    // clang-format off
    static const SectionLayout layout{
        "A22ElcPhr", "tblElectroPhoresis", 1395,
        {
            {L, "Label48", "Report:", 30, 15, 1080, 270, 10, Bold},
            {F, "Field1", "Report", 1140, 15, 9210, 270, 10, Plain, Black, "Courier New"},

            {F, "txtHbA", "HbA", 4590, 315, 1245, 270, 10, Bold},
            {L, "Label31", "HbA", 30, 315, 1500, 270},
            {L, "Label45", leader, 1530, 315, 3030, 270, 8},
            {L, "Label35", "%", 5850, 315, 300, 270, 9},
            // The mass fraction of 96.5 - 98.5% is 0.965 - 0.985.
            {L, "Label49", "96.5 - 98.5% OR 0.965 - 0.985 mass fraction", 6900, 315, 3450, 270, 8},

            {F, "txtHA2", "HA2", 4590, 585, 1245, 270, 10, Bold},
            {L, "Label32", "HA2", 30, 585, 1500, 270},
            {L, "Label46", leader, 1530, 585, 3030, 270, 8},
            {L, "Label36", "%", 5850, 585, 300, 270, 9},
            {L, "Label50", "1.5 - 3.5% OR 0.015 - 0.035 mass fraction", 6900, 585, 3450, 270, 8},

            {F, "txtHbF", "HbF", 4590, 855, 1245, 270, 10, Bold},
            {L, "Label37", "HbF", 30, 855, 1500, 270},
            {L, "Label47", leader, 1530, 855, 3030, 270, 8},
            {L, "Label38", "%", 5850, 855, 300, 270, 9},
            // The counting error stands right of the HbF value, over the start
            // of the range column; HbF's range starts after it.
            {F, "txtCountError", "CountError", 6150, 855, 1500, 270, 9, Bold | Center, Maroon},
            {L, "Label51", "0 - 1% OR 0 - 0.01 mass fraction", 7700, 855, 2650, 270, 8},

            {L, "lblRemarks", "Remarks:", 30, 1125, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 1125, 9210, 270, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtHbA", {"Label31", "Label45", "Label35", "Label49"}, "txtHbA"},
            {"txtHA2", {"Label32", "Label46", "Label36", "Label50"}, "txtHA2"},
            {"txtHbF", {"Label37", "Label47", "Label38", "Label51"}, "txtHbF"},
        },
        {
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
