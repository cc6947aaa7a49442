/*
 * Checks the urine sheet from first showing to stored row: the normal findings it starts with, the
 * single keys that expand into findings, the values completed on leaving a box, and the ways out
 * of the remarks. Defaults serves both as what a new sheet shows and as what saving it untouched
 * stores. Boxes run from 0 to 16, and the save button follows the last. Tests drive the sheet
 * directly, except the last one, which books an entry and has the sheet opened by its code in a
 * modal loop.
 */
#include "common/fixformats.h"
#include "sheets/clinical/furine.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::clinical::FUrine;

namespace {

// Seventeen values in box order, which is also column order: colour, reaction and gravity, NIL for
// boxes 3 to 14, then two empty ones. A new box or column needs its value here at the same place.
const QStringList Defaults = {"YELLOW", "ACIDIC", "1.025", "NIL", "NIL", "NIL", "NIL", "NIL", "NIL",
                              "NIL",    "NIL",    "NIL",   "NIL", "NIL", "NIL", "",    ""};

QStringList storedUrineRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblUrine"), UrineColumns, detailSerial);
}

} // namespace

class tst_FUrine : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FUrine> m_sheet;

    FUrine &open(int detailSerial)
    {
        m_sheet = std::make_unique<FUrine>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    // Into box i as the opener leaves it (the first focus on box 0), then by clicking.
    void goTo(int i)
    {
        box(0)->setFocus(Qt::OtherFocusReason);
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), box(i));
    }

private Q_SLOTS:
    void initTestCase() { lab::clinical::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsTheNormalFindings()
    {
        FUrine &sheet = open(7);
        QStringList values, units;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            values << sheet.fieldText(i);
            // A box without a unit may have a null label, so null gives an empty string and the
            // list keeps one entry per box; in the joined text /HPF then falls on boxes 10, 11 and
            // 14.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QString());
        }
        QCOMPARE(values, Defaults);
        QCOMPARE(units.join(u','), QStringLiteral(",,,,,,,,,,/HPF,/HPF,,,/HPF,,"));
        // Every caption is 17 characters, dots up to the colon.
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("Colour..........:"));
        QCOMPARE(sheet.fieldCaption(2)->text(), QStringLiteral("Specific Gravity:"));
        QCOMPARE(sheet.fieldCaption(14)->text(), QStringLiteral("Epithe Cells....:"));
        QCOMPARE(sheet.maxLength(16), 786);
        QVERIFY(sheet.isMultiLine(16));
        // The microscopy stands beside the chemistry.
        QCOMPARE(box(10)->mapTo(&sheet, QPoint()).y(), box(0)->mapTo(&sheet, QPoint()).y());
        // The status bar is read with the focus in box 11, whose code c in oneKeyCodes gives the
        // hint's NUMEROUS WITH CLUMPS.
        goTo(11);
        const auto panels = sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->findChildren<QLabel *>();
        QCOMPARE(panels.first()->text(), QStringLiteral("N = NUMEROUS , C = NUMEROUS WITH CLUMPS , F = FIELD FULL"));
    }

    // One key per finding; -1 is the save button.
    void oneKeyCodes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        QTest::newRow("colour 3") << 0 << "3"
                                  << "DEEP YELLOW" << 1;
        QTest::newRow("reaction 7") << 1 << "7"
                                    << "7(Neutral)" << 2;
        QTest::newRow("reaction 3 is no code") << 1 << "3"
                                               << "3" << 1;
        QTest::newRow("protein 2") << 3 << "2"
                                   << "TRACES" << 4;
        // The 1 expands and moves the focus before the 2 is typed, so the 2 lands in box 4,
        // becomes TRACES there and moves on to 5.
        QTest::newRow("a code first moves on at once") << 3 << "12"
                                                       << "POSITIVE" << 5;
        QTest::newRow("a blank expands nothing") << 3 << " "
                                                 << " " << 3;
        // A code counts as the first character in the box; the stool sheet's occult blood, in
        // contrast, ignores a blank in front.
        QTest::newRow("nor a code after a blank") << 3 << " 1"
                                                  << " 1" << 3;
        QTest::newRow("sugar has no codes") << 5 << "1"
                                            << "1" << 5;
        QTest::newRow("white cells c") << 11 << "c"
                                       << "NUMEROUS WITH CLUMPS" << 12;
        QTest::newRow("casts h") << 12 << "h"
                                 << "HYALINE CAST SEEN" << 13;
        QTest::newRow("crystals T") << 13 << "T"
                                    << "NUMEROUS TRIPPLE PHOSPHATE" << 14;
        QTest::newRow("epithelial cells: small n stays") << 14 << "n"
                                                         << "n" << 14;
        QTest::newRow("epithelial cells: N") << 14 << "N"
                                             << "NIL" << 15;
        // The empty text is the result of the code: the focus moves on, which it would not do for
        // a key without a code.
        QTest::newRow("amorphous 0 empties it") << 15 << "0"
                                                << "" << 16;
        QTest::newRow("amorphous 1") << 15 << "1"
                                     << "URATES          NIL" << 16;
        QTest::newRow("remarks 1, then the save button") << 16 << "1"
                                                         << "SAMPLE BROUGHT FROM HOME" << -1;
        QTest::newRow("a 1 after a remark") << 16 << "ok1"
                                            << "ok1" << 16;
    }
    void oneKeyCodes()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        FUrine &sheet = open(7);
        goTo(field);
        type(typed);
        QCOMPARE(sheet.fieldText(field), shown);
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : box(focus));
        if (typed == u"12")
            QCOMPARE(sheet.fieldText(4), QStringLiteral("TRACES"));
    }

    // The specific gravity and the sugar completed on leaving.
    void leavingCompletesAValue_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // The point goes in after the first digit: 1030 becomes 1.030. The row typing 1 shows the
        // same with nothing left behind the point, while text that has a point, is empty or is no
        // number stays.
        QTest::newRow("gravity 1030") << 2 << "1030"
                                      << "1.030";
        QTest::newRow("gravity 1.030") << 2 << "1.030"
                                       << "1.030";
        QTest::newRow("gravity 1") << 2 << "1"
                                   << "1.";
        QTest::newRow("gravity empty") << 2 << ""
                                       << "";
        QTest::newRow("gravity not a number") << 2 << "10a"
                                              << "10a";
        QTest::newRow("sugar 1") << 5 << "1"
                                 << "1%";
        QTest::newRow("sugar 0.5") << 5 << "0.5"
                                   << "0.5%";
        // A percent sign already there is not doubled, and NIL is no number and gets none.
        QTest::newRow("sugar 1%") << 5 << "1%"
                                  << "1%";
        QTest::newRow("sugar NIL") << 5 << "NIL"
                                   << "NIL";
    }
    void leavingCompletesAValue()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FUrine &sheet = open(7);
        goTo(field);
        // Entering the box selected its value, so this empties it; without it the empty row would
        // keep 1.025.
        press(Qt::Key_Backspace);
        type(typed);
        press(Qt::Key_Return);
        // The completion runs on leaving, so the text is read after the focus has gone to the next
        // box.
        QCOMPARE(focused(), box(field + 1));
        QCOMPARE(sheet.fieldText(field), left);
    }

    // Enter moves on from the remarks as from any box; F5 and Ctrl+W leave them too.
    void leavingTheRemarks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
    }
    void leavingTheRemarks()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FUrine &sheet = open(7);
        goTo(16);
        type(QStringLiteral("ok"));
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), saveButton(sheet));
        // None of the three ways out may add a line break or a letter to the remarks.
        QCOMPARE(sheet.fieldText(16), QStringLiteral("ok"));
    }

    void savedAndShownAgain_data() { addDialectRows(); }
    void savedAndShownAgain()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FUrine &sheet = open(9);
        // A small y saves here; opensFromResultEntry uses a capital Y, so both are tried.
        savingAsOffered([] { press('y'); });
        QVERIFY(!sheet.isVisible());
        // Saved at once, the normal findings are the result.
        QCOMPARE(storedUrineRow(9), Defaults);

        FUrine &again = open(9);
        goTo(0);
        type(QStringLiteral("4"));
        // This passes through box 0 again, now holding REDDISH, which must come through being
        // entered and left unchanged.
        goTo(16);
        type(QStringLiteral("Turbid."));
        again.save();
        QStringList expected = Defaults;
        expected[0] = QStringLiteral("REDDISH");
        expected[16] = QStringLiteral("Turbid.");
        QCOMPARE(storedUrineRow(9), expected);
        QCOMPARE(open(9).fieldText(0), QStringLiteral("REDDISH"));
    }

    // Booked for a visit and opened from fixed-format result entry by its code.
    void opensFromResultEntry()
    {
        addClinicalCatalogue(lab::gCnn);
        m_station->logInAsManager();
        // Booking gives the detail serial that the request needs and under which the row is read
        // at the end.
        const auto saved = lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                                        {line(41, QStringLiteral("Urine R/E"), "300")}, QTime(9, 30));
        lab::SheetRequest request;
        request.code = QStringLiteral("tblUrine");
        request.detailSerial = QString::number(saved.detailSerials.value(0));
        request.testName = QStringLiteral("Urine R/E");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QWidget owner;
        owner.show();
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<FUrine *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check returns from the lambda at once, and an open sheet would then keep
            // openFixFormatSheet from returning; the guard closes it. After a save the sheet is
            // hidden already and is left alone.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            // Waits for the first focus, which may come after the timer has fired.
            QTRY_COMPARE(focused(), sheet->testField(0));
            type(QStringLiteral("2"));
            sheet->cmdSave->setFocus(Qt::OtherFocusReason);
            press('Y');
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(storedUrineRow(saved.detailSerials.value(0)).value(0), QStringLiteral("PALE YELLOW"));
    }
};

LAB_TEST_MAIN(tst_FUrine)
#include "tst_furine.moc"
