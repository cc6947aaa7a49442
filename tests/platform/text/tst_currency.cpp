/*
 * Pins down the arithmetic and text forms of Currency, whose raw value is a qint64 count of
 * ten-thousandths, so 1.5 is raw 15000. Many tests come in pairs: the _data slot fills a table,
 * and Qt Test runs the slot of the same name once for each row. Ties go to the even neighbour, and
 * results beyond the raw range raise Overflow instead of wrapping. Currency::parse is the lenient
 * reader; readTypedAmount is the strict one, and the problem it reports is what amountRefusal
 * turns into a message.
 */
#include "errorof.h"
#include "platform/text/currency.h"
#include "testmain.h"

#include <QTest>
#include <QVariant>
#include <limits>

using lab::text::Currency;
using lab::text::TypedAmount;
using Problem = TypedAmount::Problem;
// Lets QTest keep a Problem in a data column and fetch it again. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Problem)

namespace {
// As an amount this is 922337203685477.5807.
constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
// One step further from zero than MaxRaw, so this value has no positive counterpart.
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();
// The number a lab::Error must carry when a divisor is zero.
constexpr int DivisionByZero = 11;
}

class TestCurrency : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { lab::text::registerTextTypes(); }

    // Rows marked invalid carry raw 0 only to fill the column; the test does not compare it.
    void parseReadsWholeTextRoundingHalfToEven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("grouped") << "1,200.5" << true << qint64(12005000);
        // parse does not check the size of comma groups, so this reads as 123456. readTypedAmount
        // refuses such grouping.
        QTest::newRow("indian grouping") << "1,23,456" << true << qint64(1234560000);
        QTest::newRow("negative") << "-786" << true << qint64(-7860000);
        QTest::newRow("plus") << "+5" << true << qint64(50000);
        QTest::newRow("blanks around") << " \t12.34 " << true << qint64(123400);
        QTest::newRow("point first") << ".5" << true << qint64(5000);
        QTest::newRow("point last") << "5." << true << qint64(50000);
        QTest::newRow("exponent") << "1.5e3" << true << qint64(15000000);
        // In raw units this is 0.5, halfway between 0 and 1, and 0 is even. The next two rows are
        // 1.5, which goes up to 2, and 2.5, which goes down to 2.
        QTest::newRow("half down to even") << "0.00005" << true << qint64(0);
        QTest::newRow("half up to even") << "0.00015" << true << qint64(2);
        QTest::newRow("half stays even") << "0.00025" << true << qint64(2);
        // Raw 2.50001 is past the tie, so digits far beyond the fourth decimal must still count.
        QTest::newRow("beyond half") << "0.000250001" << true << qint64(3);
        QTest::newRow("negative half up") << "-0.00015" << true << qint64(-2);
        QTest::newRow("negative half even") << "-0.00025" << true << qint64(-2);
        // Raw 99999.5 ties to the even 100000, and the carry runs through every digit up to a new
        // leading one.
        QTest::newRow("carry through nines") << "9.99995" << true << qint64(100000);
        QTest::newRow("largest") << "922337203685477.5807" << true << MaxRaw;
        // The magnitude without its sign is one more than a qint64 can hold, so reading the digits
        // as a positive number and negating afterwards would fail here.
        QTest::newRow("smallest") << "-922337203685477.5808" << true << MinRaw;
        // From here on the text is malformed. parse answers with an empty optional and throws
        // nothing.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blanks only") << "   " << false << qint64(0);
        QTest::newRow("two points") << "12.5.3" << false << qint64(0);
        QTest::newRow("trailing letters") << "12abc" << false << qint64(0);
        QTest::newRow("lone point") << "." << false << qint64(0);
        QTest::newRow("lone sign") << "-" << false << qint64(0);
        QTest::newRow("blank after sign") << "- 5" << false << qint64(0);
        QTest::newRow("leading comma") << ",5" << false << qint64(0);
        QTest::newRow("trailing comma") << "5," << false << qint64(0);
        QTest::newRow("double comma") << "1,,200" << false << qint64(0);
        QTest::newRow("comma in decimals") << "1.2,5" << false << qint64(0);
        QTest::newRow("bare exponent") << "1e" << false << qint64(0);
    }
    void parseReadsWholeTextRoundingHalfToEven()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, raw);
        const auto c = Currency::parse(text);
        // QCOMPARE leaves the function when it fails, so the dereference below is reached only
        // with a value present.
        QCOMPARE(c.has_value(), valid);
        if (valid)
            QCOMPARE(c->raw(), raw);
    }

    // Well-formed text whose value does not fit throws Overflow, unlike malformed text, which
    // gives an empty optional.
    void numbersBeyondRangeOverflow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one past largest") << "922337203685477.5808";
        QTest::newRow("one past smallest") << "-922337203685477.5809";
        // Raw 9223372036854775807.5 is a tie between the odd maximum and the even number above it.
        // Rounding goes up and only then leaves the range, so the check must follow the rounding.
        QTest::newRow("rounds past largest") << "922337203685477.58075";
        QTest::newRow("exponent") << "1e20";
    }
    void numbersBeyondRangeOverflow()
    {
        QFETCH(QString, text);
        QCOMPARE(errorOf([&] { Currency::parse(text); }), lab::ErrorCode::Overflow);
    }

    // Trailing zeros of the fraction are dropped, and so is the point when no decimals remain: raw
    // 120000 gives "12", not "12.0000".
    void toStringIsShortestAndReadsBack_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimals") << qint64(123400) << "12.34";
        QTest::newRow("whole") << qint64(120000) << "12";
        // The whole part is 0 and carries no sign of its own, so the minus must come from the raw
        // value.
        QTest::newRow("negative fraction") << qint64(-5000) << "-0.5";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("smallest step") << qint64(1) << "0.0001";
        // The fraction 203 needs its leading zero; without padding to four places it would read
        // 1.203.
        QTest::newRow("inner zero") << qint64(10203) << "1.0203";
        QTest::newRow("largest") << MaxRaw << "922337203685477.5807";
        QTest::newRow("smallest") << MinRaw << "-922337203685477.5808";
    }
    void toStringIsShortestAndReadsBack()
    {
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        const Currency c = Currency::fromRaw(raw);
        QCOMPARE(c.toString(), text);
        // parse returns an optional, so a text that could not be read back would fail this
        // comparison too.
        QCOMPARE(Currency::parse(c.toString()), c);
    }

    // The double is rounded by the decimal text it stands for, not by its exact binary value.
    // 2.00005 has no exact binary form, yet it must count as the tie 20000.5 and go to the even
    // 20000.
    void fromDoubleRoundsItsDecimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("tenth is exact") << 0.1 << qint64(1000);
        // The double sum is 0.30000000000000004, and the stray digits vanish in the rounding to
        // four decimals.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << qint64(3000);
        QTest::newRow("half down to even") << 2.00005 << qint64(20000);
        QTest::newRow("half up to even") << 2.00015 << qint64(20002);
        QTest::newRow("negative half to even") << -2.00005 << qint64(-20000);
        QTest::newRow("negative half up") << -2.00015 << qint64(-20002);
        QTest::newRow("tiny") << 1e-9 << qint64(0);
        // Whole numbers of this size are below 2 to the 53rd, so the double holds this one
        // exactly.
        QTest::newRow("large whole") << 922337203685477.0 << qint64(9223372036854770000);
    }
    void fromDoubleRoundsItsDecimalText()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Currency::fromDouble(value).raw(), raw);
    }

    // NaN and the infinities share the Overflow error with finite values that are too large. 1e15
    // is past the limit of about 9.22e14.
    void fromDoubleRefusesWhatIsNoAmount_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("too large") << 1e15;
        QTest::newRow("too small") << -1e15;
    }
    void fromDoubleRefusesWhatIsNoAmount()
    {
        QFETCH(double, value);
        QCOMPARE(errorOf([&] { Currency::fromDouble(value); }), lab::ErrorCode::Overflow);
    }

    void fromLongAndToDouble()
    {
        QCOMPARE(Currency::fromLong(-786).raw(), qint64(-7860000));
        // The largest whole amount. One more would need raw 9223372036854780000, which is above
        // MaxRaw, so the next line expects Overflow.
        QCOMPARE(Currency::fromLong(922337203685477).raw(), qint64(9223372036854770000));
        QCOMPARE(errorOf([] { Currency::fromLong(922337203685478); }), lab::ErrorCode::Overflow);
        QCOMPARE(Currency::fromRaw(1000).toDouble(), 0.1);
        QCOMPARE(Currency::fromRaw(-12345).toDouble(), -1.2345);
    }

    void sumsAreExactAndChecked()
    {
        const Currency a = *Currency::parse(u"0.1");
        const Currency b = *Currency::parse(u"0.2");
        QCOMPARE(a + b, *Currency::parse(u"0.3"));
        QCOMPARE(a - b, *Currency::parse(u"-0.1"));
        // The loop relies on a default Currency being zero.
        Currency total;
        for (int i = 0; i < 10; ++i)
            total += a;
        // Ten additions of 0.1 give exactly 1, where doubles would end at 0.9999999999999999.
        QCOMPARE(total, Currency::fromLong(1));
        QCOMPARE(-Currency::fromRaw(5), Currency::fromRaw(-5));

        const Currency max = Currency::fromRaw(MaxRaw);
        const Currency min = Currency::fromRaw(MinRaw);
        const Currency step = Currency::fromRaw(1);
        QCOMPARE(errorOf([&] { max + step; }), lab::ErrorCode::Overflow);
        QCOMPARE(errorOf([&] { min - step; }), lab::ErrorCode::Overflow);
        // Negating the minimum would need a raw value one above MaxRaw.
        QCOMPARE(errorOf([&] { -min; }), lab::ErrorCode::Overflow);
        // Multiplying by a whole number and multiplying by a Currency are separate operators, so
        // the overflow check is tried on both.
        QCOMPARE(errorOf([&] { max * 2; }), lab::ErrorCode::Overflow);
        QCOMPARE(errorOf([&] { max * Currency::fromLong(2); }), lab::ErrorCode::Overflow);
    }

    // The op column picks the operator. '*' and '/' take b as a Currency, 'x' and 'd' take it as a
    // whole number, and '%' takes b percent of a.
    void productsAndQuotientsRoundHalfToEven_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<char>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("product") << "1.5" << '*' << "1.5" << "2.25";
        // The exact product is raw 0.5, which ties down to 0. In the next row raw 1.5 ties up to
        // 2.
        QTest::newRow("product half down") << "0.0001" << '*' << "0.5" << "0";
        QTest::newRow("product half up") << "0.0003" << '*' << "0.5" << "0.0002";
        QTest::newRow("negative product half") << "-0.0003" << '*' << "0.5" << "-0.0002";
        // The raw values are 9e15 and 1e7, and their product 9e22 is beyond 64 bits, although the
        // result, raw 9e18, fits. The step before the division by 10000 therefore needs a wider
        // type.
        QTest::newRow("large product") << "900000000000" << '*' << "1000" << "900000000000000";
        QTest::newRow("by whole") << "1.2345" << 'x' << "-3" << "-3.7035";
        QTest::newRow("third") << "1" << '/' << "3" << "0.3333";
        QTest::newRow("two thirds") << "2" << '/' << "3" << "0.6667";
        QTest::newRow("quotient half down") << "0.0001" << '/' << "2" << "0";
        QTest::newRow("quotient half up") << "0.0003" << '/' << "2" << "0.0002";
        // Raw 3 over -2 is -1.5, which goes to the even -2. Ties behave alike whichever operand
        // carries the sign.
        QTest::newRow("negative divisor") << "0.0003" << '/' << "-2" << "-0.0002";
        QTest::newRow("negative dividend") << "-0.0005" << '/' << "2" << "-0.0002";
        QTest::newRow("whole divisor half") << "0.0005" << 'd' << "2" << "0.0002";
        // Raw -7 over 2 is -3.5, and the even neighbour is -4.
        QTest::newRow("whole divisor negative") << "-0.0007" << 'd' << "2" << "-0.0004";
        // a percentage is one product and one rounding, never two
        QTest::newRow("percent") << "1000" << '%' << "12.5" << "125";
        // The exact value is 110.999889. Turning the rate into a fraction first would cut it to
        // 0.3333 and give 110.9889.
        QTest::newRow("percent of odd total") << "333" << '%' << "33.3333" << "110.9999";
        // Raw 15 times 50 over 100 is 7.5, which goes to the even 8. Dividing the amount by 100
        // first would round raw 0.15 to 0 and lose everything.
        QTest::newRow("percent rounds once") << "0.0015" << '%' << "50" << "0.0008";
        QTest::newRow("percent half even") << "0.0001" << '%' << "50" << "0";
        QTest::newRow("negative percent") << "100" << '%' << "-7.5" << "-7.5";
    }
    void productsAndQuotientsRoundHalfToEven()
    {
        QFETCH(QString, a);
        QFETCH(char, op);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // The optionals are dereferenced unchecked, so each text in the table must be one that
        // parse can read.
        const Currency x = *Currency::parse(a);
        const Currency y = *Currency::parse(b);
        Currency r;
        switch (op) {
        case '*': r = x * y; break;
        // toLongLong gives 0 for text that is not a whole number, so rows with 'x' or 'd' need a b
        // without decimals.
        case 'x': r = x * b.toLongLong(); break;
        case '/': r = x / y; break;
        case 'd': r = x / b.toLongLong(); break;
        case '%': r = x.percent(y); break;
        }
        QCOMPARE(r.toString(), result);
    }

    void divisionByZeroIsReported()
    {
        const Currency one = Currency::fromLong(1);
        try {
            one / Currency();
            // Reached only when the division throws nothing; without it a missing error would pass
            // unnoticed.
            QFAIL("no error");
        } catch (const lab::Error &e) {
            QCOMPARE(e.number(), DivisionByZero);
            QCOMPARE(e.description(), QStringLiteral("Division by zero"));
        }
        // The cast makes sure that the operator for whole divisors is the one tried, next to the
        // Currency divisor above.
        QCOMPARE(errorOf([&] { one / qint64(0); }), DivisionByZero);
    }

    void roundToHalfToEven_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("result");
        QTest::newRow("2.5") << "2.5" << 0 << "2";
        QTest::newRow("3.5") << "3.5" << 0 << "4";
        QTest::newRow("-2.5") << "-2.5" << 0 << "-2";
        QTest::newRow("-3.5") << "-3.5" << 0 << "-4";
        // One step past the tie is enough to round up to 3.
        QTest::newRow("2.5001") << "2.5001" << 0 << "3";
        // To two places, raw 12350 is 123.5 hundredths and goes to the even 124. In the next row
        // 124.5 hundredths also goes to 124, so both give 1.24.
        QTest::newRow("1.235") << "1.235" << 2 << "1.24";
        QTest::newRow("1.245") << "1.245" << 2 << "1.24";
        QTest::newRow("-1.245") << "-1.245" << 2 << "-1.24";
        QTest::newRow("1.2451") << "1.2451" << 2 << "1.25";
        QTest::newRow("0.05 to one place") << "0.05" << 1 << "0";
        // Four places are all that an amount has, so nothing is rounded away.
        QTest::newRow("four places unchanged") << "1.2345" << 4 << "1.2345";
    }
    void roundToHalfToEven()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, result);
        QCOMPARE(Currency::parse(value)->roundTo(decimals).toString(), result);
    }

    void roundToRefusesBadPlacesAndOverflow()
    {
        QCOMPARE(errorOf([] { Currency::fromLong(1).roundTo(-1); }), lab::ErrorCode::BadArguments);
        // The fraction .5807 rounds up to 922337203685478, which is beyond the largest amount.
        QCOMPARE(errorOf([] { Currency::fromRaw(MaxRaw).roundTo(0); }), lab::ErrorCode::Overflow);
    }

    void comparesByValue()
    {
        const Currency a = *Currency::parse(u"-1.5");
        const Currency b = *Currency::parse(u"0.25");
        QVERIFY(a < b);
        QVERIFY(b > a);
        QVERIFY(a <= a);
        QVERIFY(a != b);
        // A default Currency counts as zero.
        QVERIFY(Currency().isZero());
        QVERIFY(!b.isZero());
    }

    void travelsInVariant()
    {
        const QVariant v = QVariant::fromValue(*Currency::parse(u"1234.5"));
        QCOMPARE(v.value<Currency>().raw(), qint64(12345000));
        QVERIFY(v.canConvert<QString>());
        QCOMPARE(v.toString(), QStringLiteral("1234.5"));
        QCOMPARE(v.toDouble(), 1234.5);
        // Comparing two variants has to compare the amounts inside them, not merely their type.
        QCOMPARE(v, QVariant::fromValue(Currency::fromRaw(12345000)));
        lab::text::registerTextTypes();   // a second call is harmless
    }

    // The one reading of every amount box: the whole text or nothing.
    void aTypedAmountIsReadWholeOrRefused_data()
    {
        // A refused text always comes with a zero amount, so the caller must look at the problem
        // and not at the amount.
        QTest::addColumn<QString>("text");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << "1200" << Problem::None << "1200";
        QTest::newRow("grouped") << "1,200" << Problem::None << "1200";
        QTest::newRow("grouped millions with decimals") << "1,234,567.89" << Problem::None << "1234567.89";
        QTest::newRow("blanks around") << " 12.50 " << Problem::None << "12.5";
        QTest::newRow("negative") << "-50" << Problem::None << "-50";
        QTest::newRow("plus") << "+5" << Problem::None << "5";
        QTest::newRow("point first") << ".5" << Problem::None << "0.5";
        QTest::newRow("point last") << "5." << Problem::None << "5";
        QTest::newRow("four decimals") << "0.0001" << Problem::None << "0.0001";
        // Zeros past the fourth decimal change nothing and are let through. A fifth decimal that
        // is not zero, as in 1.23456, is TooManyDecimals.
        QTest::newRow("zeros after the fourth decimal") << "1.50000" << Problem::None << "1.5";
        // The digits before and after the point count together: 11 and 4 make the 15 that are
        // allowed.
        QTest::newRow("fifteen digits") << "99,999,999,999.9999" << Problem::None << "99999999999.9999";
        QTest::newRow("largest whole") << "922,337,203,685,477" << Problem::None << "922337203685477";
        QTest::newRow("empty") << "" << Problem::Blank << "0";
        QTest::newRow("blanks") << "  " << Problem::Blank << "0";
        QTest::newRow("leading number") << "12abc" << Problem::NotAnAmount << "0";
        // An exponent is refused here, although Currency::parse reads one.
        QTest::newRow("exponent") << "1e3" << Problem::NotAnAmount << "0";
        QTest::newRow("lone sign") << "-" << Problem::NotAnAmount << "0";
        QTest::newRow("lone point") << "." << Problem::NotAnAmount << "0";
        QTest::newRow("blank after sign") << "- 5" << Problem::NotAnAmount << "0";
        QTest::newRow("blank inside") << "1 200" << Problem::NotAnAmount << "0";
        QTest::newRow("currency sign") << "Rs. 200" << Problem::NotAnAmount << "0";
        // Commas are optional, but once used, each must be followed by exactly three digits, and
        // the first group may hold one to three.
        QTest::newRow("group of one") << "1,2" << Problem::NotAnAmount << "0";
        QTest::newRow("group of two") << "12,00" << Problem::NotAnAmount << "0";
        QTest::newRow("group of four") << "1,2000" << Problem::NotAnAmount << "0";
        QTest::newRow("first group of four") << "1234,567" << Problem::NotAnAmount << "0";
        QTest::newRow("indian grouping") << "12,34,567" << Problem::NotAnAmount << "0";
        QTest::newRow("leading comma") << ",100" << Problem::NotAnAmount << "0";
        QTest::newRow("trailing comma") << "5," << Problem::NotAnAmount << "0";
        QTest::newRow("double comma") << "1,,200" << Problem::NotAnAmount << "0";
        QTest::newRow("comma in decimals") << "1.2,5" << Problem::NotAnAmount << "0";
        QTest::newRow("two points") << "1.2.3" << Problem::NotAnAmount << "0";
        QTest::newRow("five decimals") << "1.23456" << Problem::TooManyDecimals << "0";
        QTest::newRow("sixteen digits") << "1234567890123456" << Problem::TooManyDigits << "0";
        // Twelve digits and four decimals make 16, one too many, although the value itself is well
        // within range.
        QTest::newRow("sixteen with decimals") << "123456789012.3456" << Problem::TooManyDigits << "0";
        // Fifteen digits are allowed, but this value lies above 922,337,203,685,477, so its size
        // is what gets refused.
        QTest::newRow("beyond the type") << "999,999,999,999,999" << Problem::TooLarge << "0";
        // The 18 zeros after the 1 do not count against the digit limit, so the problem reported
        // is the size.
        QTest::newRow("few digits, far too large") << "1,000,000,000,000,000,000" << Problem::TooLarge << "0";
    }
    void aTypedAmountIsReadWholeOrRefused()
    {
        QFETCH(QString, text);
        QFETCH(Problem, problem);
        QFETCH(QString, amount);
        const TypedAmount typed = lab::text::readTypedAmount(text);
        QCOMPARE(typed.problem, problem);
        QCOMPARE(typed.amount.toString(), amount);
        QCOMPARE(typed.isAmount(), problem == Problem::None);
        // Each text in the table must fit the length limit. The longest has 25 characters, so a
        // lower TypedAmountLength would fail here.
        QVERIFY(text.size() <= lab::text::TypedAmountLength);
    }

    void onlyANegativeAmountIsBelowZero()
    {
        using Sign = TypedAmount::Sign;
        // Without the NotNegative argument the same text is accepted, as the "negative" row in the
        // table above shows.
        QCOMPARE(lab::text::readTypedAmount(u"-50", Sign::NotNegative).problem, Problem::BelowZero);
        // The value decides, not the minus sign: minus zero is zero and passes.
        QCOMPARE(lab::text::readTypedAmount(u"-0", Sign::NotNegative).problem, Problem::None);
        QCOMPARE(lab::text::readTypedAmount(u"0.0001", Sign::NotNegative).problem, Problem::None);
        // Text that is no amount is reported as such even when it starts with a minus, so the sign
        // check comes after the reading.
        QCOMPARE(lab::text::readTypedAmount(u"-5x", Sign::NotNegative).problem, Problem::NotAnAmount);
    }

    void aRefusalNamesTheBoxAndTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "12abc"
                                 << R"(Paid: "12abc" is not an amount)";
        // There is nothing to quote in an empty box, so this message leaves the text out.
        QTest::newRow("blank") << ""
                               << "Paid: an amount is needed";
        // The message quotes the text without the blank in front of it.
        QTest::newRow("decimals") << " 1.23456"
                                  << R"(Paid: "1.23456" has more than 4 decimals)";
        QTest::newRow("digits") << "1234567890123456"
                                << R"(Paid: "1234567890123456" has more than the 15 digits an amount keeps)";
        QTest::newRow("large") << "999,999,999,999,999"
                               << R"(Paid: "999,999,999,999,999" is larger than an amount can be)";
        QTest::newRow("negative") << "-50"
                                  << R"(Paid: "-50" is below zero)";
    }
    void aRefusalNamesTheBoxAndTheText()
    {
        QFETCH(QString, text);
        const Problem problem = lab::text::readTypedAmount(text, TypedAmount::Sign::NotNegative).problem;
        // QTEST compares the result with the "message" column of the current row, so that column
        // needs no QFETCH.
        QTEST(lab::text::amountRefusal(u"Paid", text, problem), "message");
        // Where there is no problem there is no message, whatever the text.
        QCOMPARE(lab::text::amountRefusal(u"Paid", u"12", Problem::None), QString());
    }

    void messagesShowAmountsGrouped()
    {
        QCOMPARE(lab::text::shownAmount(Currency::fromLong(4800)), QStringLiteral("4,800"));
        // The minus stays outside the grouping: eight digits split into 99, 991 and 499.
        QCOMPARE(lab::text::shownAmount(Currency::fromLong(-99991499)), QStringLiteral("-99,991,499"));
        // Only the whole part is grouped, and the decimals are not padded to two places.
        QCOMPARE(lab::text::shownAmount(*Currency::parse(u"1200.5")), QStringLiteral("1,200.5"));
        QCOMPARE(lab::text::shownAmount(Currency::fromLong(300)), QStringLiteral("300"));
    }
};

LAB_TEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
