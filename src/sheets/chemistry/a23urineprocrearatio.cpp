/*
 * Assembles the ratio section from shared row and remarks builders, then adds its own hidden
 * labels. The control list has to be complete before the layout is made from it, which is why an
 * immediately called lambda does the work. The static result is built once and returned by
 * reference.
 */
#include "sheets/chemistry/a23urineprocrearatio.h"

#include "sheets/chemistry/leaderrows.h"

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

const SectionLayout &A23UrineProCreaRatio()
{
    static const SectionLayout layout = [] {
        // Each entry gives the names and texts of one row and ends with its top: 165, 435 and 795.
        // The ratio has no unit, so its unit name is null and its row entry further down lists two
        // labels instead of three.
        std::vector<report::ControlDef> controls = leaderRowControls({
            {"lblUrineProtein", "Urine Protein", "lblUrineProtein2", "txtUrineProtein", "Urine Protein",
             "lblUnitProtein", "mg/L", 165},
            {"lblUrineCreatinine", "Urine Creatinine", "lblUrineCreatinine2", "txtUrineCreatinine",
             "Urine Creatinine", "lblUnitCreatinine", "mmol/L", 435},
            {"lblRatio", "Protein/Creatinine Ratio", "lblRatio2", "txtProteinCreatinineRatio",
             "Protein/Creatinine Ratio", nullptr, "", 795},
        });
        // The remarks go in at 1110, which is 315 below the ratio row.
        for (const report::ControlDef &def : remarksControls(1110))
            controls.push_back(def);
        // Never printed.
        const std::vector<report::ControlDef> interpretation = {
            {L, "Label19", "Interpretater", 7575, 165, 2790, 270, 9, Hidden},
            {L, "Label20", "< 15 = Normal", 7575, 435, 2790, 270, 9, Hidden},
            {L, "Label21", "> 300 = Glomerular disease likely", 7575, 705, 2790, 270, 9, Hidden},
            {L, "Label22", "> 400 = Nephrotic range, always glomerular", 7575, 975, 2790, 270, 9, Hidden},
            {L, "Label23", "<  0.2", 6330, 795, 1200, 270, 9, Hidden},
        };
        // These labels stand in no row entry; they are reached by their own names, which must
        // therefore stay as they are.
        controls.insert(controls.end(), interpretation.begin(), interpretation.end());
        return SectionLayout{
            "A23UrineProCreaRatio",
            "tblUrineProCreaRatio",
            1425,
            controls,
            {
                {"txtUrineProtein", {"lblUrineProtein", "lblUrineProtein2", "lblUnitProtein"}, "txtUrineProtein"},
                {"txtUrineCreatinine", {"lblUrineCreatinine", "lblUrineCreatinine2", "lblUnitCreatinine"},
                 "txtUrineCreatinine"},
                {"txtProteinCreatinineRatio", {"lblRatio", "lblRatio2"}, "txtProteinCreatinineRatio"},
            },
            {remarksRule()},
        };
    }();
    return layout;
}

} // namespace lab::chemistry
