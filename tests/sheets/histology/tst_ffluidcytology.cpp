/*
 * Drives the fluid cytology sheet by keyboard and mouse, and checks its seventeen boxes: which
 * keys they take, the short codes that expand to texts, the cell differential, the linked protein
 * values and the number forms applied on leaving. Boxes are addressed by index, in the order of
 * FluidCytologyColumns. Tests open a sheet with open, move with goTo or retype, and read the
 * result from the box, its caption or the stored row. Many rules act on typing and others only on
 * leaving, so the moment of each comparison matters.
 */
#include "common/globals.h"
#include "sheets/histology/ffluidcytology.h"
#include "sheets/histology/register.h"
#include "sheetkit.h"
#include "storedrow.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::histology::FFluidCytology;

namespace {

// The position here is the box index used throughout: 4 and 5 are the two protein values, 9 to 11
// the cell counts, 12 the message, 15 the cytology.
const QStringList FluidCytologyColumns = {"Specimen",
                                          "Volume",
                                          "Appearance",
                                          "Specific Gravity",
                                          "Total Protein (gm)",
                                          "Total Protein (mg)",
                                          "Sugar",
                                          "Total RBCs",
                                          "Total WBCs",
                                          "Lymphocytes",
                                          "Polys",
                                          "ImmatureCells",
                                          "Message",
                                          "Gram Stain",
                                          "AFB Stain",
                                          "Cytology",
                                          "Remarks"};

// What an unsaved sheet shows, box by box. The first text is a prompt and is stored as an empty
// specimen; the others are stored as they stand.
const QStringList Design = {"Default From Slip...",
                            "0",
                            "Color Clear, No Clot Seen. XANTHOCHROMASIA \r\nNegative.\r\n",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "0",
                            "This is Lymphocytes",
                            "/",
                            "/",
                            "",
                            ""};

} // namespace

class tst_FFluidCytology : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so the sheet is destroyed while its workstation still exists.
    std::unique_ptr<FFluidCytology> m_sheet;

    // Destroys the sheet opened before, so references to it end here. goTo, retype and focusedBox
    // work on m_sheet and need this call first.
    FFluidCytology &open(int detailSerial)
    {
        m_sheet = std::make_unique<FFluidCytology>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Into box i: "N" on the save button spends the first focus, then a click.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        m_sheet->testField(i)->setFocus(Qt::TabFocusReason);
        // A failed comparison returns only from this helper: the test is marked as failed, but the
        // caller runs on.
        QCOMPARE(focused(), m_sheet->testField(i));
    }

    // Box i's text replaced by typing `typed` over it.
    void retype(int i, const QString &typed)
    {
        goTo(i);
        if (auto *line = qobject_cast<QLineEdit *>(m_sheet->testField(i)))
            line->selectAll();
        else
            qobject_cast<QPlainTextEdit *>(m_sheet->testField(i))->selectAll();
        // The old text is deleted before typing, so an empty `typed` really leaves the box empty,
        // as the "volume empty" case needs.
        press(Qt::Key_Backspace);
        type(typed);
    }

    // The index of the box with the focus, -1 for the save button and -2 for anything else.
    int focusedBox()
    {
        for (int i = 0; i < m_sheet->fieldCount(); ++i)
            if (focused() == m_sheet->testField(i))
                return i;
        return focused() == m_sheet->cmdSave ? -1 : -2;
    }

private Q_SLOTS:
    void initTestCase() { lab::histology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FFluidCytology &sheet = open(41);
        QStringList texts, lengths;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            texts << sheet.fieldText(i);
            lengths << QString::number(sheet.maxLength(i));
        }
        QCOMPARE(texts, Design);
        QCOMPARE(lengths, QStringList({"60", "50", "200", "50", "50", "50", "50", "50", "50", "50", "50", "50", "50",
                                       "50", "50", "786", "786"}));
        QCOMPARE(sheet.fieldCaption(12)->text(), QStringLiteral("Message:"));
        QCOMPARE(sheet.fieldCaption(4)->text(), QStringLiteral("Total Protein (gm):"));
    }

    // The tab order takes the message between the polys and the immature cells.
    void theTabOrder()
    {
        open(41);
        // Starting from the lymphocytes, five Tabs visit 10, 12, 11, 13 and 14: the message comes
        // before the immature cells although its index is higher.
        goTo(9);
        QList<int> order;
        for (int k = 0; k < 5; ++k) {
            press(Qt::Key_Tab);
            order << focusedBox();
        }
        QCOMPARE(order, QList<int>({10, 12, 11, 13, 14}));
    }

    void aBoxTakesOnlyItsKeys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Of "1a.5/-2 x" the letters, the minus and the space are refused, which leaves "1.5/2".
        for (int field : {1, 3, 4, 5, 6, 9, 10, 11})
            QTest::addRow("box %d: digits, point and slash", field) << field << "1a.5/-2 x" << "1.5/2";
        // The two cell totals are not filtered, so words and a slash with a space go in unchanged.
        QTest::newRow("the red cells: any key") << 7 << "NIL/x" << "NIL/x";
        QTest::newRow("the white cells: any key") << 8 << "/ a" << "/ a";
    }
    void aBoxTakesOnlyItsKeys()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FFluidCytology &sheet = open(41);
        retype(field, typed);
        // Compared while the box still has the focus; leaving it would bring the number into its
        // form and hide what the key filter did.
        QCOMPARE(sheet.fieldText(field), shown);
    }

    // A code typed alone into its box: the box's text and where the focus goes.
    void theCodes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("then");
        QTest::newRow("appearance 0") << 2 << "0" << "Color Clear, No Clot Seen. XANTHOCHROMASIA Negative." << 3;
        // This code puts in a form of several lines and keeps the focus in the box, so the
        // findings can be edited; code 0 moves on to the gravity.
        QTest::newRow("appearance 1") << 2 << "1"
                                      << "--------------------:  COLOURLESS\r\nTURBIDITY-----------:  NIL\r\n"
                                         "COAGULUM------------:  NIL\r\nXANTHOCHROMIA-------:  NIL"
                                      << 2;
        QTest::newRow("message 0") << 12 << "0" << "This Is Lymphocyte" << 13;
        QTest::newRow("message 1") << 12 << "1" << "These Are Lymphocytes" << 13;
        QTest::newRow("gram 0") << 13 << "0" << "Negative" << 14;
        QTest::newRow("gram 1") << 13 << "1" << "Positive" << 14;
        QTest::newRow("gram 2") << 13 << "2" << "/" << 14;
        // The same digit means different texts in different boxes: 3 gives "No Organism Seen" here
        // and "No AFB Seen" in the next box.
        QTest::newRow("gram 3") << 13 << "3" << "No Organism Seen" << 14;
        QTest::newRow("AFB 3") << 14 << "3" << "No AFB Seen" << 15;
        QTest::newRow("cytology 0") << 15 << "0" << "No malignant cell is seen" << 16;
        QTest::newRow("cytology 1") << 15 << "1" << "Malignant cells are seen" << 16;
        // A digit without a text is kept as typed, and the focus does not move.
        QTest::newRow("gram 4 stays") << 13 << "4" << "4" << 13;
    }
    void theCodes()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, then);
        FFluidCytology &sheet = open(41);
        goTo(field); // the appearance and the cytology prompt are selected on entry: a key replaces them
        // Selecting the whole line makes the typed character replace the old text, so the code
        // stands alone in its box.
        if (auto *line = qobject_cast<QLineEdit *>(sheet.testField(field)))
            line->selectAll();
        type(typed);
        QCOMPARE(sheet.fieldText(field), text);
        QCOMPARE(focusedBox(), then);
    }

    // Lymphocytes and polys add up to 100 or are both 0; the message box says otherwise.
    void theDifferential_data()
    {
        QTest::addColumn<QString>("lymphocytes");
        QTest::addColumn<QString>("polys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("caption");
        // The rest is 100 - (60 + 30) = 10. A positive number has a space where a minus would
        // stand, hence the two spaces before 10 and one before -10.
        QTest::newRow("60 and 30") << "60" << "30" << "Counting Error" << true << "Remaining Sum% =  10";
        QTest::newRow("70 and 40") << "70" << "40" << "Counting Error" << true << "Remaining Sum% = -10";
        // A full 100 empties both message and caption but keeps the message locked; only the case
        // with both at 0 leaves it open for typing.
        QTest::newRow("60 and 40") << "60" << "40" << "" << true << "";
        QTest::newRow("both 0") << "0" << "0" << "" << false << "";
        // 60.5 and 39 leave 0.5, which goes to the even 0, so there is no error. Rounding 60.5 on
        // its own would give 60 and a rest of 1.
        QTest::newRow("halves to even") << "60.5" << "39" << "" << true << "";
    }
    void theDifferential()
    {
        QFETCH(QString, lymphocytes);
        QFETCH(QString, polys);
        QFETCH(QString, message);
        QFETCH(bool, locked);
        QFETCH(QString, caption);
        FFluidCytology &sheet = open(41);
        retype(9, lymphocytes);
        retype(10, polys);
        // The focus is still in the polys box here, so the check has to follow the typing and
        // cannot wait until the box is left.
        QCOMPARE(sheet.fieldText(12), message);
        QCOMPARE(sheet.isFieldLocked(12), locked);
        QCOMPARE(sheet.fieldCaption(12)->text(), caption);
    }

    void theImmatureCellsAreNotCounted()
    {
        FFluidCytology &sheet = open(41);
        retype(9, QStringLiteral("60"));
        retype(10, QStringLiteral("40"));
        // 60 and 40 already make 100. Were these 5 counted, the sum would be 105 and the message
        // would read "Counting Error".
        retype(11, QStringLiteral("5"));
        QCOMPARE(sheet.fieldText(12), QString());
    }

    // A gram value in the total protein clears the milligram value.
    void theProteinUnits()
    {
        FFluidCytology &sheet = open(41);
        // The gram value is still 0 at this point, so the milligram value is kept.
        retype(5, QStringLiteral("250"));
        QCOMPARE(sheet.fieldText(5), QStringLiteral("250"));
        retype(4, QStringLiteral("3"));
        // The milligrams go back to 0 while 3 is being typed; the gram value itself takes its
        // three decimals only when Tab leaves the box.
        QCOMPARE(sheet.fieldText(5), QStringLiteral("0"));
        press(Qt::Key_Tab);
        QCOMPARE(sheet.fieldText(4), QStringLiteral("3.000"));
        // The link also holds the other way: with 3.000 grams present, a 7 typed as milligrams
        // turns back into 0.
        retype(5, QStringLiteral("7"));
        QCOMPARE(sheet.fieldText(5), QStringLiteral("0"));
    }

    // What a number becomes when its box is left.
    void leavingPutsNumbersInForm_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("volume 5") << 1 << "5" << "5.0";
        QTest::newRow("volume empty") << 1 << "" << "0.0";
        // The number is read up to the slash, so 12/5 counts as 12 and takes the volume's one
        // decimal.
        QTest::newRow("volume 12/5") << 1 << "12/5" << "12.0";
        // A gravity typed without its point gets it after the first digit: 102 becomes 1.02, while
        // 1.02 stays as it is.
        QTest::newRow("gravity 102") << 3 << "102" << "1.02";
        QTest::newRow("gravity 1.02") << 3 << "1.02" << "1.02";
        QTest::newRow("gravity 0") << 3 << "0" << "0.";
        // The gravity keeps a text with a slash, unlike the volume and the polys, which cut it
        // off.
        QTest::newRow("gravity 10/2 stays") << 3 << "10/2" << "10/2";
        QTest::newRow("protein 3") << 4 << "3" << "3.000";
        QTest::newRow("protein empty") << 4 << "" << "0.000";
        QTest::newRow("sugar empty") << 6 << "" << "0";
        // Reading stops at the second point, which leaves 1.5.
        QTest::newRow("sugar 1.5.2") << 6 << "1.5.2" << "1.5";
        QTest::newRow("polys 12/5") << 10 << "12/5" << "12";
        // The red cells take free text, so an empty box is not filled with a 0.
        QTest::newRow("red cells stay") << 7 << "" << "";
    }
    void leavingPutsNumbersInForm()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FFluidCytology &sheet = open(41);
        retype(field, typed);
        // Moving to the remarks makes the box lose the focus, which is what brings the number into
        // form.
        sheet.testField(16)->setFocus(Qt::TabFocusReason);
        QCOMPARE(sheet.fieldText(field), left);
    }

    // The click that enters the cytology keeps its prompt selected: what is typed replaces it.
    void aClickIntoTheCytologyKeepsItsPromptSelected()
    {
        FFluidCytology &sheet = open(41);
        // The focus is put in the box before, so that the click itself is what enters the
        // cytology.
        goTo(14);
        auto *cytology = qobject_cast<QPlainTextEdit *>(sheet.testField(15));
        // The click goes to the viewport because that is where a QPlainTextEdit receives the
        // mouse. It lands near the top, on the prompt's line, where a plain click would set the
        // cursor and drop the selection.
        QTest::mouseClick(cytology->viewport(), Qt::LeftButton, {}, QPoint(cytology->viewport()->width() / 2, 5));
        QCOMPARE(focusedBox(), 15);
        QCOMPARE(cytology->textCursor().selectedText(), QStringLiteral("MALIGNANT CELLS "));
        type(QStringLiteral("Atypical cells."));
        QCOMPARE(sheet.fieldText(15), QStringLiteral("Atypical cells."));
    }

    // The empty cytology offers its prompt, selected; left unchanged it goes again.
    void theCytologyPrompt()
    {
        FFluidCytology &sheet = open(41);
        goTo(15);
        QCOMPARE(sheet.fieldText(15), QStringLiteral("MALIGNANT CELLS "));
        QVERIFY(qobject_cast<QPlainTextEdit *>(sheet.testField(15))->textCursor().hasSelection());
        // Nothing was typed, so on leaving the box is emptied again and the prompt cannot be saved
        // as a finding.
        press(Qt::Key_F5);
        QCOMPARE(focusedBox(), 16);
        QCOMPARE(sheet.fieldText(15), QString());
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        saveAsOffered(open(7));
        QStringList saved = Design;
        saved[0] = QString(); // the prompt is no specimen
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblFluidCytology"), FluidCytologyColumns, 7), saved);
        FFluidCytology &sheet = open(7);
        // The values agree with the sheet's own rules: numbers are already in their final form,
        // the milligrams are 0 beside a gram value, and 60 and 30 go with "Counting Error". The
        // save therefore has nothing to alter.
        const QStringList stored = {"Ascitic fluid", "20.0", "Turbid", "1.02", "3.000", "0", "80", "1250", "/",
                                    "60", "30", "5", "Counting Error", "Negative", "No AFB Seen", "Atypical cells.",
                                    "Repeat."};
        for (int i = 0; i < stored.size(); ++i)
            sheet.setFieldText(i, stored[i]);
        sheet.save();
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblFluidCytology"), FluidCytologyColumns, 7), stored);
        // Loads the row into a new sheet and destroys the one that saved it.
        FFluidCytology &again = open(7);
        QStringList shown;
        for (int i = 0; i < stored.size(); ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, stored);
        // Neither the lock nor the caption has a column of its own, so on loading they must be
        // worked out from the counts: 100 - (60 + 30) = 10.
        QVERIFY(again.isFieldLocked(12));
        QCOMPARE(again.fieldCaption(12)->text(), QStringLiteral("Remaining Sum% =  10"));
    }
};

// The .moc file is included at the end because the Q_OBJECT class is declared in this source file,
// not in a header.
LAB_TEST_MAIN(tst_FFluidCytology)
#include "tst_ffluidcytology.moc"
