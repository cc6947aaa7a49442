/*
 * Drives the bilirubin entry sheet through real key presses and checks that the indirect value
 * follows the total and the direct one. Each test opens a fresh sheet over a detail serial, types
 * into its boxes or sets their texts, and then reads the boxes, the background colour or the
 * stored row. The station is made before every test and must outlive the sheet. The last tests go
 * through the callers and the code table that lead to the sheet.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/fbilirubin.h"
#include "sheets/chemistry/register.h"
#include "chemistrykit.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FBILIRUBIN;

namespace {

// The columns are named in the order of the sheet's boxes, so the result compares directly with
// the texts shown.
QStringList storedBilirubinRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblBILIRUBIN"),
                       {"Bilirubin Total", "Bilirubin Conjugated", "Bilirubin Unconjugated"}, detailSerial);
}

} // namespace

class tst_FBILIRUBIN : public QObject
{
    Q_OBJECT

    // The sheet's boxes, in order.
    enum { Total, Direct, Indirect };

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FBILIRUBIN> m_sheet;

    // The new sheet replaces and destroys the previous one, so a reference from an earlier call is
    // dead after the next.
    FBILIRUBIN &open(int detailSerial)
    {
        m_sheet = std::make_unique<FBILIRUBIN>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    void typeInto(int i, const QString &text)
    {
        // A single Backspace has to clear the box, which works only if entering it leaves the
        // whole text selected. An empty text therefore just empties the box.
        goToBox(*m_sheet, i);
        press(Qt::Key_Backspace);
        type(text);
    }

    QStringList shown() const { return fieldTexts(*m_sheet); }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet goes first, while the station it was opened on still exists.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FBILIRUBIN &sheet = open(3);
        QStringList captions, units, ranges;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            captions << sheet.fieldCaption(i)->text();
            units << sheet.lblValue[i]->text();
            ranges << sheet.lblNormal[i]->text();
        }
        QCOMPARE(shown(), QStringList({"0.0", "0.0", "0.0"}));
        QCOMPARE(captions, QStringList({"Bilirubin Total:", "Bilirubin Conjugated:", "Bilirubin Unconjugated:"}));
        QCOMPARE(units, QStringList({"mg/dl", "mg/dl", "mg/dl"}));
        QCOMPARE(ranges, QStringList({"0.1 - 1.1 mg/dl", "0.1 - 0.4 mg/dl", "0.6 - 0.9 mg/dl"}));
        QVERIFY(!sheet.isFieldLocked(Direct));
        // The computed box is locked and out of the Tab order, yet the arrow keys still reach it,
        // as a later test shows.
        QVERIFY(sheet.isFieldLocked(Indirect));
        QVERIFY(!(sheet.testField(Indirect)->focusPolicy() & Qt::TabFocus));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblNormalHeading"))->text(), QStringLiteral("Normal"));
        // Saving an untouched sheet stores the zeros it shows, not empty values.
        savingAsOffered([] { press('y'); });
        QCOMPARE(storedBilirubinRow(3), QStringList({"0.0", "0.0", "0.0"}));
    }

    // Indirect is total less direct in four decimals, shortest text, red below 0.
    void computesTheIndirect_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("direct");
        QTest::addColumn<QString>("indirect");
        QTest::addColumn<bool>("red");
        QTest::newRow("1.0 - 0.3") << "1.0"
                                   << "0.3"
                                   << "0.7" << false;
        // The difference is 1.0000, and the shortest text drops both the zeros and the point.
        QTest::newRow("1.2 - 0.2, no point") << "1.2"
                                             << "0.2"
                                             << "1" << false;
        QTest::newRow("0.0 - 0.3") << "0.0"
                                   << "0.3"
                                   << "-0.3" << true;
        QTest::newRow("0.2 - 0.5") << "0.2"
                                   << "0.5"
                                   << "-0.3" << true;
        // A direct value of zero gives "0.0", not the total of 1.5. An emptied box counts as zero
        // too, while a zero total is still subtracted from.
        QTest::newRow("direct 0") << "1.5"
                                  << "0"
                                  << "0.0" << false;
        QTest::newRow("direct emptied") << "1.5"
                                        << ""
                                        << "0.0" << false;
        // Only the leading number counts: 1 - 0.5 = 0.5, where a real half would have left 0.
        QTest::newRow("a total typed as a fraction") << "1/2"
                                                     << "0.5"
                                                     << "0.5" << false;
        // Twenty digits do not fit the number type, so the box shows an error text and stays
        // white.
        QTest::newRow("a total beyond the range") << "99999999999999999999"
                                                  << "0.5"
                                                  << "Err?" << false;
    }
    void computesTheIndirect()
    {
        QFETCH(QString, total);
        QFETCH(QString, direct);
        QFETCH(QString, indirect);
        QFETCH(bool, red);
        FBILIRUBIN &sheet = open(3);
        // The total is typed last and not left, so the indirect is read while the total is still
        // as typed. Leaving would turn 1/2 into 1.0.
        typeInto(Direct, direct);
        typeInto(Total, total);
        QCOMPARE(sheet.fieldText(Indirect), indirect);
        QCOMPARE(background(sheet.testField(Indirect)), QColor(red ? Qt::red : Qt::white).name());
    }

    void everyKeyRecomputes()
    {
        FBILIRUBIN &sheet = open(3);
        typeInto(Direct, QStringLiteral("0.3"));
        QStringList steps;
        // Starts from an empty total, with the direct at 0.3, so that each of the three keys gives
        // one step.
        typeInto(Total, QString());
        for (char c : {'1', '.', '5'}) {
            press(c);
            steps << sheet.fieldText(Indirect);
        }
        // "1" gives 1 - 0.3 = 0.7, the lone point changes nothing, and "1.5" gives 1.2.
        QCOMPARE(steps, QStringList({"0.7", "0.7", "1.2"}));
    }

    void leavingAField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("1 becomes 1.0") << int(Total) << "1" << QStringList{"1.0", "0.0", "0.0"};
        QTest::newRow("emptied becomes 0.0") << int(Total) << "" << QStringList{"0.0", "0.0", "0.0"};
        // The typed box is cut to its leading number and gets a decimal, while the computed one
        // keeps its shortest text: 0 - 12 is "-12", not "-12.0".
        QTest::newRow("12/3 becomes 12.0") << int(Direct) << "12/3" << QStringList{"0.0", "12.0", "-12"};
    }
    void leavingAField()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        open(3);
        typeInto(field, typed);
        press(Qt::Key_Return);
        QCOMPARE(shown(), after);
    }

    // The computed field, passed through, keeps its computed text.
    void theIndirectKeepsItsTextWhenLeft()
    {
        FBILIRUBIN &sheet = open(3);
        typeInto(Direct, QStringLiteral("1"));
        typeInto(Total, QStringLiteral("2"));
        // Two steps down lead from the total over the direct to the indirect; the step up then
        // leaves it. A typed "1" would have become "1.0".
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        QCOMPARE(focused(), sheet.testField(Indirect));
        press(Qt::Key_Up);
        QCOMPARE(shown(), QStringList({"2.0", "1.0", "1"}));
    }

    void aFullDirectMovesIntoTheIndirect()
    {
        FBILIRUBIN &sheet = open(3);
        // The box takes 50 characters: after 49 the focus is still there, and the fiftieth moves
        // it on, even into a locked box.
        typeInto(Direct, QString(49, QLatin1Char('2')));
        QCOMPARE(focused(), sheet.testField(Direct));
        press('2');
        QCOMPARE(focused(), sheet.testField(Indirect));
    }

    void aStoredRowIsRecomputedAndSaved_data() { addDialectRows(); }
    void aStoredRowIsRecomputedAndSaved()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The stored 7 does not match 0.2 - 0.5, so seeing -0.3 proves that loading computes the
        // value anew.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblBILIRUBIN" VALUES (6, '0.2', '0.5', '7'))"));
        FBILIRUBIN &sheet = open(6);
        QCOMPARE(shown(), QStringList({"0.2", "0.5", "-0.3"}));
        QCOMPARE(background(sheet.testField(Indirect)), QColor(Qt::red).name());
        // Setting a text from code recomputes just as typing does: 1.0 - 0.5 = 0.5.
        sheet.setFieldText(Total, QStringLiteral("1.0"));
        sheet.save();
        QCOMPARE(storedBilirubinRow(6), QStringList({"1.0", "0.5", "0.5"}));
        // This destroys the sheet that the reference above points to; shown() reads the new one.
        open(6);
        QCOMPARE(shown(), QStringList({"1.0", "0.5", "0.5"}));
    }

    // Opened from either entry, the sheet takes the first value typed into its first box.
    void theFirstValueTypedGoesIntoTheFirstBox_data()
    {
        QTest::addColumn<int>("caller");
        QTest::newRow("result entry") << int(lab::SheetCaller::ResultEntry);
        QTest::newRow("direct entry") << int(lab::SheetCaller::DirectEntry);
    }
    void theFirstValueTypedGoesIntoTheFirstBox()
    {
        QFETCH(int, caller);
        lab::SheetRequest request;
        request.code = QStringLiteral("tblBILIRUBIN");
        request.detailSerial = QStringLiteral("5");
        request.testName = QStringLiteral("Serum Bilirubin");
        QStringList typed;
        // The texts are copied out while the sheet is open. If the focus never arrives,
        // QTRY_COMPARE leaves only the lambda, typed stays empty and the comparison below fails as
        // well.
        QVERIFY(openAndDrive(lab::SheetCaller(caller), request, [&](lab::ResultSheet &s) {
            QTRY_COMPARE(focused(), s.testField(Total));
            type(QStringLiteral("1.2"));
            press(Qt::Key_Return);
            type(QStringLiteral("0.4"));
            typed = fieldTexts(s);
        }));
        QCOMPARE(typed, QStringList({"1.2", "0.4", "0.8"}));
    }

    void bothCodesOpenThisSheet_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("tblBILIRUBIN") << "tblBILIRUBIN";
        QTest::newRow("tblBILIRUBIN0") << "tblBILIRUBIN0";
    }
    void bothCodesOpenThisSheet()
    {
        QFETCH(QString, code);
        // Both codes must lead to the same result table and the same sheet class. The row is
        // checked for null before it is used.
        const lab::FixFormat *row = lab::fixFormat(code);
        QVERIFY(row);
        QCOMPARE(row->resultTable, QStringLiteral("tblBILIRUBIN"));
        // Created without a parent, the sheet belongs to the unique_ptr alone.
        std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(row->sheet, nullptr));
        QVERIFY(qobject_cast<FBILIRUBIN *>(sheet.get()));
    }
};

LAB_TEST_MAIN(tst_FBILIRUBIN)
#include "tst_fbilirubin.moc"
