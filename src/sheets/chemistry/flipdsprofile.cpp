/*
 * Describes a sheet of five typed lipid values and a remarks box, and hands it to the base class.
 * Nothing is computed: total lipids is typed like the rest.
 */
#include "sheets/chemistry/flipdsprofile.h"

namespace lab::chemistry {

namespace {

// No action on leaving is set, so this function asks for no tidying of the number.
SheetBox value(const char *column, const char *range)
{
    SheetBox box;
    box.caption = QString::fromLatin1(column);
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QStringLiteral("0");
    box.unit = QStringLiteral("mg/100ml");
    box.range = QString::fromLatin1(range);
    return box;
}

SheetDescription lipidProfile()
{
    SheetDescription d;
    d.table = QStringLiteral("tblLipdsProfile");
    d.boxes = {
        value("Cholestrol", "150 - 200mg/dl"),
        value("TriglyCerides", "30 - 136mg/dl (fasting)"),
        value("HDL Cholestrol", ">35 mg/dl (preventive)"),
        value("LDL Cholestrol", "upto 150 mg/dl"),
        value("Total Lipids", "450 - 1000 mg/dl"),
    };
    // Added after the values, so it is the last box; it has no key filter, as it takes free text.
    SheetBox remarks;
    remarks.caption = QStringLiteral("Remarks");
    remarks.multiLine = true;
    remarks.maxLength = 786;
    remarks.lines = 5;
    remarks.fontPoints = 11;
    d.boxes << remarks;
    d.rangeHeading = QStringLiteral("Normal");
    d.autoAdvance = AutoAdvance::NextBox;
    return d;
}

} // namespace

FLipdsProfile::FLipdsProfile(QWidget *parent)
    : ResultSheet(lipidProfile(), parent)
{
}

} // namespace lab::chemistry
