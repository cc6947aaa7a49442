/*
 * Builds the volume sheet and adds two behaviours to the base sheet. showEvent() keeps a caption
 * given to the reading before the sheet appears, and boxKey() turns the letters G and M into a
 * unit behind the reading's number. The unit is stored in the box text itself, so the number has
 * to be read back out of it.
 */
#include "sheets/chemistry/fvolume.h"

#include "platform/text/numbers.h"

#include <QKeyEvent>
#include <QLabel>

namespace lab::chemistry {

namespace {

// Positions in d.boxes; the volume itself is box 0.
constexpr int VolumeReading = 1;
constexpr int VolumeRemarks = 2;

SheetBox volumeValue(const char *unit, const char *hint)
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QStringLiteral("0");
    box.unit = QString::fromLatin1(unit);
    box.hint = QString::fromLatin1(hint);
    return box;
}

SheetDescription urineVolume()
{
    SheetDescription d;
    d.table = QStringLiteral("tblVolume");
    SheetBox remarks;
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 4;
    remarks.fontPoints = 12;
    d.boxes = {volumeValue("ml", ""), volumeValue("m=mg/24HRS , g=Gm/24HRS", "Press m For mg and G for Gm / 24HRS"),
               remarks};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    return d;
}

} // namespace

FVolume::FVolume(QWidget *parent)
    : ResultSheet(urineVolume(), parent)
{
    QFont bold = testField(VolumeRemarks)->font();
    bold.setBold(true);
    testField(VolumeRemarks)->setFont(bold);
}

void FVolume::showEvent(QShowEvent *event)
{
    // The first activation captions the boxes by their columns; a caption
    // the opener gave the reading is kept.
    const QString opener = fieldCaption(VolumeReading)->text();
    ResultSheet::showEvent(event);
    // Restored after the base call, which would otherwise have the last word; an empty caption
    // leaves the column's name in place.
    if (!opener.isEmpty())
        fieldCaption(VolumeReading)->setText(opener);
}

bool FVolume::boxKey(int i, QKeyEvent *event)
{
    if (i != VolumeReading)
        return false;
    // Upper-cased, so either case works: "250 mg" followed by g becomes "250 Gm".
    const QString key = event->text().toUpper();
    QString unit;
    if (key == u"G")
        unit = QStringLiteral(" Gm");
    else if (key == u"M")
        unit = QStringLiteral(" mg");
    else
        return false;
    // The unit replaces one typed before: only the leading number is kept.
    setFieldText(VolumeReading, text::shortestText(text::val(fieldText(VolumeReading))) + unit);
    // Reports the key as dealt with; the false returns leave other keys to the usual handling.
    return true;
}

} // namespace lab::chemistry
