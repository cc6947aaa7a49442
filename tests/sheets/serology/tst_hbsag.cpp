/*
 * Drives the two hepatitis B result sheets, FHBsAg and its fixed cut-off variant FHBsAg1, and
 * checks how cut-off and patient's value are completed, which conclusion they give and what is
 * stored and printed. Most tests open a sheet over a detail serial of a new Workstation, put
 * values in with enter() and read the boxes back. The conclusion depends on both values, and
 * leaving a box completes its number, so enter() finishes by moving to the remarks. Saved rows are
 * checked in tblHBsAg or through the printed section.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "printedsectionfixture.h"
#include "serologyfixture.h"
#include "sheetkit.h"
#include "sheets/serology/fhbsag.h"
#include "sheets/serology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::serology::FHBsAg;
using lab::serology::FHBsAg1;

namespace {

const QString HBsAg = QStringLiteral("tblHBsAg");

} // namespace

// FHBsAg1 derives from FHBsAg, so one pointer holds either sheet and the box constants of FHBsAg
// serve for both.
class tst_HBsAg : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FHBsAg> m_sheet;

    // The marker sheet, or the fixed cut-off sheet.
    FHBsAg &open(bool fixed, int detailSerial)
    {
        // The old sheet goes before the new one is built, which ends the life of references from
        // earlier open() calls.
        m_sheet.reset();
        if (fixed)
            m_sheet = std::make_unique<FHBsAg1>();
        else
            m_sheet = std::make_unique<FHBsAg>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Entering with the Tab reason selects the text of a line edit, so that a following Backspace
    // clears the whole box.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        m_sheet->testField(i)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), m_sheet->testField(i));
    }

    // Types into a box over its selected text and leaves it for the remarks.
    void enter(int box, const QString &typed)
    {
        // Backspace removes the selected text even when typed is empty, which is how the rows
        // without a cut-off clear the offered value. Moving to the remarks makes the box lose the
        // focus and complete its number: "12" becomes "12.000".
        goTo(box);
        press(Qt::Key_Backspace);
        type(typed);
        m_sheet->testField(FHBsAg::Remarks)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

private Q_SLOTS:
    // Sheets are needed for creating them by class name, sections for printing a saved row.
    void initTestCase()
    {
        lab::serology::registerSheets();
        lab::serology::registerSections();
    }
    void init() { m_station = std::make_unique<Workstation>(); }
    // The sheet is released first because it was shown over the workstation's database.
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheet()
    {
        FHBsAg &sheet = open(false, 3);
        QStringList captions, texts;
        for (int i = 0; i < 4; ++i) {
            captions << sheet.fieldCaption(i)->text();
            texts << sheet.fieldText(i);
        }
        QCOMPARE(captions, QStringList({"Cutoff Value:", "Patient:", "Conclusion:", "Remarks:"}));
        QCOMPARE(texts, QStringList({"0.0", "0.0", "", ""}));
        // On the marker sheet the conclusion comes from the two values alone, so its box is
        // locked; the fixed cut-off sheet lets the user overwrite it.
        QVERIFY(sheet.isFieldLocked(2));
        QVERIFY(sheet.isMultiLine(3));
        QCOMPARE(sheet.maxLength(3), 786);
        FHBsAg &fixed = open(true, 3);
        QVERIFY(!fixed.isFieldLocked(2));
        QCOMPARE(fixed.fieldText(FHBsAg::Cutoff), QStringLiteral("8.000")); // the kit's cut-off, offered
    }

    // Cut-off and patient's value as typed and left, and the conclusion they give.
    void conclusions_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("cutoff");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("shown"); // both boxes once left
        QTest::addColumn<QString>("conclusion");
        // On the marker sheet a patient's value above the cut-off is Reactive, one below it Non
        // Reactive, and an equal one asks for a repeat.
        QTest::newRow("reactive") << false << "0.250" << "1.500" << "0.250 1.500" << "Reactive";
        QTest::newRow("non reactive") << false << "1.500" << "0.250" << "1.500 0.250" << "Non Reactive";
        QTest::newRow("equal") << false << "0.300" << "0.3" << "0.300 0.3" << "Repeat After One Month";
        // The values are compared to four decimals: 0.12344 counts as 0.1234 and so equals the
        // cut-off, although the box keeps all five digits.
        QTest::newRow("four decimals") << false << "0.1234" << "0.12344" << "0.1234 0.12344"
                                       << "Repeat After One Month";
        // A whole number gets three decimals on leaving, while 1.5, which already has a point,
        // stays as typed.
        QTest::newRow("completed on leaving") << false << "12" << "1.5" << "12.000 1.5" << "Non Reactive";
        // What is kept is the number at the start of the text: "1.2.3" gives 1.2, and "1/2" gives
        // 1, completed to 1.000. As 1.000 is below 1.2, the result is Non Reactive.
        QTest::newRow("not a number on leaving") << false << "1.2.3" << "1/2" << "1.2 1.000" << "Non Reactive";
        // An emptied cut-off becomes 0.000, which counts as no cut-off. Otherwise 1.5 would be
        // Reactive against zero.
        QTest::newRow("no cut-off: no conclusion") << false << "" << "1.5" << "0.000 1.5" << "";
        // The fixed cut-off sheet concludes from the cut-off it holds, Reactive from it up.
        QTest::newRow("fixed: 8 is reactive") << true << "8"
                                              << "8"
                                              << "8.000 8.000"
                                              << "Reactive";
        QTest::newRow("fixed: below 8") << true << "8"
                                        << "7.999"
                                        << "8.000 7.999"
                                        << "Non Reactive";
        // 9 would be Reactive against the offered 8.000, so this row shows that the typed 10 is
        // the one compared.
        QTest::newRow("fixed: a cut-off of 10 typed") << true << "10"
                                                      << "9"
                                                      << "10.000 9.000"
                                                      << "Non Reactive";
        QTest::newRow("fixed: at a cut-off of 10") << true << "10"
                                                   << "10"
                                                   << "10.000 10.000"
                                                   << "Reactive";
        // The opposite check: 6 is Reactive against 5, but would be Non Reactive against 8.
        QTest::newRow("fixed: below a lower cut-off") << true << "5"
                                                      << "6"
                                                      << "5.000 6.000"
                                                      << "Reactive";
        QTest::newRow("fixed: no cut-off: no conclusion") << true << ""
                                                          << "9"
                                                          << "0.000 9.000"
                                                          << "";
    }
    void conclusions()
    {
        QFETCH(bool, fixed);
        QFETCH(QString, cutoff);
        QFETCH(QString, patient);
        QFETCH(QString, shown);
        QFETCH(QString, conclusion);
        FHBsAg &sheet = open(fixed, 3);
        // The cut-off goes in first; the conclusion is read after both boxes have been left.
        enter(FHBsAg::Cutoff, cutoff);
        enter(FHBsAg::Patient, patient);
        QCOMPARE(sheet.fieldText(0) + u' ' + sheet.fieldText(1), shown);
        QCOMPARE(sheet.fieldText(FHBsAg::Conclusion), conclusion);
    }

    // What the fixed cut-off sheet saves prints as one: the conclusion is
    // the one the printed cut-off and patient's value give.
    void thePrintedFiguresGiveTheConclusion_data()
    {
        QTest::addColumn<QString>("cutoff"); // empty: left as offered
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("printed");
        QTest::newRow("the kit's cut-off") << ""
                                           << "9"
                                           << "8.000 / 9.000 / Reactive";
        // 7.999 lies just under 8.000 and must not be rounded up to it, neither in the comparison
        // nor in print.
        QTest::newRow("below the kit's cut-off") << ""
                                                 << "7.999"
                                                 << "8.000 / 7.999 / Non Reactive";
        QTest::newRow("a cut-off of 10 typed") << "10"
                                               << "9"
                                               << "10.000 / 9.000 / Non Reactive";
        QTest::newRow("at a typed cut-off") << "10"
                                            << "10"
                                            << "10.000 / 10.000 / Reactive";
        QTest::newRow("above a lower cut-off") << "5"
                                               << "6"
                                               << "5.000 / 6.000 / Reactive";
    }
    void thePrintedFiguresGiveTheConclusion()
    {
        QFETCH(QString, cutoff);
        QFETCH(QString, patient);
        QFETCH(QString, printed);
        FHBsAg &sheet = open(true, 7);
        // An empty cut-off here means that the box is not touched and keeps 8.000. Calling enter()
        // with it would clear the box to 0.000 and leave no conclusion.
        if (!cutoff.isEmpty())
            enter(FHBsAg::Cutoff, cutoff);
        enter(FHBsAg::Patient, patient);
        // On the save button the y key saves. The section prints from the stored row, so this has
        // to happen before printing.
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        // The section is found by the code of the fixed cut-off sheet and reads the row just saved
        // under serial 7.
        const SectionPrint p = printSectionFor(QStringLiteral("vtblHBsAg"), 7);
        QCOMPARE(QStringList({p.text(QStringLiteral("txtCutoffValue")), p.text(QStringLiteral("txtPatient")),
                              p.text(QStringLiteral("txtConclusion"))})
                     .join(QStringLiteral(" / ")),
                 printed);
    }

    void keysAndTheGreyZone_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The letters and the minus are dropped one by one and the rest is kept: "1a.5-/x" leaves
        // "1.5/". The text is checked before the box is left, so it is not yet completed.
        QTest::newRow("a value takes digits, point and slash") << false << 0 << "1a.5-/x" << "1.5/";
        // The box is locked on this sheet, so the key has no effect.
        QTest::newRow("the conclusion takes no letters") << false << 2 << "x" << "";
        QTest::newRow("remarks: 1 is the grey zone") << false << 3 << "1" << FHBsAg::greyZoneRemark();
        // Blanks around the 1 are ignored, but the rest must be exactly 1: "11" and "1." below
        // stay as they are.
        QTest::newRow("remarks: 1 with blanks") << false << 3 << " 1 " << FHBsAg::greyZoneRemark();
        QTest::newRow("remarks: 1 on the fixed sheet") << true << 3 << "1" << FHBsAg::greyZoneRemark();
        QTest::newRow("remarks: 11 stays") << false << 3 << "11" << "11";
        QTest::newRow("remarks: 1. stays") << false << 3 << "1." << "1.";
        // The minus replaces the whole content, here the 5 typed before it, by the marker <H>. The
        // marker sheet just drops the same key.
        QTest::newRow("fixed: minus is the blank marker") << true << 1 << "5-" << "<H>";
        QTest::newRow("fixed: the conclusion takes any text") << true << 2 << "Equivocal" << "Equivocal";
    }
    void keysAndTheGreyZone()
    {
        QFETCH(bool, fixed);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FHBsAg &sheet = open(fixed, 3);
        goTo(box);
        // The remarks are written whole: each key typed is a change of its own.
        if (sheet.isMultiLine(box)) {
            // Typed key by key, the first 1 of "11" would already be replaced by the grey zone
            // remark, and the second would be added to that.
            sheet.setFieldText(box, typed);
        } else {
            press(Qt::Key_Backspace);
            type(typed);
        }
        QCOMPARE(sheet.fieldText(box), shown);
    }

    // With a blank marker as cut-off nothing is computed: a typed conclusion
    // and a remark of 1 stay; a marker left keeps its text.
    void aBlankMarkerCutOff()
    {
        FHBsAg &sheet = open(true, 3);
        goTo(0);
        press('-');
        QCOMPARE(sheet.fieldText(0), QStringLiteral("<H>"));
        enter(FHBsAg::Patient, QStringLiteral("9"));
        // Moving through the other boxes must not complete the marker to a number such as 0.000.
        QCOMPARE(sheet.fieldText(0), QStringLiteral("<H>"));
        // Against the offered cut-off of 8.000 a 9 would be Reactive; with the marker there is
        // nothing to compare.
        QCOMPARE(sheet.fieldText(2), QString());
        goTo(2);
        type(QStringLiteral("Weakly reactive"));
        goTo(3);
        type(QStringLiteral("1"));
        QCOMPARE(sheet.fieldText(3), QStringLiteral("1"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Weakly reactive"));
    }

    // A blank marker as the patient's value gives no conclusion to report.
    void aBlankMarkerPatient()
    {
        FHBsAg &sheet = open(true, 3);
        enter(FHBsAg::Patient, QStringLiteral("9"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Reactive"));
        goTo(1);
        press('-');
        QCOMPARE(sheet.fieldText(1), QStringLiteral("<H>"));
        // The earlier Reactive is cleared as soon as the marker is set, without leaving the box,
        // so it cannot be saved next to a blank value.
        QCOMPARE(sheet.fieldText(2), QString());
    }

    void aFullRemarkMovesToSave()
    {
        FHBsAg &sheet = open(false, 3);
        goTo(3);
        // 785 characters leave room for one more. The typed x reaches the limit of 786 and sends
        // the focus to the save button.
        sheet.setFieldText(3, QString(785, u'x'));
        QTest::keyClick(focused(), Qt::Key_End);
        press('x');
        QCOMPARE(focused(), sheet.cmdSave);
    }

    // Both sheets write the one table; a stored row shows its saved
    // conclusion, also one typed by hand, and saves it back unchanged.
    void aSavedRowReadsBack_data() { addDialectRows(); }
    void aSavedRowReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FHBsAg &sheet = open(false, 5);
        enter(FHBsAg::Cutoff, QStringLiteral("0.25"));
        enter(FHBsAg::Patient, QStringLiteral("1.5"));
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        // The values are stored as the boxes show them: 0.25 has a point and is not padded, and
        // 1.5 above it gives Reactive.
        QCOMPARE(storedColumns(lab::gCnn, HBsAg, 5, 1), QStringList({"0.25", "1.5", "Reactive", ""}));

        FHBsAg &fixed = open(true, 6);
        // The marker goes in before the patient's value, so no conclusion is computed that could
        // get in the way of the typed one.
        goTo(0);
        press('-');
        enter(FHBsAg::Patient, QStringLiteral("3"));
        goTo(2);
        type(QStringLiteral("Equivocal"));
        goTo(3);
        type(QStringLiteral("See note"));
        fixed.save();
        QCOMPARE(storedColumns(lab::gCnn, HBsAg, 6, 1), QStringList({"<H>", "3.000", "Equivocal", "See note"}));

        // The row is changed behind the sheet to 9.5 against 8, which would compute as Reactive.
        // Equivocal after reopening therefore proves that loading does not recompute the
        // conclusion.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "tblHBsAg" SET "Patient" = '9.5' WHERE "DetailSerial" = 6)"));
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "tblHBsAg" SET "Cutoff Value" = '8' WHERE "DetailSerial" = 6)"));
        FHBsAg &again = open(true, 6);
        QCOMPARE(again.fieldText(2), QStringLiteral("Equivocal"));
        again.save();
        // Loading and saving alone do not complete the numbers either: 8 stays "8" and does not
        // become "8.000".
        QCOMPARE(storedColumns(lab::gCnn, HBsAg, 6, 1), QStringList({"8", "9.5", "Equivocal", "See note"}));
    }

    void theCodesOpenTheirSheets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheetClass");
        QTest::addColumn<QString>("table");
        QTest::newRow("tblHBsAg") << "tblHBsAg" << "lab::serology::FHBsAg" << "tblHBsAg";
        QTest::newRow("vtblHBsAg") << "vtblHBsAg" << "lab::serology::FHBsAg1" << "vtblHBsAg";
    }
    void theCodesOpenTheirSheets()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheetClass);
        QFETCH(QString, table);
        const lab::FixFormat *row = lab::fixFormat(code);
        QVERIFY(row);
        // Both codes print through the same section, although each opens its own sheet.
        QCOMPARE(row->section, QStringLiteral("A13HBsAg"));
        std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(row->sheet, nullptr));
        QCOMPARE(QString::fromLatin1(sheet->metaObject()->className()), sheetClass);
        // The fixed cut-off sheet names vtblHBsAg as its table, yet the rows it saves are read
        // back from tblHBsAg in the test above.
        QCOMPARE(sheet->description().table, table);
    }
};

LAB_TEST_MAIN(tst_HBsAg)
#include "tst_hbsag.moc"
