#pragma once

#include <QString>

namespace lab {

// The stored age text of a patient in words, as slips and result reports
// print it. "N/A" for a text that is blank, and for exactly "0"; whole years
// without a point (" 9 Years ", " 1 Year ", "00" gives " 0 Years "); after a
// point, a first digit above 0 starts two characters of months ("0.50" is
// fifty months), a first digit 0 starts days. Days carry into months of 30
// and months into years of 12; parts of 0 are left out, so "0.0" gives the
// empty text. Every number has a blank before it and every unit word one
// after it, so parts stand two blanks apart and nothing is trimmed.
//
// A point followed by nothing or by something other than a digit raises
// lab::Error TypeMismatch; more than 32767 days raises Overflow.
QString FormatAgeText(const QString &age);

} // namespace lab
