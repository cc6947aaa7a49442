#pragma once

#include "platform/text/currency.h"
#include "platform/text/error.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <type_traits>

// Numbers as the result sheets and their printed sections read them: the
// leading number of a box's text, four-decimal fixed point, the stock
// normalisers of a numeric box left, computed boxes, and the percentage
// groups of the differential counts.
namespace lab {

class ResultSheet;

// The leading number of a text in four-decimal fixed point ("Fixed4"):
// blanks skipped, read up to the first character that cannot continue a
// number, rounded half to even; no number gives 0. "12/3" is 12, "1.2.3" is
// 1.2, "0.00004" and "<H>" are 0. Fixed4's text form is Currency::toString()
// (shortest, no trailing zeros). Beyond its range raises lab::Error Overflow.
text::Currency leadingFixed4(QStringView text);

// Normalisers for SheetBox::onLeave: the text left and the box's length
// limit (0: none) give the text it becomes.
using BoxNormaliser = std::function<QString(const QString &text, int maxLength)>;
// A text that is not a number becomes the shortest text of its leading
// number: "" gives "0", "12/3" gives "12", "1.2.3" gives "1.2".
QString leadingNumberText(const QString &text);
BoxNormaliser numberOnLeave();
// A text without a point gets `suffix`: "1" with ".00" gives "1.00". Only
// a suffix that fits whole is added: cut, it would leave a trailing point,
// which marks a "more than" result.
BoxNormaliser pointSuffixOnLeave(const QString &suffix);
// Both, the number first (the overview's ".0" rule).
BoxNormaliser numberWithPointOnLeave(const QString &suffix = QStringLiteral(".0"));

// What a computed box shows in place of a value its inputs cannot give:
// numbers beyond the range, or a division by zero.
inline constexpr const char *ComputingError = "Err?";

// Overflow and division by zero: what arithmetic on typed numbers raises.
bool isArithmeticError(const Error &error);

// Runs arithmetic on boxes' numbers; nullopt where it fails as
// isArithmeticError says, so a sheet shows its error text in place of the
// result and never an error box while the operator types.
template <class Compute>
auto withinRange(Compute &&compute) -> std::optional<std::invoke_result_t<Compute>>
{
    try {
        return compute();
    } catch (const Error &error) {
        if (!isArithmeticError(error))
            throw;
        return std::nullopt;
    }
}

// Box `box` shows what `compute` gives, or `error` where the arithmetic
// fails: never a value of earlier inputs. The box is set only when its text
// changes.
void showComputed(ResultSheet &sheet, int box, const std::function<QString()> &compute,
                  const QString &error = QString::fromLatin1(ComputingError));

// The text a percentage group's status box shows while its sum is not 100.
inline constexpr const char *CountingError = "Counting Error";

// Boxes whose values must add up to 100. "B" in one of them fills it with
// what the group lacks (CalcRemaining); the status box shows CountingError
// while the sum is off.
class PercentGroup
{
public:
    enum class Arithmetic {
        // Each box's leading number added and the running total rounded to a
        // whole number after each addition, halves to even (the blood counts,
        // the semen sheets). A large typed value gives a large sum, shown as
        // it is, not an overflow.
        WholeNumbers,
        // Each box's leading number in Fixed4, added exactly (the electrophoresis).
        Fixed4,
    };

    PercentGroup(QList<int> boxes, Arithmetic arithmetic, bool zeroIsComplete = false);

    const QList<int> &boxes() const { return m_boxes; }
    bool contains(int box) const { return m_boxes.contains(box); }

    // The group's sum, every box counted with the text it holds now;
    // nullopt where a box or the sum is beyond the range.
    std::optional<text::Currency> sum(const ResultSheet &sheet) const;
    // The sum's text; "?" beyond the range.
    QString sumText(const ResultSheet &sheet) const;
    // Below 100: box `box` gets the text of 100 less the sum (the box
    // counted with what it holds) and true. At 100 or more, or beyond the
    // range, nothing changes.
    bool CalcRemaining(ResultSheet &sheet, int box) const;
    // CountingError, or empty while the sum is 100 (or 0 where an empty
    // group counts as complete). A sum beyond the range is an error too.
    QString countingError(const ResultSheet &sheet) const;

private:
    QList<int> m_boxes;
    Arithmetic m_arithmetic;
    bool m_zeroIsComplete;
};

} // namespace lab
