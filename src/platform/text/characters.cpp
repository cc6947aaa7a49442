/*
 * Counts, filters and cuts UTF-16 text, treating a surrogate pair as one unit of work.
 * storableText filters what a database cannot hold; fitToBox drops controls first and only then
 * measures what is left with characterCount, so controls never use up room. No state is shared:
 * fitToBox changes its arguments in place, the others return a result.
 */
#include "platform/text/characters.h"

namespace lab::text {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Covers the tab too; keepLineBreaks spares just \n and \r.
bool isControl(QChar c, bool keepLineBreaks)
{
    return c.unicode() < 0x20 && !(keepLineBreaks && isLineBreak(c));
}

// The UTF-16 units at `i` that are stored as they stand: a surrogate pair
// 2, a NUL or a lone surrogate none, anything else 1.
int storableWidth(const QChar *text, qsizetype size, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate())
        return 2;
    return text[i].isNull() || text[i].isSurrogate() ? 0 : 1;
}

} // namespace

int characterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString withoutControls(QStringView text, bool keepLineBreaks)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (!isControl(c, keepLineBreaks))
            kept += c;
    return kept;
}

QString storableText(const QString &text)
{
    const QChar *units = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (int width; i < size && (width = storableWidth(units, size, i)) > 0;)
        i += width;
    if (i == size)
        return text;
    QString kept;
    kept.reserve(size);
    kept.append(units, i);
    while (i < size) {
        const int width = storableWidth(units, size, i);
        kept.append(units + i, width);
        // A dropped unit has width 0 and must still be stepped over, or the loop would not end.
        i += qMax(width, 1);
    }
    return kept;
}

void fitToBox(QString &text, int &cursor, int maxLength, bool keepLineBreaks)
{
    cursor = qBound(0, cursor, int(text.size()));
    // Backwards, so a removal shifts only units already looked at.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isControl(text[i], keepLineBreaks)) {
            text.remove(i, 1);
            if (i < cursor)
                --cursor;
        }
    }
    if (maxLength <= 0)
        return;
    int excess = characterCount(text) - maxLength;
    // What was typed or pasted stands before the caret.
    int at = cursor;
    // Eats leftwards from the caret: "abXYcd" with the caret at 4 and maxLength 4 has an excess of
    // 2, loses Y, then X, and ends as "abcd" with the caret at 2.
    while (excess > 0 && at > 0) {
        const int width = at > 1 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate() ? 2 : 1;
        text.remove(at - width, width);
        if (at <= cursor)
            cursor -= width;
        at -= width;
        --excess;
    }
    if (excess > 0) {
        // more than the caret's side holds: the end goes
        int end = int(text.size());
        while (excess-- > 0 && end > 0)
            end -= end > 1 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate() ? 2 : 1;
        text.truncate(end);
        cursor = qMin(cursor, end);
    }
}

} // namespace lab::text
