#pragma once

#include <QString>

namespace lab {

// An age text in words. Ages are typed as whole years, optionally followed by
// a point and either two digits of months ("1.5", "2.11") or a 0 and a
// number of days ("0.017"); days carry into months of 30 days and months
// into years of 12: "0.040" reads " 1 Month  10 Days ". Each part is a blank,
// the number and its word with a blank after it, so parts stand two blanks
// apart; a text whose parts are all 0 reads as the empty text.
// A point followed by nothing, or by something other than a digit, adds no
// months or days. A number too large for a double raises lab::Error.
QString AgeToWords(const QString &age);

// Carries days into months of 30 and months into years of 12, and spells the
// parts that are not 0: " 1 Year  2 Months ". Shared by the age texts.
QString spellAge(double years, double months, double days);

} // namespace lab
