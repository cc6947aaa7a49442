/*
 * Describes how a tblHisto row prints, as one constant table of controls, label ties and rules for
 * empty values. The column names are the captions that the histopathology sheet gives its boxes,
 * so a column renamed there has to be renamed here too.
 */
#include "sheets/histology/a20histo.h"

#include "sheets/histology/sectionrules.h"

namespace lab::histology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;

// Two rules share the work on empty texts: hideRows takes the ICD number and the gross text, and
// closeUpRows takes the four blocks from the summary to the diagnosis. Moving a field from one
// rule to the other therefore changes whether the rows beneath it move up. The third entry of a
// tie is usually the field's own label, but the embedding, microscopy and diagnosis ties name
// "lblSummary" there while still listing their own labels in the middle.
const SectionLayout &A20Histo()
{
    // clang-format off
    static const SectionLayout layout{
        "A20Histo", "tblHisto", 2505,
        {
            {L, "lblICD", "ICD#", 90, 45, 630, 270, 10, Bold, Black, "Tahoma"},
            {F, "txtICDNo", "ICD#", 930, 45, 3690, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblGross", "Gross:", 90, 315, 810, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtGross", "Gross", 930, 315, 9053, 270, 12.75, Plain, Black, "Courier New"},
            {L, "lblSummary", "Summary of Section:", 90, 585, 2250, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtSummary", "Summary Of Section", 2355, 585, 7650, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblEmbeded", "Embeded:", 90, 855, 1800, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtEmbeded", "Embeded", 2355, 855, 7650, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblMicroExam", "Microscopy:", 90, 1125, 1530, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtMicroExam", "Microscopic Examination", 930, 1395, 9053, 270, 11, Plain, Black, "Times New Roman"},
            {L, "lblDiag", "Diagnosis:", 90, 1665, 1260, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtDiagnosis", "Diagnosis", 930, 1935, 9240, 270, 11, Bold, Black, "Times New Roman"},
            {L, "lblRemarks", "Remarks:", 90, 2220, 1080, 270, 11, Bold, Black, "Tahoma"},
            {F, "txtRemarks", "Remarks", 1200, 2220, 9053, 270, 12.75, Plain, Black, "Courier New"},
        },
        {
            {"txtICDNo", {"lblICD"}, "lblICD"},
            {"txtGross", {"lblGross"}, "lblGross"},
            // Every block that closes up gives back the summary's line.
            {"txtSummary", {"lblSummary"}, "lblSummary"},
            {"txtEmbeded", {"lblEmbeded"}, "lblSummary"},
            {"txtMicroExam", {"lblMicroExam"}, "lblSummary"},
            {"txtDiagnosis", {"lblDiag"}, "lblSummary"},
        },
        {
            hideRows(isEmptyText, Read::Text, {"txtICDNo", "txtGross"}),
            closeUpRows(isEmptyText, Read::Text, CloseUp::Whole,
                        {"txtSummary", "txtEmbeded", "txtMicroExam", "txtDiagnosis"}),
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::histology
