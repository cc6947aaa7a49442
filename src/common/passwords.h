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

// Whether the typed password matches the stored hash. Only hashes are
// compared: an empty typed password, a Null or empty stored value and any
// value that is not a well-formed hash of our scheme (clear text included,
// see hashClearPassword) never match.
bool verifyPassword(const QString &typed, const QVariant &stored);

// Whether a stored value is not a hash with the count we use now: one with
// fewer iterations is written again once its password has been verified.
bool needsRehash(const QVariant &stored);

// Whether a stored password counts as set: not Null and not empty.
bool passwordIsSet(const QVariant &stored);

// A password kept in clear, as a database made elsewhere keeps them (a value
// that does not begin with our scheme), is replaced by a hash of itself
// before anything compares it. `write` stores the hash as for
// storePasswordHash, choosing the row by this old value too: another
// workstation may have replaced it meanwhile. Returns whether `stored` was
// such a value, to be read again. Null, empty and values that begin with the
// scheme, well-formed or not, are left as they are.
bool hashClearPassword(db::Connection &connection, const QVariant &stored,
                       const std::function<int(const QString &hash)> &write);

// Hands a new hash of `password` to `write`, which stores it and returns the
// rows it changed, and returns those. What the rows held before (a password
// kept in clear, perhaps) is then gone from the database file, not merely
// superseded. Outside a transaction only.
int storePasswordHash(db::Connection &connection, const QString &password,
                      const std::function<int(const QString &hash)> &write);

} // namespace lab
