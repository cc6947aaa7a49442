/*
 * Takes total protein and albumin and works out the globulin and the A/G ratio from them on each
 * change. proteinLevel() describes the five boxes, and boxChanged() does the arithmetic on their
 * texts, so the boxes themselves are the only state. The globulin has to be written first because
 * the ratio reads it back from its box.
 */
#include "sheets/chemistry/fproteinlevel.h"

#include "common/resultsheetnumbers.h"
#include "platform/text/numbers.h"
#include "sheets/chemistry/computedvalues.h"

#include <QPushButton>

namespace lab::chemistry {

namespace {

// Must keep the order of d.boxes, and the two typed values must stay first for the range test in
// boxChanged().
enum ProteinBox { ProteinTotal, ProteinAlbumin, ProteinGlobulin, ProteinAGRatio, ProteinRemarks };

SheetBox proteinValue(const char *unit, const char *range)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.unit = QString::fromLatin1(unit);
    box.range = QString::fromLatin1(range);
    box.initialText = QStringLiteral("0.0");
    box.alignment = Qt::AlignRight;
    box.width = 8;
    return box;
}

SheetDescription proteinLevel()
{
    SheetDescription d;
    d.table = QStringLiteral("tblProteinLevel");
    SheetBox total = proteinValue("gm/dl", "6.2 - 8.3 gm/dl");
    SheetBox albumin = proteinValue("gm/dl", "3.5 - 5.0 gm/dl");
    // Only the typed values are normalised on leaving; the computed ones stay as written.
    total.onLeave = albumin.onLeave = numberWithPointOnLeave();
    SheetBox globulin = proteinValue("gm/dl", "1.8 - 3.2 gm/dl");
    globulin.locked = true;
    globulin.tabStop = false;
    // Computed, but the operator may type over it; it shows all its digits.
    SheetBox ratio = proteinValue("", "");
    ratio.tabStop = false;
    ratio.width = 18;
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 4;
    // The globulin stands under the subtraction's rule.
    albumin.ruleBelow = true;
    d.boxes = {total, albumin, globulin, ratio, remarks};
    d.rangeHeading = QStringLiteral("Normal");
    return d;
}

} // namespace

FProteinLevel::FProteinLevel(QWidget *parent)
    : ResultSheet(proteinLevel(), parent)
{
}

void FProteinLevel::boxChanged(int i)
{
    // Changes in the computed boxes and the remarks stop here, so writing a result starts no new
    // round.
    if (i > ProteinAlbumin || focusWidget() == cmdSave)
        return;
    // With 7.5 and 4.5 this gives 3, and the ratio below is then 4.5 / 3 = 1.5.
    showComputed(*this, ProteinGlobulin, [this] {
        return (leadingFixed4(fieldText(ProteinTotal)) - leadingFixed4(fieldText(ProteinAlbumin))).toString();
    });
    showComputed(*this, ProteinAGRatio, [this] {
        const QString globulin = fieldText(ProteinGlobulin);
        if (globulin == QLatin1String(ComputingError))
            return globulin; // a globulin beyond the range gives no ratio either
        // Total equal to albumin leaves nothing to divide by.
        if (text::val(globulin) == 0)
            return QStringLiteral("?/0");
        return text::shortestText(wholeFixed4(fieldText(ProteinAlbumin)).toDouble()
                                  / wholeFixed4(fieldText(ProteinGlobulin)).toDouble());
    });
    // A full box passes the focus on, unless a button holds it; a limit of 0 means no advance.
    const int limit = maxLength(i);
    if (limit > 0 && fieldText(i).size() == limit && !qobject_cast<QAbstractButton *>(focusWidget()))
        moveFocus(i, SheetFocus::NextBox);
}

} // namespace lab::chemistry
