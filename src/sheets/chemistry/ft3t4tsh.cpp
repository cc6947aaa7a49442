/*
 * Describes three numeric boxes for tblT3T4TSH that differ only in their normal range, and leaves
 * all behaviour to ResultSheet.
 */
#include "sheets/chemistry/ft3t4tsh.h"

#include "common/resultsheetnumbers.h"

namespace lab::chemistry {

namespace {

SheetDescription thyroid()
{
    SheetDescription d;
    d.table = QStringLiteral("tblT3T4TSH");
    // One box per range, in this order; a fourth range would add a fourth box with the same keys,
    // hint and normaliser.
    for (const char *range : {"1.0-3.0 nmol/L", "58-160 nmol/L", "0.2-4.0 miu/ml"}) {
        SheetBox box;
        box.keys = QString::fromLatin1(NumericKeys);
        box.initialText = QStringLiteral("0.0");
        box.range = QString::fromLatin1(range);
        box.hint =
            QStringLiteral("More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123");
        box.onLeave = numberWithPointOnLeave();
        d.boxes << box;
    }
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    return d;
}

} // namespace

FT3T4TSH::FT3T4TSH(QWidget *parent)
    : ResultSheet(thyroid(), parent)
{
}

} // namespace lab::chemistry
