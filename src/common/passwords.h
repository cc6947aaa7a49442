#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace lab {

namespace db {
class Connection;
}

// Passwords are kept as salted PBKDF2-HMAC-SHA256 hashes in the text columns
// that once held them in clear:
//     "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// The iteration count keeps one check near a tenth of a second here; a stored
// hash keeps its own count, so raising it later leaves old hashes usable.
inline constexpr int PasswordIterations = 100000;

// A new hash of the password, with a fresh random salt.
QString hashPassword(const QString &password);

// Whether the typed password matches the stored value. An empty typed
// password and a Null stored value never match. A stored value that is not
// one of our hashes is a clear password from a database made elsewhere: it is
// compared as it stands, and needsRehash() says it must be replaced.
bool verifyPassword(const QString &typed, const QVariant &stored);

// Whether a stored value should be written again as a new hash: clear text,
// or a hash made with fewer iterations than we use now.
bool needsRehash(const QVariant &stored);

// Whether a stored password counts as set: not Null and not empty.
bool passwordIsSet(const QVariant &stored);

// Hands a new hash of `password` to `write`, which stores it and returns the
// rows it changed, and returns those. What the rows held before (a password
// kept in clear, perhaps) is then gone from the database file, not merely
// superseded. Outside a transaction only.
int storePasswordHash(db::Connection &connection, const QString &password,
                      const std::function<int(const QString &hash)> &write);

} // namespace lab
