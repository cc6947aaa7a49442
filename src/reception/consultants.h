#pragma once

#include <QString>

namespace lab::db {
class Connection;
}

namespace lab::reception {

// The referrer that stands for "no referrer", and the row the first new
// referrer of a laboratory becomes.
inline constexpr int SelfReferrerId = 0;
inline const QString SelfReferrerName = QStringLiteral("SELF No Referal");

// Adds the referrer typed at the counter and returns its ConsultantId. A
// Consultant table without rows gets the row 0 "SELF No Referal" instead,
// whatever name was typed. Any other row is numbered by the database, so
// workstations adding at once get different ids, and is named as typed
// followed by one blank. Inside a caller's write transaction the row is
// part of it: a rolled-back save leaves no referrer behind. Raises
// lab::Error (a name longer than the column, say).
int addNewConsultant(db::Connection &connection, const QString &typedName);

} // namespace lab::reception
