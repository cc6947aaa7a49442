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

std::optional<StoredHash> parseHash(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return std::nullopt;
    bool ok = false;
    StoredHash h;
    h.iterations = parts[1].toInt(&ok);
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ok || h.iterations <= 0 || !salt || !hash || salt.decoded.isEmpty() || hash.decoded.isEmpty())
        return std::nullopt;
    h.salt = salt.decoded;
    h.hash = hash.decoded;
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
    const QString text = stored.toString();
    if (const auto h = parseHash(text))
        return sameBytes(derive(typed, h->salt, h->iterations, int(h->hash.size())), h->hash);
    return sameBytes(typed.toUtf8(), text.toUtf8());
}

bool needsRehash(const QVariant &stored)
{
    if (!passwordIsSet(stored))
        return false;
    const auto h = parseHash(stored.toString());
    return !h || h->iterations < PasswordIterations;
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
