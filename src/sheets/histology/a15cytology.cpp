/*
 * Describes the cytology's printed section as data: a list of labels and fields with their
 * positions, a table tying fields to their labels, and the rules that adapt the section to its
 * texts. The parts refer to each other by control name, so a renamed control has to be changed in
 * each of them.
 */
#include "sheets/histology/a15cytology.h"

#include "sheets/histology/sectionrules.h"

namespace lab::histology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// The layout is built on the first call, and later calls return the same constant object. The
// remarks have no entry in the label table and are left to remarksRule(), which stands last in the
// rules.
const SectionLayout &A15Cytology()
{
    // clang-format off
    static const SectionLayout layout{
        "A15Cytology", "tblCytology", 1500,
        {
            {L, "lblSite", "Site:", 90, 60, 630, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtSite", "Site", 1245, 60, 8265, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblICD", "ICD#", 90, 330, 630, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtICDNo", "ICD#", 1245, 330, 3690, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "Label6", "Report:", 90, 645, 990, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtReport", "Report", 1245, 645, 9053, 270, 12, Plain, Black, "Arial"},
            {L, "lblDiag", "Diagnosis:", 90, 915, 1170, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtDiagnosis", "Diagnosis", 1245, 915, 9053, 270, 12, Bold, Black, "Arial"},
            {L, "lblRemarks", "Remarks:-", 90, 1185, 990, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtRemarks", "Remarks", 1245, 1185, 9053, 270, 12, Bold, Black, "Courier New"},
        },
        {
            {"txtSite", {"lblSite"}, "lblSite"},
            {"txtICDNo", {"lblICD"}, "lblICD"},
            {"txtReport", {"Label6"}, "Label6"},
            {"txtDiagnosis", {"lblDiag"}, "lblDiag"},
        },
        {
            hideRows(isEmptyText, Read::Text, {"txtICDNo", "txtSite", "txtDiagnosis"}),
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::histology
