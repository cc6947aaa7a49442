/*
 * Lays out the second culture section: head lines, then a ruled table of two column pairs with ten
 * rows each, the legend and the remark. Positions are computed from the table's top and row
 * height, and control names come from a static set that outlives the layout. Three rules then work
 * on the field texts: the shared type rule sets the height, one deals with the smear caption, and
 * one moves the organism's name into the table heading.
 */
#include "sheets/microbiology/a1culture2.h"

#include "platform/report/controls.h"
#include "sheets/microbiology/a1culture.h"

#include <QByteArray>

#include <array>

namespace lab::microbiology {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Bottom of the remark, 4815; with an empty remark the type rule takes off the caption's 270 and
// leaves 4545.
constexpr int Culture2RemarksBottom = 4545 + 270;
// Bottom of the culture line, 885. The organism starts at 900, so for any type but 2 everything
// from there down is cut.
constexpr int CultureBottom = 615 + 270;
// Ten rows of 270 from here end at 4215, which matches the 2700 height of shpTable and leaves the
// legend at 4230 just clear of it.
constexpr int TableTop = 1515;
constexpr int RowHeight = 270;

// Names that must outlive the layout: "DrugName1", "txtDrugName1", "Line1", ...
struct Culture2Names
{
    // The numbers run from 1 to 20 through both halves of the table, so index 13 is "DrugName14"
    // with "DrugReaction14".
    std::array<QByteArray, 20> name, nameField, reaction, reactionField;
    std::array<QByteArray, 9> line;
    Culture2Names()
    {
        for (int i = 0; i < 20; ++i) {
            const QByteArray k = QByteArray::number(i + 1);
            name[i] = "DrugName" + k;
            nameField[i] = "txt" + name[i];
            reaction[i] = "DrugReaction" + k;
            reactionField[i] = "txt" + reaction[i];
        }
        for (int i = 0; i < 9; ++i)
            line[i] = "Line" + QByteArray::number(i + 1);
    }
};

const Culture2Names &culture2Names()
{
    // Static because the control definitions hold pointers into these byte arrays.
    static const Culture2Names n;
    return n;
}

std::vector<report::ControlDef> culture2Controls()
{
    const char *const sans = "MS Sans Serif";
    const QRgb black = report::Colours::Black;
    std::vector<report::ControlDef> c = {
        {L, "lblSample", "Sample:", 270, 60, 720, 270, 9, Bold, black, sans},
        {F, "txtSample", "Sample", 1185, 60, 4755, 270, 10, Bold, black, sans},
        {F, "txtType", "Type", 5940, 60, 270, 270, 10, Bold | Hidden, black, sans},
        {L, "lblSmear", "Smear:", 270, 330, 720, 270, 9, Bold, black, sans},
        {F, "txtSmear", "Smear", 1185, 330, 8535, 270, 10, Bold, black, sans},
        {L, "lblCulture", "Culture:", 270, 615, 720, 270, 9, Bold, black, sans},
        {F, "txtGrowth", "Growth", 1185, 615, 8535, 270, 10, Bold, black, sans},
        {L, "lblOrganism", "Organism:", 270, 900, 900, 270, 9, Bold | Hidden, black, sans},
        {F, "txtOrganismName", "OrganismName", 1185, 900, 8280, 270, 10, Bold | Hidden, black, sans},
        {L, "lblSensitivity", "Sensitivity:-", 270, 1200, 9450, 270, 9, Bold, black, sans},
        {S, "shpTable", "", 1185, TableTop, 8280, 2700},
    };
    const Culture2Names &n = culture2Names();
    // Nine rules part ten rows, from y = 1800 to 3960. For a line the last two numbers are its end
    // point, not a size: 9465 is the table's left edge 1185 plus its width 8280.
    for (int i = 0; i < 9; ++i) {
        const int y = 1800 + 270 * i;
        c.push_back({Ln, n.line[i].constData(), "", 1185, y, 9465, y});
    }
    for (int i = 0; i < 20; ++i) {
        const bool right = i >= 10;
        // Rows fill downwards, left half first: i = 13 stands in the right half at 1515 + 3 * 270
        // = 2325.
        const int top = TableTop + RowHeight * (i % 10);
        c.push_back({F, n.nameField[i].constData(), n.name[i].constData(), right ? 5595 : 1200, top, 3150, RowHeight,
                     10, Plain, black, sans});
        c.push_back({F, n.reactionField[i].constData(), n.reaction[i].constData(), right ? 8835 : 4425, top, 540,
                     RowHeight, 10, Plain, black, "Times New Roman"});
    }
    c.push_back({L, "lblLegend", "S = Sensitive , R = Resistane , I = Intermediate", 1170, 4230, 6120, 270, 9, Bold,
                 black, sans});
    c.push_back({L, "lblRemarks", "Remarks:", 0, 4545, 1170, 270, 11.25, Bold, black, "Tahoma"});
    c.push_back({F, "txtRemarks", "Remarks", 1140, 4545, 9060, 270, 12, Plain, black, "Courier New"});
    return c;
}

// The organism grown heads the table in place of "Sensitivity:-".
void organismHeadsTheTable(PrintedSection &s)
{
    // The organism's own label and field are hidden, and the field serves only as the source of
    // this text. An empty name leaves the designed heading in place.
    const QString organism = s.field(QStringLiteral("txtOrganismName"))->text();
    if (!organism.isEmpty())
        s.label(QStringLiteral("lblSensitivity"))->setCaption(organism);
}

} // namespace

const SectionLayout &A1Culture2()
{
    // The height given here is the one type 2 sets. The rules look controls up by name, so
    // renaming txtType, txtSmear, txtOrganismName or their labels means changing the rules as
    // well.
    static const SectionLayout layout{"A1Culture2",
                                      "tblCulture2",
                                      Culture2RemarksBottom,
                                      culture2Controls(),
                                      {},
                                      {typeDecidesHeight(Culture2RemarksBottom, CultureBottom),
                                       captionOfEmpty("txtSmear", "lblSmear", ShrinkBand::No), organismHeadsTheTable}};
    return layout;
}

} // namespace lab::microbiology
