#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace lab {

// A test's normal range from its catalogue limits, one rule for every
// window: a limit without a value does not bound its side, and a test
// whose limits are both 0 (or missing) has no range.
class NormalRange
{
public:
    NormalRange() = default;
    NormalRange(const QVariant &resultMin, const QVariant &resultMax);

    bool isBounded() const;
    // Whether a result lies outside the range; a result equal to a limit is
    // normal. Never outside when there is no range.
    bool isOutside(double result) const;
    // "Normal Result Ranges From 10 To 20"; a missing limit shows as nothing.
    QString message() const;

private:
    std::optional<double> m_min;
    std::optional<double> m_max;
};

// The number a result begins with, a point as the decimal separator and
// blanks ignored: "12.5 mg" gives 12.5; "Positive", "<5" and "" give 0.
double leadingNumber(const QString &result);

} // namespace lab
