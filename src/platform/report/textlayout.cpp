#include "platform/report/textlayout.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>
#include <memory>

namespace lab::report {

namespace {

QString keyOf(const Font &font)
{
    return font.name + QLatin1Char('|') + QString::number(font.size) + QLatin1Char('|')
         + QLatin1Char(font.bold ? 'b' : '-') + QLatin1Char(font.italic ? 'i' : '-')
         + QLatin1Char(font.underline ? 'u' : '-');
}

// Metrics are asked for every control of every row; building them is not free.
const QFontMetricsF &fontMetrics(const Font &font)
{
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    // Consecutive look-ups are mostly for one font.
    static Font last;
    static std::shared_ptr<QFontMetricsF> lastMetrics;
    if (lastMetrics && font == last)
        return *lastMetrics;
    const QString key = keyOf(font);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(twipsFont(font)));
    last = font;
    lastMetrics = it.value();
    return *lastMetrics;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.left(n);
}

// Greedy filling of one paragraph (no line breaks in it).
void wrapParagraph(const QString &p, const QFontMetricsF &fm, double width, QStringList &out)
{
    const double limit = width + 0.5;
    if (fm.horizontalAdvance(p) <= limit) {
        out << p;
        return;
    }
    QString line;
    qsizetype pos = 0;
    while (pos < p.size()) {
        // A word with the blanks after it.
        qsizetype end = pos;
        while (end < p.size() && !isBlank(p[end]))
            ++end;
        const QString word = p.mid(pos, end - pos);
        while (end < p.size() && isBlank(p[end]))
            ++end;
        const QString blanks = p.mid(pos + word.size(), end - pos - word.size());
        pos = end;

        if (fm.horizontalAdvance(line + word) <= limit) {
            line += word + blanks;
            continue;
        }
        if (!trimRight(line).isEmpty()) {
            out << trimRight(line);
            line.clear();
        }
        QString rest = word;
        while (fm.horizontalAdvance(rest) > limit && rest.size() > 1) {
            qsizetype n = 1;
            while (n < rest.size() && fm.horizontalAdvance(rest.left(n + 1)) <= limit)
                ++n;
            out << rest.left(n);
            rest = rest.mid(n);
        }
        line = rest + blanks;
    }
    if (!trimRight(line).isEmpty() || out.isEmpty())
        out << line;
}

} // namespace

TextMetrics metricsOf(const Font &font)
{
    const QFontMetricsF &fm = fontMetrics(font);
    return {fm.lineSpacing(), fm.ascent(), fm.height()};
}

double advanceOf(const QString &text, const Font &font)
{
    return fontMetrics(font).horizontalAdvance(text);
}

QStringList breakText(const QString &text, const Font &font, double width, bool wrap)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    const QFontMetricsF &fm = fontMetrics(font);
    for (const QString &p : paragraphs) {
        if (!wrap || p.isEmpty())
            lines << p;
        else
            wrapParagraph(p, fm, width, lines);
    }
    return lines;
}

int linesShown(const TextMetrics &metrics, double height)
{
    if (metrics.lineHeight <= 0 || height < metrics.ascent)
        return 1;
    return 1 + int(std::floor((height - metrics.ascent + 0.5) / metrics.lineHeight));
}

double heightOfLines(const TextMetrics &metrics, int lines)
{
    if (lines <= 0)
        return 0;
    return (lines - 1) * metrics.lineHeight + metrics.height;
}

} // namespace lab::report
