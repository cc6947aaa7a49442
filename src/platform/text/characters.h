#pragma once

#include <QString>
#include <QStringView>

namespace lab::text {

// Lengths of text count characters as the databases do (PostgreSQL's
// VARCHAR(n) and SQLite's length() count code points), so a surrogate pair
// such as an emoji is one character, never split.
int characterCount(QStringView text);

// The text without control characters (below blank), which PostgreSQL
// refuses or cuts text at and SQLite would keep; line breaks stay where
// several lines are allowed.
QString withoutControls(QStringView text, bool keepLineBreaks);

// The text as both databases store it alike: without NUL, which PostgreSQL
// refuses and SQLite keeps, and without lone surrogates (half a pair), which
// neither can carry through UTF-8. A text with neither comes back as it is,
// not copied.
QString storableText(const QString &text);

// Makes edited text fit a box: drops control characters, then, beyond
// maxLength characters (0: no limit), drops the characters just typed or
// pasted before `cursor`, whole, so an edit that does not fit is cut to the
// room there was. `cursor` follows the text.
void fitToBox(QString &text, int &cursor, int maxLength, bool keepLineBreaks);

} // namespace lab::text
