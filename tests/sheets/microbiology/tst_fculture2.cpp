/*
 * Drives the microbiology culture sheet FCulture2 as an operator would, with keys, clicks and its
 * medicine picker, and checks focus, box texts and the stored row. Each test gets its own
 * workstation and medicine list from init, then calls open to build and show a sheet for a detail
 * serial. The helpers goTo, box, boxes, mark and column all work on that current sheet, so open
 * has to come first. Picks made in the picker reach the sheet's boxes when Tab closes it, and a
 * save writes the boxes to tblCulture2, where storedRow reads them back.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/ui/msgbox.h"
#include "sheets/microbiology/fculture2.h"
#include "sheets/microbiology/medicinepicker.h"
#include "sheets/microbiology/register.h"
#include "culturefixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <numeric>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::microbiology::FCulture2;
using lab::microbiology::MedicinePicker;
using lab::ui::BoxGuard;

namespace {

// By display order: NIT (none) 0, CIP 1, AMK 2, GEN 3 (equal orders by
// code), AMX 4, CEF 5, IMP 6, cip 7.
const QList<QStringList> Culture2Medicines = {{"AMX", "Amoxicillin", "3"}, {"CIP", "Ciprofloxacin", "1"},
                                              {"GEN", "Gentamicin", "2"},  {"NIT", "Nitrofurantoin", ""},
                                              {"CEF", "Ceftriaxone", "5"}, {"AMK", "Amikacin", "2"},
                                              {"IMP", "Imipenem", "7"},    {"cip", "Cipro lower case", "9"}};

// Boxes are addressed by index: 0 to 3 are sample, smear, culture and type, 4 the organism, 5 to
// 24 the medicine names, 25 to 44 their letters, 45 the remark. Name 5 + k belongs to letter 25 +
// k, so the third medicine is boxes 7 and 27.
constexpr int Organism = 4;
constexpr int FirstName = 5;
constexpr int FirstLetter = 25;
constexpr int Remarks = 45;

// Texts come in the order of culture2Columns, the same order as culture2Row and fieldTexts, so the
// lists can be compared whole; entry 0 is the sample.
QStringList storedRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblCulture2"), culture2Columns(), detailSerial);
}

} // namespace

// Qt Test runs init and cleanup around every data row, not just around every test, so no row sees
// the sheet or the records of the one before.
class tst_FCulture2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FCulture2> m_sheet;

    // Replaces the sheet held in m_sheet. A reference from an earlier call dangles afterwards,
    // which matters where a test opens twice.
    FCulture2 &open(int detailSerial)
    {
        m_sheet = std::make_unique<FCulture2>();
        // The form in which result entry titles a sheet: test name, lab number, patient. The
        // spelling matches what opensFromResultEntryForItsCode expects.
        m_sheet->setWindowTitle(QStringLiteral("Culture  For Patinet Id: A001.  (Amina Bibi)"));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

    // The first focus on a box (which goes to box 0) spent, then box i by a click.
    void goTo(int i)
    {
        // Without the 'n' on the save button, the click below would be the first focus on a box
        // and would end in box 0 instead of box i.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        // A failed QCOMPARE returns from this helper alone; the calling test records the failure
        // but runs on.
        QCOMPARE(focused(), box(i));
    }

    MedicinePicker &picker() { return *m_sheet->grdMediCodes; }

    // A letter typed on a row of the picker, as the operator types it.
    void mark(int row, char letter)
    {
        // The key acts on the current cell, so the Select cell of the row is made current first.
        // With the standard list, mark(4, 'r') puts "R" on Amoxicillin.
        QTableWidget *grid = picker().grid();
        grid->setCurrentCell(row, MedicinePicker::Select);
        QTest::keyClick(grid, letter);
    }

    // Both ends are included: boxes(0, 5) gives six texts. The result is empty when from is above
    // to.
    QStringList boxes(int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << m_sheet->fieldText(i);
        return out;
    }

    // One text per row from the top, so the Code column also shows the display order.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < picker().rowCount(); ++r)
            out << picker().cellText(r, c);
        return out;
    }

    // The medicine table filled with n1..n20 and its letters with l1..l20.
    void fillTable()
    {
        // k = 0 writes "n1" to box 5 and "l1" to box 25; k = 19 writes "n20" to box 24 and "l20"
        // to box 44. All texts differ, so a box that was overwritten or shifted shows up.
        for (int k = 0; k < 20; ++k) {
            m_sheet->setFieldText(FirstName + k, u'n' + QString::number(k + 1));
            m_sheet->setFieldText(FirstLetter + k, u'l' + QString::number(k + 1));
        }
    }

private Q_SLOTS:
    // Runs once, before the first init. The result-entry test needs it, since it asks for its
    // sheet by code instead of constructing one.
    void initTestCase() { lab::microbiology::registerSheets(); }

    // The station comes first: the medicines are written through lab::gCnn, and a new station
    // starts without them.
    void init()
    {
        m_station = std::make_unique<Workstation>();
        addMedicines2(lab::gCnn, Culture2Medicines);
    }

    // The sheet is destroyed before the station it was opened on.
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FCulture2 &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 46);
        QCOMPARE(boxes(0, 5), QStringList({"Urine", "", "No growth seen after 48 hours at 37'C.", "1", "", ""}));
        QStringList captions, lengths;
        for (int i = 0; i < 46; ++i) {
            // A hidden caption is noted as "-". The letter boxes 25 to 44 have none of their own,
            // which gives the twenty dashes expected below.
            captions << (sheet.fieldCaption(i)->isVisible() ? sheet.fieldCaption(i)->text() : QStringLiteral("-"));
            lengths << QString::number(sheet.maxLength(i));
        }
        QStringList expectedCaptions{"Sample:", "Smear:", "Culture:", "Type:", "Organism Name(s):"};
        for (int k = 1; k <= 20; ++k)
            expectedCaptions << QString::number(k) + u'.';
        for (int k = 1; k <= 20; ++k)
            expectedCaptions << QStringLiteral("-");
        QCOMPARE(captions, expectedCaptions << "Remarks:");
        QCOMPARE(lengths.mid(0, 6), QStringList({"50", "786", "50", "1", "50", "50"}));
        QCOMPARE(lengths.mid(FirstLetter, 1), QStringList{"50"});
        QCOMPARE(lengths.last(), QStringLiteral("786"));
        // In these two boxes Enter belongs to the text, so F5 or Ctrl+W is needed to leave them;
        // see keysMoveTheFocus.
        for (int i = 0; i < 46; ++i)
            QCOMPARE(sheet.isMultiLine(i), i == 1 || i == Remarks);
        // The frame holds the organism and the table; the remark stands below it.
        for (int i = 0; i < 46; ++i)
            QCOMPARE(sheet.Frame1->isAncestorOf(box(i)), i >= Organism && i <= 44);
        // The frame is open although the type starts as "1": the rule acts on a key typed in the
        // type box, not on the initial text. Tests can therefore go straight to a box in the frame
        // on a new sheet.
        QVERIFY(sheet.Frame1->isVisible());
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblLegend"))->text(),
                 QStringLiteral("S = Sensitive , R = Resistane , I = Intermediate"));
        QVERIFY(!sheet.grdMediCodes->isVisible());
        // A child of a closed frame could not be shown. Being outside it, the picker can open
        // while the type is 1, as f1OutsideTheTable relies on.
        QVERIFY(!sheet.Frame1->isAncestorOf(sheet.grdMediCodes));
        QCOMPARE(statusText(sheet), QStringLiteral("Type Valid Values= 1  &  2."));
        // isHidden asks for the button's own state, so it holds whether or not its parent is
        // shown.
        QVERIFY(sheet.cmdImportCultureCodes->isHidden());
        QCOMPARE(focused(), saveButton(sheet));
        // The tab order: the save button, then every box by index.
        QList<int> order;
        // The focus chain is a ring, so the walk ends when it is back at the save button. Widgets
        // that are not boxes give index -1 and are passed over.
        for (QWidget *w = sheet.cmdSave->nextInFocusChain(); w != sheet.cmdSave; w = w->nextInFocusChain())
            if (const int i = sheet.txtTestFields.indexOf(w); i >= 0)
                order << i;
        QList<int> byIndex(46);
        std::iota(byIndex.begin(), byIndex.end(), 0);
        QCOMPARE(order, byIndex);
    }

    // Only a manager is offered the import.
    void theImportIsAManagersOnly()
    {
        // The login precedes the opening of the sheet. With the station's default login,
        // aNewSheetShowsItsDesign finds the same button hidden.
        m_station->logInAsManager();
        FCulture2 &sheet = open(41);
        QVERIFY(sheet.cmdImportCultureCodes->isVisible());
        QCOMPARE(sheet.cmdImportCultureCodes->text(), QStringLiteral("Get New Codes ..."));
    }

    void theTypeRule_data()
    {
        // The three outcomes differ in where the focus ends: an accepted 1 and a refused key both
        // go to the save button, 2 goes into the frame, and a blank keeps the focus in box 3 with
        // the frame open.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("focus"); // -1: the save button
        QTest::addColumn<QString>("type");
        QTest::newRow("1 closes the frame") << "1" << false << false << -1 << "1";
        QTest::newRow("2 opens it, into the organism") << "2" << false << true << Organism << "2";
        QTest::newRow("3 is refused") << "3" << true << false << -1 << "1";
        QTest::newRow("a letter is refused") << "x" << true << false << -1 << "1";
        QTest::newRow("a blank waits") << " " << false << true << 3 << " ";
    }
    void theTypeRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QFETCH(bool, frame);
        QFETCH(int, focus);
        QFETCH(QString, type);
        FCulture2 &sheet = open(41);
        goTo(3);
        // Has to exist before the key is pressed, so that the message box is recorded as a
        // request. The local name hides the boxes() helper in this test.
        BoxGuard boxes;
        press(typed[0].toLatin1());
        QCOMPARE(boxes.requests().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Invalid Type Input"));
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
        }
        // A refused key does not stay: the box holds "1" again, as before the key.
        QCOMPARE(sheet.fieldText(3), type);
        QCOMPARE(sheet.Frame1->isVisible(), frame);
        // The remark stays open whatever the type.
        QVERIFY(box(Remarks)->isVisible());
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : box(focus));
    }

    // Where the focus goes from a box on a key; -1 is the save button.
    void keysMoveTheFocus_data()
    {
        // The smear is compared in every row, so a key that moves the focus is also shown to leave
        // no character behind. Enter in the smear is the one row that adds text.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("smear");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Enter in the smear breaks the line") << "2" << 1 << int(Qt::Key_Return) << none << 1 << "\r\n";
        QTest::newRow("F5 leaves the smear for the culture") << "2" << 1 << int(Qt::Key_F5) << none << 2 << "";
        QTest::newRow("Ctrl+W leaves the smear") << "2" << 1 << int(Qt::Key_W) << ctrl << 2 << "";
        QTest::newRow("Down stays in the smear") << "2" << 1 << int(Qt::Key_Down) << none << 1 << "";
        QTest::newRow("Enter in the organism") << "2" << Organism << int(Qt::Key_Return) << none << 5 << "";
        QTest::newRow("Enter in the last name, to the first letter")
            << "2" << 24 << int(Qt::Key_Return) << none << 25 << "";
        QTest::newRow("Enter in the last letter, to the remark")
            << "2" << 44 << int(Qt::Key_Return) << none << 45 << "";
        QTest::newRow("F5 leaves the remark") << "2" << Remarks << int(Qt::Key_F5) << none << -1 << "";
        QTest::newRow("Ctrl+W leaves the remark") << "2" << Remarks << int(Qt::Key_W) << ctrl << -1 << "";
        QTest::newRow("Down from the type into the open frame") << "2" << 3 << int(Qt::Key_Down) << none << 4 << "";
        // With the frame closed, Down passes over the remark too, although that box is visible,
        // and ends on the save button.
        QTest::newRow("Down from the type, the frame closed") << "1" << 3 << int(Qt::Key_Down) << none << -1 << "";
    }
    void keysMoveTheFocus()
    {
        QFETCH(QString, type);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, smear);
        FCulture2 &sheet = open(41);
        goTo(3);
        // The type is typed, not set, because the key is what opens or closes the frame. The focus
        // has moved by then, hence the second goTo.
        press(type[0].toLatin1());
        goTo(from);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
        QCOMPARE(sheet.fieldText(1), smear);
    }

    void aFullBoxMovesOn_data()
    {
        // The length is the box's maximum. The move comes with the character that fills it, not
        // with one too many.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("then");
        QTest::newRow("the smear, to the culture") << 1 << 786 << 2;
        QTest::newRow("the organism") << Organism << 50 << 5;
        QTest::newRow("the last letter, to the remark") << 44 << 50 << Remarks;
        QTest::newRow("the remark, to the save button") << Remarks << 786 << -1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, length);
        QFETCH(int, then);
        FCulture2 &sheet = open(41);
        goTo(field);
        // One short of full must not move the focus: for the smear, 785 letters stay in box 1 and
        // the 786th goes on to box 2.
        type(QString(length - 1, QLatin1Char('a')));
        QCOMPARE(focused(), box(field));
        press('a');
        QCOMPARE(focused(), then < 0 ? saveButton(sheet) : box(then));
    }

    // A medicine name box left holding a code of the list shows its name;
    // the organism and the letters are no medicine boxes.
    void aCodeBecomesItsName_data()
    {
        // Blanks around the code and its letter case are ignored. "Cip" fits both CIP (order 1)
        // and cip (order 9), and the one earlier in the display order wins. A text that fits no
        // code is kept as typed.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the first name") << 5 << " CIP "
                                        << "Ciprofloxacin";
        QTest::newRow("the last name") << 24 << "gen"
                                       << "Gentamicin";
        QTest::newRow("the first of the list in any letter case") << 10 << "Cip"
                                                                  << "Ciprofloxacin";
        QTest::newRow("no such code") << 6 << "XYZ"
                                      << "XYZ";
        QTest::newRow("the organism") << Organism << "CIP"
                                      << "CIP";
        QTest::newRow("a letter") << 25 << "CIP"
                                  << "CIP";
    }
    void aCodeBecomesItsName()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FCulture2 &sheet = open(41);
        goTo(field);
        type(typed);
        // The name is put in as the box is left, and Enter leaves it for the next index, even
        // across groups: from 24 to 25.
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(field + 1));
        QCOMPARE(sheet.fieldText(field), shown);
    }

    // Letters typed in the picker (rows by display order) fill the table
    // when it closes: sensitive first, then resistant, then intermediate,
    // each in the list's order; the rest of the table keeps its text.
    void lettersFillTheTableSensitiveFirst_data()
    {
        // The last entry of each expected list is the first box that must be untouched. "4r 1s 7i
        // 2S" marks four rows: sensitive 1 and 2, resistant 4, intermediate 7, then box 9 still
        // holds "n5".
        QTest::addColumn<QString>("marks"); // row and the key typed there, in typing order
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("letters");
        QTest::newRow("four medicines") << "4r 1s 7i 2S"
                                        << QStringList{"Ciprofloxacin", "Amikacin", "Amoxicillin", "Cipro lower case",
                                                       "n5"}
                                        << QStringList{"S", "S", "R", "I", "l5"};
        // Row 3 gets "S", then "R" in its place. It comes before row 0, which is higher in the
        // list, because resistant goes ahead of intermediate.
        QTest::newRow("a letter typed again replaces it")
            << "3s 3r 0i" << QStringList{"Gentamicin", "Nitrofurantoin", "n3"} << QStringList{"R", "I", "l3"};
        QTest::newRow("other keys leave no letter") << "5x" << QStringList{"n1"} << QStringList{"l1"};
        QTest::newRow("nothing marked") << "" << QStringList{"n1"} << QStringList{"l1"};
    }
    void lettersFillTheTableSensitiveFirst()
    {
        QFETCH(QString, marks);
        QFETCH(QStringList, names);
        QFETCH(QStringList, letters);
        FCulture2 &sheet = open(41);
        fillTable();
        sheet.setFieldText(Organism, QStringLiteral("E. coli"));
        // F1 from a box of the table puts the organism in the picker's caption. Closing returns to
        // the first name, not to box 7.
        goTo(7);
        press(Qt::Key_F1);
        QVERIFY(picker().isVisible());
        QCOMPARE(picker().caption(), QStringLiteral("Medicine For E. coli"));
        QCOMPARE(picker().geometry(), sheet.Frame1->geometry());
        QCOMPARE(picker().grid()->currentColumn(), int(MedicinePicker::Select));
        QVERIFY(picker().isAncestorOf(focused()));
        // The row numbers in the marks depend on this order.
        QCOMPARE(column(MedicinePicker::Code), QStringList({"NIT", "CIP", "AMK", "GEN", "AMX", "CEF", "IMP", "cip"}));
        for (const QString &m : marks.split(u' ', Qt::SkipEmptyParts)) {
            mark(m.left(1).toInt(), m[1].toLatin1());
            picker().grid()->setCurrentCell(0, MedicinePicker::Code); // an editor the key opened is closed
        }
        // Taken before Tab, so the comparison at the end shows that filling the table did not
        // clear the letters.
        const QStringList before = column(MedicinePicker::Select);
        press(Qt::Key_Tab);
        QVERIFY(!picker().isVisible());
        QCOMPARE(focused(), box(FirstName));
        QCOMPARE(boxes(FirstName, FirstName + int(names.size()) - 1), names);
        QCOMPARE(boxes(FirstLetter, FirstLetter + int(letters.size()) - 1), letters);
        QCOMPARE(boxes(FirstName + 10, FirstName + 19).last(), QStringLiteral("n20"));
        // The letters stay for the next opening.
        goTo(12);
        press(Qt::Key_F1);
        QCOMPARE(column(MedicinePicker::Select), before);
    }

    // Only the upper-case letters the picker writes are taken: a cell edited
    // by hand to "s" is not, nor a marked row whose "SNo" was typed into
    // (which writes "1" over its letter).
    void onlyTheLettersThePickerWritesAreTaken()
    {
        open(41);
        goTo(5);
        press(Qt::Key_F1);
        QTableWidget *grid = picker().grid();
        // The picker's own key handling turns 's' into "S", which is taken.
        mark(1, 's');
        mark(2, 'r');
        grid->setCurrentCell(3, MedicinePicker::Select);
        // With an editor open the key goes to the editor and not to the picker, so the cell keeps
        // the small "s".
        grid->editItem(grid->currentItem());
        QTest::keyClick(grid->focusWidget(), 's');
        grid->setCurrentCell(3, MedicinePicker::Code); // the cell is left: its text is taken
        QCOMPARE(picker().cellText(3, MedicinePicker::Select), QStringLiteral("s"));
        grid->setCurrentCell(2, MedicinePicker::SNo);
        QTest::keyClick(grid, '4');
        grid->setCurrentCell(2, MedicinePicker::Code); // the cell is left: its text is taken
        QCOMPARE(picker().cellText(2, MedicinePicker::Select), QStringLiteral("1"));
        press(Qt::Key_Tab);
        // Of the three rows only row 1 counts: row 2 now reads "1" and row 3 "s". The second pair
        // of boxes stays empty.
        QCOMPARE(boxes(FirstName, FirstName + 1), QStringList({"Ciprofloxacin", ""}));
        QCOMPARE(boxes(FirstLetter, FirstLetter + 1), QStringList({"S", ""}));
    }

    // Twenty rows fill the table; a twenty-first marked is left out.
    void twentyLettersAtMost()
    {
        // Orders 20 to 33 put these after the eight standard medicines, as rows 8 to 21, which
        // makes 22 rows.
        for (int i = 0; i < 14; ++i)
            lab::gCnn.execute(
                QStringLiteral(R"(INSERT INTO "tblCultureHelp2" VALUES (?, ?, ?))"),
                {QStringLiteral("Z%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Medicine %1").arg(i), 20 + i});
        FCulture2 &sheet = open(41);
        goTo(5);
        press(Qt::Key_F1);
        QCOMPARE(picker().rowCount(), 22);
        // Marked from the bottom up, so the result can't come from the typing order. Rows 1 to 21
        // are sensitive and row 0 intermediate: rows 1 to 20 fill the table, and row 21 is left
        // out.
        for (int r = 21; r >= 0; --r)
            mark(r, r == 0 ? 'i' : 's');
        press(Qt::Key_Tab);
        QCOMPARE(sheet.fieldText(FirstName), QStringLiteral("Ciprofloxacin"));
        QCOMPARE(sheet.fieldText(FirstName + 19), picker().cellText(20, MedicinePicker::Name));
        QCOMPARE(sheet.fieldText(FirstLetter + 19), QStringLiteral("S"));
        // Nitrofurantoin (row 0, "I") came 22nd.
        QVERIFY(!boxes(FirstName, FirstName + 19).contains(QStringLiteral("Nitrofurantoin")));
    }

    // From a box outside the table the caption and the place stay as they
    // were; with the table closed the picks still fill it, and the focus
    // goes back where F1 was pressed.
    void f1OutsideTheTable_data()
    {
        // The expected focus differs because the first name can take it only while the frame is
        // open. With type 1 the focus returns to the box F1 was pressed in.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("then");
        QTest::newRow("the sample, the table open") << "2" << 0 << FirstName;
        QTest::newRow("the sample, the table closed") << "1" << 0 << 0;
        QTest::newRow("the remark, the table closed") << "1" << Remarks << Remarks;
    }
    void f1OutsideTheTable()
    {
        QFETCH(QString, type);
        QFETCH(int, field);
        QFETCH(int, then);
        FCulture2 &sheet = open(41);
        goTo(3);
        press(type[0].toLatin1());
        goTo(field);
        press(Qt::Key_F1);
        QVERIFY(picker().isVisible());
        QCOMPARE(picker().caption(), QStringLiteral("Select Medicines For ..."));
        mark(4, 'r');
        press(Qt::Key_Tab);
        QCOMPARE(sheet.fieldText(FirstName), QStringLiteral("Amoxicillin"));
        QCOMPARE(sheet.fieldText(FirstLetter), QStringLiteral("R"));
        QCOMPARE(focused(), box(then));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Added again because the station for this data row takes the place of the one init had
        // filled.
        addMedicines2(lab::gCnn, Culture2Medicines);
        // Untouched: the initial texts, every other box as an empty text.
        saveAsOffered(open(7));
        QCOMPARE(storedRow(7), culture2Row("Urine", "", "No growth seen after 48 hours at 37'C.", "1", "", {}, {}, ""));
        // The second save uses the same serial 7, so the first row is removed to make the stored
        // row surely the new one.
        lab::gCnn.execute(QStringLiteral(R"(DELETE FROM "tblCulture2")"));

        FCulture2 &sheet = open(7);
        goTo(1);
        type(QStringLiteral("Pus cells"));
        press(Qt::Key_Return);
        type(QStringLiteral("more"));
        // F5 leaves the smear for the culture, Tab goes on to the type, and Backspace empties it.
        // The '2' then opens the frame and moves into the organism, so the next text needs no
        // goTo.
        press(Qt::Key_F5);
        press(Qt::Key_Tab);
        press(Qt::Key_Backspace);
        press('2');
        type(QStringLiteral("E. coli"));
        press(Qt::Key_Return);
        // "gen" stands in the first name box when the picker opens. The picks are written over it
        // from the top, Ciprofloxacin first as sensitive, so Gentamicin is not in the saved row.
        type(QStringLiteral("gen"));
        press(Qt::Key_F1);
        mark(4, 'r');
        mark(1, 's');
        press(Qt::Key_Tab);
        sheet.setFieldText(Remarks, QStringLiteral("Colony count\r\nabove 10^5."));
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        const CultureRow saved =
            culture2Row("Urine", "Pus cells\r\nmore", "No growth seen after 48 hours at 37'C.", "2", "E. coli",
                        {"Ciprofloxacin", "Amoxicillin"}, {"S", "R"}, "Colony count\r\nabove 10^5.");
        QCOMPARE(storedRow(7), saved);

        // This destroys the first sheet, so its reference must not be used from here on. What the
        // new sheet shows has been read from the database.
        FCulture2 &again = open(7);
        QCOMPARE(fieldTexts(again), saved);
        QVERIFY(again.Frame1->isVisible());
    }

    // Opened from result entry by its code, for the booked test.
    void opensFromResultEntryForItsCode()
    {
        lab::SheetRequest request;
        request.code = QStringLiteral("tblCulture2");
        request.detailSerial = QStringLiteral("55");
        request.testName = QStringLiteral("Pus Culture & Sensitivity");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString caption;
        // The lambda works on the sheet while it is open. The caption is copied out so that it can
        // be compared after the sheet has closed.
        QVERIFY(openAndDrive(lab::SheetCaller::ResultEntry, request, [&](lab::ResultSheet &sheet) {
            QVERIFY(qobject_cast<FCulture2 *>(&sheet));
            caption = sheet.windowTitle();
            // The focus may arrive in a later pass of the event loop, so the check is repeated for
            // a while instead of made once.
            QTRY_COMPARE(focused(), sheet.testField(0));
            type(QStringLiteral("Pus"));
            sheet.cmdSave->setFocus(Qt::OtherFocusReason);
            // The capital letter saves as well as the 'y' used above. The typed "Pus" has replaced
            // the initial "Urine".
            press('Y');
        }));
        QCOMPARE(caption, QStringLiteral("Pus Culture & Sensitivity  For Patinet Id: A001.  (Amina Bibi)"));
        QCOMPARE(storedRow(55).value(0), QStringLiteral("Pus"));
    }
};

// Supplies the program's main function. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file and not in a header.
LAB_TEST_MAIN(tst_FCulture2)
#include "tst_fculture2.moc"
