/*
 * Drives the FCulture sheet with keys and focus changes and checks its boxes, its medicine picker
 * and the row it stores in tblCulture. init() prepares a fresh Workstation with six medicines,
 * open() shows a sheet for a detail serial, and the other helpers act on the sheet held in
 * m_sheet, so open() must come first. Boxes go by number: 0 sample, 1 growth, 2 type, 3 to 12
 * sensitivities, 13 to 22 resistances, 23 remarks. Saving goes through the save button and a typed
 * y, or through save() directly.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/db/values.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/statuspanels.h"
#include "sheets/microbiology/fculture.h"
#include "sheets/microbiology/medicinepicker.h"
#include "sheets/microbiology/register.h"
#include "culturefixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::microbiology::FCulture;
using lab::microbiology::MedicinePicker;
using lab::ui::BoxGuard;

namespace {

// The stored row of a booked test (25 columns after DetailSerial's), Null
// as "<null>"; empty when there is none.
QStringList storedCultureRow(lab::db::Connection &c, int detailSerial)
{
    // value(0) gives an empty row when the query finds none, so the loop below does not run and
    // the list comes back empty.
    const auto row = c.query(QStringLiteral(R"(SELECT * FROM "tblCulture" WHERE "DetailSerial" = ?)"), {detailSerial})
                         .rows.value(0);
    QStringList out;
    // Starts at 1 to leave out DetailSerial. Index i of the result is then box i of the sheet,
    // which lets the tests compare the two directly.
    for (int i = 1; i < row.size(); ++i)
        out << (lab::db::isNullValue(row[i]) ? QStringLiteral("<null>") : lab::db::valueText(row[i]));
    return out;
}

// AMX and amx differ only in letter case, which the code lookup and the picker's sorting both have
// to cope with. AMX is listed first.
const QList<QStringList> CultureMedicines = {{"AMX", "Amoxicillin"},    {"CIP", "Ciprofloxacin"},
                                             {"GEN", "Gentamicin"},     {"amx", "Amoxicillin II"},
                                             {"NIT", "Nitrofurantoin"}, {"CEF", "Ceftriaxone"}};

} // namespace

// The helpers find boxes and picker through m_sheet, so a test may open a second sheet and go on
// using them.
class tst_FCulture : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after the station, and therefore destroyed before it even without cleanup().
    std::unique_ptr<FCulture> m_sheet;

    // Opening again replaces the sheet, so a reference from an earlier call must not be used
    // afterwards. The new sheet is built before the old one is destroyed.
    FCulture &open(int detailSerial)
    {
        m_sheet = std::make_unique<FCulture>();
        m_sheet->setWindowTitle(QStringLiteral("Culture  For Patinet Id: A001.  (Amina Bibi)"));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    // The first focus on a box (which goes to box 0) spent, then box i by a click.
    void goTo(int i)
    {
        // Beginning at the save button makes the start the same wherever the focus was. The n
        // typed there uses up the jump to box 0, so that the click can land in box i.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), box(i));
    }

    // Type 2 typed, the frame open and the focus in box i.
    void openFrameAt(int i)
    {
        // The boxes from 3 on lie inside Frame1 and can take the focus only while it is visible.
        // Typing 2 moves the focus to box 3 by itself, and the click then moves it on to box i.
        goTo(2);
        press('2');
        QVERIFY(m_sheet->Frame1->isVisible());
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    MedicinePicker &picker() { return *m_sheet->grdMediCodes; }

    // The "Select" cell of a medicine's row ticked (or cleared) with Space.
    void tick(int row)
    {
        // Space works on the current cell, so the cell is chosen first. A second call for the same
        // row clears the tick again.
        QTableWidget *grid = picker().grid();
        grid->setCurrentCell(row, MedicinePicker::Select);
        QTest::keyClick(grid, Qt::Key_Space);
    }

    // One entry for each row in the order shown, empty for a row without a number.
    QStringList numbers()
    {
        QStringList out;
        for (int r = 0; r < picker().rowCount(); ++r)
            out << picker().cellText(r, MedicinePicker::SNo);
        return out;
    }

    // Both ends are included: boxes(3, 12) is the whole sensitivity list, boxes(13, 22) the
    // resistances.
    QStringList boxes(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << m_sheet->fieldText(i);
        return out;
    }

private Q_SLOTS:
    // Needed for the opening by code through openFixFormatSheet; the other tests build FCulture
    // themselves.
    void initTestCase() { lab::microbiology::registerSheets(); }

    // Runs before each test and each data row. The medicines are in the table before a sheet is
    // opened.
    void init()
    {
        m_station = std::make_unique<Workstation>();
        addMedicines(lab::gCnn, CultureMedicines);
    }

    // The sheet goes first, while the station it was opened on still exists.
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FCulture &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 24);
        // The sample's "Enter Sample ..." is only a prompt; an untouched sheet stores an empty
        // text for it.
        QCOMPARE(boxes(0, 3), QStringList({"Enter Sample ...", "No growth seen after 48 hours at 37'C.", "1", ""}));
        QStringList captions, lengths;
        for (int i = 0; i < 24; ++i) {
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
        }
        // Three captions, two lists numbered 1 to 10 and the remarks make up the 24 boxes.
        QStringList expectedCaptions{"Sample:", "Growth:", "Type:"};
        for (int list = 0; list < 2; ++list)
            for (int k = 1; k <= 10; ++k)
                expectedCaptions << QString::number(k) + u'.';
        QCOMPARE(captions, expectedCaptions << "Remarks:");
        QCOMPARE(lengths.mid(0, 4), QStringList({"50", "50", "1", "50"}));
        QCOMPARE(lengths.last(), QStringLiteral("786"));
        QVERIFY(sheet.isMultiLine(23));
        // The frame starts open although the type is 1. Only a type typed in, or read as a change,
        // alters it.
        QVERIFY(sheet.Frame1->isVisible());
        QVERIFY(sheet.Frame1->isAncestorOf(box(3)));
        QVERIFY(sheet.Frame1->isAncestorOf(box(23)));
        QVERIFY(!sheet.grdMediCodes->isVisible());
        QCOMPARE(sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"))->findChildren<QLabel *>().value(0)->text(),
                 QStringLiteral("Type Valid Values= 1  &  2.   [2=Other Details]"));
        // A new sheet starts at the save button and not in its first box, which is why goTo() has
        // a first focus to use up.
        QCOMPARE(focused(), saveButton(sheet));
    }

    void theTypeRule_data()
    {
        // The columns are the key typed, whether a box refuses it, whether the frame is open
        // afterwards, where the focus ends and what the type box then holds.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("focus"); // -1: the save button
        QTest::addColumn<QString>("type");
        QTest::newRow("1 closes the frame") << "1" << false << false << -1 << "1";
        QTest::newRow("2 opens it, into the first sensitivity") << "2" << false << true << 3 << "2";
        // A refused key puts the type back to 1, and the rest follows from that: the frame closes
        // and the focus goes to the save button, as if 1 had been typed.
        QTest::newRow("3 is refused") << "3" << true << false << -1 << "1";
        QTest::newRow("0 is refused") << "0" << true << false << -1 << "1";
        QTest::newRow("a letter is refused") << "x" << true << false << -1 << "1";
        // The blank is neither refused nor acted on: it stays in the box, the frame stays as it
        // was and the focus does not move.
        QTest::newRow("a blank waits") << " " << false << true << 2 << " ";
    }
    void theTypeRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(bool, frame);
        QFETCH(int, focus);
        QFETCH(QString, type);
        FCulture &sheet = open(41);
        goTo(2);
        // In place before the key is pressed, because the refusal shows its message box during
        // that key press.
        BoxGuard boxes;
        press(typed[0].toLatin1());
        QCOMPARE(boxes.requests().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Invalid Type Input"));
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
        }
        QCOMPARE(sheet.fieldText(2), type);
        QCOMPARE(sheet.Frame1->isVisible(), frame);
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : box(focus));
    }

    // Where the focus goes from a box on a key; -1 is the save button.
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("remarks");
        const int none = Qt::NoModifier;
        QTest::newRow("Enter in the sample") << "2" << 0 << int(Qt::Key_Return) << none << 1 << "";
        QTest::newRow("Enter in a medicine") << "2" << 7 << int(Qt::Key_Return) << none << 8 << "";
        // Enter belongs to the text here, so the focus stays and the box holds a line break, read
        // back as "\r\n". The next two rows show the keys that do lead out.
        QTest::newRow("Enter in the remark breaks the line")
            << "2" << 23 << int(Qt::Key_Return) << none << 23 << "\r\n";
        QTest::newRow("F5 leaves the remark") << "2" << 23 << int(Qt::Key_F5) << none << -1 << "";
        QTest::newRow("Ctrl+W leaves the remark") << "2" << 23 << int(Qt::Key_W) << int(Qt::ControlModifier) << -1 << "";
        QTest::newRow("Down from the type into the open frame") << "2" << 2 << int(Qt::Key_Down) << none << 3 << "";
        // With the frame closed, boxes 3 to 23 cannot take the focus, so the way down from the
        // type ends at the save button.
        QTest::newRow("Down from the type, the frame closed") << "1" << 2 << int(Qt::Key_Down) << none << -1 << "";
        QTest::newRow("Up and Down stay in the remark") << "2" << 23 << int(Qt::Key_Up) << none << 23 << "";
    }
    void keysMoveTheFocus()
    {
        QFETCH(QString, type);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, remarks);
        FCulture &sheet = open(41);
        // The type is typed first, since it decides whether the frame, and with it the starting
        // box of the row, is open.
        goTo(2);
        press(type[0].toLatin1());
        goTo(from);
        QApplication::processEvents();
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
        // Compared in each row, so a key that should only move the focus must not leave text in
        // the remark.
        QCOMPARE(sheet.fieldText(23), remarks);
    }

    void aFullBoxMovesOn_data()
    {
        // The lengths are the boxes' maximum lengths, 50 for a medicine and 786 for the remark.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("then");
        QTest::newRow("a medicine") << 12 << 50 << 13;
        QTest::newRow("the last medicine, into the remark") << 22 << 50 << 23;
        QTest::newRow("the remark, to the save button") << 23 << 786 << -1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, length);
        QFETCH(int, then);
        FCulture &sheet = open(41);
        openFrameAt(field);
        // One character short of the limit must not move the focus; only the one that fills the
        // box does. For a medicine that is the 50th after 49.
        type(QString(length - 1, QLatin1Char('a')));
        QCOMPARE(focused(), box(field));
        press('a');
        QCOMPARE(focused(), then < 0 ? saveButton(sheet) : box(then));
    }

    // A medicine box left holding a code of the list shows the medicine's name.
    void aCodeBecomesItsName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a code") << "CIP" << "Ciprofloxacin";
        QTest::newRow("blanks around it") << "  GEN " << "Gentamicin";
        // Amx equals neither AMX nor amx exactly, so letter case is ignored and the earlier entry
        // wins: Amoxicillin, not Amoxicillin II.
        QTest::newRow("another letter case, the first of the list") << "Amx" << "Amoxicillin";
        QTest::newRow("no such code") << "XYZ" << "XYZ";
        QTest::newRow("a name stays") << "Gentamicin" << "Gentamicin";
        // Blanks are disregarded for the lookup only. Where no code matches, the text keeps them.
        QTest::newRow("blanks stay as typed") << " XYZ " << " XYZ ";
        QTest::newRow("an empty box stays empty") << "" << "";
    }
    void aCodeBecomesItsName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FCulture &sheet = open(41);
        // Box 14 is the second resistance, so the lookup is tried outside the sensitivities.
        openFrameAt(14);
        for (QChar c : typed)
            QTest::keyClick(focused(), c.toLatin1());
        // While typing, the text stays as it is. The code is replaced only when Enter leaves the
        // box.
        QCOMPARE(sheet.fieldText(14), typed);
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(15));
        QCOMPARE(sheet.fieldText(14), shown);
    }

    void f1OpensThePickerOnlyFromAMedicine_data()
    {
        // An empty caption marks a box where F1 must not open the picker.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the sample") << 0 << "";
        QTest::newRow("the remark") << 23 << "";
        QTest::newRow("a sensitivity") << 5 << "Sensitivity of the Medicine";
        QTest::newRow("the last sensitivity") << 12 << "Sensitivity of the Medicine";
        QTest::newRow("a resistance") << 15 << "Resistance to the Medicine";
    }
    void f1OpensThePickerOnlyFromAMedicine()
    {
        QFETCH(int, field);
        QFETCH(QString, caption);
        FCulture &sheet = open(41);
        openFrameAt(field);
        press(Qt::Key_F1);
        QCOMPARE(sheet.grdMediCodes->isVisible(), !caption.isEmpty());
        // Where the picker stays closed, the focus must not have moved, and there is no list to
        // look at.
        if (caption.isEmpty()) {
            QCOMPARE(focused(), box(field));
            return;
        }
        QCOMPARE(sheet.grdMediCodes->caption(), caption);
        QVERIFY(sheet.grdMediCodes->isAncestorOf(focused()));
        // The list by code, letter case aside.
        QStringList codes;
        for (int r = 0; r < picker().rowCount(); ++r)
            codes << picker().cellText(r, MedicinePicker::Code);
        // AMX and amx are equal when letter case is ignored, so their order is left open and only
        // the four codes after them are compared.
        QCOMPARE(codes.size(), 6);
        QCOMPARE(codes.mid(2), QStringList({"CEF", "CIP", "GEN", "NIT"}));
    }

    // Rows ticked are numbered in picking order; closing the picker writes
    // them into the list of the box F1 was pressed in and returns there.
    void picksFillTheirListInPickingOrder_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QList<int>>("ticks"); // rows of the list by code; a row again clears its tick
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("list");
        // By code: AMX/amx (0, 1), CEF 2, CIP 3, GEN 4, NIT 5.
        const QStringList kept = {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k10"};
        // Row 4 is ticked first, then 2, then 5, so they carry 1, 2 and 3. Boxes 3 to 5 receive
        // Gentamicin, Ceftriaxone and Nitrofurantoin; the places after them keep their text.
        QTest::newRow("three picks from a sensitivity")
            << 5 << QList<int>{4, 2, 5} << QStringList{"", "", "2", "", "1", "3"}
            << QStringList{"Gentamicin", "Ceftriaxone", "Nitrofurantoin", "k4", "k5", "k6", "k7", "k8", "k9", "k10"};
        // Row 4 takes number 1 and gives it up again, but the others are not renumbered: row 2
        // keeps 2 and row 5 gets 3. Nothing is written to place 1, which keeps k1.
        QTest::newRow("a tick cleared leaves a gap") << 20 << QList<int>{4, 2, 4, 5} << QStringList{"", "", "2", "", "", "3"}
            << QStringList{"k1", "Ceftriaxone", "Nitrofurantoin", "k4", "k5", "k6", "k7", "k8", "k9", "k10"};
        QTest::newRow("nothing picked") << 3 << QList<int>{} << QStringList{"", "", "", "", "", ""} << kept;
    }
    void picksFillTheirListInPickingOrder()
    {
        QFETCH(int, field);
        QFETCH(QList<int>, ticks);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, list);
        FCulture &sheet = open(41);
        openFrameAt(field);
        // The number of the box before the list, so place k is box base + k: from 3 for the
        // sensitivities, from 13 for the resistances.
        const int base = field < 13 ? 2 : 12;
        // Each box is given its own text beforehand, so one that is cleared or overwritten by
        // mistake can be told apart.
        for (int k = 1; k <= 10; ++k)
            sheet.setFieldText(base + k, u'k' + QString::number(k));
        // The list F1 was not pressed in, noted before the picks to show afterwards that it was
        // left alone.
        const QStringList other = boxes(base == 2 ? 13 : 3, base == 2 ? 22 : 12);
        press(Qt::Key_F1);
        for (int row : ticks)
            tick(row);
        // this-> is needed because the fetched variable of the same name hides the method.
        QCOMPARE(this->numbers(), numbers);
        // Tab leaves the picker, which closes it and writes the picks into the boxes.
        press(Qt::Key_Tab);
        QVERIFY(!sheet.grdMediCodes->isVisible());
        QCOMPARE(focused(), box(field));
        QCOMPARE(boxes(base + 1, base + 10), list);
        QCOMPARE(boxes(base == 2 ? 13 : 3, base == 2 ? 22 : 12), other);
        // The next opening starts without numbers or ticks.
        press(Qt::Key_F1);
        QCOMPARE(this->numbers(), QStringList(6, QString()));
        // The counting starts over as well: the first tick after reopening is number 1 and does
        // not continue from the last pick.
        tick(3);
        QCOMPARE(picker().cellText(3, MedicinePicker::SNo), QStringLiteral("1"));
    }

    // A number typed into "SNo" ticks its row, 0 clears the tick; neither renumbers.
    void aNumberTypedTicksItsRow()
    {
        open(41);
        openFrameAt(3);
        press(Qt::Key_F1);
        QTableWidget *grid = picker().grid();
        // A number is taken only once its cell is left, so the lambda moves to another column of
        // the same row after the key.
        const auto typeNumber = [&](int row, char digit) {
            grid->setCurrentCell(row, MedicinePicker::SNo);
            QTest::keyClick(grid, digit);
            grid->setCurrentCell(row, MedicinePicker::Code); // the cell is left: its text is taken
        };
        typeNumber(2, '7');
        QCOMPARE(picker().cellText(2, MedicinePicker::Select), QStringLiteral("1"));
        QCOMPARE(picker().cellText(2, MedicinePicker::SNo), QStringLiteral("7"));
        // The next tick continues from the highest number in the list, 7 + 1 = 8, and not from the
        // count of ticked rows, which would give 2.
        tick(4);
        QCOMPARE(picker().cellText(4, MedicinePicker::SNo), QStringLiteral("8"));
        // Typing 0 unticks row 2, and row 4 keeps its 8 even though it is now the only pick.
        typeNumber(2, '0');
        QCOMPARE(picker().cellText(2, MedicinePicker::Select), QStringLiteral("0"));
        QCOMPARE(picker().cellText(4, MedicinePicker::SNo), QStringLiteral("8"));
    }

    void elevenPicksFillTenBoxes()
    {
        // Five more medicines beside the six of init() make eleven, one more than a list has
        // boxes. They are added before the sheet is opened.
        for (int i = 0; i < 5; ++i)
            lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblCultureHelp" VALUES (?, ?))"),
                              {QStringLiteral("Z%1").arg(i), QStringLiteral("Medicine %1").arg(i)});
        FCulture &sheet = open(41);
        openFrameAt(3);
        press(Qt::Key_F1);
        QCOMPARE(picker().rowCount(), 11);
        for (int r = 0; r < 11; ++r)
            tick(r);
        press(Qt::Key_Tab);
        // Picks 1 to 10 go into boxes 3 to 12. The eleventh is dropped; it must not run over into
        // box 13, the first resistance.
        QCOMPARE(sheet.fieldText(3), picker().cellText(0, MedicinePicker::Name));
        QCOMPARE(sheet.fieldText(12), picker().cellText(9, MedicinePicker::Name));
        QCOMPARE(sheet.fieldText(13), QString());
    }

    // No medicine list: the picker opens empty and closing it changes nothing.
    void withoutAListThePickerIsEmpty()
    {
        // Emptied before the sheet is opened, so the sheet has no medicine to offer or to look up.
        lab::gCnn.execute(QStringLiteral(R"(DELETE FROM "tblCultureHelp")"));
        FCulture &sheet = open(41);
        openFrameAt(4);
        sheet.setFieldText(4, QStringLiteral("AMX"));
        press(Qt::Key_F1);
        QCOMPARE(picker().rowCount(), 0);
        press(Qt::Key_Tab);
        // AMX stays a code, because there is no list left to find its name in.
        QCOMPARE(boxes(3, 5), QStringList({"", "AMX", ""}));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        // The station of the data row takes the place of the one from init(), so the medicines
        // have to be added again.
        LAB_WORKSTATION_FOR_ROW(m_station);
        addMedicines(lab::gCnn, CultureMedicines);
        // Untouched: the initial texts, the prompt and every medicine as an empty text.
        saveAsOffered(open(7));
        QCOMPARE(storedCultureRow(lab::gCnn, 7),
                 cultureRow("", "No growth seen after 48 hours at 37'C.", "1", {}, {}, ""));
        // Removes the row just saved, so that the sheet opened next for serial 7 starts as a new
        // one.
        lab::gCnn.execute(QStringLiteral(R"(DELETE FROM "tblCulture")"));

        FCulture &sheet = open(7);
        goTo(0);
        sheet.setFieldText(0, QStringLiteral("Urine"));
        sheet.setFieldText(1, QStringLiteral("E. coli grown."));
        // Backspace clears the initial 1 before 2 is typed. That moves the focus to box 3, so the
        // cip that follows goes into the first sensitivity, and Enter turns it into Ciprofloxacin.
        box(2)->setFocus(Qt::MouseFocusReason);
        press(Qt::Key_Backspace);
        press('2');
        type(QStringLiteral("cip"));
        press(Qt::Key_Return);
        sheet.setFieldText(13, QStringLiteral("Ampicillin"));
        sheet.setFieldText(23, QStringLiteral("Colony count\r\nabove 10^5."));
        // The y is the answer that saves, and it counts only while the save button has the focus.
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        const CultureRow saved = cultureRow("Urine", "E. coli grown.", "2", {"Ciprofloxacin"}, {"Ampicillin"},
                                            "Colony count\r\nabove 10^5.");
        QCOMPARE(storedCultureRow(lab::gCnn, 7), saved);

        // A new sheet for the same serial shows that the values come from the stored row. The type
        // 2 it reads also leaves the frame open.
        FCulture &again = open(7);
        QCOMPARE(boxes(0, 23), saved);
        QVERIFY(again.Frame1->isVisible());
    }

    // A type-1 row keeps the medicines it held. Its type is the new sheet's
    // own "1", so reading it changes no text and the frame stays as it opened.
    void aTypeOneRowKeepsItsMedicines()
    {
        saveCulture(lab::gCnn, 8, cultureRow("Pus", "No growth", "1", {"Gentamicin"}, {}, "x"));
        FCulture &sheet = open(8);
        QVERIFY(sheet.Frame1->isVisible());
        QCOMPARE(sheet.fieldText(3), QStringLiteral("Gentamicin"));
        // Saved without touching a box, so the medicine can only have come through the reading and
        // writing of the row.
        sheet.save();
        QCOMPARE(storedCultureRow(lab::gCnn, 8).value(3), QStringLiteral("Gentamicin"));
    }

    // Opened from result entry by its code (blanks around it), for the booked test.
    void opensFromResultEntryForItsCode()
    {
        lab::SheetRequest request;
        // The blank after the code must be ignored when the registered sheet is looked up.
        request.code = QStringLiteral("tblCulture ");
        request.detailSerial = QStringLiteral("55");
        request.testName = QStringLiteral("Urine Culture & Sensitivity");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString caption;
        QWidget owner;
        owner.show();
        // openFixFormatSheet returns only after the sheet is closed, so the keys are queued
        // beforehand. The timer fires in the event loop the sheet runs while it is open.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<FCulture *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check leaves the lambda early. The guard then closes the sheet, as the call
            // below would otherwise wait for ever.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            caption = sheet->windowTitle();
            // Repeated until it holds or times out, since the focus arrives through the event loop
            // some time after the sheet appears.
            QTRY_COMPARE(focused(), sheet->testField(0));
            type(QStringLiteral("Urine"));
            sheet->cmdSave->setFocus(Qt::OtherFocusReason);
            // A capital Y saves just as the small one does, and closes the sheet.
            press('Y');
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(caption, QStringLiteral("Urine Culture & Sensitivity  For Patinet Id: A001.  (Amina Bibi)"));
        // The row is stored under the serial that the request carried as text, "55".
        QCOMPARE(storedCultureRow(lab::gCnn, 55).value(0), QStringLiteral("Urine"));
    }
};

// The moc include comes last because it needs the full class definition above it.
LAB_TEST_MAIN(tst_FCulture)
#include "tst_fculture.moc"
