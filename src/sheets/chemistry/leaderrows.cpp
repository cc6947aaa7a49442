/*
 * Turns short row descriptions into positioned report controls for sections that share one column
 * grid. Each row yields a name, a leader and a value, plus a unit label when it has a name for
 * one.
 */
#include "sheets/chemistry/leaderrows.h"

#include "platform/report/colours.h"

#include <QByteArray>

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

std::vector<report::ControlDef> leaderRowControls(std::initializer_list<LeaderRow> rows)
{
    // As long as its label holds on one line, set right, so the colon stands just before the value.
    static const QByteArray leader = QByteArray(30, '-') + ':';
    std::vector<report::ControlDef> controls;
    for (const LeaderRow &r : rows) {
        controls.push_back({L, r.nameLabel, r.name, 30, r.top, 2800, 270});
        // The leader text is static, so this pointer stays valid after the function returns. Its
        // width is 4590 - 2830 = 1760.
        controls.push_back({L, r.leaderLabel, leader.constData(), LeaderLeft, r.top, ValueLeft - LeaderLeft, 270, 8, Right});
        controls.push_back({F, r.field, r.column, ValueLeft, r.top, UnitLeft - ValueLeft, 270, 10, Bold});
        // Without a label name no control is made, so a caller must not refer to one.
        if (r.unitLabel)
            controls.push_back({L, r.unitLabel, r.unit, UnitLeft, r.top, 3000, 270, 9});
    }
    return controls;
}

std::vector<report::ControlDef> remarksControls(int top)
{
    return {
        {L, "lblRemarks", "Remarks:", 30, top, 1080, 270, 10, Bold},
        {F, "txtRemarks", "Remarks", 1140, top, 9210, 270, 10, Plain, report::Colours::Black, "Courier New"},
    };
}

} // namespace lab::chemistry
