/*
 * Checks how lab::FormatAgeText turns a typed age into words, and which ages it refuses by
 * throwing lab::Error. The part before the point counts years; the part after it counts months, or
 * days when it begins with 0. Each _data method supplies the ages and the expected words or error
 * codes to the test method of the same name.
 */
#include "common/formatagetext.h"
#include "platform/text/error.h"
#include "testmain.h"

#include <QTest>

class tst_FormatAgeText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void agesInWords_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("words");
        QTest::newRow("empty") << "" << "N/A";
        QTest::newRow("blanks") << "   " << "N/A";
        QTest::newRow("0") << "0" << "N/A";
        // The bare text 0 counts as no age, but 00 or a 0 beside a blank is read as a number.
        QTest::newRow("00") << "00" << " 0 Years ";
        QTest::newRow("0 after a blank") << " 0" << " 0 Years ";
        QTest::newRow("0 before a blank") << "0 " << " 0 Years ";
        QTest::newRow("9") << "9" << " 9 Years ";
        QTest::newRow("1") << "1" << " 1 Year ";
        QTest::newRow("5 after a blank") << " 5" << " 5 Years ";
        QTest::newRow("no number") << "adult" << " 0 Years ";
        QTest::newRow("negative") << "-1" << "-1 Years ";
        QTest::newRow("0.1") << "0.1" << " 1 Month ";
        QTest::newRow("0.6") << "0.6" << " 6 Months ";
        QTest::newRow("1.6") << "1.6" << " 1 Year  6 Months ";
        QTest::newRow("2.11") << "2.11" << " 2 Years  11 Months ";
        // Thirteen months carry over: 13 = 12 + 1.
        QTest::newRow("0.13") << "0.13" << " 1 Year  1 Month ";
        QTest::newRow("0.5 is five months") << "0.5" << " 5 Months ";
        // The digits after the point are a whole number, not a fraction: 50 months = 4 * 12 + 2.
        QTest::newRow("0.50 is fifty months") << "0.50" << " 4 Years  2 Months ";
        QTest::newRow("third character ignored") << "0.119" << " 11 Months ";
        QTest::newRow("0.01") << "0.01" << " 1 Day ";
        QTest::newRow("0.017") << "0.017" << " 17 Days ";
        QTest::newRow("0.030") << "0.030" << " 1 Month ";
        QTest::newRow("0.040") << "0.040" << " 1 Month  10 Days ";
        // Days count in months of 30 and years of 360, so 365 leaves 5 days and 32767 = 91 * 360 +
        // 7.
        QTest::newRow("0.0360") << "0.0360" << " 1 Year ";
        QTest::newRow("0.0361") << "0.0361" << " 1 Year  1 Day ";
        QTest::newRow("0.0365") << "0.0365" << " 1 Year  5 Days ";
        QTest::newRow("days rounded half to even") << "0.02.5" << " 2 Days ";
        QTest::newRow("5.0") << "5.0" << " 5 Years ";
        QTest::newRow("1.0 as 1") << "1.0" << " 1 Year ";
        QTest::newRow(".5") << ".5" << " 5 Months ";
        QTest::newRow("0.0") << "0.0" << "";
        QTest::newRow("32767 days") << "0.032767" << " 91 Years  7 Days ";
    }

    void agesInWords()
    {
        QFETCH(QString, age);
        QFETCH(QString, words);
        // Kept to show that the call leaves its argument unchanged.
        const QString before = age;
        QCOMPARE(lab::FormatAgeText(age), words);
        QCOMPARE(age, before);
    }

    void invalidAgesFail_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<int>("error");
        // Unreadable text after the point throws, while a word in place of the years reads as 0.
        QTest::newRow("point at the end") << "5." << lab::ErrorCode::TypeMismatch;
        QTest::newRow("letter after the point") << "5.a" << lab::ErrorCode::TypeMismatch;
        QTest::newRow("blank after the point") << "5. 3" << lab::ErrorCode::TypeMismatch;
        QTest::newRow("more than 32767 days") << "0.040000" << lab::ErrorCode::Overflow;
    }

    void invalidAgesFail()
    {
        QFETCH(QString, age);
        QFETCH(int, error);
        try {
            const QString words = lab::FormatAgeText(age);
            QFAIL(qPrintable(QStringLiteral("gave \"%1\"").arg(words)));
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), error);
        }
    }
};

LAB_TEST_APPLESS_MAIN(tst_FormatAgeText)
#include "tst_formatagetext.moc"
