/*
 * Describes the milk analysis sheet as data and leaves the building and running of it to the base
 * sheet. Small builders each return a box for one kind of entry, milkAnalysis() collects nine of
 * them for tblMilkAnalysis, and the constructor hands the result to ResultSheet. From then on the
 * class acts through boxChanged(), which keeps the two protein boxes from both holding an amount.
 */
#include "sheets/chemistry/fmilkanalysis.h"

#include "common/resultsheetnumbers.h"
#include "platform/text/numbers.h"

namespace lab::chemistry {

namespace {

// Positions in the list built by milkAnalysis(), counted from 0: a box inserted before them shifts
// both.
constexpr int ProteinGm = 3;
constexpr int ProteinMg = 4;

// Replaced by the booked test's name when the sheet opens.
SheetBox specimen()
{
    SheetBox box;
    box.prompt = QStringLiteral("Default From Slip...");
    return box;
}

SheetBox number(const char *unit, BoxNormaliser onLeave, const char *hint = "")
{
    SheetBox box;
    box.keys = QString::fromLatin1(NumericKeys);
    box.initialText = QStringLiteral("0");
    box.unit = QString::fromLatin1(unit);
    box.onLeave = std::move(onLeave);
    box.hint = QString::fromLatin1(hint);
    return box;
}

SheetBox lines(int maxLength, int count, const QString &initial = {})
{
    SheetBox box;
    box.multiLine = true;
    box.maxLength = maxLength;
    box.lines = count;
    box.initialText = initial;
    return box;
}

// Works on its own copy of the box, so it can wrap the result of any builder here.
SheetBox withHeading(SheetBox box, int n, const char *heading)
{
    box.heading = QString::fromLatin1(heading);
    box.headingName = QStringLiteral("lblMainHeadings_") + QString::number(n);
    return box;
}

SheetDescription milkAnalysis()
{
    const char *hide = "0 = Hide in Report";
    SheetDescription d;
    d.table = QStringLiteral("tblMilkAnalysis");
    d.boxes = {
        withHeading(specimen(), 0, "Physical Examination:-"),
        number("ml", numberWithPointOnLeave(QStringLiteral(".0"))),
        lines(200, 3, QStringLiteral("Color Clear, No Clot Seen. XANTHOCHROMASIA \r\nNegative.\r\n")),
        withHeading(number("", numberWithPointOnLeave(QStringLiteral(".000")), hide), 1, "Chemical Examination:-"),
        number("/100ml", numberOnLeave(), hide),
        number("mg/100ml", numberOnLeave(), hide),
        withHeading(lines(786, 3), 2, "Microscopic Examination:-"),
        lines(786, 3),
        lines(786, 3),
    };
    // The protein in milligrams beside the grams, on one row.
    d.boxes[ProteinMg].sameRow = true;
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.hints = true;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

} // namespace

FMilkAnalysis::FMilkAnalysis(QWidget *parent)
    : ResultSheet(milkAnalysis(), parent)
{
    // Wide enough for a line of the appearance and the test's name as specimen.
    setMinimumWidth(640);
}

void FMilkAnalysis::boxChanged(int i)
{
    const QString zero = QStringLiteral("0");
    // Watching both boxes also undoes milligrams typed while grams are present: with 3.5 and 20,
    // the 20 becomes 0. The last test skips a box already at 0, so a change raised by this write
    // ends there.
    if ((i == ProteinGm || i == ProteinMg) && text::val(fieldText(ProteinGm)) != 0 && fieldText(ProteinMg) != zero)
        setFieldText(ProteinMg, zero);
}

} // namespace lab::chemistry
