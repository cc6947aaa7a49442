#pragma once

#include "common/printedsection.h"
#include "common/resultsheet.h"

#include <vector>

namespace lab::haematology {

// What the two cross-match sheets share: boxes of any characters, the
// status bar's hints, the titles of their display steps, and a conclusion
// box whose 0 and 1 become the refusal and acceptance sentences and send
// the focus to the save button.
SheetDescription crossMatchSheet(const QString &table, QList<SheetBox> boxes);
SheetBox crossMatchBox(const char *hint = "", QList<OneKeyCode> codes = {});
SheetBox conclusionBox(const char *refusal, const char *acceptance);

// A printed row of the cross-match sections: its caption, a leader of
// hyphens ending in ":" up to the value (none: no leader), and the value.
struct CrossMatchRow
{
    const char *captionLabel;
    const char *caption;
    const char *leaderLabel;
    const char *field;
    const char *column;
    int top;
};

std::vector<report::ControlDef> crossMatchControls(std::initializer_list<CrossMatchRow> rows);
std::vector<SectionRow> crossMatchRows(std::initializer_list<CrossMatchRow> rows);

} // namespace lab::haematology
