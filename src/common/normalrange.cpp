/*
 * Parses both catalogue limits once, at construction, so that the range test and the message work
 * from the same optional numbers.
 */
#include "common/normalrange.h"

#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

namespace lab {

namespace {

std::optional<double> limit(const QVariant &value)
{
    if (db::isNullValue(value))
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that is not a number counts as a missing limit, just as Null does, and leaves its side
    // open.
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString limitText(const std::optional<double> &value)
{
    return value ? text::shortestText(*value) : QString();
}

} // namespace

NormalRange::NormalRange(const QVariant &resultMin, const QVariant &resultMax)
    : m_min(limit(resultMin))
    , m_max(limit(resultMax))
{
}

bool NormalRange::isBounded() const
{
    // One limit of 0 still bounds when the other is not 0: with 0 and 5 a result of -1 is outside.
    return m_min.value_or(0) != 0 || m_max.value_or(0) != 0;
}

bool NormalRange::isOutside(double result) const
{
    if (!isBounded())
        return false;
    return (m_min && result < *m_min) || (m_max && result > *m_max);
}

QString NormalRange::message() const
{
    return QStringLiteral("Normal Result Ranges From ") + limitText(m_min) + QStringLiteral(" To ") + limitText(m_max);
}

double leadingNumber(const QString &result)
{
    try {
        return text::val(result);
    } catch (const Error &) {
        return 0; // beyond any range a test has: not compared
    }
}

} // namespace lab
