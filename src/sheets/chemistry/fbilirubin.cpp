/*
 * Describes a sheet of three number boxes and keeps the third equal to the first less the second.
 * The description is built before the base class is constructed. After that, each change reported
 * to boxChanged leads to a fresh calculation.
 */
#include "sheets/chemistry/fbilirubin.h"

#include "common/resultsheetnumbers.h"
#include "sheets/chemistry/computedvalues.h"

namespace lab::chemistry {

namespace {

// These are positions in d.boxes, so both must keep the same order.
enum BilirubinBox { TotalBilirubin, DirectBilirubin, IndirectBilirubin };

SheetBox bilirubinValue(const char *range)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.unit = QStringLiteral("mg/dl");
    box.range = QString::fromLatin1(range);
    box.initialText = QStringLiteral("0.0");
    box.onLeave = numberWithPointOnLeave();
    box.alignment = Qt::AlignRight;
    box.width = 8;
    return box;
}

SheetDescription bilirubin()
{
    SheetDescription d;
    d.table = QStringLiteral("tblBILIRUBIN");
    SheetBox indirect = bilirubinValue("0.6 - 0.9 mg/dl");
    // Locked and passed over by Tab, since its text is computed.
    indirect.locked = true;
    indirect.tabStop = false;
    d.boxes = {bilirubinValue("0.1 - 1.1 mg/dl"), bilirubinValue("0.1 - 0.4 mg/dl"), indirect};
    // The indirect stands under the subtraction's rule.
    d.boxes[DirectBilirubin].ruleBelow = true;
    d.rangeHeading = QStringLiteral("Normal");
    // The last box, full, keeps the focus.
    d.autoAdvance = AutoAdvance::NextBox;
    return d;
}

} // namespace

FBILIRUBIN::FBILIRUBIN(QWidget *parent)
    : ResultSheet(bilirubin(), parent)
{
}

// The index is ignored: the result is worked out anew whichever box changed.
void FBILIRUBIN::boxChanged(int)
{
    showIndirectBilirubin(*this, TotalBilirubin, DirectBilirubin, IndirectBilirubin);
}

} // namespace lab::chemistry
