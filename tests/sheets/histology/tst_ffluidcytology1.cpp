/*
 * Drives the fluid cytology sheet through its widgets and through key presses, then checks both
 * what the boxes show and what reaches tblFluidCytology1. Each test opens a sheet over a detail
 * serial, usually moves into a box with goTo, types, and compares field texts by index. The
 * workstation is rebuilt around each test and has to exist before a sheet is opened. The tests
 * that store rows take their workstation from the data row instead, so the same steps run once per
 * database dialect.
 */
#include "common/globals.h"
#include "sheets/histology/ffluidcytology1.h"
#include "sheets/histology/register.h"
#include "sheetkit.h"
#include "storedrow.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::histology::FFluidCytology1;

namespace {

// The order follows the sheet's field indexes, so entry i here is the column that field i is saved
// in. The save tests depend on this: value(6) of a stored row is Cytology, and whole rows are
// compared with lists written in field order.
const QStringList FluidCytology1Columns = {"Specimen", "Volume",   "Macroscopy", "Microscopy", "BioChemicalExamination",
                                           "Staining", "Cytology", "Remarks"};

// Shared by three tests: it is the template offered on entering field 4, the text that the key "1"
// expands to, and a multi-line value for the round trip through the database. The breaks are
// "\r\n" because that is how fieldText returns them.
const QString Biochemistry1 = "Total Protein-------:  00 mg/dl\r\nALBUMIN-------------:  00 mg/dl\r\n"
                              "LDH-----------------:  00 U/l\r\nAmylase-------------:  00 U/l\r\n"
                              "Glucose-------------:  mg/dl";

} // namespace

class tst_FFluidCytology1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FFluidCytology1> m_sheet;

    // Puts a fresh sheet in m_sheet, which destroys the one before it. A reference returned by an
    // earlier call dangles from then on, so tests that open twice go on with the newer reference.
    FFluidCytology1 &open(int detailSerial)
    {
        m_sheet = std::make_unique<FFluidCytology1>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // The cast gives null for a box that is not a QPlainTextEdit, so call this only for the
    // multi-line blocks, and only after open().
    QPlainTextEdit *block(int i) { return qobject_cast<QPlainTextEdit *>(m_sheet->testField(i)); }

    // Reaches field i as a user would: "n" on the save button enters field 0, and each Tab moves
    // one field on. The boxes on the way are really entered and left, which setting the focus
    // directly would skip. goTo(4), for example, passes through fields 0 to 3 first.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        for (int k = 0; k < i; ++k)
            press(Qt::Key_Tab);
        QCOMPARE(focused(), m_sheet->testField(i));
    }

private Q_SLOTS:
    void initTestCase() { lab::histology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet goes first so that it does not outlive the workstation it was opened over.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FFluidCytology1 &sheet = open(41);
        QStringList texts, captions, lengths;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            texts << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
        }
        // A new sheet is not wholly blank: the specimen shows a prompt and the volume a zero. The
        // templates are absent here because they are offered only when a block is entered.
        QCOMPARE(texts, QStringList({"Default From Slip...", "0", "", "", "", "", "", ""}));
        QCOMPARE(captions, QStringList({"Specimen:", "Volume:", "Macroscopy:", "Microscopy:",
                                        "BioChemicalExamination:", "Staining:", "Cytology:", "Remarks:"}));
        QCOMPARE(lengths, QStringList({"60", "50", "500", "500", "500", "500", "786", "786"}));
        QCOMPARE(sheet.lblValue[1]->text(), QStringLiteral("ml"));
    }

    // Entering an empty block offers its template, all of it selected, so
    // typing replaces it; left untouched, only the cytology's is taken back.
    void blocksOfferTheirTemplates_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("kept");
        const QString macro = "APPEARANCE----------:  COLOURLESS\r\nTURBIDITY-----------:  NIL\r\n"
                              "COAGULUM------------:  NIL\r\nSPECIFIC GRAVITY----:  1.00\r\n"
                              "XANTHOCHROMIA-------:  NIL\r\nMUCIN CLOT TEST-----:  NEGATIVE\r\n"
                              "VISCOSITY-----------:  NORMAL";
        const QString micro = "LEUKOCYTE COUNT-----:  000 /ul\r\nD.L.C:-\r\n  Polys-------------:  000 %\r\n"
                              "  Lymphocytes-------:  000 %\r\n  EOSINOPHILS-------:  000 %\r\n"
                              "  R.B.C. COUNT------:  000 /ul";
        const QString stain = "Z.N. STAIN-----------:  NO AFB IS SEEN\r\nGRAM STAIN-----------:  NO BACTERIA ARE SEEN";
        QTest::newRow("macroscopy") << 2 << macro << macro;
        QTest::newRow("microscopy") << 3 << micro << micro;
        QTest::newRow("biochemistry") << 4 << Biochemistry1 << Biochemistry1;
        QTest::newRow("staining") << 5 << stain << stain;
        // The one row where the two texts differ: the offered line disappears when the block is
        // left without typing. After the second entry the expected text is therefore "" + "7",
        // while the staining block ends as its whole template followed by "7".
        QTest::newRow("cytology, a prompt") << 6 << "NO MALIGNANT CELL IS SEEN"
                                            << "";
        QTest::newRow("remarks: none") << 7 << "" << "";
    }
    void blocksOfferTheirTemplates()
    {
        QFETCH(int, field);
        QFETCH(QString, offered);
        QFETCH(QString, kept);
        FFluidCytology1 &sheet = open(41);
        goTo(field);
        QCOMPARE(sheet.fieldText(field), offered);
        QCOMPARE(block(field)->textCursor().selectedText().size(),
                 QString(offered).remove(u'\r').size()); // a line break one character there
        // F5 leaves the block without typing anything, which is the moment that decides whether
        // the offered text is kept.
        press(Qt::Key_F5);
        QCOMPARE(sheet.fieldText(field), kept);
        // A kept template is the block's text: typing goes on after it. The
        // cytology is offered again, and typing replaces it.
        sheet.testField(field)->setFocus(Qt::TabFocusReason);
        type(QStringLiteral("7"));
        press(Qt::Key_F5);
        QCOMPARE(sheet.fieldText(field), kept + QStringLiteral("7"));
    }

    // A finding typed on entering the cytology stands alone, never run into the offered line.
    void aFindingTypedOverTheCytology_data() { addDialectRows(); }
    void aFindingTypedOverTheCytology()
    {
        // Sets up m_station for the dialect named in the current data row, so it has to come
        // before open() and before any use of gCnn.
        LAB_WORKSTATION_FOR_ROW(m_station);
        FFluidCytology1 &sheet = open(7);
        goTo(6);
        type(QStringLiteral("No atypical cells."));
        press(Qt::Key_F5);
        QCOMPARE(sheet.fieldText(6), QStringLiteral("No atypical cells."));
        sheet.save();
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblFluidCytology1"), FluidCytology1Columns, 7).value(6),
                 QStringLiteral("No atypical cells."));
    }

    // The whole biochemistry block replaced by a key.
    void theBiochemistryKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("1") << "1" << Biochemistry1;
        QTest::newRow("2") << "2"
                           << "Glucose-------------:  mg/dl\r\nTotal Protein-------:  00 mg/dl\r\n"
                              "ALBUMIN-------------:  00 mg/dl\r\nGLOBULINE-----------:  00 g/dl\r\n"
                              "LDH-----------------:  00 U/l\r\nAmylase-------------:  00 U/l";
        // Only "1" and "2" are codes. Another digit remains as ordinary text, which shows that the
        // replacement depends on the key and not on the block having been selected.
        QTest::newRow("3 stays") << "3" << "3";
    }
    void theBiochemistryKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        FFluidCytology1 &sheet = open(41);
        goTo(4);
        // Selecting everything makes the typed key the block's whole content, which is the case in
        // which a code is expanded.
        block(4)->selectAll();
        type(typed);
        QCOMPARE(sheet.fieldText(4), after);
        QCOMPARE(focused(), sheet.testField(4));
    }

    void theVolume_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("left");
        // The point is added on leaving the box, not while typing: "7" still reads "7" before Tab
        // and "7.0" after it.
        QTest::newRow("a whole number gets its point") << "7" << "7" << "7.0";
        // Refused keys drop out one by one while the rest are kept: from "a1b.5" the a and b are
        // lost and "1.5" remains.
        QTest::newRow("letters are refused") << "a1b.5" << "1.5" << "1.5";
        // The slash passes the key filter, so "12/5" is shown as typed. On Tab only the number
        // before the slash is read, giving "12.0".
        QTest::newRow("a slash is taken, and read away") << "12/5" << "12/5" << "12.0";
    }
    void theVolume()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        FFluidCytology1 &sheet = open(41);
        goTo(1);
        type(typed);
        QCOMPARE(sheet.fieldText(1), shown);
        press(Qt::Key_Tab);
        QCOMPARE(sheet.fieldText(1), left);
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Saves a sheet as it was opened. The specimen prompt is stored as an empty text, while
        // the volume's "0" is stored as shown.
        saveAsOffered(open(7));
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblFluidCytology1"), FluidCytology1Columns, 7),
                 QStringList({"", "0", "", "", "", "", "", ""})); // the prompt is no specimen
        FFluidCytology1 &sheet = open(7);
        const QStringList typed = {"Pleural fluid", "20.0", "Turbid", "Polys 80 %", Biochemistry1,
                                   "NO AFB IS SEEN", "MALIGNANT CELLS ARE SEEN", "Repeat."};
        for (int i = 0; i < typed.size(); ++i)
            sheet.setFieldText(i, typed[i]);
        sheet.save();
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblFluidCytology1"), FluidCytology1Columns, 7), typed);
        // A new sheet is opened so that the compared texts come from the database and not from
        // widgets filled above. The reference named sheet is invalid after this call.
        FFluidCytology1 &again = open(7);
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(again.fieldText(i), typed[i]);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
LAB_TEST_MAIN(tst_FFluidCytology1)
#include "tst_ffluidcytology1.moc"
