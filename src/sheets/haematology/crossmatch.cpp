/*
 * Supplies the cross-match sheets with their box descriptions and their printed sections with
 * controls and rows. One list of CrossMatchRow feeds both crossMatchControls and crossMatchRows;
 * give both the same list, so that the labels a section row names are among the controls.
 */
#include "sheets/haematology/crossmatch.h"

#include "platform/report/controls.h"

#include <QByteArray>

namespace lab::haematology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Where a row's parts stand, in twips.
constexpr int CaptionLeft = 30;
constexpr int LeaderLeft = 3400;
constexpr int ValueLeft = 4590;
constexpr int ConclusionLeft = 1440;
constexpr int RightEdge = 10350;
constexpr int Height = 270;

} // namespace

SheetDescription crossMatchSheet(const QString &table, QList<SheetBox> boxes)
{
    SheetDescription d;
    d.table = table;
    d.boxes = std::move(boxes);
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

SheetBox crossMatchBox(const char *hint, QList<OneKeyCode> codes)
{
    SheetBox box;
    box.hint = QString::fromLatin1(hint);
    // The list came by value, so changing the codes here leaves the caller's own list as it was.
    for (OneKeyCode &code : codes)
        code.trimmed = false; // only a text of exactly the one character is a code
    box.codes = std::move(codes);
    return box;
}

SheetBox conclusionBox(const char *refusal, const char *acceptance)
{
    return crossMatchBox("0 = (Not Matched ...) , 1 = (Yes Matched ...)",
                         {{QStringLiteral("0"), QString::fromLatin1(refusal), SheetFocus::SaveButton},
                          {QStringLiteral("1"), QString::fromLatin1(acceptance), SheetFocus::SaveButton}});
}

std::vector<report::ControlDef> crossMatchControls(std::initializer_list<CrossMatchRow> rows)
{
    // As long as its label holds on one line, set right, so the colon stands just before the value.
    static const QByteArray leader = QByteArray(20, '-') + ':';
    std::vector<report::ControlDef> controls;
    for (const CrossMatchRow &r : rows) {
        // With a leader the caption is 3370 wide, the leader 1190, and the value runs from 4650
        // for 5700. Without one the caption gets 1410 and the value runs from 1440 for 8910. A
        // caption with neither leader nor field takes 10320, the full width.
        const int valueLeft = r.leaderLabel ? ValueLeft + 60 : ConclusionLeft; // a little clear of the colon
        controls.push_back({L, r.captionLabel, r.caption, CaptionLeft, r.top,
                            (r.leaderLabel ? LeaderLeft : (r.field ? ConclusionLeft : RightEdge)) - CaptionLeft,
                            Height});
        if (r.leaderLabel)
            controls.push_back(
                {L, r.leaderLabel, leader.constData(), LeaderLeft, r.top, ValueLeft - LeaderLeft, Height, 8, Right});
        if (r.field)
            controls.push_back({F, r.field, r.column, valueLeft, r.top, RightEdge - valueLeft, Height, 10});
    }
    return controls;
}

std::vector<SectionRow> crossMatchRows(std::initializer_list<CrossMatchRow> rows)
{
    std::vector<SectionRow> result;
    for (const CrossMatchRow &r : rows) {
        // A row without a field is a bare heading: crossMatchControls still prints it, but there
        // is no value for a section row to carry.
        if (!r.field)
            continue;
        std::vector<const char *> labels{r.captionLabel};
        if (r.leaderLabel)
            labels.push_back(r.leaderLabel);
        // The caption's label is passed twice, once among the row's labels and once by itself.
        result.push_back({r.field, labels, r.captionLabel});
    }
    return result;
}

} // namespace lab::haematology
