#include "platform/text/decimal.h"

#include "platform/text/error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace lab::text::detail {

namespace {

// Exponents beyond this overflow or vanish in every use; capping keeps the
// arithmetic on int safe for absurd texts such as "1e99999999999".
constexpr int ExponentCap = 1'000'000;

// Gives each value a single form: digits "001200" with exponent -2 become "12" with exponent 0.
// Zero becomes a default Decimal, which also drops a minus sign.
void normalise(Decimal &d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d = Decimal{};
        return;
    }
    d.digits.erase(0, first);
    const auto last = d.digits.find_last_not_of('0');
    d.exponent += int(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// Adds one to a string of decimal digits.
void increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::optional<Decimal> parseStrict(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;

    Decimal d;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    bool anyDigit = false;
    // A comma is skipped only between two digits, but the size of the groups is not checked:
    // "1,2,3" reads as 123. Typed amounts have their grouping tested before they get here.
    while (i < end && isDigit(text[i])) {
        d.digits.push_back(char(text[i].unicode()));
        anyDigit = true;
        ++i;
        // a group separator only between digits
        if (i + 1 < end && text[i] == u',' && isDigit(text[i + 1]))
            ++i;
    }
    int fractionCount = 0;
    if (i < end && text[i] == u'.') {
        ++i;
        while (i < end && isDigit(text[i])) {
            d.digits.push_back(char(text[i].unicode()));
            anyDigit = true;
            ++fractionCount;
            ++i;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < end && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        // An exponent letter needs digits after it, so "1e" and "1e+" are refused.
        if (i == end || !isDigit(text[i]))
            return std::nullopt;
        while (i < end && isDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), ExponentCap);
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        return std::nullopt;
    // The point is not stored, so each decimal lowers the exponent by one: "12.50e1" is 1250 with
    // exponent 1 - 2 = -1, normalised to 125 with exponent 0.
    d.exponent = exponent - fractionCount;
    normalise(d);
    return d;
}

Decimal fromDouble(double v, int significantDigits)
{
    // scientific text "-d.ddde+XX": exact for the shortest round trip, and
    // correctly rounded (to even on the binary value) with a precision
    char buffer[64];
    // The precision counts digits after the point, and scientific form has one before it, hence
    // the - 1.
    const auto result = significantDigits > 0
        ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                        significantDigits - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific);
    const char *p = buffer;
    Decimal d;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    int fractionCount = 0;
    bool afterPoint = false;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        d.digits.push_back(*p);
        fractionCount += afterPoint;
    }
    int exponent = 0;
    // from_chars takes a "-" but not a "+", so the plus is stepped over.
    if (p != result.ptr)
        std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent);
    d.exponent = exponent - fractionCount;
    normalise(d);
    return d;
}

Decimal fromScaled(qint64 value, int places)
{
    Decimal d;
    d.negative = value < 0;
    // through unsigned so the most negative value has a magnitude too
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    d.digits = std::to_string(magnitude);
    d.exponent = -places;
    normalise(d);
    return d;
}

Decimal round(const Decimal &d, int places, Rounding mode)
{
    // Nothing lies to the right of the wanted place. This also keeps empty digits away from the
    // indexing below.
    if (d.isZero() || d.exponent >= -places)
        return d;
    const qint64 drop = qint64(-places) - d.exponent;   // digits to the right of the place
    const qint64 size = qint64(d.digits.size());
    Decimal r;
    r.negative = d.negative;
    r.exponent = -places;
    if (drop > size)
        return Decimal{};   // below a tenth of the last place: rounds to zero
    // For 2.345 to 2 places drop is 1, leaving "234" and the half digit 5, an exact tie: half to
    // even keeps 2.34, half away from zero gives 2.35. With 2.3451 drop is 2, so it lies beyond
    // the half and goes up in both modes.
    r.digits = d.digits.substr(0, size_t(size - drop));
    const char half = d.digits[size_t(size - drop)];
    // digits are normalised, so anything after the half digit is non-zero
    const bool beyondHalf = drop > 1;
    bool up = half > '5' || (half == '5' && beyondHalf);
    if (half == '5' && !beyondHalf) {
        if (mode == Rounding::HalfAwayFromZero)
            up = true;
        else
            up = !r.digits.empty() && (r.digits.back() - '0') % 2 == 1;
    }
    if (up) {
        // When all digits are dropped the kept part counts as 0: 0.05 to 1 place, rounded up,
        // becomes 0.1.
        if (r.digits.empty())
            r.digits = "0";
        increment(r.digits);
    }
    // A carry can leave trailing zeros ("199" becomes "200"), and a result of zero must lose its
    // sign.
    normalise(r);
    return r;
}

std::optional<qint64> toScaled(const Decimal &d, int places, Rounding mode)
{
    const Decimal r = round(d, places, mode);
    if (r.isZero())
        return 0;
    // Not negative, since round leaves no digit beyond the last place. 12.5 with 4 places is "125"
    // with exponent -1, so three zeros follow: 125000.
    const qint64 zeros = qint64(r.exponent) + places;
    // qint64 has at most 19 digits and the first one here is not 0, so more cannot fit. It also
    // bounds the loop over zeros for huge exponents.
    if (qint64(r.digits.size()) + zeros > 19)
        return std::nullopt;
    quint64 magnitude = 0;
    const quint64 limit = r.negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                     : quint64(std::numeric_limits<qint64>::max());
    auto push = [&](unsigned digit) {
        // Tests magnitude * 10 + digit against the limit without computing a product that could
        // wrap.
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
        return true;
    };
    for (char c : r.digits)
        if (!push(unsigned(c - '0')))
            return std::nullopt;
    for (qint64 k = 0; k < zeros; ++k)
        if (!push(0))
            return std::nullopt;
    // Negated as unsigned, so a magnitude of 2^63 gives the most negative qint64.
    return r.negative ? qint64(0 - magnitude) : qint64(magnitude);
}

std::optional<double> toDouble(const Decimal &d)
{
    if (d.isZero())
        return 0.0;
    // beyond 1e309 nothing is representable; below 1e-400 everything is zero
    const qint64 magnitude = qint64(d.digits.size()) + d.exponent;
    if (magnitude > 310)
        return std::nullopt;
    if (magnitude < -400)
        return 0.0;
    const std::string text = d.digits + 'e' + std::to_string(d.exponent);
    double v = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), v);
    // The same error stands for too large and too small; the number of digits before the point
    // tells them apart, and too small becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return std::nullopt;
        v = 0;
    }
    return d.negative && v != 0 ? -v : v;
}

std::string integerDigits(const Decimal &d)
{
    const qint64 size = qint64(d.digits.size());
    if (d.exponent >= 0)
        return d.digits + std::string(size_t(d.exponent), '0');
    const qint64 count = size + d.exponent;
    // A number below one gives an empty text, not "0", and the sign is left to the caller.
    return count > 0 ? d.digits.substr(0, size_t(count)) : std::string();
}

std::string fractionDigits(const Decimal &d)
{
    if (d.exponent >= 0)
        return {};
    const qint64 size = qint64(d.digits.size());
    const qint64 count = size + d.exponent;
    if (count >= 0)
        return d.digits.substr(size_t(count));
    // Restores the zeros between the point and the first digit: "5" with exponent -3 gives "005".
    return std::string(size_t(-count), '0') + d.digits;
}

void throwOverflow()
{
    throw Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
}

} // namespace lab::text::detail
