/*
 * Holds the printed layout of tblFluidCytology1 as one constant table that the code returns by
 * reference. Its first list places the labels and the bound fields, its second ties a field to the
 * labels that belong to it, and its third names the rules for empty values. The lists refer to
 * each other by control name alone, so the strings are the only link between them.
 */
#include "sheets/histology/a16fluidcytology1.h"

#include "sheets/histology/sectionrules.h"

namespace lab::histology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// The function-local static is built on the first call and then shared, so a reference from here
// stays valid until the program ends. A control name must be spelt alike in each list:
// "txtSpcimen" is bound to the column "Specimen", and renaming the control in one list alone would
// cut its tie to "Label1". Staining goes through hideRows and cytology through closeUpRows, while
// the remarks have no entry in the second list and are left to remarksRule().
const SectionLayout &A16FluidCytology1()
{
    // clang-format off
    static const SectionLayout layout{
        "A16FluidCytology1", "tblFluidCytology1", 3585,
        {
            {L, "Label1", "Specimen:", 1860, 30, 1350, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtSpcimen", "Specimen", 3315, 30, 6840, 270, 12, Bold, Black, "MS Sans Serif"},
            {L, "Label18", "Volume:", 1860, 315, 1350, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtVolume", "Volume", 3315, 315, 630, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "Label20", "ml", 3960, 315, 360, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "Label15", "Macroscopy:-", 330, 600, 2610, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtMacroscopy", "Macroscopy", 1785, 885, 8355, 270, 12, Bold, Black, "Courier New"},
            {L, "Label16", "Microscopy:-", 330, 1185, 2880, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtMicroscopy", "Microscopy", 1785, 1485, 8355, 270, 12, Bold, Black, "Courier New"},
            {L, "Label4", "Bio Chemical Examination:-", 330, 1785, 2970, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtBioChemicalExamination", "BioChemicalExamination", 1785, 2070, 8355, 270, 12, Bold, Black, "Courier New"},
            {L, "lblStain", "STAINING:-", 330, 2370, 2970, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtStaining", "Staining", 1785, 2655, 8355, 270, 12, Bold, Black, "Courier New"},
            {L, "lblCytology", "Cytology:-", 330, 2970, 900, 270, 8.25, Bold, Black, "MS Sans Serif"},
            {F, "txtCytology", "Cytology", 1230, 2970, 9060, 270, 12, Bold, Black, "Courier New"},
            {L, "lblRemarks", "Remarks:", 330, 3240, 900, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtRemarks", "Remarks", 1230, 3240, 9060, 270, 12, Bold, Black, "Courier New"},
        },
        {
            {"txtSpcimen", {"Label1"}, "Label1"},
            {"txtVolume", {"Label18", "Label20"}, "Label18"},
            {"txtMacroscopy", {"Label15"}, "Label15"},
            {"txtMicroscopy", {"Label16"}, "Label16"},
            {"txtBioChemicalExamination", {"Label4"}, "Label4"},
            {"txtStaining", {"lblStain"}, "lblStain"},
            {"txtCytology", {"lblCytology"}, "lblCytology"},
        },
        {
            hideRows(isEmptyText, Read::Text, {"txtStaining"}),
            closeUpRows(isEmptyText, Read::Text, CloseUp::Whole, {"txtCytology"}),
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::histology
