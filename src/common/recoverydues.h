#pragma once

#include "platform/text/currency.h"

#include <QtGlobal>

namespace lab::db {
class Connection;
}

namespace lab {

// Restates a visit's dues after its stored recoveries, inside the caller's
// write transaction: from `dueAtEntry` (the due the visit's own amounts
// leave), each Recovery row in RecoverySerial order takes off its discount
// and payment and keeps the due after it. Returns the visit's due; false in
// `any` when the visit has no recovery.
text::Currency restateRecoveryDues(db::Connection &connection, qint32 entrySerial, text::Currency dueAtEntry,
                                   bool *any = nullptr);

} // namespace lab
