/*
 * Holds the milk analysis layout together with the rules that adapt it to the values given. Total
 * protein has two fields in one place, and a rule picks which of them shows. The order of the
 * rules matters: the smears heading is decided from the visibility of the two smear captions, so
 * it comes after the rules for those captions.
 */
#include "sheets/chemistry/a27milkanalysis.h"

#include "platform/report/controls.h"
#include "platform/text/numbers.h"

namespace lab::chemistry {

using namespace report::Look;
using namespace report::Kinds;

namespace {

// Tests the field's own value, turned into text with an empty format, so the result does not
// depend on how the control prints it. How a blank counts is left to isZero.
bool zeroValue(PrintedSection &s, const char *field)
{
    return isZero(report::Field::formatValue(s.field(QString::fromLatin1(field))->value(), QString()));
}

// Total protein prints the gram or the milligram value, whichever is given;
// with neither, the sugar row moves up into its place (the band keeps its height).
void totalProtein(PrintedSection &s)
{
    report::Label *unit = s.label(u"lblTotProteinValue");
    // Grams are tested first and win when both are given: with 1.2 gm and 300 mg, the section
    // prints 1.2 gm/100ml. The two fields share the same position, so one of them has to be
    // hidden.
    if (!zeroValue(s, "txtTotProteinGm")) {
        s.field(u"txtTotProteinMg")->setVisible(false);
        unit->setCaption(QStringLiteral("gm/100ml"));
    } else if (zeroValue(s, "txtTotProteinMg")) {
        for (const char *name : {"txtTotProteinGm", "txtTotProteinMg", "lblTotProteinCaption", "lblTotProteinValue"})
            s.control(QString::fromLatin1(name))->setVisible(false);
        // Takes the sugar row from 1695 up to 1440. If the sugar is 0 as well, the later hideRows
        // rule still removes it from its new place.
        const int top = s.label(u"lblTotProteinCaption")->top();
        for (const char *name : {"lblSugarCaption", "lblSugarValue", "txtSugar"})
            s.control(QString::fromLatin1(name))->setTop(top);
    } else {
        // Reached with grams at 0 and milligrams given, so 0 and 40 print as 40 mg/100ml.
        s.field(u"txtTotProteinGm")->setVisible(false);
        unit->setCaption(QStringLiteral("mg/100ml"));
    }
}

// The heading goes only when both captions below it are hidden; a single smear keeps it.
void smearsCaption(PrintedSection &s)
{
    if (!s.label(u"lblDirect")->isVisible() && !s.label(u"lblStained")->isVisible())
        s.label(u"lblSmears")->setVisible(false);
}

} // namespace

// Only the sugar has a row entry, since totalProtein handles its own controls by name.
const SectionLayout &A27MilkAnalysis()
{
    const char *courier = "Courier New";
    const QRgb black = report::Colours::Black;
    // clang-format off
    static const SectionLayout layout{
        "A27MilkAnalysis", "tblMilkAnalysis", 3435,
        {
            {L, "Label15", "Physical Examination:-", 30, 90, 4000, 270, 10, Bold | Underline},
            {L, "Label1", "Specimen:", 1140, 375, 1800, 270},
            {F, "txtSpcimen", "Specimen", 3000, 375, 7200, 270, 10, Bold},
            {L, "Label18", "Volume:", 1140, 630, 1800, 270},
            {F, "txtVolume", "Volume", 3000, 630, 1500, 270, 10, Bold},
            {L, "Label20", "ml", 4560, 630, 900, 270, 9},
            {L, "Label19", "Appearance:", 1140, 885, 1800, 270},
            {F, "txtAppearance", "Appearance", 3000, 885, 7200, 270},

            {L, "Label4", "Chemical Examination:-", 30, 1170, 4000, 270, 10, Bold | Underline},
            {L, "lblTotProteinCaption", "Total Protein:", 1140, 1440, 1800, 270},
            {F, "txtTotProteinGm", "Total Protein (gm)", 3000, 1440, 1500, 270, 10, Bold},
            {F, "txtTotProteinMg", "Total Protein (mg)", 3000, 1440, 1500, 270, 10, Bold},
            {L, "lblTotProteinValue", "gm/100ml", 4560, 1440, 1500, 270, 9},
            {L, "lblSugarCaption", "Sugar:", 1140, 1695, 1800, 270},
            {F, "txtSugar", "Sugar", 3000, 1695, 1500, 270, 10, Bold},
            {L, "lblSugarValue", "mg/100ml", 4560, 1695, 1500, 270, 9},

            {L, "Label16", "Microscopic Examination:-", 30, 1995, 4000, 270, 10, Bold | Underline},
            {L, "lblSmears", "Smears:-", 1140, 2250, 1800, 270},
            {L, "lblDirect", "Direct:", 1500, 2535, 1440, 270},
            {F, "txtDirectSmear", "Direct Smear", 3000, 2535, 7200, 270, 10, Plain, black, courier},
            {L, "lblStained", "Stained:", 1500, 2820, 1440, 270},
            {F, "txtStainedSmear", "Stained Smear", 3000, 2820, 7200, 270, 10, Plain, black, courier},
            {L, "lblRemarks", "Remarks:-", 1140, 3090, 1800, 270},
            {F, "txtRemarks", "Remarks", 3000, 3090, 7200, 270, 10, Plain, black, courier},
        },
        {
            {"txtSugar", {"lblSugarCaption", "lblSugarValue"}, "txtSugar"},
        },
        {
            totalProtein,
            hideRows(isZero, Read::Value, {"txtSugar"}),
            captionOfEmpty("txtDirectSmear", "lblDirect", ShrinkBand::No),
            captionOfEmpty("txtStainedSmear", "lblStained", ShrinkBand::No),
            smearsCaption,
            captionOfEmpty("txtRemarks", "lblRemarks", ShrinkBand::No),
        },
    };
    // clang-format on
    return layout;
}

} // namespace lab::chemistry
