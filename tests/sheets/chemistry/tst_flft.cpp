/*
 * Checks a sheet of eleven boxes, two of which it computes: indirect bilirubin as total less
 * direct, and globulin as total protein less albumin. The tests fill boxes by keys or
 * setFieldText() and compare the computed texts, their background, what a box keeps when it is
 * left, and the row in tblLFT. open() has to come first where box(), goTo() or typeInto() is used,
 * since they work on the sheet it leaves in m_sheet. The last test opens by code and drives the
 * modal sheet from a timer while the opening call waits.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "platform/ui/msgbox.h"
#include "sheets/chemistry/flft.h"
#include "sheets/chemistry/register.h"
#include "chemistrykit.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FLFT;

namespace {

// The order is that of the sheet's boxes, because the names are passed as indexes; moving one
// would make the tests read another box. It also matches the columns in storedLftRow(), so shown
// and stored lists compare entry by entry.
enum { Total, Direct, Indirect, SGOT, SGPT, SAP, GammaGT, AGRatio, TotalProtein, Albumin, Globulin };

QStringList storedLftRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblLFT"),
                       {"Bilirubin Total", "Bilirubin Conjugated", "Bilirubin Unconjugated", "SGOT", "SGPT",
                        "S Alkaline Phosphatase", "Gamma GT", "A/G Ratio", "Total Protein", "Albumin", "Globulin"},
                       detailSerial);
}

const QString red = QStringLiteral("#ff0000");
const QString white = QStringLiteral("#ffffff");

} // namespace

class tst_FLFT : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FLFT> m_sheet;

    FLFT &open(int detailSerial)
    {
        m_sheet = std::make_unique<FLFT>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    void goTo(int i) { goToBox(*m_sheet, i); }

    void typeInto(int i, const QString &text)
    {
        goTo(i);
        press(Qt::Key_Backspace);
        type(text);
    }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    // A new booked test: the initial texts, saved at once as they are.
    void aNewSheetShowsItsDesign()
    {
        FLFT &sheet = open(21);
        QStringList values, captions, units, ranges, locked, tabStops;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            values << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            // The A/G ratio has neither a unit nor a range label, so its pointers are null. The
            // "-" marks the gap and keeps the lists in step with the box indexes.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QStringLiteral("-"));
            ranges << (sheet.lblNormal[i] ? sheet.lblNormal[i]->text() : QStringLiteral("-"));
            if (sheet.isFieldLocked(i))
                locked << QString::number(i);
            if (box(i)->focusPolicy() & Qt::TabFocus)
                tabStops << QString::number(i);
        }
        QCOMPARE(values, QStringList({"0.0", "0.0", "0.0", "0", "0", "0", "0", "0.0", "0.0", "0.0", "0.0"}));
        QCOMPARE(captions, QStringList({"Bilirubin Total:", "Bilirubin Conjugated:", "Bilirubin Unconjugated:", "SGOT:",
                                        "SGPT:", "S Alkaline Phosphatase:", "Gamma GT:", "A/G Ratio:", "Total Protein:",
                                        "Albumin:", "Globulin:"}));
        QCOMPARE(units,
                 QStringList({"mg/dl", "mg/dl", "mg/dl", "U/L", "U/L", "U/L", "U/L", "-", "gm/dl", "gm/dl", "gm/dl"}));
        QCOMPARE(ranges, QStringList({"0.1 - 1.1 mg/dl", "0.1 - 0.4 mg/dl", "0.6 - 0.9 mg/dl", "20 - 40 U/L",
                                      "10 - 40 U/L", "Upto 305 U/L (37' C)", "(M 11 - 50 , F 7 - 32) U/L", "-",
                                      "6.2 - 8.3 gm/dl", "4.5 - 5.4 gm/dl", "1.8 - 3.2 gm/dl"}));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblNormalHeading"))->text(), QStringLiteral("Normal"));
        // Boxes 2 and 10 are the two computed ones, locked against typing and passed by when
        // tabbing.
        QCOMPARE(locked, QStringList({"2", "10"}));
        QCOMPARE(tabStops, QStringList({"0", "1", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(focused(), saveButton(sheet));
        savingAsOffered([] { press('y'); });
        // The computed boxes are stored as "0.0" here because nothing has changed yet; after a
        // first change in some other box, an unfilled globulin reads "0".
        QCOMPARE(storedLftRow(21), QStringList({"0.0", "0.0", "0.0", "0", "0", "0", "0", "0.0", "0.0", "0.0", "0.0"}));
    }

    // Indirect bilirubin (total less direct) and globulin (total protein
    // less albumin) follow whatever box changes.
    void computesIndirectBilirubinAndGlobulin_data()
    {
        QTest::addColumn<QStringList>("typed"); // total, direct, total protein, albumin
        QTest::addColumn<QString>("indirect");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("globulin");
        QTest::newRow("indirect") << QStringList{"1.2", "0.4", "7.1", "4.3"} << "0.8" << white << "2.8";
        QTest::newRow("a whole difference has no point") << QStringList{"1", "1", "7", "4"} << "0" << white << "3";
        QTest::newRow("negative indirect on red") << QStringList{"0.3", "0.5", "0.0", "0.0"} << "-0.2" << red << "0";
        QTest::newRow("direct corrected, white again")
            << QStringList{"0.3", "0.2", "0.0", "0.0"} << "0.1" << white << "0";
        // A direct value of zero, however it is written, or an empty one gives "0.0" and not 1.5 -
        // 0 = 1.5. It differs from a computed zero, which shows as "0".
        QTest::newRow("direct 0") << QStringList{"1.5", "0", "0.0", "0.0"} << "0.0" << white << "0";
        QTest::newRow("direct 0.0") << QStringList{"1.5", "0.0", "0.0", "0.0"} << "0.0" << white << "0";
        QTest::newRow("direct empty") << QStringList{"1.5", "", "0.0", "0.0"} << "0.0" << white << "0";
        QTest::newRow("negative globulin, never coloured")
            << QStringList{"0.0", "0.0", "7.1", "7.5"} << "0.0" << white << "-0.4";
        QTest::newRow("globulin of leading numbers")
            << QStringList{"0.0", "0.0", "7.1/2", "4.3.1"} << "0.0" << white << "2.8";
        // Both values are ties at the fifth decimal. 1.00005 goes down to 1.0000, as 0 is even,
        // and less 0.5 leaves 0.5; 0.00015 goes up to 0.0002, as 1 is odd. Rounding halves up
        // would give 0.5001 in the first.
        QTest::newRow("four decimals, half to even")
            << QStringList{"1.00005", "0.5", "0.00015", "0"} << "0.5" << white << "0.0002";
        // Partial entries the key filter lets through count by their leading number.
        QTest::newRow("a total being typed as a fraction")
            << QStringList{"1/2", "0.5", "0.0", "0.0"} << "0.5" << white << "0";
        // A point without a digit reads as 0, so the result is 0 - 1 = -1, negative and therefore
        // red.
        QTest::newRow("a lone point as total") << QStringList{".", "1", "0.0", "0.0"} << "-1" << red << "0";
        QTest::newRow("two points in direct") << QStringList{"2", "1.2.3", "0.0", "0.0"} << "0.8" << white << "0";
        // Beyond the fixed-point range: "Err?", and the sheet goes on.
        QTest::newRow("a total beyond the range")
            << QStringList{"99999999999999999999", "1", "0.0", "0.0"} << "Err?" << white << "0";
        // "Err?" replaces just the difference that cannot be computed; the other one is still
        // worked out, and no box turns red.
        QTest::newRow("an albumin beyond the range")
            << QStringList{"0.0", "0.0", "1", "99999999999999999999"} << "0.0" << white << "Err?";
    }
    void computesIndirectBilirubinAndGlobulin()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, indirect);
        QFETCH(QString, colour);
        QFETCH(QString, globulin);
        // Set up before the sheet, so that it covers the whole test. The last check wants no
        // message box: an entry out of range has to show in the computed box without interrupting
        // the typing.
        lab::ui::BoxGuard boxes;
        FLFT &sheet = open(21);
        const int boxesTyped[] = {Total, Direct, TotalProtein, Albumin};
        // The boxes are filled one after another and each change recomputes, so there are passing
        // states: with 0.3 and 0.5, indirect is "0.0" until direct arrives and then "-0.2". Just
        // the end state is compared.
        for (int k = 0; k < 4; ++k)
            sheet.setFieldText(boxesTyped[k], typed[k]);
        QCOMPARE(sheet.fieldText(Indirect), indirect);
        QCOMPARE(background(box(Indirect)), colour);
        QCOMPARE(sheet.fieldText(Globulin), globulin);
        // Compared with SGOT, an ordinary entry box, so that the check does not depend on what the
        // usual background is.
        QCOMPARE(background(box(Globulin)), background(box(SGOT)));
        QVERIFY(boxes.requests().isEmpty());
    }

    // Each keystroke recomputes; a bilirubin box recomputes the globulin too.
    void typingRecomputesAtEveryKey()
    {
        FLFT &sheet = open(21);
        const QString before = background(box(Indirect));
        typeInto(Direct, QStringLiteral("0.5"));
        QCOMPARE(sheet.fieldText(Indirect), QStringLiteral("-0.5"));
        QVERIFY(background(box(Indirect)) != before);
        QCOMPARE(background(box(Indirect)), red);
        typeInto(Total, QStringLiteral("1"));
        QCOMPARE(sheet.fieldText(Indirect), QStringLiteral("0.5"));
        QCOMPARE(background(box(Indirect)), white);
        // Added behind the 1 already in the box, this makes the total 12, and 12 - 0.5 = 11.5. The
        // result follows while the box still has the focus.
        type(QStringLiteral("2"));
        QCOMPARE(sheet.fieldText(Indirect), QStringLiteral("11.5"));
    }

    void aBoxTakesOnlyNumbers_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The minus, the blank and the a are refused; digits, point and slash stay in the order
        // typed. The trailing slash is still there because the box has not been left yet.
        QTest::newRow("total") << int(Total) << "-1 a.2/"
                               << "1.2/";
        QTest::newRow("SGOT") << int(SGOT) << "+35 U"
                              << "35";
        QTest::newRow("A/G ratio, whatever is typed") << int(AGRatio) << "9.9"
                                                      << "9.9";
    }
    void aBoxTakesOnlyNumbers()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FLFT &sheet = open(21);
        typeInto(field, typed);
        QCOMPARE(sheet.fieldText(field), shown);
    }

    // Leaving a box: bilirubin, A/G ratio and proteins become a number with a
    // point; the enzymes stay as typed; a computed box keeps its computed text.
    void leavingABox_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("total 1") << int(Total) << "1"
                                 << "1.0";
        QTest::newRow("direct 1/2") << int(Direct) << "1/2"
                                    << "1.0";
        QTest::newRow("A/G ratio 1.2.3") << int(AGRatio) << "1.2.3"
                                         << "1.2";
        QTest::newRow("total protein emptied") << int(TotalProtein) << ""
                                               << "0.0";
        QTest::newRow("albumin 4.25 unchanged") << int(Albumin) << "4.25"
                                                << "4.25";
        QTest::newRow("SGOT 35 kept") << int(SGOT) << "35"
                                      << "35";
        // The same text as for direct above, but an enzyme box keeps the fraction instead of
        // turning it into 1.0.
        QTest::newRow("gamma GT 1/2 kept") << int(GammaGT) << "1/2"
                                           << "1/2";
    }
    void leavingABox()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FLFT &sheet = open(21);
        typeInto(field, typed);
        press(Qt::Key_Return);
        QCOMPARE(sheet.fieldText(field), left);
    }

    void computedBoxesKeepTheirTextWhenLeft()
    {
        FLFT &sheet = open(21);
        // 2 - 1 and 7 - 4 give "1" and "3" without a point. If leaving completed them as it does
        // in the bilirubin and protein entry boxes, they would read "1.0" and "3.0" and the
        // comparisons would fail.
        sheet.setFieldText(Total, QStringLiteral("2"));
        sheet.setFieldText(Direct, QStringLiteral("1"));
        sheet.setFieldText(TotalProtein, QStringLiteral("7"));
        sheet.setFieldText(Albumin, QStringLiteral("4"));
        goTo(Indirect); // Down reaches the locked box
        press(Qt::Key_Down);
        QCOMPARE(focused(), box(SGOT));
        QCOMPARE(sheet.fieldText(Indirect), QStringLiteral("1"));
        goTo(Globulin);
        press(Qt::Key_Up);
        QCOMPARE(sheet.fieldText(Globulin), QStringLiteral("3"));
    }

    void aFullBoxMovesOn_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("then");
        // A full box hands the focus to the next box in order, even to a locked one that is no tab
        // stop.
        QTest::newRow("direct, into the computed box") << int(Direct) << int(Indirect);
        QTest::newRow("SGPT") << int(SGPT) << int(SAP);
        QTest::newRow("albumin, into globulin") << int(Albumin) << int(Globulin);
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, then);
        FLFT &sheet = open(21);
        typeInto(field, QString(49, QLatin1Char('1')));
        QCOMPARE(focused(), box(field));
        press('1');
        QCOMPARE(focused(), box(then));
        // Still 50 characters after the box has been left: no ".0" is added to a text that fills
        // it.
        QCOMPARE(sheet.fieldText(field).size(), 50);
    }

    // A stored row shows its typed values; the computed ones are worked out
    // again from them, whatever was stored; the save stores them as shown.
    void aStoredRowIsRecomputedAndSavedAsShown_data() { addDialectRows(); }
    void aStoredRowIsRecomputedAndSavedAsShown()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The 9s in the two computed columns contradict the rest of the row: 0.3 - 0.5 is -0.2 and
        // 7.1 - 4.3 is 2.8, so a sheet that showed them as stored would fail the comparison. The
        // values follow the table's column order, the serial first.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblLFT" VALUES (8, '0.3', '0.5', '9', '35', '28', '240', )"
                                         R"('30', '1.4', '7.1', '4.3', '9'))"));
        FLFT &sheet = open(8);
        QCOMPARE(fieldTexts(sheet),
                 QStringList({"0.3", "0.5", "-0.2", "35", "28", "240", "30", "1.4", "7.1", "4.3", "2.8"}));
        QCOMPARE(background(box(Indirect)), red);
        sheet.setFieldText(Direct, QStringLiteral("0.1"));
        sheet.save();
        const QStringList saved = {"0.3", "0.1", "0.2", "35", "28", "240", "30", "1.4", "7.1", "4.3", "2.8"};
        QCOMPARE(storedLftRow(8), saved);
        // From here on `sheet` refers to a destroyed object, because open() has replaced it; use
        // `again` instead.
        FLFT &again = open(8);
        QCOMPARE(fieldTexts(again), saved);
        QCOMPARE(background(again.testField(Indirect)), white);
    }

    // Both codes open this sheet from result entry, alike, and save into tblLFT.
    void bothCodesOpenTheSameSheet_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("tblLFT") << "tblLFT";
        QTest::newRow("tblLFT1") << "tblLFT1";
    }
    void bothCodesOpenTheSameSheet()
    {
        QFETCH(QString, code);
        const lab::FixFormat *row = lab::fixFormat(code);
        QVERIFY(row);
        QCOMPARE(row->sheet, QStringLiteral("FLFT"));
        QCOMPARE(row->resultTable, QStringLiteral("tblLFT"));
        lab::SheetRequest request;
        request.code = code;
        request.detailSerial = QStringLiteral("33");
        // The blanks around the name do not appear in the window title expected below.
        request.testName = QStringLiteral(" Liver Function Tests ");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString caption;
        QWidget owner;
        owner.show();
        // Queued before the call that opens the sheet, because that call returns only once the
        // sheet is closed; the timer fires in the sheet's own event loop.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<FLFT *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check returns from the lambda with the sheet still open, and the opening
            // call would go on waiting. The guard closes the sheet however the lambda ends; after
            // a normal save it finds the sheet hidden and does nothing.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            caption = sheet->windowTitle();
            QTRY_COMPARE(focused(), sheet->testField(Total));
            type(QStringLiteral("1.2"));
            press(Qt::Key_Return);
            type(QStringLiteral("0.4"));
            // The first Up goes from direct to total, the second to the save button, where Y saves
            // and closes.
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press('Y');
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(caption, QStringLiteral("Liver Function Tests  For Patinet Id: A001.  (Amina Bibi)"));
        // Every change recomputes the globulin too: 0.0 less 0.0.
        QCOMPARE(storedLftRow(33), QStringList({"1.2", "0.4", "0.8", "0", "0", "0", "0", "0.0", "0.0", "0.0", "0"}));
    }
};

LAB_TEST_MAIN(tst_FLFT)
#include "tst_flft.moc"
