/*
 * Does fixed-point money arithmetic on a 64-bit count of ten-thousandths and turns amounts into
 * text and back. Products and quotients are formed in 128 bits, rounded once by divideHalfEven and
 * narrowed by checked, which throws when the result leaves 64 bits. Text and doubles come in
 * through detail::Decimal, so they are rounded as decimal digits. Typed amounts take a stricter
 * path, where ungrouped vets the characters before the parser sees them and a refusal comes back
 * as a Problem, not as an exception.
 */
#include "platform/text/currency.h"

#include "platform/text/decimal.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QMetaType>
#include <cmath>
#include <limits>
#include <mutex>

namespace lab::text {

using detail::throwOverflow;

namespace {

constexpr int Places = 4;

// The one way back from 128 to 64 bits. Callers must widen before they compute, as a sum or
// product of two qint64 fits __int128 but may overflow qint64.
qint64 checked(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max() || v < std::numeric_limits<qint64>::min())
        throwOverflow();
    return qint64(v);
}

// numerator / denominator to the nearest whole number, ties to even.
qint64 divideHalfEven(__int128 numerator, __int128 denominator)
{
    if (denominator == 0)
        throw Error(ErrorCode::DivisionByZero, QStringLiteral("Division by zero"));
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    if (remainder != 0) {
        // Division truncates toward zero, so the remainder decides whether to step away from it.
        // -15 / 10 gives -1 remainder -5, a tie with an odd quotient, so -2; -5 / 10 ties on the
        // even 0 and stays. The sign comes from the operands because a quotient of 0 has none.
        const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
        const __int128 absDenominator = denominator < 0 ? -denominator : denominator;
        const bool negative = (numerator < 0) != (denominator < 0);
        if (twice > absDenominator || (twice == absDenominator && quotient % 2 != 0))
            quotient += negative ? -1 : 1;
    }
    return checked(quotient);
}

Currency fromDecimal(const detail::Decimal &d)
{
    const auto scaled = detail::toScaled(d, Places, detail::Rounding::HalfEven);
    if (!scaled)
        throwOverflow();
    return Currency::fromRaw(*scaled);
}

} // namespace

Currency Currency::fromLong(qint64 units)
{
    return fromRaw(checked(__int128(units) * Scale));
}

Currency Currency::fromDouble(double v)
{
    // Must come before the conversion, which copies the characters of the printed value as digits
    // and would take in those of "inf" or "nan".
    if (!std::isfinite(v))
        throwOverflow();
    return fromDecimal(detail::fromDouble(v));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    const auto d = detail::parseStrict(text);
    if (!d)
        return std::nullopt;
    return fromDecimal(*d);
}

int Currency::significantDigits() const
{
    // Negated as unsigned, since the most negative qint64 has no positive counterpart.
    quint64 magnitude = m_raw < 0 ? 0 - quint64(m_raw) : quint64(m_raw);
    while (magnitude != 0 && magnitude % 10 == 0)
        magnitude /= 10;
    int digits = 0;
    for (; magnitude != 0; magnitude /= 10)
        ++digits;
    return digits;
}

namespace {

// The digits of a typed amount with its grouping taken out, or nothing when
// the text is not an amount's: a "," only between groups of three digits
// before the point, and then between every group.
std::optional<QString> ungrouped(QStringView text)
{
    qsizetype i = 0;
    QString plain;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        plain += text[i++];
    const qsizetype integerStart = i;
    while (i < text.size() && text[i] != u'.')
        ++i;
    const QStringView integer = text.sliced(integerStart, i - integerStart);
    // "1,234" splits into sizes 1 and 3 and passes; "12,34" fails on its second group, "1234,567"
    // on its first and ",123" on an empty first.
    if (integer.contains(u',')) {
        const auto groups = integer.split(u',');
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const qsizetype size = groups[g].size();
            if (g == 0 ? (size < 1 || size > 3) : size != 3)
                return std::nullopt;
        }
    }
    bool anyDigit = false;
    for (QChar c : integer) {
        if (c == u',')
            continue;
        if (!detail::isDigit(c))
            return std::nullopt;
        plain += c;
        anyDigit = true;
    }
    if (i < text.size()) {
        plain += text[i++]; // the point
        for (; i < text.size(); ++i) {
            if (!detail::isDigit(text[i]))
                return std::nullopt;
            plain += text[i];
            anyDigit = true;
        }
    }
    // Refuses a lone sign or point, while "5." and ".5" pass.
    if (!anyDigit)
        return std::nullopt;
    return plain;
}

} // namespace

TypedAmount readTypedAmount(QStringView text, TypedAmount::Sign sign)
{
    using Problem = TypedAmount::Problem;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {Problem::Blank, {}};
    const std::optional<QString> plain = ungrouped(trimmed);
    const std::optional<detail::Decimal> d = plain ? detail::parseStrict(*plain) : std::nullopt;
    if (!d)
        return {Problem::NotAnAmount, {}};
    // The parser has already moved trailing zeros into the exponent: "1.50000" arrives as 15 with
    // exponent -1 and passes, "1.23456" has exponent -5 and is refused. Past this test the scaling
    // below has nothing to round.
    if (!d->isZero() && d->exponent < -Places)
        return {Problem::TooManyDecimals, {}};
    if (int(d->digits.size()) > Currency::StoredDigits)
        return {Problem::TooManyDigits, {}};
    const auto raw = detail::toScaled(*d, Places, detail::Rounding::HalfEven);
    // Few digits can still be too large: 1 followed by 15 zeros is one significant digit, but
    // needs 10^19 ten-thousandths.
    if (!raw)
        return {Problem::TooLarge, {}};
    const Currency amount = Currency::fromRaw(*raw);
    if (sign == TypedAmount::Sign::NotNegative && amount < Currency())
        return {Problem::BelowZero, {}};
    return {Problem::None, amount};
}

QString amountRefusal(QStringView box, QStringView text, TypedAmount::Problem problem)
{
    const QString said = box.toString() + QStringLiteral(": \"") + text.trimmed().toString() + QStringLiteral("\" ");
    switch (problem) {
    case TypedAmount::Problem::None: return {};
    case TypedAmount::Problem::Blank: return box.toString() + QStringLiteral(": an amount is needed");
    case TypedAmount::Problem::NotAnAmount: return said + QStringLiteral("is not an amount");
    // arg() applies to this literal alone, so a "%1" typed by the user is left as it is.
    case TypedAmount::Problem::TooManyDecimals: return said + QStringLiteral("has more than %1 decimals").arg(Places);
    case TypedAmount::Problem::TooManyDigits:
        return said + QStringLiteral("has more than the %1 digits an amount keeps").arg(Currency::StoredDigits);
    case TypedAmount::Problem::TooLarge: return said + QStringLiteral("is larger than an amount can be");
    case TypedAmount::Problem::BelowZero: return said + QStringLiteral("is below zero");
    }
    return {};
}

QString shownAmount(Currency amount)
{
    return formatNumber(amount, u"#,##0.####");
}

QString Currency::toString() const
{
    const quint64 magnitude = m_raw < 0 ? 0 - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / Scale);
    quint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        int digits = Places;
        // Each zero stripped narrows the padding too: 12.05 has the fraction 500, which becomes 5
        // with a width of 2, hence "05".
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        text += u'.' + QString::number(fraction).rightJustified(digits, u'0');
    }
    return m_raw < 0 ? u'-' + text : text;
}

double Currency::toDouble() const
{
    // one correctly rounded division, so 0.1 gives the double nearest 0.1
    return double(m_raw) / double(Scale);
}

Currency Currency::roundTo(int decimals) const
{
    if (decimals < 0)
        throw Error(ErrorCode::BadArguments, QStringLiteral("Invalid number of decimal places"));
    if (decimals >= Places)
        return *this;
    qint64 unit = 1;
    for (int i = decimals; i < Places; ++i)
        unit *= 10;
    // Rounds to a count of units, then scales back up: 1.235 to 2 decimals is 12350 / 100, a tie
    // on the odd 123, so 124 and 1.24. Scaling up can overflow near the ends of the range.
    return fromRaw(checked(__int128(divideHalfEven(m_raw, unit)) * unit));
}

Currency Currency::operator+(Currency other) const
{
    return fromRaw(checked(__int128(m_raw) + other.m_raw));
}

Currency Currency::operator-(Currency other) const
{
    return fromRaw(checked(__int128(m_raw) - other.m_raw));
}

Currency Currency::operator-() const
{
    // Widened first, because negating the most negative amount has to raise Overflow.
    return fromRaw(checked(-__int128(m_raw)));
}

Currency Currency::operator*(qint64 factor) const
{
    return fromRaw(checked(__int128(m_raw) * factor));
}

Currency Currency::operator*(Currency other) const
{
    // The raw product carries Scale twice and one is divided out: 1.5 * 0.5 is 15000 * 5000 /
    // 10000 = 7500, or 0.75.
    return fromRaw(divideHalfEven(__int128(m_raw) * other.m_raw, Scale));
}

Currency Currency::percent(Currency percent) const
{
    // One division removes both the extra Scale and the hundred, so there is no intermediate
    // rounding: 15 per cent of 200 is 2000000 * 150000 / 1000000 = 300000, or 30.
    return fromRaw(divideHalfEven(__int128(m_raw) * percent.m_raw, Scale * 100));
}

Currency Currency::operator/(Currency divisor) const
{
    // Scaled up before dividing, or the quotient would lose its decimals: 10 / 4 is 100000 * 10000
    // / 40000 = 25000, or 2.5.
    return fromRaw(divideHalfEven(__int128(m_raw) * Scale, divisor.m_raw));
}

Currency Currency::operator/(qint64 divisor) const
{
    return fromRaw(divideHalfEven(m_raw, divisor));
}

void registerTextTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QMetaType::registerConverter<Currency, QString>(&Currency::toString);
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
    });
}

} // namespace lab::text
