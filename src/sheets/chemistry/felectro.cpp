/*
 * Describes the electrolyte boxes from one table, so that the sheets with two and three values
 * share captions, limits and lengths. A sheet passes the number it wants to its base class and
 * adds no behaviour of its own.
 */
#include "sheets/chemistry/felectro.h"

#include "common/resultsheetnumbers.h"

namespace lab::chemistry {

// The count must not exceed 3, the entries in the table; 2 stops before chloride.
SheetDescription electrolytes(int values)
{
    struct Value
    {
        const char *caption, *range;
        // Most characters accepted: 5 leaves room for 140.5, 3 for 4.5 or 105.
        int length;
    };
    static const Value all[] = {
        {"Sodium (Na+):", "135 - 145 meq /l", 5},
        {"Potasium (K+):", "3.5 - 5.5  meq /l", 3},
        {"Chloride (Cl-) :", "100 - 108 meq/l", 3},
    };
    SheetDescription d;
    d.table = QStringLiteral("tblElectro");
    for (int i = 0; i < values; ++i) {
        SheetBox box;
        box.caption = QString::fromLatin1(all[i].caption);
        box.fixedCaption = true;
        box.maxLength = all[i].length;
        box.keys = QString::fromLatin1(NumericKeys);
        box.initialText = QStringLiteral("0.0");
        box.unit = QStringLiteral("meq/l");
        box.range = QString::fromLatin1(all[i].range);
        box.onLeave = numberWithPointOnLeave();
        d.boxes << box;
    }
    d.rangeHeading = QStringLiteral("Normal");
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

FElectro::FElectro(QWidget *parent)
    : ResultSheet(electrolytes(2), parent)
{
}

} // namespace lab::chemistry
