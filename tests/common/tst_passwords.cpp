#include "common/passwords.h"
#include "testmain.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QTest>

using namespace lab;

class tst_Passwords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aHashIsSaltedAndVerifies()
    {
        const QString a = hashPassword(QStringLiteral("Secret#1"));
        const QString b = hashPassword(QStringLiteral("Secret#1"));
        QVERIFY(a != b); // a salt of its own each time
        const QStringList parts = a.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        QCOMPARE(parts[1].toInt(), PasswordIterations);
        QVERIFY(!a.contains(QLatin1String("Secret")));
        QVERIFY(a.size() <= 255); // fits the password columns
        QVERIFY(verifyPassword(QStringLiteral("Secret#1"), a));
        QVERIFY(verifyPassword(QStringLiteral("Secret#1"), b));
        QVERIFY(!needsRehash(a));
    }

    void verification_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("rehash");
        const QString hash = hashPassword(QStringLiteral("Abc"));
        QTest::newRow("hash, right") << QVariant(hash) << "Abc" << true << false;
        QTest::newRow("hash, letter case") << QVariant(hash) << "abc" << false << false;
        QTest::newRow("hash, longer") << QVariant(hash) << "Abcd" << false << false;
        QTest::newRow("hash typed as it is stored") << QVariant(hash) << hash << false << false;
        QTest::newRow("clear, right") << QVariant(QStringLiteral("Abc")) << "Abc" << true << true;
        QTest::newRow("clear, letter case") << QVariant(QStringLiteral("Abc")) << "ABC" << false << true;
        QTest::newRow("Null") << QVariant() << "" << false << false;
        QTest::newRow("Null, typed") << QVariant() << "x" << false << false;
        QTest::newRow("empty, empty typed") << QVariant(QStringLiteral("")) << "" << false << false;
        QTest::newRow("clear, empty typed") << QVariant(QStringLiteral("Abc")) << "" << false << true;
        QTest::newRow("malformed hash is clear text") << QVariant(QStringLiteral("pbkdf2-sha256$x$y"))
                                                      << "pbkdf2-sha256$x$y" << true << true;
    }

    void verification()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QFETCH(bool, rehash);
        QCOMPARE(verifyPassword(typed, stored), matches);
        QCOMPARE(needsRehash(stored), rehash);
    }

    void aHashWithAnOlderCountVerifiesAndIsRenewed()
    {
        // Stored before the count was raised: it verifies with the count it names.
        const QByteArray salt("older salt");
        const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "pw", salt, 1000, 32);
        const QString stored = QStringLiteral("pbkdf2-sha256$1000$") + QString::fromLatin1(salt.toBase64())
            + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
        QVERIFY(verifyPassword(QStringLiteral("pw"), stored));
        QVERIFY(!verifyPassword(QStringLiteral("pW"), stored));
        QVERIFY(needsRehash(stored));
    }
};

LAB_TEST_MAIN(tst_Passwords)
#include "tst_passwords.moc"
