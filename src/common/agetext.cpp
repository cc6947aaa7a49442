/*
 * Turns a typed age into words in two steps. AgeToWords splits the text at its first point and
 * reads what follows as months or days; spellAge then carries the excess upwards and joins the
 * parts above 0.
 */
#include "common/agetext.h"

#include "platform/text/numbers.h"

#include <cmath>

namespace lab {

namespace {

// A blank (or the minus sign) and the number in the general number format.
QString number(double n)
{
    return text::str(n);
}

QString part(double n, const char *one, const char *many)
{
    return number(n) + QString::fromLatin1(n == 1 ? one : many);
}

} // namespace

QString AgeToWords(const QString &age)
{
    const qsizetype point = age.indexOf(QLatin1Char('.'));
    if (point < 0)
        return number(text::val(age)) + QStringLiteral(" Years ");

    double years = text::val(QStringView(age).left(point));
    const QStringView rest = QStringView(age).mid(point + 1);
    double months = 0;
    double days = 0;
    // The first digit decides: 1 to 9 starts a month count of at most two characters. "1.50" gives
    // 50 months, which spellAge turns into 5 years and 2 months.
    if (!rest.isEmpty() && rest[0] >= QLatin1Char('1') && rest[0] <= QLatin1Char('9'))
        months = text::val(rest.left(2));
    else if (!rest.isEmpty() && rest[0] == QLatin1Char('0'))
        days = double(text::roundHalfEven(text::val(rest.mid(1))));

    return spellAge(years, months, days);
}

QString spellAge(double years, double months, double days)
{
    // Days carry first, since they can fill up a year: 1 year, 11 months and 30 days become 12
    // months, then 2 years.
    const double carriedMonths = std::floor(days / 30);
    months += carriedMonths;
    days -= 30 * carriedMonths;
    const double carriedYears = std::floor(months / 12);
    years += carriedYears;
    months -= 12 * carriedYears;

    QString words;
    if (years > 0)
        words += part(years, " Year ", " Years ");
    if (months > 0)
        words += part(months, " Month ", " Months ");
    if (days > 0)
        words += part(days, " Day ", " Days ");
    return words;
}

} // namespace lab
