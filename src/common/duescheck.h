#pragma once

#include "platform/text/currency.h"

#include <QtGlobal>

namespace lab {

// The visit number written back when no visit has the serial asked about.
inline constexpr qint32 NoEntrySerial = -786;

// Whether a visit's result report may be produced: a visit of a customer
// (a panel or firm that pays later) always; any other once its due balance
// is not above 0. No customer and no balance stored count as a walk-in and 0. A serial no visit has becomes NoEntrySerial and the
// answer is false. Errors of the database reach the caller.
bool CheckDuesCleared(qint32 &entrySerial);

// The message that tells the user a report cannot be produced until the
// dues are cleared (the report windows, which offer no recovery).
void showDuesOutstanding();

// An amount beyond a visit's due (an advance, money to give back, or a slip
// of the keys) is saved only when the user says so, asked naming the box:
// "Paid is Rs. 300 more than the due. Save it?" True for Yes; `beyond` is
// above 0.
bool beyondDueSaved(const QString &box, text::Currency beyond);

} // namespace lab
