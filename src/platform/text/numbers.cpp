/*
 * Converts between text and numbers through an exact Decimal, so rounding sees decimal digits and
 * not binary fractions. Lenient reading gathers the characters of a leading number and hands them
 * to the same strict parser that the whole-text functions use. Writing runs the other way: a
 * double is first cut to 15 significant digits, while money enters exactly from its raw value. No
 * state is kept between calls. A decimal that does not fit its target throws Overflow, whereas
 * text that is no number gives zero, false or nullopt.
 */
#include "platform/text/numbers.h"

#include "platform/text/decimal.h"
#include "platform/text/error.h"

#include <cmath>
#include <vector>

namespace lab::text {

using detail::Decimal;
using detail::isDigit;
using detail::throwOverflow;
using detail::Rounding;

namespace {

// Walks a text the way the leading-number read does: blanks, tabs and line
// feeds do not count, wherever they stand.
class LeadingReader
{
public:
    explicit LeadingReader(QStringView text) : m_text(text) {}

    // Moves past blanks before it looks, so a next() that follows steps over the very character
    // returned here. At the end it gives a null QChar, which matches no digit, sign or letter and
    // so ends each reading loop.
    QChar peek()
    {
        while (m_pos < m_text.size()
               && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t' || m_text[m_pos] == u'\n'))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }
    void next() { ++m_pos; }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }

private:
    // A view only: the text must outlive the reader.
    QStringView m_text;
    qsizetype m_pos = 0;
};

// &H and &O numbers: up to 16 bits they are a signed 16-bit value, up to
// 32 bits a signed 32-bit value, as the old runtime read them ("&HFFFF" is -1).
double readRadix(LeadingReader &reader, int radix)
{
    // With no digit after the prefix this stays 0, so "&H" alone reads as 0.
    quint64 value = 0;
    for (;;) {
        const QChar c = reader.peek();
        int digit = -1;
        if (isDigit(c))
            digit = c.unicode() - u'0';
        else if (radix == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F')
            digit = c.toUpper().unicode() - u'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        // Checked after every digit, so value is below 2^32 before each multiplication and the
        // 64-bit product cannot wrap.
        if (value > 0xFFFFFFFFu)
            throwOverflow();
        reader.next();
    }
    // The size of the value decides, not the number of digits written: "&H8000" and "&H00008000"
    // are both -32768, while "&H10000" is 65536.
    if (value <= 0xFFFFu)
        return qint16(quint16(value));
    return qint32(quint32(value));
}

QString signedText(const Decimal &d, QString body, bool blankForPositive)
{
    if (d.negative)
        return u'-' + body;
    return blankForPositive ? u' ' + body : body;
}

QString generalText(double v, bool vbStr)
{
    if (!std::isfinite(v))
        throwOverflow();
    // Fifteen digits hide the binary error: 0.1 + 0.2 gives the digit "3" with exponent -1, so
    // "0.3".
    const Decimal d = detail::fromDouble(v, 15);
    if (d.isZero())
        return vbStr ? QStringLiteral(" 0") : QStringLiteral("0");
    // The power of ten of the first digit. 1234.5 is "12345" with exponent -1, so 5 - 1 - 1 = 3;
    // 0.0001 gives -4 and is still written out, 0.00001 gives -5 and becomes "1E-05".
    const int scientific = int(d.digits.size()) - 1 + d.exponent;
    QString body;
    if (scientific >= 15 || scientific < -4) {
        body = QLatin1StringView(d.digits.data(), 1);
        if (d.digits.size() > 1)
            body += u'.' + QLatin1StringView(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
        body += (scientific < 0 ? u"E-" : u"E+")
            + QString::number(std::abs(scientific)).rightJustified(2, u'0');
    } else {
        const std::string integer = detail::integerDigits(d);
        const std::string fraction = detail::fractionDigits(d);
        body = integer.empty() && !vbStr ? QStringLiteral("0") : QString::fromLatin1(integer);
        if (!fraction.empty())
            body += u'.' + QString::fromLatin1(fraction);
    }
    return signedText(d, body, vbStr);
}

// A parsed pattern. minDecimals never exceeds maxDecimals, and nextGroup is above zero whenever
// firstGroup is, which the comma loop in render() needs in order to end.
struct NumberPattern
{
    int minInteger = 0;
    int firstGroup = 0;   // 0: no grouping
    int nextGroup = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    QString suffix;
};

NumberPattern parsePattern(QStringView pattern)
{
    const auto bad = [&] {
        return Error(ErrorCode::BadArguments,
                     QStringLiteral("Unknown number format: ") + pattern.toString());
    };
    NumberPattern p;
    qsizetype i = 0;
    std::vector<int> groups;
    int current = 0;
    int integerPlaces = 0;
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u',') {
            // A comma must have a place before it, so a leading comma and two in a row are
            // refused.
            if (current == 0)
                throw bad();
            groups.push_back(current);
            current = 0;
        } else if (c == u'#' || c == u'0') {
            p.minInteger += c == u'0';
            ++current;
            ++integerPlaces;
        } else {
            break;
        }
    }
    if (!groups.empty()) {
        // Without a place after the last comma the first group would have size 0.
        if (current == 0)
            throw bad();
        // the leftmost group only shows digits; the inner ones give the size
        p.firstGroup = current;
        // In "##,##,##,###" the last run is 3 and the one before it 2, giving 12,34,567. "#,##0"
        // has a single comma, so its 3 serves for all groups.
        p.nextGroup = groups.size() > 1 ? groups.back() : current;
    }
    if (i < pattern.size() && pattern[i] == u'.') {
        for (++i; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i) {
            if (pattern[i] == u'0') {
                // The two counts differ once a "#" has been read, so "0.0#0" is refused at its
                // last place.
                if (p.maxDecimals != p.minDecimals)
                    throw bad();   // a required place after an optional one
                ++p.minDecimals;
            }
            ++p.maxDecimals;
        }
    }
    p.suffix = pattern.mid(i).toString();
    // A pattern needs at least one digit place. Pattern characters left in the suffix mean a
    // misplaced part, as in "0.0.0", where ".0" remains.
    if (integerPlaces + p.maxDecimals == 0 || p.suffix.contains(u'#') || p.suffix.contains(u'0')
        || p.suffix.contains(u','))
        throw bad();
    return p;
}

QString render(const Decimal &value, QStringView pattern)
{
    const NumberPattern p = parsePattern(pattern);
    // Rounding comes before the digits are split, since it can add one: 999.5 in "#,##0" becomes
    // 1,000. It also settles the sign, because a Decimal of zero is never negative: -0.4 in "0"
    // gives "0".
    const Decimal r = detail::round(value, p.maxDecimals, Rounding::HalfAwayFromZero);
    std::string integer = detail::integerDigits(r);
    std::string fraction = detail::fractionDigits(r);
    if (integer.size() < size_t(p.minInteger))
        integer.insert(0, size_t(p.minInteger) - integer.size(), '0');
    if (fraction.size() < size_t(p.minDecimals))
        fraction.append(size_t(p.minDecimals) - fraction.size(), '0');

    QString out;
    out.reserve(qsizetype(integer.size() * 4 / 3 + fraction.size() + p.suffix.size() + 3));
    if (r.negative)
        out += u'-';
    // the group boundaries, counted from the right
    qsizetype nextComma = p.firstGroup;
    // Indexes of the digits that get a comma before them, found from the right and so in falling
    // order. Seven digits with groups 3 and 2 give 4 and 2; the output loop reads them backwards.
    std::vector<qsizetype> commas;
    if (p.firstGroup > 0)
        for (; nextComma < qsizetype(integer.size()); nextComma += p.nextGroup)
            commas.push_back(qsizetype(integer.size()) - nextComma);
    auto comma = commas.rbegin();
    for (qsizetype k = 0; k < qsizetype(integer.size()); ++k) {
        if (comma != commas.rend() && *comma == k) {
            out += u',';
            ++comma;
        }
        out += QLatin1Char(integer[size_t(k)]);
    }
    if (!fraction.empty())
        out += u'.' + QString::fromLatin1(fraction);
    // An optional-only pattern such as "#.##" leaves no digits for zero, and the text would
    // otherwise be empty.
    if (integer.empty() && fraction.empty())
        out += u'0';
    return out + p.suffix;
}

} // namespace

namespace {

// The leading number as the strict text of a decimal number, or a radix
// value read from "&H" or "&O"; neither when the text starts with no number.
struct Leading
{
    std::optional<Decimal> decimal;
    std::optional<double> radix;
};

// At most one member is set. A sign is accepted only before decimal digits, so "-&H10" holds no
// number, and a comma ends the number: "1,234" reads as 1.
Leading readLeading(QStringView text)
{
    LeadingReader reader(text);
    if (reader.peek() == u'&') {
        reader.next();
        const QChar kind = reader.peek().toUpper();
        if (kind != u'H' && kind != u'O')
            return {};
        reader.next();
        return {std::nullopt, readRadix(reader, kind == u'H' ? 16 : 8)};
    }
    // the number's characters, gathered without blanks, read strictly
    QString number;
    if (reader.peek() == u'+' || reader.peek() == u'-') {
        number += reader.peek();
        reader.next();
    }
    bool anyDigit = false;
    const auto digits = [&] {
        for (; isDigit(reader.peek()); reader.next()) {
            number += reader.peek();
            anyDigit = true;
        }
    };
    digits();
    if (reader.peek() == u'.') {
        number += u'.';
        reader.next();
        digits();
    }
    // A lone sign or point is not a number.
    if (!anyDigit)
        return {};
    const QChar e = reader.peek().toUpper();
    if (e == u'E' || e == u'D') {
        // The exponent is gathered apart and joined only once a digit follows its mark, so "3E+"
        // still reads as 3. A D mark is passed on as "e".
        const qsizetype mark = reader.position();
        reader.next();
        QString exponent = QStringLiteral("e");
        if (reader.peek() == u'+' || reader.peek() == u'-') {
            exponent += reader.peek();
            reader.next();
        }
        if (isDigit(reader.peek())) {
            for (; isDigit(reader.peek()); reader.next())
                exponent += reader.peek();
            number += exponent;
        } else {
            reader.rewind(mark);
        }
    }
    return {detail::parseStrict(number), std::nullopt};
}

} // namespace

double val(QStringView text)
{
    const Leading leading = readLeading(text);
    if (leading.radix)
        return *leading.radix;
    if (!leading.decimal)
        return 0;
    const auto v = detail::toDouble(*leading.decimal);
    if (!v)
        throwOverflow();
    return *v;
}

Currency valMoney(QStringView text)
{
    // The decimal goes to ten-thousandths without passing through a double, so a tie is a true
    // one: "0.00015" is 1.5 units and becomes 0.0002.
    const Leading leading = readLeading(text);
    if (leading.radix)
        return Currency::fromDouble(*leading.radix);
    if (!leading.decimal)
        return {};
    const auto raw = detail::toScaled(*leading.decimal, 4, Rounding::HalfEven);
    if (!raw)
        throwOverflow();
    return Currency::fromRaw(*raw);
}

bool isNumeric(QStringView text)
{
    return detail::parseStrict(text).has_value();
}

bool isNumeric(const QVariant &v)
{
    // Tested before the type, because a null variant can still carry a numeric type.
    if (!v.isValid() || v.isNull())
        return false;
    // Currency is no built-in type and has no constant for the switch below.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    case QMetaType::QString:
        // The case label guarantees that the data is a QString, so it can be viewed in place.
        return isNumeric(QStringView(*static_cast<const QString *>(v.constData())));
    default:
        return false;
    }
}

QString str(double v)
{
    return generalText(v, true);
}

QString shortestText(double v)
{
    return generalText(v, false);
}

QString formatNumber(double v, QStringView pattern)
{
    // fromDouble() accepts finite values only.
    if (!std::isfinite(v))
        throwOverflow();
    // 15 significant digits first, as the old runtime did, so 1.005 is a
    // half and rounds up instead of showing its binary error
    return render(detail::fromDouble(v, 15), pattern);
}

QString formatNumber(Currency v, QStringView pattern)
{
    // The raw value counts ten-thousandths, hence the 4 places; no double is involved.
    return render(detail::fromScaled(v.raw(), 4), pattern);
}

qint64 roundHalfEven(double v)
{
    // 2^63 is exact in double; everything at or beyond it does not fit
    constexpr double Limit = 9223372036854775808.0;
    if (!std::isfinite(v) || v >= Limit || v < -Limit)
        throwOverflow();
    // Floor keeps rest in 0 to below 1 for negatives too: -2.5 gives -3 and 0.5, and as -3 is odd
    // the result is -2. 2.5 gives the even 2 and stays there.
    const double whole = std::floor(v);
    const double rest = v - whole;   // exact
    double rounded = whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0))
        rounded = whole + 1;   // below 2^52, where a fraction can exist
    return qint64(rounded);
}

std::optional<qint64> parseWhole(QStringView text)
{
    const auto d = detail::parseStrict(text);
    if (!d)
        return std::nullopt;
    // Fractions are rounded and not refused: "2.5" gives 2 and "3.5" gives 4.
    const auto whole = detail::toScaled(*d, 0, Rounding::HalfEven);
    if (!whole)
        throwOverflow();
    return whole;
}

std::optional<double> parseDouble(QStringView text)
{
    const auto d = detail::parseStrict(text);
    if (!d)
        return std::nullopt;
    const auto v = detail::toDouble(*d);
    if (!v)
        throwOverflow();
    return v;
}

} // namespace lab::text
