#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QString>

namespace lab::test {

// A stored password hash in the program's form, with a count of its own: an
// older, weaker one, and cheap to make and check. (Its users link Qt6::Network.)
inline QString hashWithCount(const QString &password, int iterations, const QByteArray &salt = "older salt")
{
    const QByteArray key =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

} // namespace lab::test
