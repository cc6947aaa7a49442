#pragma once

// The boxes both semen analysis sheets have.

#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"

namespace lab::clinical::semen {

// A box that takes numbers, with its initial text, unit and hint.
inline SheetBox number(const char *initial, const char *unit = "", const char *hint = "")
{
    SheetBox b;
    b.initialText = QString::fromLatin1(initial);
    b.unit = QString::fromLatin1(unit);
    b.hint = QString::fromLatin1(hint);
    b.keys = QString::fromLatin1(NumericKeys);
    return b;
}

inline SheetBox captioned(SheetBox b, const char *caption)
{
    b.caption = QString::fromLatin1(caption);
    b.fixedCaption = true;
    return b;
}

// Kept with two decimals: 3 becomes 3.00.
inline SheetBox volume()
{
    SheetBox b = number("0.0", "ml");
    b.onLeave = numberWithPointOnLeave(QStringLiteral(".00"));
    return b;
}

inline SheetBox reaction()
{
    SheetBox b = number("Alkaline", "", "0 = Acidic , 1 = Alkaline , 2 = Neutral");
    b.codes = {{QStringLiteral("0"), QStringLiteral("Acidic"), SheetFocus::NextBox},
               {QStringLiteral("1"), QStringLiteral("Alkaline"), SheetFocus::NextBox},
               {QStringLiteral("2"), QStringLiteral("Neutral"), SheetFocus::NextBox}};
    return b;
}

// A count whose 0 is written "Zero", the focus going to `focus`.
inline SheetBox count(const char *unit, const char *hint, int focus)
{
    SheetBox b = number("0", unit, hint);
    b.codes = {{QStringLiteral("0"), QStringLiteral("Zero"), focus}};
    return b;
}

inline SheetBox remarks(int lines)
{
    SheetBox b = captioned(SheetBox(), "Remarks:");
    b.multiLine = true;
    b.maxLength = 786;
    b.lines = lines;
    b.fontPoints = 12;
    return b;
}

} // namespace lab::clinical::semen
