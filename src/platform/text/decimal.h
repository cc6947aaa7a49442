#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <string>

// Exact decimal arithmetic on digit strings: the one place where numbers
// are read, rounded and written, so money, formats and conversions agree.
namespace lab::text::detail {

// value = (negative ? -1 : 1) * digits * 10^exponent. Digits carry no
// leading or trailing zeros; zero has no digits and is never negative.
struct Decimal
{
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

enum class Rounding { HalfEven, HalfAwayFromZero };

inline bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// The strict number text: blanks around, sign, digits with "," between
// digits, a decimal part, an exponent (E or D). nullopt when not a number.
std::optional<Decimal> parseStrict(QStringView text);

// significantDigits 0 gives the shortest text that reads back as v.
// v must be finite.
Decimal fromDouble(double v, int significantDigits = 0);
Decimal fromScaled(qint64 value, int places);

Decimal round(const Decimal &d, int places, Rounding mode);

// d * 10^places rounded to a whole number; nullopt when it leaves qint64.
std::optional<qint64> toScaled(const Decimal &d, int places, Rounding mode);

// Nearest double; nullopt when the magnitude is beyond double's range.
std::optional<double> toDouble(const Decimal &d);

// The digits before and after the point, without sign.
std::string integerDigits(const Decimal &d);
std::string fractionDigits(const Decimal &d);

// An ASCII digit: the only digits a number's text may hold.
inline bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Error 6, "Overflow".
[[noreturn]] void throwOverflow();

} // namespace lab::text::detail
