/*
 * Builds the calcium to creatinine section the same way as the protein one: shared builders supply
 * the controls, and row entries and the remarks rule are added to them. The lambda runs on the
 * first call only, and later calls return the finished layout.
 */
#include "sheets/chemistry/a24urinecalcrearatio.h"

#include "sheets/chemistry/leaderrows.h"

namespace lab::chemistry {

const SectionLayout &A24UrineCalCreaRatio()
{
    static const SectionLayout layout = [] {
        // Rows step by 270, from 60 to 600. The control names given here must match those in the
        // row entries below.
        std::vector<report::ControlDef> controls = leaderRowControls({
            {"lblUrineCalcium", "Urine Calcium", "lblUrineCalcium2", "txtUrineCalcium", "Urine Calcium",
             "lblUnitCalcium", "mg/dl", 60},
            {"lblUrineCreatinine", "Urine Creatinine", "lblUrineCreatinine2", "txtUrineCreatinine",
             "Urine Creatinine", "lblUnitCreatinine", "mg/dl", 330},
            {"lblRatio", "Calcium/Creatinine Ratio", "lblRatio2", "txtCalciumCreatinineRatio",
             "Calcium/Creatinine Ratio", nullptr, "", 600},
        });
        // The remarks start 285 below the last row, at 885, and the section height of 1170 leaves
        // another 285 for them. Moving a row means adjusting both numbers.
        for (const report::ControlDef &def : remarksControls(885))
            controls.push_back(def);
        return SectionLayout{
            "A24UrineCalCreaRatio",
            "tblUrineCalCreaRatio",
            1170,
            controls,
            {
                {"txtUrineCalcium", {"lblUrineCalcium", "lblUrineCalcium2", "lblUnitCalcium"}, "txtUrineCalcium"},
                {"txtUrineCreatinine", {"lblUrineCreatinine", "lblUrineCreatinine2", "lblUnitCreatinine"},
                 "txtUrineCreatinine"},
                {"txtCalciumCreatinineRatio", {"lblRatio", "lblRatio2"}, "txtCalciumCreatinineRatio"},
            },
            {remarksRule()},
        };
    }();
    return layout;
}

} // namespace lab::chemistry
