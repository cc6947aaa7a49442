#include "common/passwords.h"

#include "platform/db/connection.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <optional>

namespace lab {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

struct StoredHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// The bytes of base64 text exactly as QByteArray::toBase64 writes it.
std::optional<QByteArray> fromBase64(const QString &text)
{
    const QByteArray ascii = text.toLatin1();
    const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.toBase64() != ascii)
        return std::nullopt;
    return decoded.decoded;
}

// Well-formed is what hashPassword writes, with any positive count and any
// salt: the scheme, the count in plain digits, a salt and a hash of the
// digest's length in base64. Anything else is no hash.
std::optional<StoredHash> parseHash(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return std::nullopt;
    bool ok = false;
    StoredHash h;
    h.iterations = parts[1].toInt(&ok);
    if (!ok || h.iterations <= 0 || QString::number(h.iterations) != parts[1])
        return std::nullopt;
    const auto salt = fromBase64(parts[2]);
    const auto hash = fromBase64(parts[3]);
    if (!salt || !hash || salt->isEmpty() || hash->size() != HashBytes)
        return std::nullopt;
    h.salt = *salt;
    h.hash = *hash;
    return h;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, quint64(length));
}

// Takes the same time whatever the first differing byte is.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString &password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
    const QByteArray hash = derive(password, salt, PasswordIterations, HashBytes);
    return Scheme + QLatin1Char('$') + QString::number(PasswordIterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool passwordIsSet(const QVariant &stored)
{
    return stored.isValid() && !stored.isNull() && !stored.toString().isEmpty();
}

bool verifyPassword(const QString &typed, const QVariant &stored)
{
    if (typed.isEmpty() || !passwordIsSet(stored))
        return false;
    const auto h = parseHash(stored.toString());
    return h && sameBytes(derive(typed, h->salt, h->iterations, HashBytes), h->hash);
}

bool needsRehash(const QVariant &stored)
{
    if (!passwordIsSet(stored))
        return false;
    const auto h = parseHash(stored.toString());
    return !h || h->iterations < PasswordIterations;
}

bool hashClearPassword(db::Connection &connection, const QVariant &stored,
                       const std::function<int(const QString &hash)> &write)
{
    if (!passwordIsSet(stored) || stored.toString().startsWith(Scheme + QLatin1Char('$')))
        return false;
    storePasswordHash(connection, stored.toString(), write);
    return true;
}

int storePasswordHash(db::Connection &connection, const QString &password,
                      const std::function<int(const QString &hash)> &write)
{
    const int rows = write(hashPassword(password));
    // The engine overwrites the old row (secure_delete), but in its
    // write-ahead log: until a checkpoint the file still holds the page as it
    // was. A server keeps the old row until its VACUUM; nothing here can reach it.
    if (connection.dialect() == db::Dialect::Sqlite)
        connection.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return rows;
}

} // namespace lab
