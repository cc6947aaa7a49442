#pragma once

#include "platform/report/section.h"

#include <vector>

namespace lab::chemistry {

// A printed value row of the urine sections: the value's name, a leader of
// hyphens ending in ":" up to the value, the value field (bold) and, where
// it has one, a unit or normal range after it. Positions in twips.
struct LeaderRow
{
    const char *nameLabel;
    const char *name;
    const char *leaderLabel;
    const char *field;
    const char *column;
    const char *unitLabel = nullptr; // none: no unit
    const char *unit = "";
    int top = 0;
};

// Where the parts of a row stand.
inline constexpr int LeaderLeft = 2830;
inline constexpr int ValueLeft = 4590;
inline constexpr int UnitLeft = 6330;

std::vector<report::ControlDef> leaderRowControls(std::initializer_list<LeaderRow> rows);

// The remarks: "Remarks:" and the text beside it in the fixed-pitch font.
std::vector<report::ControlDef> remarksControls(int top);

} // namespace lab::chemistry
