/*
 * Checks the life of a stored password: hashPassword makes a salted text, verifyPassword compares
 * a typed password with it, and needsRehash tells whether the stored text should be replaced. The
 * two questions are independent, so a value can fail to verify and still ask for renewal. The
 * later tests use hashes made with a lower-cost count and spoil them part by part, to show that a
 * text that departs from the exact format never matches.
 */
#include "common/passwords.h"
#include "passwordhash.h"
#include "testmain.h"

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
        // The text has the form scheme$count$salt$hash. Splitting is unambiguous because the
        // base64 alphabet has no dollar sign.
        const QStringList parts = a.split(QLatin1Char('$'));
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts[0], QStringLiteral("pbkdf2-sha256"));
        // The count is stored with the hash, so verification does not depend on the present value
        // of PasswordIterations.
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
        // One hash serves several rows, since verification takes its salt and count from the
        // stored text.
        const QString hash = hashPassword(QStringLiteral("Abc"));
        QTest::newRow("hash, right") << QVariant(hash) << "Abc" << true << false;
        QTest::newRow("hash, letter case") << QVariant(hash) << "abc" << false << false;
        QTest::newRow("hash, longer") << QVariant(hash) << "Abcd" << false << false;
        // Someone who has read the stored text can't log in by typing it.
        QTest::newRow("hash typed as it is stored") << QVariant(hash) << hash << false << false;
        // A password stored in clear doesn't match even when typed correctly, but it is reported
        // as needing a rehash.
        QTest::newRow("clear, typed as stored") << QVariant(QStringLiteral("Abc")) << "Abc" << false << true;
        QTest::newRow("clear, letter case") << QVariant(QStringLiteral("Abc")) << "ABC" << false << true;
        // With nothing stored there is nothing to renew, so Null and empty values ask for no
        // rehash, and an empty typed password doesn't match them.
        QTest::newRow("Null") << QVariant() << "" << false << false;
        QTest::newRow("Null, typed") << QVariant() << "x" << false << false;
        QTest::newRow("empty, empty typed") << QVariant(QStringLiteral("")) << "" << false << false;
        QTest::newRow("clear, empty typed") << QVariant(QStringLiteral("Abc")) << "" << false << true;
        QTest::newRow("malformed hash, typed as stored")
            << QVariant(QStringLiteral("pbkdf2-sha256$x$y")) << "pbkdf2-sha256$x$y" << false << true;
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
        const QString stored = test::hashWithCount(QStringLiteral("pw"), 1000);
        QVERIFY(verifyPassword(QStringLiteral("pw"), stored));
        QVERIFY(!verifyPassword(QStringLiteral("pW"), stored));
        QVERIFY(needsRehash(stored));
    }

    void malformedStoredValuesNeverMatch_data()
    {
        QTest::addColumn<QString>("stored");
        // "pw" hashed with a salt and count of its own, then spoilt part by part.
        const QStringList good = test::hashWithCount(QStringLiteral("pw"), 1000).split(QLatin1Char('$'));
        // Returns the good text with one part replaced. It works on a copy, so each row has a
        // single defect and the others can't be what fails it.
        const auto with = [&good](int part, const QString &text) {
            QStringList parts = good;
            parts[part] = text;
            return parts.join(QLatin1Char('$'));
        };
        const QString salt = good[2], hash = good[3];
        const QByteArray key = QByteArray::fromBase64(hash.toLatin1());
        QTest::newRow("the scheme alone") << "pbkdf2-sha256$";
        // The extra dollar sign adds an empty fifth part, though the four before it are right.
        QTest::newRow("a fifth part") << good.join(QLatin1Char('$')) + QLatin1Char('$');
        QTest::newRow("a blank before") << QLatin1Char(' ') + good.join(QLatin1Char('$'));
        QTest::newRow("another scheme") << with(0, QStringLiteral("pbkdf2-sha1"));
        QTest::newRow("the scheme in capitals") << with(0, QStringLiteral("PBKDF2-SHA256"));
        QTest::newRow("count 0") << with(1, QStringLiteral("0"));
        QTest::newRow("count below 0") << with(1, QStringLiteral("-1000"));
        // A plain number conversion would read +1000, a leading blank or 01000 as the right count,
        // so the count must be checked as written.
        QTest::newRow("count with a sign") << with(1, QStringLiteral("+1000"));
        QTest::newRow("count with a blank") << with(1, QStringLiteral(" 1000"));
        QTest::newRow("count with a leading zero") << with(1, QStringLiteral("01000"));
        QTest::newRow("count and letters") << with(1, QStringLiteral("1000x"));
        QTest::newRow("count empty") << with(1, QString());
        // This is 4294967296 + 1000: cut to 32 bits it would become 1000, the right count, and the
        // password would match.
        QTest::newRow("count beyond any") << with(1, QStringLiteral("4294968296"));
        QTest::newRow("salt empty") << with(2, QString());
        QTest::newRow("salt not base64") << with(2, QStringLiteral("!!!!"));
        // Qt's base64 decoder accepts missing padding by default and would return the right salt,
        // so decoding alone can't detect this.
        QTest::newRow("salt without its padding") << with(2, QString(salt).remove(QLatin1Char('=')));
        QTest::newRow("hash empty") << with(3, QString());
        QTest::newRow("hash not base64") << with(3, QStringLiteral("*") + hash.mid(1));
        // The first 16 bytes are right: a comparison over the shorter length would accept them.
        // The next row has one byte too many for the same reason.
        QTest::newRow("hash cut short") << with(3, QString::fromLatin1(key.left(16).toBase64()));
        QTest::newRow("hash too long") << with(3, QString::fromLatin1(QByteArray(key + 'x').toBase64()));
    }

    // Only a well-formed hash of our scheme is compared: no stored value
    // matches as clear text, not even what is typed exactly as stored.
    void malformedStoredValuesNeverMatch()
    {
        QFETCH(QString, stored);
        QVERIFY(!verifyPassword(QStringLiteral("pw"), stored));
        QVERIFY(!verifyPassword(stored, stored));
    }
};

LAB_TEST_MAIN(tst_Passwords)
#include "tst_passwords.moc"
