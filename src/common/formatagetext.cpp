/*
 * Splits a stored age at its first point, reads what follows as either months or days, and leaves
 * the wording to spellAge; a text without a point is worded here by agePart.
 */
#include "common/formatagetext.h"

#include "common/agetext.h"

#include "platform/text/error.h"
#include "platform/text/numbers.h"


namespace lab {

namespace {

QString agePart(double n, const char *one, const char *many)
{
    return lab::text::str(n) + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString FormatAgeText(const QString &age)
{
    if (age.trimmed().isEmpty())
        return QStringLiteral("N/A");
    const qsizetype point = age.indexOf(QLatin1Char('.'));
    if (point < 0) {
        if (age == QLatin1String("0"))
            return QStringLiteral("N/A");
        return agePart(lab::text::val(age), " Year ", " Years ");
    }

    double years = lab::text::val(QStringView(age).left(point));
    const QStringView rest = QStringView(age).mid(point + 1);
    if (rest.isEmpty() || rest.front() < u'0' || rest.front() > u'9')
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    double months = 0;
    double days = 0;
    if (rest.front() != u'0') {
        months = lab::text::val(rest.left(2));
    } else {
        // Skips the leading 0 and takes all that follows, so "2.045" gives 45 days. A second point
        // can leave a fraction, which is rounded half to even: "2.03.5" gives 4 days.
        days = double(lab::text::roundHalfEven(lab::text::val(rest.mid(1))));
        if (days > 32767 || days < -32768)
            throw Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
    }

    return spellAge(years, months, days);
}

} // namespace lab
