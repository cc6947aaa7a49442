/*
 * Checks three layers of number handling behind a result sheet: reading the leading number of a
 * text, tidying a box when it is left, and filling a group of percentages up to 100. The first two
 * are plain functions fed with strings, while the third works on a sheet with live input widgets.
 * Every test is table driven: a slot ending in _data lists the rows, and its partner fetches one
 * row by column name and compares. The row names state the rule under test, so a failure report
 * reads as the broken rule.
 */
#include "common/resultsheet.h"
#include "common/resultsheetnumbers.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using lab::PercentGroup;

namespace {

// Three boxes, enough for a group.
class ThreeBoxes : public lab::ResultSheet
{
public:
    // The fields are addressed by the order of these calls, so the boxes get the indices 0, 1 and
    // 2 that the percent test uses. The sheet is the Qt parent of each widget and deletes it.
    ThreeBoxes()
    {
        for (int i = 0; i < 3; ++i)
            addTestField(new QLineEdit(this), new QLabel(this));
    }
};

} // namespace

// QtTest pairs a test slot with its table by name alone, so a slot and its _data partner must be
// renamed together.
class tst_ResultSheetNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leadingFixed4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("number");
        QTest::newRow("a fraction stops at the slash") << "12/3"
                                                       << "12";
        QTest::newRow("a second point stops") << "1.2.3"
                                              << "1.2";
        // Results are compared as text, so the dropped trailing zero of "7.50" is part of what is
        // checked.
        QTest::newRow("blanks before, a unit after") << "  7.50 mg"
                                                     << "7.5";
        QTest::newRow("below a ten-thousandth") << "0.00004"
                                                << "0";
        // 0.00005 is half of a ten-thousandth, midway between 0 and 1 of them, and the tie goes to
        // the even 0.
        QTest::newRow("a half, to the even zero") << "0.00005"
                                                  << "0";
        // 1.5 ten-thousandths lie midway between 1 and 2, and 2 is even. Together with the row
        // above this tells half-to-even from plain rounding up or cutting off.
        QTest::newRow("a half, to the even two") << "0.00015"
                                                 << "0.0002";
        QTest::newRow("one ten-thousandth") << "0.0001"
                                            << "0.0001";
        // Text with no leading number reads as zero, the same as an empty box.
        QTest::newRow("a marker") << "<H>"
                                  << "0";
        QTest::newRow("empty") << ""
                               << "0";
        QTest::newRow("negative") << "-3.25"
                                  << "-3.25";
    }
    void leadingFixed4()
    {
        QFETCH(QString, text);
        QFETCH(QString, number);
        QCOMPARE(lab::leadingFixed4(text).toString(), number);
    }

    void normalisersOnLeaving_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        // The limit is the most characters the box may hold, and 0 means no limit: the empty text
        // with limit 0 still grows to ".00".
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("left");
        // A text that is already a number is left as typed, so "12.30" does not shrink to "12.3".
        QTest::newRow("number: a number stays") << "number"
                                                << "12.30" << 0 << "12.30";
        QTest::newRow("number: empty") << "number"
                                       << "" << 0 << "0";
        QTest::newRow("number: a fraction") << "number"
                                            << "12/3" << 0 << "12";
        QTest::newRow("number: two points") << "number"
                                            << "1.2.3" << 0 << "1.2";
        QTest::newRow("number: a lone point") << "number"
                                              << "." << 0 << "0";
        // "1.00" is exactly four characters, so the suffix still fits a limit of 4.
        QTest::newRow("suffix: no point") << "suffix"
                                          << "1" << 4 << "1.00";
        QTest::newRow("suffix: empty") << "suffix"
                                       << "" << 0 << ".00";
        // A point anywhere in the text is enough to keep the suffix off, even with no digits after
        // it.
        QTest::newRow("suffix: a trailing point") << "suffix"
                                                  << "3." << 0 << "3.";
        // Cut to the limit, "12" would become "12.": a "more than" result.
        QTest::newRow("suffix: not whole within the limit") << "suffix"
                                                            << "12" << 3 << "12";
        QTest::newRow("both: no point") << "both"
                                        << "7" << 0 << "7.0";
        QTest::newRow("both: empty") << "both"
                                     << "" << 0 << "0.0";
        QTest::newRow("both: a fraction") << "both"
                                          << "12/3" << 0 << "12.0";
        QTest::newRow("both: decimals stay") << "both"
                                             << "1.5" << 0 << "1.5";
        // "45.0" would need four characters, so with a limit of 3 the text stays as it is.
        QTest::newRow("both: a full box") << "both"
                                          << "45" << 3 << "45";
    }
    void normalisersOnLeaving()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, left);
        // A rule name other than "number" or "suffix" ends up at numberWithPointOnLeave(), so a
        // further rule needs its own branch here.
        const lab::BoxNormaliser normalise = rule == QLatin1String("number") ? lab::numberOnLeave()
                                             : rule == QLatin1String("suffix")
                                                 ? lab::pointSuffixOnLeave(QStringLiteral(".00"))
                                                 : lab::numberWithPointOnLeave();
        QCOMPARE(normalise(text, limit), left);
    }

    void aPercentGroup_data()
    {
        QTest::addColumn<bool>("fixed4");
        QTest::addColumn<bool>("zeroIsComplete");
        QTest::addColumn<QStringList>("boxes");
        // Index of the box to fill, or -1 to skip the fill and check the status alone.
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("filled");
        // The status is taken after the fill, which can itself leave an error: 60, 25 and 10 leave
        // 5, which replaces the 25 and brings the sum down to 75.
        QTest::addColumn<QString>("status");
        // The box pressed counts with what it holds.
        QTest::newRow("whole: the box's own value counts")
            << false << false << QStringList{"60", "25", "10"} << 1 << "5"
            << "Counting Error";
        QTest::newRow("whole: an empty box gets the rest") << false << false << QStringList{"60", "", "10"} << 1 << "30"
                                                           << "";
        // 0 + 2.5 gives 2, 2 + 4.5 gives 6.
        QTest::newRow("whole: halves go to even after each addition")
            << false << false << QStringList{"2.5", "4.5", ""} << 2 << "94"
            << "";
        // 50 + 50 + 3 is 103, so there is no rest to hand out and the pressed box keeps its 3.
        QTest::newRow("whole: at 100 or more nothing changes")
            << false << false << QStringList{"50", "50", "3"} << 2 << "3"
            << "Counting Error";
        // 40000 is beyond a signed 16-bit integer. Wrapped round it would turn negative, and the
        // empty box would be given a rest.
        QTest::newRow("whole: a large value is summed as it is")
            << false << false << QStringList{"40000", "", ""} << 1 << ""
            << "Counting Error";
        // With zeroIsComplete off, a sum of 0 is treated like any other sum that is not 100.
        QTest::newRow("whole: nothing typed is an error") << false << false << QStringList{"0", "", ""} << -1 << ""
                                                          << "Counting Error";
        QTest::newRow("fixed4: decimals kept") << true << true << QStringList{"97.5", "", "0"} << 1 << "2.5"
                                               << "";
        QTest::newRow("fixed4: an empty group is complete where it says so")
            << true << true << QStringList{"", "0", ""} << -1 << ""
            << "";
        // 97 + 2.5 + 1 is 100.5, so the half that whole-number arithmetic could round away counts
        // here.
        QTest::newRow("fixed4: a sum over 100") << true << true << QStringList{"97", "2.5", "1"} << 2 << "1"
                                                << "Counting Error";
    }
    void aPercentGroup()
    {
        QFETCH(bool, fixed4);
        QFETCH(bool, zeroIsComplete);
        QFETCH(QStringList, boxes);
        QFETCH(int, pressed);
        QFETCH(QString, filled);
        QFETCH(QString, status);
        ThreeBoxes sheet;
        for (int i = 0; i < 3; ++i)
            sheet.setFieldText(i, boxes[i]);
        // The indices match the order in which ThreeBoxes adds its fields. The group holds only
        // the rules; the sheet is passed to each call.
        const PercentGroup group({0, 1, 2},
                                 fixed4 ? PercentGroup::Arithmetic::Fixed4 : PercentGroup::Arithmetic::WholeNumbers,
                                 zeroIsComplete);
        if (pressed >= 0) {
            group.CalcRemaining(sheet, pressed);
            QCOMPARE(sheet.fieldText(pressed), filled);
        }
        // Must come after CalcRemaining(), because the expected status describes the boxes with
        // the rest filled in.
        QCOMPARE(group.countingError(sheet), status);
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
LAB_TEST_MAIN(tst_ResultSheetNumbers)
#include "tst_resultsheetnumbers.moc"
