/*
 * Sets out five lipid rows and the remarks, and leaves the changing part to two rules: one closes
 * up rows by their values, the other deals with the remarks. The row entries tell the first rule
 * which labels belong to which value. The layout is built once, on the first call, and shared from
 * then on.
 */
#include "sheets/chemistry/a26lipdsprofile.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// Control names and field bindings use the spelling "Cholestrol", while the printed captions say
// "Cholesterol". The names are keys matched between the lists, so correcting the spelling in one
// place alone would break the link. The rows start at 15, 285, 555, 855 and 1125, so the step
// after HDL is 300 and not 270. The zero test is handed to closeUpRows as a function, together
// with the choice to read the value.
const SectionLayout &A26LipdsProfile()
{
    // Leaders: hyphens up to the value, cut where the label ends.
    static const QByteArray leader = QByteArray(76, '-') + ':';
    // Five hyphens longer than the other leader; the LDL and total lipids rows use this one, the
    // first three rows the shorter one.
    static const QByteArray longLeader = QByteArray(81, '-') + ':';
    // Both pointers lead into constant static arrays, so they stay valid as long as the layout
    // does. Neither array may be made a plain local.
    const char *const l3 = leader.constData();
    const char *const l5 = longLeader.constData();

    // Columns under the patient report's "Result:" and "Normal Values:".
    // clang-format off
    static const SectionLayout layout{
        "A26LipdsProfile", "tblLipdsProfile", 1710,
        {
            {F, "txtCholestrol", "Cholestrol", 4590, 15, 1245, 270, 10, Bold},
            {L, "lblCholestrol1", "Cholesterol", 30, 15, 1500, 270},
            {L, "lblCholestrol2", l3, 1530, 15, 3030, 270, 8},
            {L, "lblCholestrol3", "mg/dl", 5850, 15, 900, 270, 9},
            {L, "lblCholestrol4", "150  -  200mg/dl (fasting)", 7575, 15, 2790, 270, 9},

            {F, "txtTriglyCerides", "TriglyCerides", 4590, 285, 1245, 270, 10, Bold},
            {L, "lblTriglyCerides1", "Triglycerides", 30, 285, 1500, 270},
            {L, "lblTriglyCerides2", l3, 1530, 285, 3030, 270, 8},
            {L, "lblTriglyCerides3", "mg/dl", 5850, 285, 900, 270, 9},
            {L, "lblTriglyCerides4", "Upto 150 mg/dl (fasting)", 7575, 285, 2790, 270, 9},

            {F, "txtHDLCholestrol", "HDL Cholestrol", 4590, 555, 1245, 270, 10, Bold},
            {L, "lblHDLCholestrol1", "HDLCholesterol", 30, 555, 1500, 270},
            {L, "lblHDLCholestrol2", l3, 1530, 555, 3030, 270, 8},
            {L, "lblHDLCholestrol3", "mg/dl", 5850, 555, 900, 270, 9},
            {L, "lblHDLCholestrol4", ">35 mg/dl (preventive)", 7575, 600, 2790, 270, 9},

            {F, "txtLDLCholestrol", "LDL Cholestrol", 4590, 855, 1245, 270, 10, Bold},
            {L, "lblLDLCholestrol1", "LDL Cholesterol", 30, 855, 1500, 270},
            {L, "lblLDLCholestrol2", l5, 1530, 855, 3030, 270, 8},
            {L, "lblLDLCholestrol3", "mg/dl", 5850, 855, 900, 270, 9},
            {L, "lblLDLCholestrol4", "upto 150 mg/dl", 7575, 855, 2790, 270, 9},

            {F, "txtTotalLipids", "Total Lipids", 4590, 1125, 1245, 270, 10, Bold},
            {L, "lblTotalLipids1", "Total Lipids", 30, 1125, 1500, 270},
            {L, "lblTotalLipids2", l5, 1530, 1125, 3030, 270, 8},
            {L, "lblTotalLipids3", "mg/dl", 5850, 1125, 900, 270, 9},
            {L, "lblTotalLipids4", "450  -  1000 mg/dl", 7575, 1125, 2790, 270, 9},

            {L, "lblRemarks", "Remarks:", 30, 1425, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 1425, 9210, 270, 10, Plain, report::Colours::Black, "Courier New"},
        },
        {
            {"txtCholestrol", {"lblCholestrol1", "lblCholestrol2", "lblCholestrol3", "lblCholestrol4"}, "lblCholestrol1"},
            {"txtTriglyCerides", {"lblTriglyCerides1", "lblTriglyCerides2", "lblTriglyCerides3", "lblTriglyCerides4"}, "txtTriglyCerides"},
            {"txtHDLCholestrol", {"lblHDLCholestrol1", "lblHDLCholestrol2", "lblHDLCholestrol3", "lblHDLCholestrol4"}, "txtHDLCholestrol"},
            {"txtLDLCholestrol", {"lblLDLCholestrol1", "lblLDLCholestrol2", "lblLDLCholestrol3", "lblLDLCholestrol4"}, "txtLDLCholestrol"},
            {"txtTotalLipids", {"lblTotalLipids1", "lblTotalLipids2", "lblTotalLipids3", "lblTotalLipids4"}, "txtTotalLipids"},
        },
        {closeUpRows(isZeroToFourDecimals, Read::Value), remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
