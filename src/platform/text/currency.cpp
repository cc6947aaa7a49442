#include "platform/text/currency.h"

#include "platform/text/decimal.h"
#include "platform/text/error.h"

#include <QMetaType>
#include <cmath>
#include <limits>
#include <mutex>

namespace lab::text {

using detail::throwOverflow;

namespace {

constexpr int Places = 4;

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

QString Currency::toString() const
{
    const quint64 magnitude = m_raw < 0 ? 0 - quint64(m_raw) : quint64(m_raw);
    QString text = QString::number(magnitude / Scale);
    quint64 fraction = magnitude % Scale;
    if (fraction != 0) {
        int digits = Places;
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
    return fromRaw(checked(-__int128(m_raw)));
}

Currency Currency::operator*(qint64 factor) const
{
    return fromRaw(checked(__int128(m_raw) * factor));
}

Currency Currency::operator*(Currency other) const
{
    return fromRaw(divideHalfEven(__int128(m_raw) * other.m_raw, Scale));
}

Currency Currency::percent(Currency percent) const
{
    return fromRaw(divideHalfEven(__int128(m_raw) * percent.m_raw, Scale * 100));
}

Currency Currency::operator/(Currency divisor) const
{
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
