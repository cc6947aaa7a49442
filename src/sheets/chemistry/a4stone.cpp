/*
 * Builds the printed section of a stone analysis once and returns the same object from then on. A
 * free text comes first, then ten component rows, then the conclusion. The row list ties each
 * component's field to its caption by name, so a component needs its entries in both lists,
 * spelled alike. Two steps follow: one treats the blank rows, the other the caption of an empty
 * conclusion.
 */
#include "sheets/chemistry/a4stone.h"

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// The first component stands at 810 and the tenth at 810 + 9 * 270 = 3240, ending at 3510, just
// above the conclusion's caption at 3570. One more component would need 270 more, so the
// conclusion and the section's height of 4200 would have to move with it. The conclusion's text
// ends at 3870 + 270 = 4140, inside that height. For a blank row only the labels are hidden, as
// its field has no text to show. Both free texts use the fixed-pitch font, so spaces typed to line
// up columns keep their width.
const SectionLayout &A4Stone()
{
    // The component rows stand 270 twips apart, the height of their labels,
    // so a row left out leaves no gap. The descriptions keep the sheet's
    // columns in the fixed-pitch font.
    // clang-format off
    static const SectionLayout layout{
        "A4Stone", "tblStone", 4200,
        {
            {L, "Label1", "Gross:", 30, 60, 1080, 270, 10, Bold},
            {F, "txtGross", "Gross", 1140, 60, 9060, 360, 10, Plain, report::Colours::Black, "Courier New"},
            {L, "Label4", "Chemical Examination:-", 30, 510, 3000, 270, 10, Bold | Underline},

            {L, "lblUricacid", "Uric Acid:", 1140, 810, 1560, 270},
            {F, "txtUricAcid", "Uric Acid", 4590, 810, 1725, 270, 10, Bold},
            {L, "lblCalcium", "Calcium:", 1140, 1080, 1560, 270},
            {F, "txtCalcium", "Calcium", 4590, 1080, 1725, 270, 10, Bold},
            {L, "lblOxalate", "Oxalate:", 1140, 1350, 1560, 270},
            {F, "txtOxalate", "Oxalate", 4590, 1350, 1725, 270, 10, Bold},
            {L, "lblPhosphate", "Phosphate:", 1140, 1620, 1560, 270},
            {F, "txtPhosphate", "Phosphate", 4590, 1620, 1725, 270, 10, Bold},
            {L, "lblMagnesium", "Magnesium:", 1140, 1890, 1560, 270},
            {F, "txtMagnesium", "Magnesium", 4590, 1890, 1725, 270, 10, Bold},
            {L, "lblAmmonium", "Ammonium:", 1140, 2160, 1560, 270},
            {F, "txtAmmonium", "Ammonium", 4590, 2160, 1725, 270, 10, Bold},
            {L, "lblCarbonate", "Carbonate:", 1140, 2430, 1560, 270},
            {F, "txtCarbonate", "Carbonate", 4590, 2430, 1725, 270, 10, Bold},
            {L, "lblCystine", "Cystine:", 1140, 2700, 1560, 270},
            {F, "txtCystine", "Cystine", 4590, 2700, 1725, 270, 10, Bold},
            {L, "lblCholesterol", "Cholesterol:", 1140, 2970, 1560, 270},
            {F, "txtCholesterol", "Cholesterol", 4590, 2970, 1725, 270, 10, Bold},
            // Its column is the bile pigment.
            {L, "lblBilePigment", "Bilirubin:", 1140, 3240, 1560, 270},
            {F, "txtBilePigment", "Bile Pigment", 4590, 3240, 1725, 270, 10, Bold},

            {L, "lblDiagnosis", "Conclusion:", 30, 3570, 1500, 270, 10, Bold},
            {F, "txtDiagnosis", "Diagnosis", 1140, 3870, 9053, 270, 10, Plain, report::Colours::Black, "Courier New"},
        },
        {
            {"txtUricAcid", {"lblUricacid"}, "lblCholesterol"},
            {"txtCalcium", {"lblCalcium"}, "lblCholesterol"},
            {"txtOxalate", {"lblOxalate"}, "lblCholesterol"},
            {"txtPhosphate", {"lblPhosphate"}, "lblCholesterol"},
            {"txtMagnesium", {"lblMagnesium"}, "lblCholesterol"},
            {"txtAmmonium", {"lblAmmonium"}, "lblCholesterol"},
            {"txtCarbonate", {"lblCarbonate"}, "lblCholesterol"},
            {"txtCystine", {"lblCystine"}, "lblCholesterol"},
            {"txtCholesterol", {"lblCholesterol"}, "lblCholesterol"},
            {"txtBilePigment", {"lblBilePigment"}, "lblCholesterol"},
        },
        {
            closeUpRows(isBlank, Read::Text, CloseUp::Whole, {}, RowHidden::LabelsOnly),
            captionOfEmpty("txtDiagnosis", "lblDiagnosis", ShrinkBand::Yes),
        },
        {"lblDiagnosis", "txtDiagnosis"},
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
