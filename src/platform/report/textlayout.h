#pragma once

#include "platform/report/font.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace lab::report {

// Vertical measures of a font, in twips.
struct TextMetrics
{
    double lineHeight = 0; // from one line's top to the next one's
    double ascent = 0;
    double height = 0;     // ascent and descent: what one line needs
};

TextMetrics metricsOf(const Font &font);
double advanceOf(const QString &text, const Font &font);

// The lines a box `width` twips wide shows: a new line at each line break
// (CR LF, LF or CR; one at the very end adds no line) and, when `wrap`,
// between words; a word wider than the box is broken between characters.
// Blanks where a line was wrapped are dropped.
QStringList breakText(const QString &text, const Font &font, double width, bool wrap = true);

// The width of a blank: what a figure keeps clear beside it.
double blankWidth(const Font &font);
// `text` fits on one line `width` twips wide.
bool fitsOnOneLine(const QString &text, const Font &font, double width);

// The text is a figure: digits, with "," between them, a point and
// decimals, a sign, and the money marks "Rs." before it or "/-" after it;
// blanks around it. A figure is laid out on one line, never wrapped.
bool readsAsNumber(QStringView text);

// How many lines a box of `height` twips shows: those whose baseline lies
// inside it, and always the first.
int linesShown(const TextMetrics &metrics, double height);
// The height `lines` lines need.
double heightOfLines(const TextMetrics &metrics, int lines);

} // namespace lab::report
