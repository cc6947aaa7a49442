/*
 * Describes the fluid cytology's printed section and the rules that fit it to one result. The
 * static layout holds the controls, the ties between fields and labels, and a list of rules; each
 * rule reads the section's values and hides, moves or recaptions controls by name. Rules share
 * nothing but the section itself, so a later one sees the positions and visibility an earlier one
 * left. That is why their order in the list counts.
 */
#include "sheets/histology/a16fluidcytology.h"

#include "platform/report/controls.h"

#include <QColor>

namespace lab::histology {

using namespace report::Look;
using namespace report::Kinds;
using report::Colours::Black;
using report::Colours::DullRed;

namespace {

// Reads the value without the field's own print format, such as "#,##0" for the cell counts, so
// the tests for zero and "/" work on the plain value.
QString valueOf(PrintedSection &s, const char *field)
{
    return report::Field::formatValue(s.field(QString::fromLatin1(field))->value(), QString());
}

// Hiding leaves a control's position alone, so topOf() can still use a hidden label as a mark. The
// names must be those of the layout, as the control found is used without a check.
void hide(PrintedSection &s, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        s.control(QString::fromLatin1(name))->setVisible(false);
}

// All the named controls get the same top and keep their left, which moves a whole printed row at
// once.
void moveTo(PrintedSection &s, std::initializer_list<const char *> names, int top)
{
    for (const char *name : names)
        s.control(QString::fromLatin1(name))->setTop(top);
}

// This is the present top and not the layout's, so it includes moves made earlier in the same
// pass.
int topOf(PrintedSection &s, const char *name)
{
    return s.control(QString::fromLatin1(name))->top();
}

// The gram and milligram fields lie on the same spot, 2565 by 1710, and share one caption and one
// unit label. biochemistry() therefore never leaves both showing.
const std::initializer_list<const char *> proteinRow = {"lblTotProteinCaption", "txtTotProteinGm", "txtTotProteinMg",
                                                        "lblTotProteinValue"};
const std::initializer_list<const char *> sugarRow = {"lblSugarCaption", "lblSugarValue", "txtSugar"};

// The biochemistry: zero rows leave and the rows under them close up.
void biochemistry(PrintedSection &s)
{
    // With no specific gravity, the protein row rises from 1710 to 1455. The sugar row is then set
    // from the moved protein caption: 1455 + 270 = 1725. Swapping the two moves would place the
    // sugar from the old protein position.
    if (isZero(valueOf(s, "txtSpecificGravity"))) {
        hide(s, {"txtSpecificGravity", "lblSpGvt"});
        moveTo(s, proteinRow, topOf(s, "lblSpGvt"));
        moveTo(s, sugarRow, topOf(s, "lblTotProteinCaption") + s.control(QStringLiteral("lblTotProteinCaption"))->height());
    }
    auto *unit = s.label(QStringLiteral("lblTotProteinValue"));
    // Grams win when both amounts are given: 3.5 gm and 20 mg print as 3.5 with "gm/100ml". With
    // zero grams and 45 mg, 45 prints with "mg/100ml".
    if (!isZero(valueOf(s, "txtTotProteinGm"))) {
        hide(s, {"txtTotProteinMg"});
        unit->setCaption(QStringLiteral("gm/100ml"));
    } else if (isZero(valueOf(s, "txtTotProteinMg"))) {
        hide(s, proteinRow);
        // The sugar takes the protein row's present top: 1710 normally, or 1455 when the specific
        // gravity has left as well.
        moveTo(s, sugarRow, topOf(s, "lblTotProteinCaption"));
    } else {
        hide(s, {"txtTotProteinGm"});
        unit->setCaption(QStringLiteral("mg/100ml"));
    }
    // The sugar is the last row of its block, so nothing has to move up when it is hidden; the
    // microscopy below keeps its place.
    if (isZero(valueOf(s, "txtSugar")))
        hide(s, sugarRow);
}

// With no lymphocytes nor polys, the message takes the middle of their rows, in black.
void centreMessage(PrintedSection &s)
{
    report::Control *lymphocytes = s.control(QStringLiteral("txtLymphocytes"));
    report::Control *polys = s.control(QStringLiteral("txtPolys"));
    // This depends on the visibility set by the hideRows rule that stands before it. Immature
    // cells are not asked about, so the message also moves when only they are printed. If either
    // of the two fields shows, the message keeps its place beside the DLC heading and its dull
    // red.
    if (lymphocytes->isVisible() || polys->isVisible())
        return;
    report::Field *message = s.field(QStringLiteral("txtMessage"));
    // With the layout's positions the top becomes 3555 - 135 = 3420, between the two rows at 3330
    // and 3555, and the left becomes 630 + 630 = 1260.
    message->setTop(polys->top() - polys->height() / 2);
    message->setLeft(s.control(QStringLiteral("lblDLC"))->left() + s.control(QStringLiteral("lblPoly1"))->width() / 2);
    message->setForeColor(QColor(Black));
}

// A cell count stored as "/" is not reported; "0" is.
void slashCounts(PrintedSection &s)
{
    // Only an exact "/" counts. The value leaves together with its caption and unit, and the rows
    // around it stay where they are.
    if (valueOf(s, "txtTotalRBCs") == u"/")
        hide(s, {"txtTotalRBCs", "lblRBC1", "lblRBC2"});
    if (valueOf(s, "txtTotalWBCs") == u"/")
        hide(s, {"txtTotalWBCs", "lblWBC1", "lblWBC2"});
}

// No cytology: its line goes and the remarks take it.
void cytology(PrintedSection &s)
{
    // Only an entirely empty text counts as none; a single space keeps the line.
    if (!s.field(QStringLiteral("txtCytology"))->text().isEmpty())
        return;
    // The caption is kept at hand because its height and top are still needed after it is hidden.
    report::Control *caption = s.control(QStringLiteral("lblCytology"));
    hide(s, {"lblCytology", "txtCytology"});
    // The section gets shorter by the 270 of the lost line, which is also the step from the
    // cytology at 4590 to the remarks at 4860. Taking the height off without moving the remarks
    // would leave them too low in the shortened section.
    s.Detail->setHeight(s.Detail->height() - caption->height());
    moveTo(s, {"lblRemarks"}, caption->top());
    moveTo(s, {"txtRemarks"}, topOf(s, "lblRemarks"));
}

} // namespace

// The layout is built once and shared, so rules change the section passed to them and never this
// object. In the rule list, centreMessage must follow the hideRows for the cell percentages, whose
// result it reads, and cytology comes before remarksRule() so that the remarks are already in
// their final place. Percentages are tested for zero by value, the two stains for blank by text.
const SectionLayout &A16FluidCytology()
{
    // clang-format off
    static const SectionLayout layout{
        "A16FluidCytology", "tblFluidCytology", 5295,
        {
            {L, "Label15", "Chemical Examination:-", 180, 45, 2610, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "Label1", "Specimen:", 1080, 315, 1350, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtSpcimen", "Specimen", 2535, 315, 6030, 270, 12, Bold, Black, "MS Sans Serif"},
            {L, "Label18", "Volume:", 1080, 600, 1350, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtVolume", "Volume", 2535, 600, 630, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "Label20", "ml", 3180, 600, 360, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "Label19", "Appearance:", 900, 885, 1530, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtAppearance", "Appearance", 2535, 885, 7005, 270, 12, Bold, Black, "Courier New"},
            {L, "Label4", "Bio Chemical Examination:-", 180, 1170, 2970, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblSpGvt", "Specific Gravity:", 810, 1455, 1620, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtSpecificGravity", "Specific Gravity", 2565, 1455, 795, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblTotProteinCaption", "Total Protein:", 1080, 1710, 1350, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtTotProteinGm", "Total Protein (gm)", 2565, 1710, 795, 270, 10, Bold, Black, "MS Sans Serif"},
            {F, "txtTotProteinMg", "Total Protein (mg)", 2565, 1710, 795, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblTotProteinValue", "/100ml", 3360, 1710, 1170, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblSugarCaption", "Sugar:", 1170, 1965, 1260, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtSugar", "Sugar", 2925, 1965, 435, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblSugarValue", "mg/100ml", 3360, 1965, 1170, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "Label16", "Microscopic Examination:-", 180, 2250, 2880, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblRBC1", "Total RBCs:", 1170, 2520, 1260, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtTotalRBCs", "Total RBCs", 2445, 2520, 915, 270, 10, Bold, Black, "MS Sans Serif", "#,##0"},
            {L, "lblRBC2", "/cmm", 3360, 2520, 720, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblWBC1", "Total WBCs:", 1170, 2775, 1260, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtTotalWBCs", "Total WBCs", 2445, 2775, 915, 270, 10, Bold, Black, "MS Sans Serif", "#,##0"},
            {L, "lblWBC2", "/cmm", 3360, 2775, 720, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblDLC", "DLC On Sediment:-", 630, 3060, 1800, 270, 8.25, Bold, Black, "MS Sans Serif"},
            {F, "txtMessage", "Message", 2535, 3060, 6015, 270, 9, Bold, DullRed, "MS Sans Serif"},
            {L, "lblLympho1", "Lymphocytes:", 990, 3330, 1440, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtLymphocytes", "Lymphocytes", 2805, 3330, 465, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblLympho2", "%", 3330, 3330, 270, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblPoly1", "Polys:", 1170, 3555, 1260, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtPolys", "Polys", 2805, 3555, 465, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblPoly2", "%", 3330, 3555, 270, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblImmatureCells1", "Immature Cells:", 990, 3780, 1440, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtImmatureCells", "ImmatureCells", 2790, 3780, 465, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblImmatureCells2", "%", 3330, 3780, 270, 270, 9, Bold, Black, "MS Sans Serif"},
            {L, "lblGramStain", "Gram Stain:", 1350, 4050, 1080, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtGramStain", "Gram Stain", 2535, 4050, 7545, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblAFBStain", "AFB Stain:", 1350, 4305, 1080, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtAFBStain", "AFB Stain", 2535, 4305, 7545, 270, 10, Bold, Black, "MS Sans Serif"},
            {L, "lblCytology", "Cytology:-", 180, 4590, 900, 270, 8.25, Bold, Black, "MS Sans Serif"},
            {F, "txtCytology", "Cytology", 1080, 4590, 9060, 270, 12, Bold, Black, "Courier New"},
            {L, "lblRemarks", "Remarks:", 180, 4860, 900, 270, 9, Bold, Black, "MS Sans Serif"},
            {F, "txtRemarks", "Remarks", 1080, 4860, 9060, 270, 12, Bold, Black, "Courier New"},
        },
        {
            {"txtSpecificGravity", {"lblSpGvt"}, "lblSpGvt"},
            {"txtTotProteinGm", {"lblTotProteinCaption", "lblTotProteinValue"}, "lblTotProteinCaption"},
            {"txtTotProteinMg", {"lblTotProteinCaption", "lblTotProteinValue"}, "lblTotProteinCaption"},
            {"txtSugar", {"lblSugarCaption", "lblSugarValue"}, "lblSugarCaption"},
            {"txtTotalRBCs", {"lblRBC1", "lblRBC2"}, "lblRBC1"},
            {"txtTotalWBCs", {"lblWBC1", "lblWBC2"}, "lblWBC1"},
            {"txtMessage", {"lblDLC"}, "lblDLC"},
            {"txtLymphocytes", {"lblLympho1", "lblLympho2"}, "lblLympho1"},
            {"txtPolys", {"lblPoly1", "lblPoly2"}, "lblPoly1"},
            {"txtImmatureCells", {"lblImmatureCells1", "lblImmatureCells2"}, "lblImmatureCells1"},
            {"txtGramStain", {"lblGramStain"}, "lblGramStain"},
            {"txtAFBStain", {"lblAFBStain"}, "lblAFBStain"},
            {"txtCytology", {"lblCytology"}, "lblCytology"},
        },
        {
            biochemistry,
            hideRows(isZero, Read::Value, {"txtLymphocytes", "txtPolys", "txtImmatureCells"}),
            centreMessage,
            slashCounts,
            hideRows(isBlank, Read::Text, {"txtGramStain", "txtAFBStain"}),
            cytology,
            remarksRule(),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::histology
