#pragma once

#include "common/resultsheet.h"

// What the serology sheets share: titre boxes that take "0" for NEGATIVE,
// the remarks box and the error titles of their first activation.
namespace lab::serology {

inline constexpr const char *Negative = "NEGATIVE";
inline constexpr const char *NegativeHint = "0 = NEGATIVE";

// A titre box starting with `initial`. `exact`: only a lone "0" is the code
// (no blank beside it); otherwise blanks around it count for nothing.
inline SheetBox titreBox(const char *initial, int focus, bool exact)
{
    SheetBox box;
    box.initialText = QString::fromLatin1(initial);
    box.hint = QString::fromLatin1(NegativeHint);
    box.codes = {{QStringLiteral("0"), QString::fromLatin1(Negative), focus, true, !exact}};
    return box;
}

// Free remarks of up to 786 characters in a large fixed-pitch type.
inline SheetBox remarksBox(int lines = 3)
{
    SheetBox box;
    box.multiLine = true;
    box.maxLength = 786;
    box.lines = lines;
    box.fontPoints = 12;
    return box;
}

// The titre sheets: captions are the bare column names, hints show, Enter
// moves on from every box, and the size and display steps share one title.
inline SheetDescription titreSheet(const char *table, int offset)
{
    SheetDescription d;
    d.table = QString::fromLatin1(table);
    d.columnOffset = offset;
    d.captionSuffix = QString();
    d.hints = true;
    d.enterInMultiLine = false;
    d.sizeTitle = QStringLiteral("Test Detail Display. Please Try Again.");
    d.displayTitle = d.sizeTitle;
    return d;
}

} // namespace lab::serology
