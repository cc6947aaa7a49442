/*
 * Checks AgeToWords against a table of typed ages and the exact wording expected for them, blanks
 * included, and checks that a number out of range throws instead of giving text. Each row feeds
 * one call, so a failure is reported under the typed text that caused it.
 */
#include "common/agetext.h"
#include "platform/text/error.h"
#include "testmain.h"

#include <QTest>

using namespace lab;

class tst_AgeText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ageReadsInWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("words");
        // A middle dot stands for one blank.
        const auto row = [](const char *typed, const char *words) {
            // An empty input would give a row without a readable tag, so it gets one. Each dot
            // becomes a blank: the words for 0.040 are compared as " 1 Month  10 Days ".
            QTest::newRow(*typed ? typed : "(empty)")
                << QString::fromLatin1(typed) << QString::fromUtf8(words).replace(QChar(0xB7), QLatin1Char(' '));
        };
        row("9", "·9·Years·");
        row("1", "·1·Years·");
        row("0", "·0·Years·");
        row("", "·0·Years·");
        row("0.1", "·1·Month·");
        row("0.10", "·10·Months·");
        row("0.017", "·17·Days·");
        row("0.01", "·1·Day·");
        // A zero after the point makes the digits days: 040 is 40 days, one month of 30 and 10
        // left over.
        row("0.040", "·1·Month··10·Days·");
        row("0.090", "·3·Months·");
        row("1.0", "·1·Year·");
        row("1.5", "·1·Year··5·Months·");
        row("2.13", "·3·Years··1·Month·");
        row("1.123", "·2·Years·");
        row(".5", "·5·Months·");
        row("0.0", "");
        // A point with nothing, or no digit, after it adds nothing.
        row("3.", "·3·Years·");
        row("3.x", "·3·Years·");
        row(".", "");
        // Days are rounded half to even; a year of days carries through months.
        row("0.02.5", "·2·Days·");
        row("0.0365", "·1·Year··5·Days·");
        row("-5", "-5·Years·");
        row("12ab", "·12·Years·");
    }

    void ageReadsInWords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, words);
        QCOMPARE(AgeToWords(typed), words);
    }

    void aNumberBeyondRangeIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(Error, AgeToWords(QStringLiteral("9e999")));
    }
};

LAB_TEST_MAIN(tst_AgeText)
#include "tst_agetext.moc"
