/*
 * Turns the text of result boxes into numbers and back, and works out what computed boxes and
 * percentage groups show. Leave-normalisers are built by factories from two plain text functions,
 * so the number is settled before a point suffix is tried. Percentage groups keep box numbers
 * rather than values: each question reads the sheet again through one summing method, and a failed
 * sum travels as nullopt until a caller turns it into text.
 */
#include "common/resultsheetnumbers.h"

#include "common/resultsheet.h"
#include "platform/text/numbers.h"

namespace lab {

text::Currency leadingFixed4(QStringView text)
{
    return text::valMoney(text);
}

QString leadingNumberText(const QString &text)
{
    // Numeric text is returned exactly as typed; the rest goes through its leading number, so
    // "12/3" becomes "12".
    if (text::isNumeric(text))
        return text;
    return text::shortestText(text::val(text));
}

namespace {

QString withPoint(const QString &text, const QString &suffix, int maxLength)
{
    // With ".00" and a limit of 6, "100" fits exactly as "100.00", while "1000" would need 7
    // characters and stays as it is.
    if (text.contains(QLatin1Char('.')) || (maxLength > 0 && text.size() + suffix.size() > maxLength))
        return text;
    return text + suffix;
}

} // namespace

BoxNormaliser numberOnLeave()
{
    return [](const QString &text, int) { return leadingNumberText(text); };
}

BoxNormaliser pointSuffixOnLeave(const QString &suffix)
{
    // The suffix is captured by value because the normaliser may outlive the caller's string.
    return [suffix](const QString &text, int maxLength) { return withPoint(text, suffix, maxLength); };
}

BoxNormaliser numberWithPointOnLeave(const QString &suffix)
{
    return
        [suffix](const QString &text, int maxLength) { return withPoint(leadingNumberText(text), suffix, maxLength); };
}

bool isArithmeticError(const Error &error)
{
    return error.number() == ErrorCode::Overflow || error.number() == ErrorCode::DivisionByZero;
}

void showComputed(ResultSheet &sheet, int box, const std::function<QString()> &compute, const QString &error)
{
    const QString value = withinRange(compute).value_or(error);
    if (sheet.fieldText(box) != value)
        sheet.setFieldText(box, value);
}

PercentGroup::PercentGroup(QList<int> boxes, Arithmetic arithmetic, bool zeroIsComplete)
    : m_boxes(std::move(boxes))
    , m_arithmetic(arithmetic)
    , m_zeroIsComplete(zeroIsComplete)
{
}

std::optional<text::Currency> PercentGroup::sum(const ResultSheet &sheet) const
{
    return withinRange([&] {
        if (m_arithmetic == Arithmetic::Fixed4) {
            text::Currency total;
            for (int box : m_boxes)
                total += leadingFixed4(sheet.fieldText(box));
            return total;
        }
        qint64 total = 0;
        // Rounding at each step makes the result depend on the running total: 0.5 and 0.5 give 0,
        // since each half rounds to the even 0.
        for (int box : m_boxes)
            total = text::roundHalfEven(double(total) + text::val(sheet.fieldText(box)));
        return text::Currency::fromLong(total);
    });
}

QString PercentGroup::sumText(const ResultSheet &sheet) const
{
    const auto total = sum(sheet);
    return total ? total->toString() : QStringLiteral("?");
}

bool PercentGroup::CalcRemaining(ResultSheet &sheet, int box) const
{
    const text::Currency hundred = text::Currency::fromLong(100);
    const auto total = sum(sheet);
    // The check comes before the box is touched, so a refused call leaves its text alone. A sum of
    // 62.5 writes "37.5".
    if (!total || *total >= hundred)
        return false;
    sheet.setFieldText(box, (hundred - *total).toString());
    return true;
}

QString PercentGroup::countingError(const ResultSheet &sheet) const
{
    const auto total = sum(sheet);
    // The comparison is exact: in Fixed4 a sum of 99.9999 is still an error.
    if (total && (*total == text::Currency::fromLong(100) || (m_zeroIsComplete && total->isZero())))
        return {};
    return QString::fromLatin1(CountingError);
}

} // namespace lab
