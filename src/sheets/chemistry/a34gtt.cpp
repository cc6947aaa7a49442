/*
 * Lays out a glucose tolerance table of five numbered readings, each with a time, a blood sugar
 * and a urine sugar, with the remarks below. It is a constant description built on the first call;
 * the one rule it carries is the shared one for the remarks. Each row entry ties the printed
 * number to the time field, so the time and not the sugar values stands for the row.
 */
#include "sheets/chemistry/a34gtt.h"

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// Control names do not tell what they show; the bindings do. Times are in txtSensitivity1 to 5,
// blood sugars in txtSensitivity6 to 10, and urine sugars in txtResistance1 to 5. Reading 3, for
// example, uses txtSensitivity3, txtSensitivity8 and txtResistance3. Rows step by 390 from 420 to
// 1980, and the remarks at 2430 end at 2700, inside the height of 2850.
const SectionLayout &A34GTT()
{
    // clang-format off
    static const SectionLayout layout{
        "A34GTT", "tblGTT", 2850,
        {
            {L, "lblTime", "Time (hours : mins)", 450, 60, 3000, 270, 10, Bold | Underline},
            {L, "lblBloodSugar", "Blood Sugar (mg/dl)", 3600, 60, 2400, 270, 10, Bold | Underline},
            {L, "lblUrineSugar", "Urine Sugar (%)", 6150, 60, 2400, 270, 10, Bold | Underline},

            {L, "lblR1", "1.", 30, 420, 400, 270, 10, Bold},
            {F, "txtSensitivity1", "Time1", 450, 420, 3000, 270},
            {F, "txtSensitivity6", "BloodSugar1", 3600, 420, 2400, 270, 10, Bold},
            {F, "txtResistance1", "UrineSugar1", 6150, 420, 2400, 270, 10, Bold},

            {L, "lblR2", "2.", 30, 810, 400, 270, 10, Bold},
            {F, "txtSensitivity2", "Time2", 450, 810, 3000, 270},
            {F, "txtSensitivity7", "BloodSugar2", 3600, 810, 2400, 270, 10, Bold},
            {F, "txtResistance2", "UrineSugar2", 6150, 810, 2400, 270, 10, Bold},

            {L, "lblR3", "3.", 30, 1200, 400, 270, 10, Bold},
            {F, "txtSensitivity3", "Time3", 450, 1200, 3000, 270},
            {F, "txtSensitivity8", "BloodSugar3", 3600, 1200, 2400, 270, 10, Bold},
            {F, "txtResistance3", "UrineSugar3", 6150, 1200, 2400, 270, 10, Bold},

            {L, "lblR4", "4.", 30, 1590, 400, 270, 10, Bold},
            {F, "txtSensitivity4", "Time4", 450, 1590, 3000, 270},
            {F, "txtSensitivity9", "BloodSugar4", 3600, 1590, 2400, 270, 10, Bold},
            {F, "txtResistance4", "UrineSugar4", 6150, 1590, 2400, 270, 10, Bold},

            {L, "lblR5", "5.", 30, 1980, 400, 270, 10, Bold},
            {F, "txtSensitivity5", "Time5", 450, 1980, 3000, 270},
            {F, "txtSensitivity10", "BloodSugar5", 3600, 1980, 2400, 270, 10, Bold},
            {F, "txtResistance5", "UrineSugar5", 6150, 1980, 2400, 270, 10, Bold},

            {L, "lblRemarks", "Remarks:", 30, 2430, 1080, 270, 10, Bold},
            {F, "txtRemarks", "Remarks", 1140, 2430, 9210, 270, 10, Plain, report::Colours::Black, "Courier New"},
        },
        {
            {"txtSensitivity1", {"lblR1"}, "txtSensitivity1"},
            {"txtSensitivity2", {"lblR2"}, "txtSensitivity2"},
            {"txtSensitivity3", {"lblR3"}, "txtSensitivity3"},
            {"txtSensitivity4", {"lblR4"}, "txtSensitivity4"},
            {"txtSensitivity5", {"lblR5"}, "txtSensitivity5"},
        },
        {remarksRule()},
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
