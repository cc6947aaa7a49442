/*
 * Lays out the urine report's printed section in two columns and restacks the right one to fit its
 * values. The left column stays where the table puts it; the right column's tops are only starting
 * points, since stackMicroscopy works them out again from the heights of the values. The layout's
 * rows list holds the microscopy rows alone, and its order is the order of stacking. A row added
 * on the right therefore needs its controls in the table and an entry in the rows, or the others
 * will be stacked without regard to it.
 */
#include "sheets/clinical/a2urine.h"

#include "common/printedsections.h"
#include "sheets/clinical/reportface.h"

#include <QByteArray>

namespace lab::clinical {

using namespace report::Look;
using namespace report::Kinds;

namespace {
// The table sets these rows 270 to 300 apart; with this gap, rows 270 high end up 370 apart, so
// the stack is always longer than the drawn one at that height.
constexpr int Gap = 100; // between two microscopy rows

// Each row below the first starts 100 twips under the one above as it
// printed, so a value of several lines pushes the rest down; the remarks
// follow, and the band ends with them.
void stackMicroscopy(PrintedSection &s)
{
    // Null only on the first pass, so txtRBC keeps its top of 90 from the table and the whole
    // stack hangs from it.
    report::Control *above = nullptr;
    for (const SectionRow &row : s.layout().rows) {
        report::Control *value = s.field(QString::fromLatin1(row.field));
        // The row above already has its final top, because the loop runs downwards. With values
        // 270 high, WBC goes to 90 + 270 + 100 = 460, casts to 830, crystals to 1200, epithelial
        // cells to 1570 and amorphous to 1940. A WBC value 540 high would put casts at 1100
        // instead. Each top is worked out afresh, so running this again with the same heights
        // changes nothing.
        if (above)
            value->setTop(above->top() + above->height() + Gap);
        // The caption, leader and "/HPF" follow the value only after it has moved. They take its
        // top and not its height, so beside a value of several lines they stay level with its
        // first line.
        for (report::Control *c : s.controlsOf(row))
            c->setTop(value->top());
        above = value;
    }
    report::Field *amorphous = s.field(u"txtAmorph");
    // Hiding the row changes neither its top nor its height here, so its room stays blank and the
    // remarks do not move up into it.
    if (amorphous->text().isEmpty()) {
        amorphous->setVisible(false);
        s.label(u"lblAmorph")->setVisible(false);
    }
    report::Field *remarks = s.field(u"txtRemarks");
    // Correct only once the loop is done and while txtAmorph is the last of the rows: a row
    // stacked after it would be overprinted by the remarks. With every row 270 high the remarks
    // start at 1940 + 270 + 100 = 2310.
    remarks->setTop(amorphous->top() + amorphous->height() + Gap);
    s.label(u"lblRemarks")->setTop(remarks->top());
    // Continuing that example, a remarks box 855 high ends the band at 2310 + 855 = 3165. The left
    // column, whose last row ends at 2460 + 270 = 2730, is not looked at; the band is measured by
    // the right column alone.
    s.Detail->setHeight(remarks->top() + remarks->height());
}

} // namespace

// Control names such as Field4 say nothing of their content, and an entry's data name can differ
// from its caption: Field4 takes "Sugar" but is captioned Glucose. The stacking is wrapped in
// beforePrint because it needs the heights of the values as printed, while the rule for the
// remarks caption needs only the text.
const SectionLayout &A2Urine()
{
    // The table is handed raw pointers into these arrays, so they are static like the layout, and
    // being built before it they are also destroyed after it. The leader boxes on the left all end
    // at 2985, as in 1545 + 1440, just before the values at 3030; those on the right end at 7200,
    // before the values at 7260.
    static const QByteArray leader = QByteArray(55, '-') + ':';
    static const QByteArray leader24 = QByteArray(24, '-') + ':';
    static const QByteArray leader27 = QByteArray(27, '-') + ':';
    const char *const l = leader.constData();

    // Captions 9 pt bold, values 10 pt bold, leaders 8.25 pt; each leader
    // ends just left of its value. A caption reaches to its value, so a
    // face wider than the one the layout was drawn for never cuts it: it
    // comes after its leader and prints over the leader's first hyphens.
    // clang-format off
    static const SectionLayout layout{
        "A2Urine", "tblUrine", 2770,
        {
            {L, "Label31", l, 1545, 75, 1440, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label1", "Colour", 960, 45, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtColour", "Colour", 3030, 45, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label32", l, 1815, 345, 1170, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label2", "Reaction", 960, 315, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtReaction", "Reaction", 3030, 315, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label34", leader24.constData(), 2355, 615, 630, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label4", "Specific Gravity", 960, 585, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field1", "Specific Gravity", 3030, 585, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label33", l, 1635, 885, 1350, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label5", "Protein", 960, 855, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field2", "Protein", 3030, 855, 2325, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label35", l, 1635, 1155, 1350, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label6", "Ketone", 960, 1125, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field3", "Ketone", 3030, 1125, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label36", l, 1725, 1425, 1260, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label7", "Glucose", 960, 1395, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field4", "Sugar", 3030, 1395, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label37", l, 1545, 1695, 1440, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label8", "Blood", 960, 1665, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field5", "Blood", 3030, 1665, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label38", l, 1725, 1965, 1260, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label9", "Bilirubin", 960, 1935, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field6", "Bilirubin", 3030, 1935, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label39", leader27.constData(), 2085, 2235, 900, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label10", "Uroblinogen", 960, 2205, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field7", "Uroblinogen", 3030, 2205, 1695, 270, 10, Bold, report::Colours::Black, Face},
            {L, "Label40", l, 1545, 2490, 1440, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "Label11", "Nitrite", 960, 2460, 2010, 270, 9, Bold, report::Colours::Black, Face},
            {F, "Field8", "Nitrite", 3030, 2460, 1695, 270, 10, Bold, report::Colours::Black, Face},

            {L, "lblRBC2", l, 5940, 90, 1260, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "lblRBC1", "RBC", 5490, 90, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtRBC", "RBC", 7260, 90, 1425, 270, 10, Bold, report::Colours::Black, Face},
            {L, "HPF1", "/HPF", 8685, 90, 630, 270, 9, Bold, report::Colours::Black, Face},
            {L, "lblWBC2", l, 6930, 360, 270, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "lblWBC1", "WBC/Pus Cell", 5490, 360, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtWBC", "WBC", 7260, 360, 1425, 270, 10, Bold, report::Colours::Black, Face},
            {L, "HPF2", "/HPF", 8685, 360, 630, 270, 9, Bold, report::Colours::Black, Face},
            {L, "lblCasts2", l, 6030, 630, 1170, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "lblCasts1", "Casts", 5490, 630, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtCasts", "Casts", 7260, 630, 2865, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblCrystals2", l, 6210, 900, 990, 270, 8.25, Plain, report::Colours::Black, Face},
            {L, "lblCrystals1", "Crystals", 5490, 900, 1710, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtCrystals", "Crystals", 7260, 900, 2865, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblEpithCell1", "Epithe. Cells-------:", 5490, 1185, 1770, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtEpithCell", "Epithe Cells", 7260, 1185, 1425, 270, 10, Bold, report::Colours::Black, Face},
            {L, "HPF3", "/HPF", 8685, 1185, 630, 270, 9, Bold, report::Colours::Black, Face},
            {L, "lblAmorph", "AMORPHOUS-----:", 5490, 1485, 1770, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtAmorph", "Amorphous", 7260, 1485, 2865, 270, 10, Bold, report::Colours::Black, Face},
            {L, "lblRemarks", "Remarks:", 5490, 1845, 900, 270, 9, Bold, report::Colours::Black, Face},
            {F, "txtRemarks", "Remarks", 6390, 1845, 3765, 855, 10, Bold, report::Colours::Black, Face},
        },
        // The microscopy rows, stacked top to bottom.
        {
            {"txtRBC", {"lblRBC1", "lblRBC2", "HPF1"}, "txtRBC"},
            {"txtWBC", {"lblWBC1", "lblWBC2", "HPF2"}, "txtWBC"},
            {"txtCasts", {"lblCasts1", "lblCasts2"}, "txtCasts"},
            {"txtCrystals", {"lblCrystals1", "lblCrystals2"}, "txtCrystals"},
            {"txtEpithCell", {"lblEpithCell1", "HPF3"}, "txtEpithCell"},
            {"txtAmorph", {"lblAmorph"}, "txtAmorph"},
        },
        {
            // An empty remark loses its caption; the band keeps its height.
            [](PrintedSection &s) { s.label(u"lblRemarks")->setVisible(!s.field(u"txtRemarks")->text().isEmpty()); },
            beforePrint(stackMicroscopy),
        },
        {},
        // The two block headings, over the findings and over the microscopy.
        300,
        {
            {L, "Label41", "Physical/Chemical Examination:", 960, 15, 3780, 270, 10, Bold, report::Colours::Black, "Tahoma"},
            {L, "Label42", "Microscopy:", 5670, 15, 3780, 270, 10, Bold, report::Colours::Black, "Tahoma"},
        },
    };
    // clang-format on
    return layout;
}

// The block headings are already part of the layout, so nothing else has to be passed. The
// reference stays valid after the call because the layout is a function-local static.
void registerA2Urine()
{
    registerSection(A2Urine());
}

} // namespace lab::clinical
