/*
 * Describes the prothrombin time's four boxes and hands them to ResultSheet, which does the rest;
 * the class adds only its object name.
 */
#include "sheets/haematology/fprotime.h"

#include "common/resultsheetnumbers.h"

namespace lab::haematology {

namespace {

// Gives the numeric boxes their shared keys, alignment and hint. What happens on leaving a box is
// not set here, so each caller adds its own rule.
SheetBox time(const char *initial, const char *unit)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QString::fromLatin1(initial);
    box.unit = QString::fromLatin1(unit);
    box.alignment = Qt::AlignRight;
    box.hint = QStringLiteral("More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123");
    return box;
}

SheetDescription prothrombinTime()
{
    SheetDescription d;
    d.table = QStringLiteral("tblProTime");
    SheetBox control = time("12", "Seconds");
    control.onLeave = numberOnLeave();
    SheetBox inr = time("0.00", "");
    inr.onLeave = pointSuffixOnLeave(QStringLiteral(".00"));
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 5;
    // The order gives the box numbers: control 0, patient 1, INR 2, remarks 3. The patient's time
    // gets no leaving rule.
    d.boxes = {control, time("0.00", "Seconds"), inr, remarks};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    return d;
}

} // namespace

FProTime::FProTime(QWidget *parent)
    : ResultSheet(prothrombinTime(), parent)
{
    setObjectName(QStringLiteral("FProTime"));
}

} // namespace lab::haematology
