/*
 * Describes the eleven boxes of the liver function sheet and keeps two of them computed. Any
 * change leads through boxChanged to both results: the indirect bilirubin by the routine shared
 * with the bilirubin sheet, the globulin by a subtraction here. The albumin/globulin ratio is
 * typed, not computed.
 */
#include "sheets/chemistry/flft.h"

#include "common/resultsheetnumbers.h"
#include "sheets/chemistry/computedvalues.h"

namespace lab::chemistry {

namespace {

// These are positions in d.boxes, whose entries carry no names, so a box added or moved there must
// be added or moved here as well.
enum Box {
    Total,
    Direct,
    Indirect,
    SGOT,
    SGPT,
    AlkalinePhosphatase,
    GammaGT,
    AGRatio,
    TotalProtein,
    Albumin,
    Globulin
};

// Number attaches the action that tidies a decimal on leaving the box; AsTyped attaches none, as
// for the enzymes, which start at "0".
enum class Leave { AsTyped, Number };

// A value box shows this many digits.
constexpr int ValueDigits = 8;
enum class Entry { Typed, Computed };

SheetBox value(const char *unit, const char *range, const char *initial, Leave leave, Entry entry = Entry::Typed)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.unit = QString::fromLatin1(unit);
    box.range = QString::fromLatin1(range);
    box.initialText = QString::fromLatin1(initial);
    box.alignment = Qt::AlignRight;
    box.width = ValueDigits;
    if (leave == Leave::Number)
        box.onLeave = numberWithPointOnLeave();
    // A computed box is both locked and passed over by Tab, so typing goes from Direct to SGOT.
    box.locked = entry == Entry::Computed;
    box.tabStop = entry == Entry::Typed;
    return box;
}

SheetDescription liverFunction()
{
    SheetDescription d;
    d.table = QStringLiteral("tblLFT");
    d.boxes = {
        value("mg/dl", "0.1 - 1.1 mg/dl", "0.0", Leave::Number),
        value("mg/dl", "0.1 - 0.4 mg/dl", "0.0", Leave::Number),
        value("mg/dl", "0.6 - 0.9 mg/dl", "0.0", Leave::Number, Entry::Computed),
        value("U/L", "20 - 40 U/L", "0", Leave::AsTyped),
        value("U/L", "10 - 40 U/L", "0", Leave::AsTyped),
        value("U/L", "Upto 305 U/L (37' C)", "0", Leave::AsTyped),
        // Gamma GT is measured in U/L, as its range says.
        value("U/L", "(M 11 - 50 , F 7 - 32) U/L", "0", Leave::AsTyped),
        value("", "", "0.0", Leave::Number),
        value("gm/dl", "6.2 - 8.3 gm/dl", "0.0", Leave::Number),
        value("gm/dl", "4.5 - 5.4 gm/dl", "0.0", Leave::Number),
        value("gm/dl", "1.8 - 3.2 gm/dl", "0.0", Leave::Number, Entry::Computed),
    };
    // Each computed value stands under its subtraction's rule.
    d.boxes[Direct].ruleBelow = true;
    d.boxes[Albumin].ruleBelow = true;
    d.rangeHeading = QStringLiteral("Normal");
    d.autoAdvance = AutoAdvance::NextBox;
    return d;
}

} // namespace

FLFT::FLFT(QWidget *parent)
    : ResultSheet(liverFunction(), parent)
{
}

void FLFT::boxChanged(int)
{
    showIndirectBilirubin(*this, Total, Direct, Indirect);
    // Total protein 7.2 and albumin 4.5 give 2.7. Unlike the direct bilirubin, an albumin of 0 is
    // no special case: globulin then equals the total protein.
    showComputed(*this, Globulin, [this] {
        return (leadingFixed4(fieldText(TotalProtein)) - leadingFixed4(fieldText(Albumin))).toString();
    });
}

} // namespace lab::chemistry
