/*
 * Checks the FProteinLevel sheet: how it derives globulin and the A/G ratio from what is typed,
 * what it does to a text on leaving a box, and how a row of "tblProteinLevel" is shown and saved.
 * open() puts the sheet over a detail serial, typeInto() replaces one box's text by keys, and
 * shown() or storedProteinRow() gives the five texts to compare. The calculation runs while total
 * protein or albumin is being typed, whereas the one-decimal format comes when the box is left, so
 * the tests differ in whether they move the focus away before they look.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/fproteinlevel.h"
#include "sheets/chemistry/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FProteinLevel;

namespace {

// The columns are named in the order of the sheet's boxes, which lets the result be compared
// directly with shown().
QStringList storedProteinRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblProteinLevel"),
                       {"Total Protein", "Albumin", "Globulin", "A/G Ratio", "Remarks"}, detailSerial);
}

} // namespace

class tst_FProteinLevel : public QObject
{
    Q_OBJECT

    // The sheet's boxes, in order.
    enum { TotalProtein, Albumin, Globulin, AGRatio, Remarks };

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FProteinLevel> m_sheet;

    // Replaces the sheet held so far, so references from an earlier call are no longer valid.
    // goTo(), typeInto() and shown() work on the sheet made here.
    FProteinLevel &open(int detailSerial)
    {
        m_sheet = std::make_unique<FProteinLevel>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    void goTo(int i) { goToBox(*m_sheet, i); }

    // Entering a box selects its text, so one Backspace clears it; an empty text therefore leaves
    // the box empty. The focus stays in the box, and what the sheet does on leaving it has not
    // happened when this returns.
    void typeInto(int i, const QString &text)
    {
        goTo(i);
        press(Qt::Key_Backspace);
        type(text);
    }

    QStringList shown() const { return fieldTexts(*m_sheet); }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet goes before the workstation it was opened over.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FProteinLevel &sheet = open(4);
        QStringList captions, units, ranges, tabStops;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            captions << sheet.fieldCaption(i)->text();
            // The dash marks a box without a label and keeps it apart from one whose label is
            // empty.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QStringLiteral("-"));
            ranges << (sheet.lblNormal[i] ? sheet.lblNormal[i]->text() : QStringLiteral("-"));
            if (sheet.testField(i)->focusPolicy() & Qt::TabFocus)
                tabStops << QString::number(i);
        }
        QCOMPARE(shown(), QStringList({"0.0", "0.0", "0.0", "0.0", ""}));
        QCOMPARE(captions, QStringList({"Total Protein:", "Albumin:", "Globulin:", "A/G Ratio:", "Remarks:"}));
        QCOMPARE(units, QStringList({"gm/dl", "gm/dl", "gm/dl", "-", "-"}));
        QCOMPARE(ranges, QStringList({"6.2 - 8.3 gm/dl", "3.5 - 5.0 gm/dl", "1.8 - 3.2 gm/dl", "-", "-"}));
        // Tab passes over the two results, globulin and ratio. Of these only globulin is locked;
        // the ratio can still be typed over, as theRatioAndRemarksComputeNothing() does.
        QCOMPARE(tabStops, QStringList({"0", "1", "4"}));
        QVERIFY(sheet.isFieldLocked(Globulin));
        QVERIFY(!sheet.isFieldLocked(AGRatio));
        QVERIFY(sheet.isMultiLine(Remarks));
        QCOMPARE(sheet.maxLength(Remarks), 786);
    }

    // Globulin: total less albumin by leading numbers; A/G: albumin over
    // globulin as a double, every digit, or "?/0".
    void computesGlobulinAndRatio_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("albumin");
        QTest::addColumn<QString>("globulin");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("albumin still 0.0") << "7"
                                           << "0.0"
                                           << "7"
                                           << "0";
        // 6.8 - 3.9 = 2.9 and 3.9 / 2.9 = 1.34482758620689655..., which at 15 significant digits
        // is 1.34482758620690; the closing zero is not shown.
        QTest::newRow("6.8 and 3.9") << "6.8"
                                     << "3.9"
                                     << "2.9"
                                     << "1.3448275862069";
        // Results are not brought to one decimal as typed values are: 7.0 - 4.0 shows as "3" and
        // not "3.0".
        QTest::newRow("7.0 and 4.0") << "7.0"
                                     << "4.0"
                                     << "3"
                                     << "1.33333333333333";
        QTest::newRow("7.0 and 4.2") << "7.0"
                                     << "4.2"
                                     << "2.8"
                                     << "1.5";
        // With a globulin of 0 there is nothing to divide by, and the ratio shows "?/0" in place
        // of a number.
        QTest::newRow("albumin equal to the total") << "6.5"
                                                    << "6.5"
                                                    << "0"
                                                    << "?/0";
        // Albumin above the total is not refused: 7 - 7.5 = -0.5, and 7.5 / -0.5 = -15.
        QTest::newRow("albumin above the total") << "7"
                                                 << "7.5"
                                                 << "-0.5"
                                                 << "-15";
        // Of "4/2" only the leading 4 counts, not the quotient 2: 7 - 4 = 3 and 4 / 3 =
        // 1.33333333333333.
        QTest::newRow("albumin typed as a fraction") << "7"
                                                     << "4/2"
                                                     << "3"
                                                     << "1.33333333333333";
        // A text without a leading number counts as 0, so globulin is the whole total and the
        // ratio is 0 / 7.
        QTest::newRow("a lone point") << "7"
                                      << "."
                                      << "7"
                                      << "0";
        QTest::newRow("a total beyond the range") << "99999999999999999999"
                                                  << "4"
                                                  << "Err?"
                                                  << "Err?";
    }
    void computesGlobulinAndRatio()
    {
        QFETCH(QString, total);
        QFETCH(QString, albumin);
        QFETCH(QString, globulin);
        QFETCH(QString, ratio);
        FProteinLevel &sheet = open(4);
        typeInto(TotalProtein, total);
        typeInto(Albumin, albumin); // and not left yet
        QCOMPARE(sheet.fieldText(Globulin), globulin);
        QCOMPARE(sheet.fieldText(AGRatio), ratio);
        // The sheet never colours the globulin.
        QCOMPARE(sheet.testField(Globulin)->palette().color(QPalette::Base),
                 sheet.testField(TotalProtein)->palette().color(QPalette::Base));
    }

    // Only total protein and albumin compute; the ratio typed over stays.
    void theRatioAndRemarksComputeNothing()
    {
        open(4);
        typeInto(TotalProtein, QStringLiteral("7"));
        typeInto(AGRatio, QStringLiteral("1.9"));
        goTo(Remarks);
        // The remarks begin with a number on purpose of the check: if this box took part in the
        // calculation, globulin or the typed ratio would change.
        type(QStringLiteral("12 haemolysed"));
        // Total protein was left and so reads "7.0", while globulin keeps the form in which it was
        // computed, "7".
        QCOMPARE(shown(), QStringList({"7.0", "0.0", "7", "1.9", "12 haemolysed"}));
    }

    void leavingAField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("total 7") << int(TotalProtein) << "7"
                                 << "7.0";
        QTest::newRow("albumin emptied") << int(Albumin) << ""
                                         << "0.0";
        // On leaving, the leading number 12 is kept and given one decimal; the "/3" is lost. The
        // ratio in the row below is not reformatted at all.
        QTest::newRow("total 12/3") << int(TotalProtein) << "12/3"
                                    << "12.0";
        QTest::newRow("ratio kept") << int(AGRatio) << "1.2.3"
                                    << "1.2.3";
    }
    void leavingAField()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FProteinLevel &sheet = open(4);
        typeInto(field, typed);
        press(Qt::Key_Down);
        QCOMPARE(sheet.fieldText(field), left);
    }

    void theRemarksKeys()
    {
        FProteinLevel &sheet = open(4);
        goTo(Remarks);
        type(QStringLiteral("a"));
        press(Qt::Key_Return);
        type(QStringLiteral("b"));
        QCOMPARE(sheet.fieldText(Remarks), QStringLiteral("a\r\nb"));
        press(Qt::Key_F5);
        QCOMPARE(focused(), saveButton(sheet));
    }

    // A stored row is shown as stored: nothing is recomputed while the save
    // button holds the focus.
    void aStoredRowShowsAsStored_data() { addDialectRows(); }
    void aStoredRowShowsAsStored()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The stored globulin and ratio do not fit the other two values: 6.8 and 3.9 would give
        // 2.9 and 1.3448275862069. Any calculation on opening would therefore show up in the next
        // comparison.
        lab::gCnn.execute(
            QStringLiteral(R"(INSERT INTO "tblProteinLevel" VALUES (5, '6.8', '3.9', '9', '?/0', 'ok'))"));
        FProteinLevel &sheet = open(5);
        QCOMPARE(shown(), QStringList({"6.8", "3.9", "9", "?/0", "ok"}));
        // Typing the albumin starts the calculation and replaces both stored results: 6.8 - 4.0 =
        // 2.8 and 4.0 / 2.8 = 1.42857142857143.
        typeInto(Albumin, QStringLiteral("4.0"));
        sheet.setFieldText(Remarks, QStringLiteral("Fasting.\r\nRepeat."));
        sheet.save();
        const QStringList saved = {"6.8", "4.0", "2.8", "1.42857142857143", "Fasting.\r\nRepeat."};
        QCOMPARE(storedProteinRow(5), saved);
        open(5);
        QCOMPARE(shown(), saved);
    }

    void itsCodeOpensIt()
    {
        // Follows the code in two steps: it finds the fixed-format row, and the row's sheet entry
        // then makes the sheet.
        const lab::FixFormat *row = lab::fixFormat(QStringLiteral("tblProteinLevel"));
        QVERIFY(row);
        QCOMPARE(row->resultTable, QStringLiteral("tblProteinLevel"));
        // Made without a parent, so the unique_ptr is its owner and deletes it.
        std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(row->sheet, nullptr));
        QVERIFY(qobject_cast<FProteinLevel *>(sheet.get()));
    }
};

// The moc file below is needed because the Q_OBJECT class is declared in this .cpp.
LAB_TEST_MAIN(tst_FProteinLevel)
#include "tst_fproteinlevel.moc"
