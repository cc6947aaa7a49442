/*
 * Describes the printed culture section as a static layout: a control table with positions, the
 * full height, and two rules that adjust a section from its field texts. The control table points
 * into a static set of generated names, so those names must live as long as the layout. The type
 * rule picks the height and is shared with the second culture section, while the other rule blanks
 * the numbers of unused medicine lines.
 */
#include "sheets/microbiology/a1culture.h"

#include "platform/report/controls.h"
#include "platform/text/numbers.h"

#include <QByteArray>

#include <array>

namespace lab::microbiology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Top plus height of the remark, 4380. Moving the remark in controls() means changing this too.
constexpr int RemarksBottom = 4110 + 270;
// Top plus height of the growth line, 600. The type field at 630 and the first heading at 660 lie
// below it, so a section of this height ends after the growth.
constexpr int GrowthBottom = 330 + 270;

// Names that must outlive the layout: "Sensitivity1", "txtSensitivity1", "lbl1", ...
struct Names
{
    // Indices 0 to 9 are the sensitivity list, 10 to 19 the resistance list. Index 13 gives
    // "Resistance4", "txtResistance4" and "lblR4".
    std::array<QByteArray, 20> column, field, label;
    Names()
    {
        for (int i = 0; i < 20; ++i) {
            const bool resistance = i >= 10;
            const QByteArray k = QByteArray::number(i % 10 + 1);
            column[i] = (resistance ? "Resistance" : "Sensitivity") + k;
            field[i] = "txt" + column[i];
            label[i] = (resistance ? "lblR" : "lbl") + k;
        }
    }
};

const Names &names()
{
    // ControlDef entries are built from constData() pointers into these arrays, so the object is
    // static and is not changed after it is built.
    static const Names n;
    return n;
}

std::vector<report::ControlDef> controls()
{
    const char *const sans = "MS Sans Serif";
    std::vector<report::ControlDef> c = {
        {L, "lblSample", "Sample:", 270, 60, 720, 270, 9, Bold, report::Colours::Black, sans},
        {F, "txtSample", "Sample", 1005, 60, 4755, 270, 10, Bold, report::Colours::Black, sans},
        {L, "lblGrowth", "Growth:", 270, 330, 720, 270, 9, Bold, report::Colours::Black, sans},
        {F, "txtGrowth", "Growth", 1005, 330, 8535, 270, 10, Bold, report::Colours::Black, sans},
        {F, "txtType", "Type", 6750, 630, 270, 270, 10, Bold | Hidden, report::Colours::Black, sans},
        {L, "lblSensitivity", "Sensitivity According To Priority:", 360, 660, 3600, 270, 10, Bold,
         report::Colours::Black, sans},
        {L, "lblResistance", "Resistance To:", 360, 2385, 1710, 270, 10, Bold, report::Colours::Black, sans},
    };
    const Names &n = names();
    const int sensitivityTops[] = {960, 1230, 1500, 1770, 2040};
    const int resistanceTops[] = {2670, 2940, 3210, 3480, 3750};
    for (int i = 0; i < 20; ++i) {
        const bool resistance = i >= 10;
        const int k = i % 10; // 0 to 9
        const bool right = k >= 5;
        // Each list runs down two columns of five: entry 7 has k = 6, so it stands right in the
        // second row, at 1230 for sensitivity and 2940 for resistance.
        const int top = (resistance ? resistanceTops : sensitivityTops)[k % 5];
        int labelLeft, fieldLeft;
        if (!resistance) {
            // The number of entry 10 starts 15 units further left than the others in its column;
            // the fields stay aligned.
            labelLeft = right ? (k == 9 ? 5325 : 5340) : 990;
            fieldLeft = right ? 5610 : 1260;
        } else {
            labelLeft = right ? (k == 9 ? 5295 : 5310) : 990;
            fieldLeft = right ? 5565 : 1245;
        }
        static const char *const numbers[] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10."};
        c.push_back({L, n.label[i].constData(), numbers[k], labelLeft, top, 270, 270, 8.25, Bold,
                     report::Colours::Black, sans});
        c.push_back({F, n.field[i].constData(), n.column[i].constData(), fieldLeft, top, 2715, 270, 10, Bold,
                     report::Colours::Black, sans});
    }
    c.push_back({L, "lblRemarks", "Remarks:", 0, 4110, 1170, 270, 11.25, Bold, report::Colours::Black, "Tahoma"});
    c.push_back({F, "txtRemarks", "Remarks", 1140, 4110, 9060, 270, 12, Bold, report::Colours::Black, "Courier New"});
    return c;
}

// A medicine line left empty prints without its number.
void numbersOfMedicines(PrintedSection &s)
{
    // Only the caption is cleared, so the lines below keep their places. The text is trimmed, so a
    // medicine of blanks counts as empty.
    const Names &n = names();
    for (int i = 0; i < 20; ++i)
        if (s.field(QString::fromLatin1(n.field[i]))->text().trimmed().isEmpty())
            s.label(QString::fromLatin1(n.label[i]))->setCaption(QString());
}

} // namespace

SectionRule typeDecidesHeight(int remarksBottom, int findingsBottom)
{
    // The two heights are captured by value because the rule outlives this call inside a static
    // layout. It finds its controls by name, so every layout using it needs txtType, txtRemarks
    // and lblRemarks.
    return [=](PrintedSection &s) {
        // The text is compared as a number, so an empty type counts as 0 and takes the short
        // height.
        if (text::val(s.field(QStringLiteral("txtType"))->text()) != 2) {
            s.Detail->setHeight(findingsBottom);
            return;
        }
        s.Detail->setHeight(remarksBottom);
        report::Label *caption = s.label(QStringLiteral("lblRemarks"));
        // Not trimmed, unlike the medicines: a remark of blanks keeps its caption. For an empty
        // one this section shrinks from 4380 to 4110, the remark's own top.
        if (s.field(QStringLiteral("txtRemarks"))->text().isEmpty()) {
            caption->setVisible(false);
            s.Detail->setHeight(s.Detail->height() - caption->height());
        }
    };
}

const SectionLayout &A1Culture()
{
    // Designed down to the remark's bottom, the height type 2 sets: a remark
    // of several lines then grows the section instead of being cut.
    static const SectionLayout layout{
        "A1Culture", "tblCulture", RemarksBottom,
        controls(),  {},           {typeDecidesHeight(RemarksBottom, GrowthBottom), numbersOfMedicines}};
    return layout;
}

} // namespace lab::microbiology
