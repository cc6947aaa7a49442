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

    // From the first digit that is not 0 to the last: 1200 has 2, 0.05 has 1.
    int significantDigits() const;
    // SQLite keeps an amount as a double, exact to 15 significant digits:
    // an amount column takes no more on either engine.
    static constexpr int StoredDigits = 15;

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

// An amount typed into a box, read by the one rule of every amount box and
// every save: blanks around; an optional sign; digits, either grouped by ","
// in threes ("1,234,567") or not grouped at all; an optional "." and at most
// four decimals (zeros after the fourth change nothing); at most the 15
// digits an amount column keeps. Anything else is refused, never read in
// part: no exponent, no letters, no lone sign, no other grouping.
struct TypedAmount
{
    enum class Problem { None, Blank, NotAnAmount, TooManyDecimals, TooManyDigits, TooLarge, BelowZero };
    enum class Sign { Any, NotNegative };

    Problem problem = Problem::None;
    Currency amount; // 0 unless there is no problem

    bool isAmount() const { return problem == Problem::None; }
    bool isBlank() const { return problem == Problem::Blank; }
};

// NotNegative refuses an amount below zero (BelowZero).
TypedAmount readTypedAmount(QStringView text, TypedAmount::Sign sign = TypedAmount::Sign::Any);

// Why the text of the box named `box` is refused, naming both:
// Paid: "12abc" is not an amount. Empty when there is no problem.
QString amountRefusal(QStringView box, QStringView text, TypedAmount::Problem problem);

// The longest text an amount box takes: a sign, 15 digits with their
// grouping commas, the point and four decimals.
inline constexpr int TypedAmountLength = 25;

// An amount as the messages show it: "4,800", "1,200.5".
QString shownAmount(Currency amount);

// Lets QVariant holding a Currency convert to QString and double. Call once
// at start-up (and in tests); later calls do nothing.
void registerTextTypes();

} // namespace lab::text

Q_DECLARE_METATYPE(lab::text::Currency)
