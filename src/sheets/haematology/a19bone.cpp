/*
 * Holds the bone marrow section as one table: the controls with their positions, the rows that tie
 * each field to its caption, and the rules for empty texts. Rows and rules refer to controls by
 * name, so a renamed control has to be changed in all three.
 */
#include "sheets/haematology/a19bone.h"

namespace lab::haematology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// Built once, on the first call. The rows stand 270 apart from 60 down; the last ends at 870 + 270
// = 1140, inside the band's 1230.
const SectionLayout &A19Bone()
{
    // The reports print whole: their fields grow and push down what follows,
    // each caption staying beside its text.
    // clang-format off
    static const SectionLayout layout{
        "A19Bone", "tblBone", 1230,
        {
            {L, "Label1", "Site:", 30, 60, 1350, 270, 10, Bold},
            {F, "txtSite", "Site", 1440, 60, 8910, 270, 10},
            {L, "Label6", "Microscopy:", 30, 330, 1350, 270, 10, Bold},
            {F, "txtMicroscopy", "Microscopy", 1440, 330, 8910, 270, 10, Plain, Black, "Courier New"},
            {L, "lblDiag", "Diagnosis:", 30, 600, 1350, 270, 10, Bold},
            {F, "txtDiagnosis", "Diagnosis", 1440, 600, 8910, 270, 10, Bold, Black, "Courier New"},
            {L, "lblRemarks", "Remarks:-", 30, 870, 1350, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1440, 870, 8910, 270, 10, Plain, Black, "Courier New"},
        },
        {
            {"txtSite", {"Label1"}, "Label1"},
            {"txtMicroscopy", {"Label6"}, "Label6"},
            {"txtDiagnosis", {"lblDiag"}, "lblDiag"},
            {"txtRemarks", {"lblRemarks"}, "lblRemarks"},
        },
        {
            captionOfEmpty("txtDiagnosis", "lblDiag", ShrinkBand::No),
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::haematology
