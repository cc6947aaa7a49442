/*
 * Checks the two steps that judge a laboratory result: leadingNumber takes a number from the typed
 * text, and NormalRange compares it with a low and a high limit and words the range for the user.
 * The tests need no database or window; the limits, results and expected answers stand in the data
 * rows.
 */
#include "common/normalrange.h"
#include "testmain.h"

#include <QTest>

using namespace lab;

class tst_NormalRange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One rule for every window: a missing limit bounds nothing, both
    // limits 0 mean no range, and a result on a limit is normal.
    void resultsAgainstLimits_data()
    {
        QTest::addColumn<QVariant>("min");
        QTest::addColumn<QVariant>("max");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("outside");
        QTest::addColumn<QString>("message");
        // An invalid QVariant is a missing limit, which differs from a limit of 0.
        const QVariant none;
        const QString tenToTwenty = QStringLiteral("Normal Result Ranges From 10 To 20");
        QTest::newRow("inside") << QVariant(10.0) << QVariant(20.0) << "15" << false << tenToTwenty;
        QTest::newRow("on the low limit") << QVariant(10.0) << QVariant(20.0) << "10" << false << tenToTwenty;
        QTest::newRow("on the high limit") << QVariant(10.0) << QVariant(20.0) << "20" << false << tenToTwenty;
        QTest::newRow("below") << QVariant(10.0) << QVariant(20.0) << "9.9" << true << tenToTwenty;
        // The unit is dropped before comparing: 20.1 lies above 20.
        QTest::newRow("above, with a unit") << QVariant(10.0) << QVariant(20.0) << "20.1 mg/dl" << true << tenToTwenty;
        // With 0 and 0 even -5 is not outside, though it would be below a real low limit of 0.
        QTest::newRow("both limits 0") << QVariant(0.0) << QVariant(0.0) << "-5" << false
                                       << "Normal Result Ranges From 0 To 0";
        // A missing limit leaves its place in the message blank, so two blanks stand between From
        // and To.
        QTest::newRow("no limits") << none << none << "500" << false << "Normal Result Ranges From  To ";
        // A 0 is a real limit as soon as the other one is not 0: -1 is below it.
        QTest::newRow("low limit 0 bounds") << QVariant(0.0) << QVariant(5.0) << "-1" << true
                                            << "Normal Result Ranges From 0 To 5";
        QTest::newRow("no low limit") << none << QVariant(50.0) << "-1000" << false << "Normal Result Ranges From  To 50";
        QTest::newRow("no low limit, above") << none << QVariant(50.0) << "51" << true
                                             << "Normal Result Ranges From  To 50";
        QTest::newRow("no high limit") << QVariant(4.5) << none << "4.4" << true << "Normal Result Ranges From 4.5 To ";
    }
    void resultsAgainstLimits()
    {
        QFETCH(QVariant, min);
        QFETCH(QVariant, max);
        QFETCH(QString, result);
        const NormalRange range(min, max);
        // QTEST compares the value with the named column of the current row.
        QTEST(range.isOutside(leadingNumber(result)), "outside");
        QTEST(range.message(), "message");
    }

    void resultsReadTheirLeadingNumber_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("number");
        QTest::newRow("unit after") << "12.5 mg" << 12.5;
        QTest::newRow("word") << "Positive" << 0.0;
        // The number must come first: the sign before 5 makes the result 0, not 5.
        QTest::newRow("less than") << "<5" << 0.0;
        QTest::newRow("zero") << "0.0" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        // A number too large for a double gives 0 rather than infinity.
        QTest::newRow("beyond any number") << "1E999" << 0.0;
    }
    void resultsReadTheirLeadingNumber()
    {
        QFETCH(QString, result);
        QTEST(leadingNumber(result), "number");
    }
};

LAB_TEST_APPLESS_MAIN(tst_NormalRange)
#include "tst_normalrange.moc"
