/*
 * Measures text in twips and breaks it into the lines a box can show. Functions that measure text
 * take a font's metrics from a cache kept for the process. Fit tests first add up single character
 * advances and measure the whole text only when that sum cannot settle the matter. Wrapping splits
 * a text at its line breaks, then fills lines word by word; the line counts and heights are plain
 * arithmetic on the metrics.
 */
#include "platform/report/textlayout.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lab::report {

namespace {

// A font's metrics, and the advances of the printable ASCII characters,
// which bound a plain text's width without shaping it.
struct Measurer
{
    explicit Measurer(const Font &font)
        : font(font)
        , fm(twipsFont(font))
        , metrics{fm.lineSpacing(), fm.ascent(), fm.height()}
    {
    }

    // An upper bound of `text`'s width: the sum of its characters' own
    // advances with room for kerning; negative when a character is not
    // plain ASCII.
    double boundOf(QStringView text)
    {
        measureAdvances();
        double sum = 0;
        for (QChar c : text) {
            const char16_t u = c.unicode();
            // Tabs and accented letters end up here too; the negative result makes fits measure
            // the whole text.
            if (u < First || u > Last)
                return -1;
            sum += advances[u - First];
        }
        return sum * 1.1;
    }

    double blank()
    {
        measureAdvances();
        return advances[0];
    }

    void measureAdvances()
    {
        // Filled on first need, so a font asked only for its metrics does not pay for measuring 95
        // characters.
        if (hasAdvances)
            return;
        for (char16_t c = First; c <= Last; ++c)
            advances[c - First] = fm.horizontalAdvance(QChar(c));
        hasAdvances = true;
    }

    static constexpr char16_t First = u' ';
    static constexpr char16_t Last = u'~';
    Font font;
    QFontMetricsF fm;
    // Initialised from `fm`, so it must stay declared after it.
    TextMetrics metrics;
    bool hasAdvances = false;
    double advances[Last - First + 1] = {};
};

// Metrics are asked for every control of every row; building them is not
// free. A layout uses a handful of fonts, kept for the process.
Measurer &measurer(const Font &font)
{
    // Held by pointer so that a Measurer stays in place when the vector grows; `last` and the
    // references handed out depend on that.
    static std::vector<std::unique_ptr<Measurer>> known;
    // Consecutive look-ups are mostly for one font.
    static Measurer *last = nullptr;
    if (last && last->font == font)
        return *last;
    auto it = std::find_if(known.begin(), known.end(), [&](const auto &m) { return m->font == font; });
    if (it == known.end())
        it = known.insert(known.end(), std::make_unique<Measurer>(font));
    last = it->get();
    return *last;
}

const QFontMetricsF &fontMetrics(const Font &font)
{
    return measurer(font).fm;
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
// Most texts are short and plain and plainly fit: they are not shaped.
bool fits(Measurer &m, const QString &text, double limit)
{
    const double bound = m.boundOf(text);
    // A bound over the limit proves nothing, because it includes a tenth for kerning. With a limit
    // of 1000, advances adding up to 900 pass at 990, while 950 gives 1045 and the real width
    // decides.
    return (bound >= 0 && bound <= limit) || m.fm.horizontalAdvance(text) <= limit;
}

void wrapParagraph(const QString &p, Measurer &m, double width, QStringList &out)
{
    // Half a twip of slack keeps a rounding error from wrapping a text exactly as wide as the box.
    const double limit = width + 0.5;
    if (fits(m, p, limit)) {
        out << p;
        return;
    }
    QString line;
    qsizetype pos = 0;
    while (pos < p.size()) {
        // A word with the blanks after it.
        qsizetype end = pos;
        // At a leading blank the word is empty and the blanks follow it, so `pos` still moves on.
        while (end < p.size() && !isBlank(p[end]))
            ++end;
        const QString word = p.mid(pos, end - pos);
        while (end < p.size() && isBlank(p[end]))
            ++end;
        const QString blanks = p.mid(pos + word.size(), end - pos - word.size());
        pos = end;

        // The blanks after the word are left out of the test, so they cannot push it to the next
        // line. Where ten equal characters fit, "alpha beta gamma" gives "alpha beta" and "gamma".
        if (fits(m, line + word, limit)) {
            line += word + blanks;
            continue;
        }
        if (!trimRight(line).isEmpty()) {
            out << trimRight(line);
            line.clear();
        }
        QString rest = word;
        while (rest.size() > 1 && !fits(m, rest, limit)) {
            // At least one character is taken per piece, so the loop ends even when the box is
            // narrower than a character.
            qsizetype n = 1;
            while (n < rest.size() && fits(m, rest.left(n + 1), limit))
                ++n;
            out << rest.left(n);
            rest = rest.mid(n);
        }
        // The tail of a broken word stays open, and the next words may follow it on the same line.
        line = rest + blanks;
    }
    if (!trimRight(line).isEmpty() || out.isEmpty())
        out << line;
}

} // namespace

TextMetrics metricsOf(const Font &font)
{
    return measurer(font).metrics;
}

double advanceOf(const QString &text, const Font &font)
{
    return fontMetrics(font).horizontalAdvance(text);
}

double blankWidth(const Font &font)
{
    return measurer(font).blank();
}

bool fitsOnOneLine(const QString &text, const Font &font, double width)
{
    // The same slack as in wrapParagraph: a text without line breaks that fits here comes back
    // from breakText as one line.
    return fits(measurer(font), text, width + 0.5);
}

QStringList breakText(const QString &text, const Font &font, double width, bool wrap)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const bool oneParagraph = !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
    if (oneParagraph) {
        if (wrap)
            wrapParagraph(text, measurer(font), width, lines);
        else
            lines << text;
        return lines;
    }
    QString normal = text;
    // CR LF must go first; replacing lone CRs before it would turn each pair into two breaks.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One final break is dropped: "a" with one break after it gives one line, with two it gives
    // "a" and an empty line.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    const QStringList paragraphs = normal.split(QLatin1Char('\n'));
    Measurer *m = wrap ? &measurer(font) : nullptr;
    for (const QString &p : paragraphs) {
        if (!wrap || p.isEmpty())
            lines << p;
        else
            wrapParagraph(p, *m, width, lines);
    }
    return lines;
}

bool readsAsNumber(QStringView text)
{
    // The marks come off in a fixed order: "Rs.", then "/-", then the sign. "Rs. -1,250.50/-" is a
    // figure, but "-Rs. 5" is not, since "Rs." is looked for before the sign.
    text = text.trimmed();
    if (text.startsWith(u"Rs."))
        text = text.mid(3).trimmed();
    if (text.endsWith(u"/-"))
        text.chop(2);
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    bool digit = false;
    bool point = false;
    // The size of comma groups is not checked, so "12,34,567" passes as well as "1,234,567"; "5,"
    // and "1.5,0" do not.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digit = true;
        } else if (c == u',') {
            // Only between digits, before the point.
            if (point || i == 0 || !text[i - 1].isDigit() || i + 1 == text.size() || !text[i + 1].isDigit())
                return false;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is needed: an empty text, a lone sign or a lone point is no figure.
    return digit;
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
