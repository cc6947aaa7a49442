#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace lab::text {

// A money amount: a 64-bit count of ten-thousandths, never a double.
// Conversions and products round half to even; sums and differences are
// exact and raise Overflow when they leave the range.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(qint64 tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static Currency fromLong(qint64 units);
    // Rounds the decimal text of v, so 0.1 gives exactly 0.1000.
    static Currency fromDouble(double v);
    // The whole text as a number (blanks around, sign, "," grouping,
    // decimals, exponent); nullopt when it is not a number. A number too
    // large for the type throws lab::Error Overflow.
    static std::optional<Currency> parse(QStringView text);

    constexpr qint64 raw() const { return m_raw; }
    constexpr bool isZero() const { return m_raw == 0; }

    // Shortest exact text: "12.34", "12", "-0.5".
    QString toString() const;
    double toDouble() const;

    Currency roundTo(int decimals) const;
    // percent per cent of this amount, rounded once, half to even.
    Currency percent(Currency percent) const;

    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency &operator+=(Currency other) { return *this = *this + other; }
    Currency &operator-=(Currency other) { return *this = *this - other; }
    Currency operator*(qint64 factor) const;
    Currency operator*(Currency other) const;
    Currency operator/(Currency divisor) const;
    Currency operator/(qint64 divisor) const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend constexpr bool operator==(Currency, Currency) = default;

private:
    qint64 m_raw = 0;
};

inline Currency operator*(qint64 factor, Currency c) { return c * factor; }

// Lets QVariant holding a Currency convert to QString and double. Call once
// at start-up (and in tests); later calls do nothing.
void registerTextTypes();

} // namespace lab::text

Q_DECLARE_METATYPE(lab::text::Currency)
