/*
 * Table-driven checks of number reading, number formatting and rounding in lab::text, for doubles,
 * Currency amounts and 64-bit whole numbers. Two kinds of reading are kept apart: val and valMoney
 * take the leading number and ignore what follows, while isNumeric, parseWhole and parseDouble
 * judge the whole text. Rounding differs as well: conversions to whole numbers and money send
 * halves to the even neighbour, pattern formatting sends them away from zero. Errors are observed
 * through errorOf, whose result is compared with an lab::ErrorCode value.
 */
#include "errorof.h"
#include "platform/text/numbers.h"
#include "testmain.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <limits>

using namespace lab::text;

class TestNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valReadsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // A comma ends the number for val, so 1,200 gives 1, although isNumeric and parseDouble
        // accept commas as grouping.
        QTest::newRow("grouping stops") << "1,200" << 1.0;
        QTest::newRow("negative") << "-786" << -786.0;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("second point stops") << "12.5.3" << 12.5;
        QTest::newRow("slash stops") << "12/3" << 12.0;
        // Text without a leading number gives 0 rather than an error, so a caller of val cannot
        // tell "abc" from "0".
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "  " << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("point last") << "5." << 5.0;
        QTest::newRow("lone point") << "." << 0.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        QTest::newRow("double sign") << "--5" << 0.0;
        QTest::newRow("tenth") << "0.1" << 0.1;
        // Blanks, tabs and line feeds are skipped even between digits, so "1 2 3" reads as 123. A
        // carriage return is not skipped and ends the number.
        QTest::newRow("blanks inside") << "1 2 3" << 123.0;
        QTest::newRow("tabs and line feeds") << "\t1\n2 .\t5" << 12.5;
        QTest::newRow("blank after sign") << "- 5" << -5.0;
        QTest::newRow("carriage return stops") << "1\r2" << 1.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("exponent D") << "1D2" << 100.0;
        QTest::newRow("negative exponent") << "25E-2" << 0.25;
        QTest::newRow("exponent after letters") << "1.2e3x" << 1200.0;
        // An exponent counts only when digits follow it. Otherwise the number ends before the
        // letter, so 1e and 1e+x both give 1.
        QTest::newRow("exponent without digits") << "1e" << 1.0;
        QTest::newRow("exponent sign only") << "1e+x" << 1.0;
        // A value too small for a double becomes 0 quietly; only values too large raise Overflow.
        QTest::newRow("underflow") << "1e-400" << 0.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        // Hex values that fit 16 bits are read as signed 16-bit numbers: &HFFFF is 65535 unsigned
        // and becomes -1. One step more, &H10000, needs a wider type and stays 65536, until the
        // same wrap happens at 32 bits with &HFFFFFFFF.
        QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
        QTest::newRow("hex past 16 bits") << "&H10000" << 65536.0;
        QTest::newRow("hex 32-bit wraps") << "&HFFFFFFFF" << -1.0;
        QTest::newRow("hex stops") << "&H1G" << 1.0;
        QTest::newRow("hex without digits") << "&H" << 0.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        // 8 is no octal digit, so reading stops after the 7, just as hex reading stops at G.
        QTest::newRow("octal stops at 8") << "&O78" << 7.0;
        QTest::newRow("ampersand alone") << "&12" << 0.0;
    }
    void valReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(val(text), value);
    }

    // Money is read from the same leading number, from its digits, never
    // through a double.
    void valMoneyReadsTheLeadingNumberExactly_data()
    {
        // The expected amount is text, so a row also fixes how Currency prints: no trailing zeros,
        // 12.5 and not 12.5000.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("amount");
        QTest::newRow("letters after") << "12abc" << "12";
        QTest::newRow("blanks inside") << " 1 2.5 Rs" << "12.5";
        QTest::newRow("no number") << "Rs 12" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("fifteen digits exact") << "99999999999.9999" << "99999999999.9999";
        // Currency holds four decimal places, and a tie on the fifth goes to the even digit.
        // 0.00005 lies halfway between 0 and 0.0001 and becomes 0; 0.00015 lies halfway between
        // 0.0001 and 0.0002 and becomes 0.0002.
        QTest::newRow("beyond four places half even") << "0.00005" << "0";
        QTest::newRow("beyond four places up") << "0.00015" << "0.0002";
        QTest::newRow("negative") << "-0.1" << "-0.1";
        QTest::newRow("exponent") << "1.5e2" << "150";
        QTest::newRow("comma stops") << "1,200" << "1";
        QTest::newRow("hex") << "&H10" << "16";
    }
    void valMoneyReadsTheLeadingNumberExactly()
    {
        QFETCH(QString, text);
        QFETCH(QString, amount);
        QCOMPARE(valMoney(text).toString(), amount);
    }

    void valOverflowsBeyondRange()
    {
        QCOMPARE(errorOf([] { val(u"1e400"); }), lab::ErrorCode::Overflow);
        // &H100000000 is 2^32, which needs 33 bits. Hex text wraps up to 32 bits and overflows
        // beyond them.
        QCOMPARE(errorOf([] { val(u"&H100000000"); }), lab::ErrorCode::Overflow);
        // 1e20 is an ordinary double but far above the largest Currency amount,
        // 922,337,203,685,477.5807, so the limit here is that of the money type.
        QCOMPARE(errorOf([] { valMoney(u"1e20"); }), lab::ErrorCode::Overflow);
    }

    void isNumericTestsTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "  " << false;
        QTest::newRow("trailing letters") << "12abc" << false;
        QTest::newRow("grouped") << "1,200" << true;
        // Commas need not stand at every third digit, so Indian grouping passes. A comma before
        // the first digit or after the last is refused.
        QTest::newRow("indian grouping") << "1,23,45,678.5" << true;
        QTest::newRow("blanks around") << " 12 " << true;
        QTest::newRow("tabs around") << "\t12\t" << true;
        QTest::newRow("lone point") << "." << false;
        QTest::newRow("negative") << "-786" << true;
        QTest::newRow("signed point") << "+.5" << true;
        QTest::newRow("exponent") << "1.5e3" << true;
        QTest::newRow("signed exponent") << "-2E-3" << true;
        QTest::newRow("exponent without digits") << "1e" << false;
        QTest::newRow("two points") << "12.5.3" << false;
        QTest::newRow("leading comma") << ",5" << false;
        QTest::newRow("trailing comma") << "1," << false;
        // Blanks are tolerated around the number but not inside it or after the sign, where val
        // would skip them.
        QTest::newRow("blank inside") << "1 2" << false;
        QTest::newRow("blank after sign") << "- 5" << false;
        // Hex text is refused here although val reads it, so a false result does not mean that val
        // would give 0.
        QTest::newRow("hex") << "&H1F" << false;
    }
    void isNumericTestsTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        // The explicit QStringView picks the text overload; the variant overload has its own test
        // below.
        QCOMPARE(isNumeric(QStringView(text)), numeric);
    }

    void isNumericOnVariants_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("invalid") << QVariant() << false;
        // A variant can have a numeric type and still be null, and then it is not numeric. The
        // type alone does not decide.
        QTest::newRow("null int") << QVariant(QMetaType::fromType<int>()) << false;
        QTest::newRow("null text") << QVariant(QString()) << false;
        QTest::newRow("int") << QVariant(0) << true;
        QTest::newRow("long long") << QVariant(qint64(-5)) << true;
        QTest::newRow("double") << QVariant(1.5) << true;
        // A bool counts as a number whatever its value, while dates do not.
        QTest::newRow("bool") << QVariant(false) << true;
        QTest::newRow("currency") << QVariant::fromValue(Currency::fromLong(3)) << true;
        QTest::newRow("number text") << QVariant(QStringLiteral("1,200")) << true;
        QTest::newRow("other text") << QVariant(QStringLiteral("12abc")) << false;
        QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << false;
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(1, 0))) << false;
    }
    void isNumericOnVariants()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, numeric);
        QCOMPARE(isNumeric(value), numeric);
    }

    void strPutsABlankInTheSignPlace_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("str");
        QTest::addColumn<QString>("shortest");
        QTest::newRow("5") << 5.0 << " 5" << "5";
        QTest::newRow("-5") << -5.0 << "-5" << "-5";
        // str writes no zero before the point but shortestText does: 0.5 gives " .5" and "0.5".
        // The leading blank stands where a minus would go.
        QTest::newRow("0.5") << 0.5 << " .5" << "0.5";
        QTest::newRow("-0.5") << -0.5 << "-.5" << "-0.5";
        QTest::newRow("zero") << 0.0 << " 0" << "0";
        // Negative zero must look like zero, so the sign cannot be taken from the sign bit alone.
        QTest::newRow("negative zero") << -0.0 << " 0" << "0";
        QTest::newRow("1234567") << 1234567.0 << " 1234567" << "1234567";
        QTest::newRow("third") << 4.0 / 3 << " 1.33333333333333" << "1.33333333333333";
        // In doubles 0.1 + 0.2 is slightly above 0.3. Fifteen significant digits hide the
        // difference and leave .3.
        QTest::newRow("binary error hidden") << 0.1 + 0.2 << " .3" << "0.3";
        QTest::newRow("15 digits fixed") << 123456789012345.0 << " 123456789012345"
                                         << "123456789012345";
        // The form is chosen after rounding to fifteen digits: 999999999999999.9 rounds up to
        // 10^15, which has sixteen digits and so takes the E form. Fifteen-digit 123456789012345
        // stays fixed.
        QTest::newRow("rounds up to E form") << 999999999999999.9 << " 1E+15" << "1E+15";
        QTest::newRow("1e15") << 1e15 << " 1E+15" << "1E+15";
        QTest::newRow("1e20") << 1e20 << " 1E+20" << "1E+20";
        QTest::newRow("mantissa") << -1.5e20 << "-1.5E+20" << "-1.5E+20";
        QTest::newRow("1e100") << 1e100 << " 1E+100" << "1E+100";
        QTest::newRow("0.0001") << 0.0001 << " .0001" << "0.0001";
        // Small values switch to the E form between 0.0001 and 0.00001, and the exponent has at
        // least two digits, giving E-05.
        QTest::newRow("1e-5") << 0.00001 << " 1E-05" << "1E-05";
        QTest::newRow("small negative") << -1.5e-7 << "-1.5E-07" << "-1.5E-07";
    }
    void strPutsABlankInTheSignPlace()
    {
        QFETCH(double, value);
        QFETCH(QString, str);
        QFETCH(QString, shortest);
        // The local variable str hides the function of that name, so the call has to be qualified.
        QCOMPARE(lab::text::str(value), str);
        QCOMPARE(shortestText(value), shortest);
    }

    void textOfNonFiniteOverflows()
    {
        // Infinity and NaN have no text form, and each writer must raise Overflow for them instead
        // of returning some word.
        QCOMPARE(errorOf([] { str(std::numeric_limits<double>::infinity()); }),
                 lab::ErrorCode::Overflow);
        QCOMPARE(errorOf([] { shortestText(std::numeric_limits<double>::quiet_NaN()); }),
                 lab::ErrorCode::Overflow);
        QCOMPARE(errorOf([] { formatNumber(std::numeric_limits<double>::infinity(), u"0.0"); }),
                 lab::ErrorCode::Overflow);
    }

    void formatRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << "#,##0" << 1200.0 << "1,200";
        QTest::newRow("grouped millions") << "#,##0" << 1234567.4 << "1,234,567";
        QTest::newRow("half up") << "#,##0" << 2.5 << "3";
        QTest::newRow("odd half up") << "#,##0" << 1.5 << "2";
        QTest::newRow("negative half") << "#,##0" << -2.5 << "-3";
        QTest::newRow("negative grouped") << "#,##0" << -1200.0 << "-1,200";
        // The sign is settled after rounding: -0.4 rounds to zero and prints as 0, not -0. The
        // two-place row for -0.004 checks the same with decimals.
        QTest::newRow("negative to zero") << "#,##0" << -0.4 << "0";
        QTest::newRow("zero") << "#,##0" << 0.0 << "0";
        // Grouping comes after rounding, because the carry from 999.5 to 1000 adds a digit and
        // with it a comma.
        QTest::newRow("carry adds group") << "#,##0" << 999.5 << "1,000";
        QTest::newRow("huge") << "#,##0" << 1e20 << "100,000,000,000,000,000,000";
        QTest::newRow("slip suffix") << "#,##0/-" << 1200.0 << "1,200/-";
        QTest::newRow("slip negative") << "#,##0/-" << -1200.0 << "-1,200/-";
        QTest::newRow("two places") << "#,##0.00" << 1234.5 << "1,234.50";
        // The double nearest to 1.005 lies slightly below it, so rounding the binary value would
        // give 1.00. The expected 1.01 needs the rounding to work on the decimal digits.
        QTest::newRow("decimal half") << "#,##0.00" << 1.005 << "1.01";
        QTest::newRow("negative decimal half") << "#,##0.00" << -1.005 << "-1.01";
        QTest::newRow("binary below half") << "#,##0.00" << 1234.565 << "1,234.57";
        QTest::newRow("small negative") << "#,##0.00" << -0.004 << "0.00";
        QTest::newRow("0.0") << "0.0" << 2.25 << "2.3";
        QTest::newRow("0.0 negative") << "0.0" << -2.25 << "-2.3";
        QTest::newRow("0.0 whole") << "0.0" << 12.0 << "12.0";
        QTest::newRow("0.0 ungrouped") << "0.0" << 12345.0 << "12345.0";
        QTest::newRow("0.00") << "0.00" << 0.125 << "0.13";
        QTest::newRow("0.000") << "0.000" << 1.0005 << "1.001";
        QTest::newRow("indian") << "##,##,##,###.##" << 12345678.5 << "1,23,45,678.5";
        QTest::newRow("indian whole") << "##,##,##,###.##" << 1234.0 << "1,234";
        QTest::newRow("indian lakh") << "##,##,##,###.##" << 100000.0 << "1,00,000";
        QTest::newRow("indian crore") << "##,##,##,###.##" << 123456789.0 << "12,34,56,789";
        // Group sizes go on past the places written in the pattern: three digits next to the
        // point, then pairs, so 12345678901 becomes 12,34,56,78,901.
        QTest::newRow("indian beyond pattern") << "##,##,##,###.##" << 12345678901.0
                                               << "12,34,56,78,901";
        QTest::newRow("indian small") << "##,##,##,###.##" << 123.0 << "123";
        QTest::newRow("indian two places") << "##,##,##,###.##" << 1234567.891 << "12,34,567.89";
        // Two rules meet here: .005 is a half and goes away from zero to .01, and the minus is
        // placed before the grouped digits.
        QTest::newRow("indian negative") << "##,##,##,###.##" << -12345678.005
                                         << "-1,23,45,678.01";
        // With only # before the point a zero whole part is left out, giving .5. Zero itself still
        // prints as 0, in the next row, without a dangling point.
        QTest::newRow("indian fraction only") << "##,##,##,###.##" << 0.5 << ".5";
        QTest::newRow("indian zero") << "##,##,##,###.##" << 0.0 << "0";
        QTest::newRow("optional second place") << "#,##0.0#" << 1.25 << "1.25";
        // A 0 place is always filled and a # place only when its digit is needed, so 1.0 keeps one
        // decimal and 1.25 shows both.
        QTest::newRow("required first place") << "#,##0.0#" << 1.0 << "1.0";
        QTest::newRow("leading zeros") << "0000" << 42.0 << "0042";
        QTest::newRow("unit suffix") << "#,##0 Kg" << 1200.0 << "1,200 Kg";
    }
    void formatRoundsHalfAwayFromZero()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(value, pattern), text);
    }

    void formatCurrencyExactly_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        // Raw amounts count ten-thousandths: 12345000 is 1234.5, which rounds away from zero to
        // 1,235.
        QTest::newRow("half up") << "#,##0" << qint64(12345000) << "1,235";
        QTest::newRow("negative half") << "#,##0" << qint64(-5000) << "-1";
        QTest::newRow("below half") << "#,##0" << qint64(4999) << "0";
        // -4999 is -0.4999, just short of a half, so it rounds to zero and loses its sign, while
        // -5000 gives -1.
        QTest::newRow("negative below half") << "#,##0" << qint64(-4999) << "0";
        QTest::newRow("slip") << "#,##0/-" << qint64(12000000) << "1,200/-";
        QTest::newRow("two places half") << "0.00" << qint64(1250) << "0.13";
        QTest::newRow("two places negative half") << "0.00" << qint64(-1250) << "-0.13";
        QTest::newRow("indian") << "##,##,##,###.##" << qint64(123456785000) << "1,23,45,678.5";
        // The largest amount has nineteen significant digits, more than a double can hold, so
        // formatting must work on the integer itself.
        QTest::newRow("largest") << "#,##0.0000" << std::numeric_limits<qint64>::max()
                                 << "922,337,203,685,477.5807";
        // The smallest qint64 has no positive counterpart in the type, so its sign cannot be
        // dropped by plain negation in qint64.
        QTest::newRow("smallest") << "#,##0.0000" << std::numeric_limits<qint64>::min()
                                  << "-922,337,203,685,477.5808";
        QTest::newRow("largest rounded") << "#,##0" << std::numeric_limits<qint64>::max()
                                         << "922,337,203,685,478";
    }
    void formatCurrencyExactly()
    {
        QFETCH(QString, pattern);
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        QCOMPARE(formatNumber(Currency::fromRaw(raw), pattern), text);
    }

    void unknownFormatIsRefused_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("empty") << "";
        QTest::newRow("no places") << "abc";
        QTest::newRow("date pattern") << "dd/mm/yyyy";
        QTest::newRow("leading comma") << ",##0";
        QTest::newRow("trailing comma") << "#,##0,";
        QTest::newRow("double comma") << "#,,##0";
        // Once a decimal place is optional, those after it must be optional too, so 0.0# is
        // accepted but 0.#0 is not.
        QTest::newRow("required after optional") << "0.#0";
        // Text may follow the places, as in "#,##0 Kg", but not precede them, and the text after
        // them may not contain another place.
        QTest::newRow("prefix") << "Rs #,##0";
        QTest::newRow("places in suffix") << "#,##0/0";
    }
    void unknownFormatIsRefused()
    {
        QFETCH(QString, pattern);
        // Both overloads are checked, so a pattern has to be refused alike for doubles and for
        // Currency, even for a default amount.
        QCOMPARE(errorOf([&] { formatNumber(1.0, pattern); }), lab::ErrorCode::BadArguments);
        QCOMPARE(errorOf([&] { formatNumber(Currency(), pattern); }), lab::ErrorCode::BadArguments);
    }

    void roundHalfEvenOnDoubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("-0.5") << -0.5 << qint64(0);
        QTest::newRow("-1.5") << -1.5 << qint64(-2);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("below half") << 2.4999 << qint64(2);
        QTest::newRow("above half") << 2.5001 << qint64(3);
        QTest::newRow("negative above half") << -2.5001 << qint64(-3);
        // Doubles near 10^15 still represent halves exactly, so this is a true tie, and it goes to
        // the even 1000000000000000.
        QTest::newRow("large half") << 1e15 + 0.5 << qint64(1000000000000000);
        // -2^63 is exactly representable as a double and is the lowest qint64, so the lower bound
        // is inclusive.
        QTest::newRow("smallest") << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
    }
    void roundHalfEvenOnDoubles()
    {
        QFETCH(double, value);
        QFETCH(qint64, whole);
        QCOMPARE(roundHalfEven(value), whole);
    }

    void roundHalfEvenOverflows_data()
    {
        QTest::addColumn<double>("value");
        // 2^63 is one more than the largest qint64. That largest value itself has no exact double
        // and converts to 2^63, so a range check against it must not let 2^63 through.
        QTest::newRow("2^63") << 9223372036854775808.0;
        QTest::newRow("below range") << -1e19;
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity();
    }
    void roundHalfEvenOverflows()
    {
        QFETCH(double, value);
        QCOMPARE(errorOf([&] { roundHalfEven(value); }), lab::ErrorCode::Overflow);
    }

    void parseWholeRoundsTheExactText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("half down to even") << "12.5" << true << qint64(12);
        QTest::newRow("half up to even") << "13.5" << true << qint64(14);
        QTest::newRow("negative half") << "-12.5" << true << qint64(-12);
        QTest::newRow("negative half up") << "-13.5" << true << qint64(-14);
        QTest::newRow("grouped") << "1,200" << true << qint64(1200);
        QTest::newRow("blanks") << " 7 " << true << qint64(7);
        QTest::newRow("exponent") << "1e3" << true << qint64(1000);
        // As a double this text would be 12.5 and round to the even 12. The last digit puts it
        // just above the half, so the exact text gives 13.
        QTest::newRow("beyond double precision")
            << "12.50000000000000000001" << true << qint64(13);
        // Both ends of the qint64 range must come back exactly; a detour through double would
        // round the upper one out of range.
        QTest::newRow("largest") << "9223372036854775807" << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true
                                  << std::numeric_limits<qint64>::min();
        // The 0 in refused rows only fills the column. The value is compared only when the row is
        // marked valid.
        QTest::newRow("trailing letters") << "12abc" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
    }
    void parseWholeRoundsTheExactText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, whole);
        const auto v = parseWhole(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, whole);
    }

    void parseDoubleIsStrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "1,200.5" << true << 1200.5;
        QTest::newRow("tenth") << "-0.1" << true << -0.1;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        // Too small a value is accepted as 0, as in val, so valid stays true; refusal is kept for
        // text that is not a number.
        QTest::newRow("underflow") << "1e-400" << true << 0.0;
        QTest::newRow("trailing letters") << "12abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parseDoubleIsStrict()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto v = parseDouble(text);
        QCOMPARE(v.has_value(), valid);
        if (valid)
            QCOMPARE(*v, value);
    }

    void strictNumbersBeyondRangeOverflow()
    {
        QCOMPARE(errorOf([] { parseWhole(u"9223372036854775808"); }), lab::ErrorCode::Overflow);
        // Range is judged after rounding: the half beyond the lowest value goes to the even
        // neighbour, -9223372036854775808, which still fits. The expected 0 from errorOf therefore
        // means that no error was raised.
        QCOMPARE(errorOf([] { parseWhole(u"-9223372036854775808.5"); }), 0);
        QCOMPARE(errorOf([] { parseWhole(u"-9223372036854775809"); }), lab::ErrorCode::Overflow);
        QCOMPARE(errorOf([] { parseDouble(u"1e400"); }), lab::ErrorCode::Overflow);
        // The exponent 99999999999999 does not fit a 32-bit integer, yet the outcome must still be
        // Overflow, not a wrapped exponent or a refusal.
        QCOMPARE(errorOf([] { parseDouble(u"1e99999999999999"); }), lab::ErrorCode::Overflow);
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the generated moc code must be included once
// the class is complete.
LAB_TEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
