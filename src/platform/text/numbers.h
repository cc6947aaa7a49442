#pragma once

#include "platform/text/currency.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>
#include <optional>

namespace lab::text {

// The leading number of a text: blanks, tabs and line feeds are ignored
// anywhere, then a sign, digits, one ".", an exponent (E or D), or a hex
// (&H) or octal (&O) number; reading stops at the first other character.
// No number gives 0. A number beyond double's range throws Overflow.
double val(QStringView text);
// The same leading number as a money amount, read exactly from its digits
// and rounded half to even to the ten-thousandth: "12.5 Rs" gives 12.5000.
// Beyond the amount's range throws Overflow.
Currency valMoney(QStringView text);

// The whole text is a number: blanks around, sign, digits with ","
// grouping, decimals, exponent; at least one digit.
bool isNumeric(QStringView text);
// Numbers, bools and Currency are; null, dates and non-number texts are not.
bool isNumeric(const QVariant &v);
inline bool isNumeric(const QString &text) { return isNumeric(QStringView(text)); }

// Up to 15 significant digits, no trailing zeros, E notation from 1E+15
// and below 1E-04. str() puts a blank in a positive number's sign place
// and drops the zero before the point (" .5"); shortestText() does neither
// ("0.5", "1.33333333333333"). A value that is not finite throws Overflow.
QString str(double v);
QString shortestText(double v);

// Patterns of the kind "#,##0", "#,##0.00", "0.0", "##,##,##,###.##" or
// "#,##0/-": an integer part of "#", "0" and "," (the commas give the group
// sizes, the last one repeating), optional "." with "0" (always shown) and
// "#" (shown when not zero) places, then a literal suffix. Half away from
// zero; "-" before a negative number unless it rounds to zero. Anything
// else throws BadArguments.
QString formatNumber(double v, QStringView pattern);
QString formatNumber(Currency v, QStringView pattern);

// Half to even; NaN or out of range throws Overflow.
qint64 roundHalfEven(double v);
// Strict texts as isNumeric; nullopt when not a number. A number too large
// throws Overflow.
std::optional<qint64> parseWhole(QStringView text);
std::optional<double> parseDouble(QStringView text);

} // namespace lab::text
