/*
 * Drives the blood count sheet through its widgets and checks what the operator sees and what
 * reaches table tblCbc2. A fresh workstation is set up before each test and dropped after it, and
 * the sheet is opened on a detail serial in between. Most input goes in as key presses on the
 * focused box, so the focus has to be right before anything is typed; presets and whole rows are
 * written straight into the boxes. The boxes are addressed by index, in the same order as the
 * column list, so captions, stored values and expectations share one numbering. Data-driven tests
 * cover key filtering, the differential's sum, focus order, hints and saving.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "platform/text/error.h"
#include "platform/ui/settings.h"
#include "sheets/haematology/fcbc2.h"
#include "sheets/haematology/register.h"
#include "bloodcountfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::haematology::FCbc2;

namespace {

// The position in this list is the box index: "Neutrophil" at 4 is box 4. Captions are expected to
// be these names plus a colon, and saved rows are read back in this order, so an entry moved here
// shifts both checks.
const QStringList columns{"Heamoglobin",    "TLC",         "ESR",           "Platelets",
                          "Neutrophil",     "Lymphocytes", "Monocytes",     "Eosinophils",
                          "Metamyelocytes", "Myelocytes",  "Promyelocytes", "Blast",
                          "Atypical Cell",  "Normoblast",  "CountErrMsg",   "TRBC",
                          "PCV(HCT)",       "MCV",         "MCH",           "MCHC",
                          "Remarks",        "ActiveFormat"};

// Compared character for character with the remarks box, so the leading <H> and the \r\n pairs
// have to stay as they are.
const QString filmTemplate = QStringLiteral(
    "<H>R.B.C. MORPHOLOGY:-\r\n\r\nLEUKOCYTES:-\r\n\r\nGRANULOCYTES:-\r\n\r\nLYMPHOCYTES:-\r\n\r\nMONOCYTES:-\r\n\r\n"
    "PLATELETS:-\r\n\r\nRETICULOCYTES:-\r\n\r\nABNORMAL CELLS:-");

QString rememberedLayout()
{
    return lab::ui::getSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"), QStringLiteral("FormatNoNormal"),
                               QStringLiteral("<none>"));
}

} // namespace

// The sheet is declared after the workstation, so even without cleanup() it would be destroyed
// first. Test methods share no other state, which lets them run singly or in any order.
class tst_FCbc2 : public QObject
{
    Q_OBJECT

    // The sheet's boxes.
    static constexpr int Normoblast = 13;
    // The check's box sits between the differential and the red-cell values, so index loops over
    // all fields pass through it too.
    static constexpr int CountErr = 14;
    static constexpr int Remarks = 20;
    static constexpr int Layout = 21;

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FCbc2> m_sheet;

    // The reference holds until the next open() or cleanup(), because either one destroys the
    // sheet it refers to.
    FCbc2 &open(int detailSerial)
    {
        m_sheet = std::make_unique<FCbc2>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    // Into box 0 with "N" on the save button, then into box i as the operator clicks it.
    void goTo(int i)
    {
        // Focus is placed on the button first because the key goes to whichever widget has the
        // focus.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        box(i)->setFocus(Qt::MouseFocusReason);
        // Pending events are handled first, so focus changes that the sheet queues have taken
        // effect before the check. A failing QCOMPARE leaves this helper but not the calling test,
        // which then goes on with the wrong box.
        QApplication::processEvents();
        QCOMPARE(focused(), box(i));
    }

private Q_SLOTS:
    // The user folders are isolated before anything touches the settings, since these tests write
    // and delete the remembered layout. Registration is what lets the sheet be opened by its code
    // in the result entry test.
    void initTestCase()
    {
        isolateUserFolders();
        lab::haematology::registerSheets();
    }

    void init()
    {
        m_station = std::make_unique<Workstation>();
        // Starts each test without a remembered layout; otherwise the "3" stored by one test could
        // reach the next.
        lab::ui::deleteSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"));
    }

    void cleanup()
    {
        // The sheet goes first, while the workstation it was opened on still exists.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewCountShowsItsDesign()
    {
        FCbc2 &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 22);
        // The differential starts empty and so does not add up to 100, which is why the check
        // already reads "Counting Error" on an untouched sheet.
        QCOMPARE(fieldTexts(sheet),
                 QStringList({"0.0", "0", "0", "0", "", "", "", "", "", "", "", "", "", "", "Counting Error",
                              "",    "",  "",  "",  "", "", "1"}));
        QStringList captions, units;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            captions << sheet.fieldCaption(i)->text();
            // Boxes without a unit label have a null entry here, shown as "-". In the expected
            // list that is box 13 and up; boxes 4 to 12 carry "%".
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QStringLiteral("-"));
        }
        QStringList expected;
        for (const QString &c : columns)
            expected << c + u':';
        QCOMPARE(captions, expected);
        QCOMPARE(units, QStringList({"G/dl", "/cmm", "mm/hour", "/cmm", "%", "%", "%", "%", "%", "%", "%",
                                     "%",    "%",    "-",       "-",    "-", "-", "-", "-", "-", "-", "-"}));
        // The check is an output: its caption is hidden and it is locked. Click focus keeps it out
        // of the Tab order, which the focus test relies on when Tab goes from box 13 to 20.
        QVERIFY(!sheet.fieldCaption(CountErr)->isVisible());
        QVERIFY(sheet.isFieldLocked(CountErr));
        QCOMPARE(box(CountErr)->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(sheet.maxLength(Remarks), 786);
        QVERIFY(sheet.isMultiLine(Remarks));
        QCOMPARE(sheet.maxLength(Layout), 1);
        QCOMPARE(qobject_cast<QLineEdit *>(box(Layout))->alignment(), Qt::AlignCenter);
        for (int i : {0, 3, 4, 12, Normoblast, 15, 19})
            QCOMPARE(qobject_cast<QLineEdit *>(box(i))->alignment(), Qt::AlignRight);
        // The sum label stands beside the normoblast box.
        QCOMPARE(sheet.lblWBC->text(), QStringLiteral("/iSum WBC"));
        QVERIFY(sheet.lblWBC->x() > box(Normoblast)->geometry().right());
        // Dividing by 4 allows a few pixels of difference: 100 and 103 both give 25. It is not a
        // true tolerance, as 103 and 104 already differ.
        QCOMPARE(sheet.lblWBC->y() / 4, box(Normoblast)->y() / 4);
        // No member locks a count here.
        QVERIFY_THROWS_EXCEPTION(lab::Error, sheet.setMember("pHides", QStringLiteral("H0")));
    }

    // The layout number is neither proposed from the operator's last one nor remembered.
    void theLayoutNumberIsNotRemembered()
    {
        // Stored before the sheet opens, so a sheet that proposed the last layout would show 3
        // instead of 1.
        lab::ui::saveSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"), QStringLiteral("FormatNoNormal"),
                             QStringLiteral("3"));
        FCbc2 &sheet = open(41);
        QCOMPARE(sheet.fieldText(Layout), QStringLiteral("1"));
        sheet.setFieldText(Layout, QStringLiteral("5"));
        // Closing by reject() after the change to 5 must leave the setting at 3, so neither
        // opening nor closing writes it.
        sheet.reject();
        QCOMPARE(rememberedLayout(), QStringLiteral("3"));
    }

    // Keys typed into a box after others were set: the box's text, the sum
    // label and the counting check.
    void keysOfTheCount_data()
    {
        // Presets are written as "box=text", so "4=60" puts 60 into box 4. A \b in the typed text
        // stands for the Backspace key.
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("check");
        const QString err = QStringLiteral("Counting Error");
        const QString none = QStringLiteral("/iSum WBC");
        // 60 + 30 + 5 from the presets and the typed 5 make 100, so the label shows the sum and
        // the check is emptied.
        QTest::newRow("the differential to 100") << QStringList{"4=60", "5=30", "6=5"} << 7 << "5"
                                                 << "5"
                                                 << "/100 WBC"
                                                 << "";
        // B enters what is missing to 100: 100 - 60 - 30 = 10. The empty boxes count as nothing.
        QTest::newRow("B fills the rest") << QStringList{"4=60", "6=30"} << 5 << "B"
                                          << "10"
                                          << "/100 WBC"
                                          << "";
        // Box 13 is outside the differential, so B has nothing to complete there and only the 2
        // stays.
        QTest::newRow("B in the normoblast is refused") << QStringList{} << Normoblast << "2B"
                                                        << "2" << none << err;
        QTest::newRow("minus in a count: <H>") << QStringList{} << 3 << "-"
                                               << "<H>" << none << err;
        QTest::newRow("minus in haemoglobin: <H>") << QStringList{} << 0 << "-"
                                                   << "<H>" << none << err;
        QTest::newRow("minus in a red-cell value is refused") << QStringList{} << 17 << "-8"
                                                              << "8" << none << err;
        // The letter and the comma are dropped, while point and slash pass: "8a7.5,/" becomes
        // "87.5/".
        QTest::newRow("a red-cell value as typed") << QStringList{} << 17 << "8a7.5,/"
                                                   << "87.5/" << none << err;
        // The preset 60 leaves the sum label at its starting text, because it was set quietly and
        // typing in box 15 does not count towards the differential.
        QTest::newRow("B in a red-cell value is refused") << QStringList{"4=60"} << 15 << "B4"
                                                          << "4" << none << err;
        QTest::newRow("the remarks take every key") << QStringList{} << Remarks << "B -x"
                                                    << "B -x" << none << err;
        // The box holds one character and opens with "1", so it has to be emptied before another
        // digit fits.
        QTest::newRow("any digit as layout number") << QStringList{} << Layout << "\b7"
                                                    << "7" << none << err;
        QTest::newRow("the layout number takes no letter") << QStringList{} << Layout << "\bx"
                                                           << "" << none << err;
    }
    void keysOfTheCount()
    {
        QFETCH(QStringList, presets);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sum);
        QFETCH(QString, check);
        FCbc2 &sheet = open(41);
        for (const QString &p : presets) { // before the first focus: quietly, as a stored row is shown
            // Splits at the first "=", so a preset's text could itself contain one.
            const int at = p.indexOf(u'=');
            sheet.setFieldText(p.left(at).toInt(), p.mid(at + 1));
        }
        // Must follow the presets: once a box has had the focus, changes are no longer quiet.
        goTo(field);
        for (QChar c : typed)
            c == u'\b' ? press(Qt::Key_Backspace) : press(c.toLatin1());
        QCOMPARE(sheet.fieldText(field), shown);
        QCOMPARE(sheet.lblWBC->text(), sum);
        QCOMPARE(sheet.fieldText(CountErr), check);
    }

    void oneTypedInTheRemarksGivesTheFilmTemplate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("film");
        // A 1 gives the template when nothing but blanks stands before it; after "x" it is
        // ordinary text.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1 after a blank") << " 1" << true;
        QTest::newRow("1 after other text") << "x1" << false;
    }
    void oneTypedInTheRemarksGivesTheFilmTemplate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, film);
        FCbc2 &sheet = open(41);
        // Taken before any typing, as the template makes the box grow to 200 while other text must
        // leave its height alone.
        const int before = box(Remarks)->height();
        goTo(Remarks);
        type(typed);
        QCOMPARE(sheet.fieldText(Remarks), film ? filmTemplate : typed);
        QCOMPARE(box(Remarks)->height(), film ? 200 : before);
        // Lets the layout settle after the growth; the geometry read below could otherwise be
        // stale. The taller box must stay within the sheet and clear of the layout number.
        QApplication::processEvents();
        QVERIFY(sheet.rect().contains(box(Remarks)->geometry()));
        QVERIFY(!box(Remarks)->geometry().intersects(box(Layout)->geometry()));
    }

    void leavingHaemoglobinCompletesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("a whole number") << "13"
                                        << "13.0";
        // Both markers are texts and not numbers, so completing them with ".0" as for 13 would
        // spoil them.
        QTest::newRow("the blank marker") << "<H>"
                                          << "<H>";
        QTest::newRow("the other marker") << "-786"
                                          << "-786";
    }
    void leavingHaemoglobinCompletesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FCbc2 &sheet = open(41);
        goTo(0);
        // Set as a whole and not typed, because a typed minus turns into <H> at once and "-786"
        // could never be entered key by key.
        sheet.setFieldText(0, typed);
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(1));
        QCOMPARE(sheet.fieldText(0), left);
    }

    // Where the focus goes; -1 is the save button.
    void theFocusMovesOn_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key"); // 0: the box typed full
        QTest::addColumn<int>("to");
        // Enter follows its own path: 13, then 20 and 21, back to 15 and on through the red-cell
        // values, and from 19 to the save button.
        QTest::newRow("Enter from the normoblast to the remarks") << Normoblast << int(Qt::Key_Return) << Remarks;
        QTest::newRow("Enter from the remarks to the layout") << Remarks << int(Qt::Key_Return) << Layout;
        QTest::newRow("Enter from the layout to TRBC") << Layout << int(Qt::Key_Return) << 15;
        QTest::newRow("Enter from TRBC") << 15 << int(Qt::Key_Return) << 16;
        QTest::newRow("Enter from MCHC to the save button") << 19 << int(Qt::Key_Return) << -1;
        QTest::newRow("Tab skips the check") << Normoblast << int(Qt::Key_Tab) << Remarks;
        // The arrow keys go by index, so unlike Enter and Tab they do stop at the locked check:
        // 13, 14, 15, and from 19 on to 20.
        QTest::newRow("Down to the check") << Normoblast << int(Qt::Key_Down) << CountErr;
        QTest::newRow("Down from the check") << CountErr << int(Qt::Key_Down) << 15;
        QTest::newRow("Up to the check") << 15 << int(Qt::Key_Up) << CountErr;
        QTest::newRow("Down from MCHC") << 19 << int(Qt::Key_Down) << Remarks;
        QTest::newRow("Down from the layout number") << Layout << int(Qt::Key_Down) << -1;
        QTest::newRow("a full count") << 2 << 0 << 3;
        QTest::newRow("a full MCHC") << 19 << 0 << Remarks;
        QTest::newRow("the layout number typed") << Layout << 0 << -1;
    }
    void theFocusMovesOn()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        FCbc2 &sheet = open(41);
        goTo(from);
        if (key) {
            press(Qt::Key(key));
        } else {
            // Clears the starting text so that exactly maxLength characters fit. The last one
            // fills the box, and that alone must move the focus, with no Enter.
            press(Qt::Key_Backspace);
            type(QString(sheet.maxLength(from), u'1'));
        }
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
    }

    void theStatusBarShowsTheHints_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("hint");
        QTest::newRow("haemoglobin")
            << 0 << "0 = Hide Line in Report, Minus (-) = <H> for blank spaces in result printings.";
        QTest::newRow("TLC") << 1 << "0 = Hide in Report, Minus (-) = -786 for blank spaces in result printings";
        QTest::newRow("platelets") << 3 << "0 = Hide in Report, Minus (-) = -786 for blank spaces in result printings";
        QTest::newRow("differential") << 12 << "B = To Calculate the Remaining %";
        QTest::newRow("normoblast") << Normoblast << "";
        QTest::newRow("MCV") << 17 << "";
        QTest::newRow("remarks") << Remarks << "1 = R.B.C. Morphology ...";
        QTest::newRow("layout number") << Layout << "";
    }
    void theStatusBarShowsTheHints()
    {
        QFETCH(int, field);
        QFETCH(QString, hint);
        FCbc2 &sheet = open(41);
        // The way to the tested field leads over other boxes, box 0 with its own hint among them,
        // so an empty expectation proves that an old hint is cleared.
        goTo(4);
        goTo(field);
        QCOMPARE(statusText(sheet), hint);
    }

    void aSavedCountReadsBack_data() { addDialectRows(); }
    void aSavedCountReadsBack()
    {
        // Comes before open(), so the sheet is opened on the workstation belonging to the data
        // row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        FCbc2 &sheet = open(7);
        // A first focus ends the quiet state, so the texts set below are counted as if entered by
        // the operator.
        goTo(1);
        // Boxes 4 to 7 give 60 + 30 + 5 + 5 = 100. The 2 in the normoblast box is not counted;
        // with it the sum would be 102 and the check would show an error.
        const QStringList typed{"12.5", "7500", "<H>", "250000", "60", "30", "5",
                                "5",    "",     "",    "",       "",   "",   "2",
                                "",     "4.8",  "42",  "88.5",   "29", "33", "Film normal.\r\nNo parasites.",
                                "3"};
        for (int i = 0; i < typed.size(); ++i)
            sheet.setFieldText(i, typed[i]);
        QCOMPARE(sheet.fieldText(CountErr), QString()); // the differential adds up
        sheet.save();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(storedTexts(QStringLiteral("tblCbc2"), columns, 7), typed);

        // Shown again as stored, quietly: the sum label as a new sheet has it.
        FCbc2 &again = open(7);
        // From here on the first reference is dead, since opening again destroyed that sheet.
        QCOMPARE(fieldTexts(again), typed);
        QCOMPARE(again.lblWBC->text(), QStringLiteral("/iSum WBC"));
    }

    // Opened from fixed-format result entry by its code, saved with Y from the keyboard.
    void opensFromResultEntryForABookedTest()
    {
        addBloodCountCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const auto saved =
            lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                         {line(52, QStringLiteral("CBC With Indices"), "400")}, QTime(9, 30));
        // value(0) gives 0 when no serial came back, where an index access would assert or crash.
        const int detail = saved.detailSerials.value(0);
        lab::SheetRequest request;
        request.code = QStringLiteral("tblCbc2");
        request.detailSerial = QString::number(detail);
        request.testName = QStringLiteral("CBC With Indices ");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString caption;
        // The steps run while the sheet is open. The title is copied out for the check below, and
        // a failing check inside leaves just the lambda.
        const bool opened = openAndDrive(lab::SheetCaller::ResultEntry, request, [&](lab::ResultSheet &sheet) {
            QVERIFY(qobject_cast<FCbc2 *>(&sheet));
            caption = sheet.windowTitle();
            // Waits for the focus instead of testing it once, as it may arrive after the sheet is
            // shown; keys typed earlier would go elsewhere.
            QTRY_COMPARE(focused(), sheet.testField(0));
            type(QStringLiteral("13"));
            press(Qt::Key_Return);
            // After 13 and Enter the focus is in box 1; three more Enters lead over boxes 1 to 3
            // to box 4. B there gives 100, as the rest of the differential is empty.
            for (int i = 1; i < 4; ++i)
                press(Qt::Key_Return);
            type(QStringLiteral("B"));
            // Five steps up: from box 4 to 3, 2, 1, 0 and then the save button, where Y saves.
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press('Y');
        });
        QVERIFY(opened);
        QCOMPARE(caption, QStringLiteral("CBC With Indices  For Patinet Id: A001.  (Amina Bibi)"));
        QCOMPARE(storedTexts(QStringLiteral("tblCbc2"), {"Heamoglobin", "Neutrophil", "CountErrMsg", "ActiveFormat"},
                             detail),
                 QStringList({"13.0", "100", "", "1"}));
    }
};

LAB_TEST_MAIN(tst_FCbc2)
#include "tst_fcbc2.moc"
