/*
 * Builds the three-row electrolyte layout from a name and a unit, so that sections differing only
 * in these share one set of positions and ranges. The builder returns a new layout by value, and
 * A3ELectro1 keeps its copy in a static and hands out a reference to it. No extra step is
 * attached, so the values are not rounded here.
 */
#include "sheets/chemistry/a3electro1.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

// The rows stand 345 apart (405, 750, 1095), and the last ends at 1095 + 270 = 1365, inside the
// height of 1470. Chloride has four labels where the others have five, as it has no range for the
// first weeks; its row entry must list just those four.
SectionLayout threeElectrolytes(const char *name, const char *unit)
{
    // Shared by all calls and never freed before the program ends, so l stays valid in each layout
    // returned.
    static const QByteArray leader = QByteArray(76, '-') + ':';
    const char *const l = leader.constData();

    // clang-format off
    return SectionLayout{
        name, "tblElectro", 1470,
        {
            {L, "lblMethod", "Method By ION Selective Electrode", 30, 60, 4500, 255, 9, Italic},
            {L, "lblAgeHeading", "Age:1Day - 4 weeks", 8550, 60, 1800, 255, 9, Bold},

            {F, "txtSodiumNa", "SodiumNa", 4590, 405, 1245, 270, 10, Bold},
            {L, "lblSodium1", "Sodium (Na+)", 30, 405, 1500, 270},
            {L, "lblSodium2", l, 1530, 405, 3030, 270, 8},
            {L, "lblSodium3", unit, 5850, 405, 900, 270, 9},
            {L, "lblSodium4", "135  -- 145", 6750, 405, 1800, 270, 9},
            {L, "lblSodium5", "132  -- 147", 8550, 405, 1800, 270, 9},

            {F, "txtPotasium", "Potasium", 4590, 750, 1245, 270, 10, Bold},
            {L, "lblPotasium1", "Potassium (K+)", 30, 750, 1500, 270},
            {L, "lblPotasium2", l, 1530, 750, 3030, 270, 8},
            {L, "lblPotasium3", unit, 5850, 750, 900, 270, 9},
            {L, "lblPotasium4", "3.5   --  5.5", 6750, 750, 1800, 270, 9},
            {L, "lblPotasium5", "3.2  --  6.2", 8550, 750, 1800, 270, 9},

            {F, "Field1", "Chloride", 4590, 1095, 1245, 270, 10, Bold},
            {L, "lblChloride1", "Chloride (Cl-)", 30, 1095, 1500, 270},
            {L, "lblChloride2", l, 1530, 1095, 3030, 270, 8},
            {L, "lblChloride3", unit, 5850, 1095, 900, 270, 9},
            {L, "lblChloride4", "100  --  108", 6750, 1095, 1800, 270, 9},
        },
        {
            {"txtSodiumNa", {"lblSodium1", "lblSodium2", "lblSodium3", "lblSodium4", "lblSodium5"}, "txtSodiumNa"},
            {"txtPotasium", {"lblPotasium1", "lblPotasium2", "lblPotasium3", "lblPotasium4", "lblPotasium5"}, "txtPotasium"},
            {"Field1", {"lblChloride1", "lblChloride2", "lblChloride3", "lblChloride4"}, "Field1"},
        },
        {},
    };
    // clang-format on
}

const SectionLayout &A3ELectro1()
{
    static const SectionLayout layout = threeElectrolytes("A3ELectro1", "meq/l");
    return layout;
}

} // namespace lab::chemistry
