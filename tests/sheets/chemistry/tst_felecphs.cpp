/*
 * Drives the electrophoresis sheet, whose three bands should add up to 100, and checks the total,
 * the error text and the two ways a band gets filled in. Texts are either set from code, which
 * leaves them as given, or typed after walking to the box by keys, which triggers what happens on
 * entering and leaving. That difference explains why some expected values read "97" and others
 * "97.0". The remaining tests cover the free texts, saving and reading back, and the code that
 * opens the sheet.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/felecphs.h"
#include "sheets/chemistry/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FElecPhs;

namespace {

// New sheets start with this text, and the tests compare it exactly, including the CR LF line
// ends.
const QString opening =
    QStringLiteral("HB ELECTROPHORESIS ON CELLOGEL AND FURTHER QUANTITATION OF\r\nTHE BAND SHOWS:\r\n");

// The columns follow the order of the boxes, so a stored row can be compared with fieldTexts as it
// is.
QStringList storedElectrophoresisRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblElectroPhoresis"), {"Report", "HbA", "HA2", "HbF", "CountError", "Remarks"},
                       detailSerial);
}

} // namespace

// The three bands are consecutive in the enum, and the tests rely on it when they address them as
// HbA + i.
class tst_FElecPhs : public QObject
{
    Q_OBJECT

    // The sheet's boxes, in order.
    enum { Report, HbA, HA2, HbF, CountError, Remarks };

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FElecPhs> m_sheet;

    FElecPhs &open(int detailSerial)
    {
        // The previous sheet is destroyed here, so references to it must not be used afterwards.
        m_sheet = std::make_unique<FElecPhs>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Every walk starts from the Save button, where "n" leads back to the report. F5 then goes to
    // HbA and each Down one box further, so Remarks takes four. The walk has effects: bands passed
    // on the way get their decimal, and entering HbF may fill it.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        if (i > 0)
            press(Qt::Key_F5); // out of the report
        for (int k = 1; k < i; ++k)
            press(Qt::Key_Down);
        // A failure here returns only from this helper; the calling test goes on.
        QCOMPARE(focused(), m_sheet->testField(i));
    }

    // The band's text replaced: all of it is selected on entering, and Delete removes it.
    void typeInto(int i, const QString &text)
    {
        goTo(i);
        // Delete is used because the bands ignore Backspace.
        press(Qt::Key_Delete);
        type(text);
    }

    // Shows a bare "%" while the bands add up to 0 or 100, and otherwise the sum, such as "99.5%".
    QString total() const { return m_sheet->findChild<QLabel *>(QStringLiteral("lblMotilitySum"))->text(); }

    // The three bands, the error text and the total, in the order the expected lists use.
    QStringList bands() const
    {
        return {m_sheet->fieldText(HbA), m_sheet->fieldText(HA2), m_sheet->fieldText(HbF),
                m_sheet->fieldText(CountError), total()};
    }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet is closed before the station under it goes away.
        m_sheet.reset();
        m_station.reset();
    }

    // The report opens on its opening text: the operator goes on typing under it.
    void theReportGoesOnUnderItsOpening()
    {
        FElecPhs &sheet = open(3);
        // Unlike a band, the report is not selected on entering: the caret stands at its end, so
        // typing adds to the opening instead of replacing it.
        goTo(Report);
        type(QStringLiteral("HbS"));
        QCOMPARE(sheet.fieldText(Report), opening + QStringLiteral("HbS"));
    }

    void aNewSheetShowsItsDesign()
    {
        FElecPhs &sheet = open(2);
        QCOMPARE(sheet.fieldText(Report), opening);
        // A band that was never entered or left shows "0", without a decimal.
        QCOMPARE(bands(), QStringList({"0", "0", "0", "", "%"}));
        QCOMPARE(sheet.fieldText(Remarks), QString());
        QStringList captions;
        for (int i = 0; i < sheet.fieldCount(); ++i)
            captions << sheet.fieldCaption(i)->text();
        QCOMPARE(captions, QStringList({"Report-------------:", "HbA----------------:", "HA2----------------:",
                                        "HbF----------------:", "CountError---------:", "Remarks------------:"}));
        QVERIFY(sheet.isMultiLine(Report));
        QVERIFY(sheet.isMultiLine(Remarks));
        QCOMPARE(sheet.maxLength(Report), 786);
        QCOMPARE(sheet.maxLength(Remarks), 786);
        // The error text is set by the sheet, so its box is locked and Tab passes over it.
        QVERIFY(sheet.isFieldLocked(CountError));
        QVERIFY(!(sheet.testField(CountError)->focusPolicy() & Qt::TabFocus));
        QVERIFY(sheet.testField(Remarks)->font().bold());
        QVERIFY(!sheet.testField(Report)->font().bold());
    }

    // The hint shows while a band has the focus, and goes with it.
    void theBandsHint()
    {
        FElecPhs &sheet = open(2);
        goTo(HA2);
        QCOMPARE(statusText(sheet), QStringLiteral("B = To Calculate the Remaining %"));
        goTo(Report);
        QCOMPARE(statusText(sheet), QString());
    }

    // A total other than 0 or 100 is a counting error, shown beside HbF.
    void theTotalOfTheBands_data()
    {
        QTest::addColumn<QStringList>("typed"); // HbA, HA2, HbF
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all 0") << QStringList{"0", "0", "0"} << QStringList{"0", "0", "0", "", "%"};
        QTest::newRow("short of 100") << QStringList{"97", "2.5", "0"}
                                      << QStringList{"97", "2.5", "0", "Counting Error", "99.5%"};
        QTest::newRow("100") << QStringList{"97", "2.5", "0.5"} << QStringList{"97", "2.5", "0.5", "", "%"};
        QTest::newRow("over 100") << QStringList{"97", "2.5", "1"}
                                  << QStringList{"97", "2.5", "1", "Counting Error", "100.5%"};
        // 97/2 counts as 97 and 3.0.1 as 3, which makes 100, so no error shows.
        QTest::newRow("fractions count by their leading numbers")
            << QStringList{"97/2", "3.0.1", "0"} << QStringList{"97/2", "3.0.1", "0", "", "%"};
    }
    void theTotalOfTheBands()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        open(2);
        // Setting the texts from code moves no focus, so the bands stay as written and HbF is not
        // filled.
        for (int i = 0; i < 3; ++i)
            m_sheet->setFieldText(HbA + i, typed[i]);
        QCOMPARE(bands(), shown);
    }

    // HbA 97 and HA2 2.5 typed: moving into HbF fills what is missing.
    void enteringHbFFillsTheRest()
    {
        open(2);
        typeInto(HbA, QStringLiteral("97"));
        typeInto(HA2, QStringLiteral("2.5"));
        // HbA has been left and got its decimal, while HA2 still has the focus. The sum is 99.5,
        // so the error shows until HbF is entered.
        QCOMPARE(bands(), QStringList({"97.0", "2.5", "0", "Counting Error", "99.5%"}));
        press(Qt::Key_Down);
        QCOMPARE(focused(), m_sheet->testField(HbF));
        // HbF receives 100 - 99.5 = 0.5, which clears the error at once.
        QCOMPARE(bands(), QStringList({"97.0", "2.5", "0.5", "", "%"}));
    }

    void enteringHbFFillsOnlyAZero_data()
    {
        QTest::addColumn<QStringList>("before"); // HbA, HA2, HbF
        QTest::addColumn<QString>("hbf");
        // The sum is 95, but a value already in HbF is never overwritten on entering.
        QTest::newRow("HbF holds a value") << QStringList{"90", "2", "3"} << "3";
        // With nothing entered yet HbF stays at 0 instead of becoming 100.
        QTest::newRow("the others at 0") << QStringList{"0", "0", "0"} << "0";
        QTest::newRow("the others at 100") << QStringList{"98", "2", "0"} << "0";
        // Zero is judged by value, not by text, so "0.0" is filled as well: 100 - 99.5 = 0.5.
        QTest::newRow("HbF at 0.0") << QStringList{"98", "1.5", "0.0"} << "0.5";
    }
    void enteringHbFFillsOnlyAZero()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, hbf);
        open(2);
        for (int i = 0; i < 3; ++i)
            m_sheet->setFieldText(HbA + i, before[i]);
        goTo(HbF);
        QCOMPARE(m_sheet->fieldText(HbF), hbf);
    }

    // "B" fills a band with what the three lack of 100, and is not typed.
    void theBKey_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("B in HA2") << QStringList{"97.5", "0", "0"} << int(HA2) << "B"
                                  << QStringList{"97.5", "2.5", "0"};
        // The three add up to 8, so 92 are lacking, and that replaces the 5 in HbA. The bands then
        // add up to 95, not 100.
        QTest::newRow("b in HbA, its own value counted")
            << QStringList{"5", "2", "1"} << int(HbA) << "b" << QStringList{"92", "2", "1"};
        // HbA, passed through on the way, gets its point.
        QTest::newRow("at 100 nothing changes")
            << QStringList{"97", "2", "1"} << int(HA2) << "B" << QStringList{"97.0", "2", "1"};
        // At 102 there is nothing left to fill, and the key is still not typed.
        QTest::newRow("above 100 nothing changes")
            << QStringList{"99", "2", "1"} << int(HA2) << "b" << QStringList{"99.0", "2", "1"};
    }
    void theBKey()
    {
        QFETCH(QStringList, before);
        QFETCH(int, band);
        QFETCH(QString, key);
        QFETCH(QStringList, after);
        open(2);
        for (int i = 0; i < 3; ++i)
            m_sheet->setFieldText(HbA + i, before[i]);
        goTo(band);
        press(key[0].toLatin1());
        QCOMPARE(QStringList({m_sheet->fieldText(HbA), m_sheet->fieldText(HA2), m_sheet->fieldText(HbF)}), after);
    }

    // Bands take digits, "." and "/" only, and no Backspace; Delete removes.
    void aBandsKeys()
    {
        open(2);
        goTo(HbA);
        // End drops the selection and puts the caret behind the 0, so the 5 is added to it. The
        // minus, the x and the space are refused.
        press(Qt::Key_End);
        type(QStringLiteral("5-x "));
        QCOMPARE(m_sheet->fieldText(HbA), QStringLiteral("05"));
        press(Qt::Key_Backspace);
        QCOMPARE(m_sheet->fieldText(HbA), QStringLiteral("05"));
        // Delete removes what stands after the caret, so one step left is needed to take out the
        // 5.
        press(Qt::Key_Left);
        press(Qt::Key_Delete);
        QCOMPARE(m_sheet->fieldText(HbA), QStringLiteral("0"));
    }

    void leavingABand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("97") << "97"
                            << "97.0";
        QTest::newRow("emptied") << ""
                                 << "0.0";
        QTest::newRow("97.5") << "97.5"
                              << "97.5";
        // Only the number before the slash is kept; nothing is divided.
        QTest::newRow("12/3") << "12/3"
                              << "12.0";
    }
    void leavingABand()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        open(2);
        typeInto(HA2, typed);
        // Return moves on into HbF, which may be filled on entering, so only HA2 is compared.
        press(Qt::Key_Return);
        QCOMPARE(m_sheet->fieldText(HA2), left);
    }

    // The report and the remarks take every key and Enter as a line break;
    // F5 leaves them; digits in the remarks are no band.
    void theTextsKeys()
    {
        FElecPhs &sheet = open(2);
        goTo(Report);
        press(Qt::Key_End, Qt::ControlModifier);
        type(QStringLiteral("HbS 40 - B"));
        press(Qt::Key_Return);
        QCOMPARE(sheet.fieldText(Report), opening + QStringLiteral("HbS 40 - B\r\n"));
        press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(HbA));
        goTo(Remarks);
        type(QStringLiteral("100 Bb"));
        // The walk to Remarks also went through HbF, which stayed at zero because the other bands
        // were zero. The 100 and the B typed into the remarks changed neither the bands nor the
        // total.
        QCOMPARE(bands(), QStringList({"0.0", "0.0", "0.0", "", "%"})); // the bands passed through get their points
        press(Qt::Key_F5);
        QCOMPARE(focused(), saveButton(sheet));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FElecPhs &sheet = open(7);
        // The texts are set without walking through the boxes, so HbF stays at 0 and the bands are
        // saved without decimals.
        sheet.setFieldText(Report, opening + QStringLiteral("HbA and HA2 bands."));
        sheet.setFieldText(HbA, QStringLiteral("97"));
        sheet.setFieldText(HA2, QStringLiteral("2"));
        sheet.setFieldText(Remarks, QStringLiteral("Repeat."));
        sheet.save();
        // The error text is stored with the rest: 97 + 2 + 0 is 99, not 100.
        const QStringList saved = {
            opening + QStringLiteral("HbA and HA2 bands."), "97", "2", "0", "Counting Error", "Repeat."};
        QCOMPARE(storedElectrophoresisRow(7), saved);
        QCOMPARE(fieldTexts(open(7)), saved);
        // The total has no column of its own, so after reopening it can only come from the bands
        // read back.
        QCOMPARE(total(), QStringLiteral("99%"));
    }

    void itsCodeOpensIt()
    {
        // The code leads to a table row, which names both the result table and the sheet to
        // create.
        const lab::FixFormat *row = lab::fixFormat(QStringLiteral("tblElectroPhoresis"));
        QVERIFY(row);
        QCOMPARE(row->resultTable, QStringLiteral("tblElectroPhoresis"));
        // No parent is given, so the unique_ptr is the sheet's only owner.
        std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(row->sheet, nullptr));
        QVERIFY(qobject_cast<FElecPhs *>(sheet.get()));
    }
};

LAB_TEST_MAIN(tst_FElecPhs)
#include "tst_felecphs.moc"
