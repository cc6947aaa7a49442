/*
 * Drives the PCR result sheet from the keyboard, as a user at a workstation would, and checks the
 * boxes' texts, the focus and the stored row. open() builds the sheet of one code over a test and
 * goTo() brings the focus into a box; the cases then type or press keys and read the sheet, or
 * fetch the row through lab::gCnn with storedPcrRow(). Station and sheet are members shared by
 * these helpers: the station has to exist before open() is called, and the sheet has to go before
 * the station.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/db/values.h"
#include "sheets/microbiology/fpcrhepabctb.h"
#include "sheets/microbiology/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::microbiology::FPCRHepaBCTB;

namespace {

// Returns result, sample and remarks in that order. A missing row gives an empty list, since
// value(0) falls back to an empty row, and a Null reads as "<null>", so a comparison tells no row,
// Null and empty text apart.
QStringList storedPcrRow(lab::db::Connection &c, int detailSerial)
{
    const auto row =
        c.query(QStringLiteral(R"(SELECT "Interpretation", "Sample", "Remarks" FROM "tblPCRHepaBCTB" WHERE "DetailSerial" = ?)"),
                {detailSerial})
            .rows.value(0);
    QStringList out;
    for (const QVariant &v : row)
        out << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return out;
}

} // namespace

class tst_FPCRHepaBCTB : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after the station, so it is destroyed first even where cleanup() did not run.
    std::unique_ptr<FPCRHepaBCTB> m_sheet;

    // The sheet of a code, as the opener prepares it, shown over a booked test.
    FPCRHepaBCTB &open(const QString &code, int detailSerial, const QString &testName = QStringLiteral("PCR"))
    {
        // This destroys the sheet of an earlier call. A case that opens twice has to go on with
        // the new reference, as the old one dangles.
        m_sheet = std::make_unique<FPCRHepaBCTB>();
        // The code has to be in the format table and its entry has to carry a test type, as both
        // are dereferenced here.
        const lab::FixFormat *row = lab::fixFormat(code);
        m_sheet->setBoxText(QStringLiteral("txtTestType"), *row->resultEntry.settings.testType);
        // Type 2 takes the test's name as its sample text, and only while the sample is still
        // empty. The name has to be in place before the sheet is shown.
        if (m_sheet->boxText(QStringLiteral("txtTestType")) == u"2" && m_sheet->fieldText(1).isEmpty())
            m_sheet->setFieldText(1, testName.trimmed().left(60));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Boxes are numbered as the fields are: 0 is the result, 1 the sample, 2 the remarks.
    QWidget *box(int i) { return m_sheet->testField(i); }

    // Enters box i from the save button, so the box gains the focus anew even if it held it
    // before; the status hint and the selected prompt are checked after such an entry. A failed
    // QCOMPARE returns from this helper alone: the calling case is marked as failed but runs on.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        box(i)->setFocus(Qt::MouseFocusReason);
        // Events queued by the focus change are worked off before the focus is compared.
        QApplication::processEvents();
        QCOMPARE(focused(), box(i));
    }

private Q_SLOTS:
    // Registering once serves the whole run, while init() and cleanup() run around each data row
    // and give it a station of its own.
    void initTestCase() { lab::microbiology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void eachCodeSetsItsLayout_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("resultHint");
        QTest::addColumn<QString>("sampleHint");
        const QString hcv = QStringLiteral("0 = HCV RNA NOT Detected , 1 = HCV RNA Detected");
        const QString hbv = QStringLiteral("0 = HBV DNA NOT Detected , 1 = HBV DNA Detected");
        QTest::newRow("HCV RNA") << "tblPCRHepaBCTB0" << "Sample Showing No Specific C Fragment" << false << hcv << "";
        QTest::newRow("HBV DNA") << "tblPCRHepaBCTB1" << "Showing No B Fragment" << false << hbv << "";
        // "PCR" is the default name in open(). It shows up here because this code's sample is
        // still empty when the name is filled in.
        QTest::newRow("MTB DNA, the test's name")
            << "tblPCRHepaBCTB2" << "PCR" << false << "0 = MTB DNA NOT Detected , 1 = MTB DNA Detected" << "";
        // In the two real-time layouts the sample holds the method's marker and is locked, so it
        // cannot be typed over.
        QTest::newRow("real-time, method 1") << "tblPCRHepaBCTB3" << "<H1> Method 1" << true << hbv << "";
        QTest::newRow("real-time, method 2") << "tblPCRHepaBCTB4" << "<H2> Method 2" << true << hcv << "";
        QTest::newRow("HCV RNA, second print") << "tblPCRHepaBCTB5" << "Sample Showing No Specific C Fragment" << false
                                               << hcv << "";
        // Both hints end in a blank, and the comparison is exact.
        QTest::newRow("MTB and rifampicin")
            << "tblPCRHepaBCTB6" << "RIF Resistance NOT Detected" << false
            << "0 = MTB NOT Detected , 1 = MTB Detected LOW, 2 = MTB Detected HIGH "
            << "0 = RIF Resistance NOT Detected , 1/2 = RIF Resistance DETECTED ";
    }
    void eachCodeSetsItsLayout()
    {
        QFETCH(QString, code);
        QFETCH(QString, sample);
        QFETCH(bool, locked);
        QFETCH(QString, resultHint);
        QFETCH(QString, sampleHint);
        FPCRHepaBCTB &sheet = open(code, 41);
        QCOMPARE(QStringList({sheet.fieldText(0), sheet.fieldText(1), sheet.fieldText(2)}),
                 QStringList({"Enter Result ...", sample, ""}));
        QCOMPARE(QStringList({sheet.fieldCaption(0)->text(), sheet.fieldCaption(1)->text(), sheet.fieldCaption(2)->text()}),
                 QStringList({"Interpretation:", "Sample:", "Remarks:"}));
        QCOMPARE(sheet.isFieldLocked(1), locked);
        QCOMPARE(sheet.maxLength(2), 786);
        // The hint follows the focus: entering the sample has to replace the result's hint, with
        // an empty text in all layouts but the last.
        goTo(0);
        QCOMPARE(statusText(sheet), resultHint);
        goTo(1);
        QCOMPARE(statusText(sheet), sampleHint);
    }

    // The MTB DNA sheet takes 60 characters of the test's name.
    void theTestNameIsCutTo60()
    {
        const QString name = QString(70, u'x');
        // The blank is trimmed before the cut: 71 characters become 70, then 60. Cutting first
        // would keep the blank and 59 letters, and trimming would then leave 59.
        FPCRHepaBCTB &sheet = open(QStringLiteral("tblPCRHepaBCTB2"), 41, u' ' + name);
        QCOMPARE(sheet.fieldText(1), name.left(60));
    }

    void codesExpand_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("sample");
        // The box that holds the focus after typing: 1 after a code in the result means the sheet
        // moved on to the sample, 0 that it stayed.
        QTest::addColumn<int>("focus");
        QTest::newRow("HCV 0") << "tblPCRHepaBCTB0" << 0 << "0" << "HCV RNA NOT Detected"
                               << "Sample Showing No Specific C Fragment" << 1;
        // The code fills both boxes: the sample becomes the sentence that belongs to the result,
        // whatever stood there.
        QTest::newRow("HCV 1 replaces a typed sample")
            << "tblPCRHepaBCTB0" << 0 << "1" << "HCV RNA Detected" << "Sample Showing Specific C Fragment" << 1;
        QTest::newRow("HCV, second print, 1") << "tblPCRHepaBCTB5" << 0 << "1" << "HCV RNA Detected"
                                              << "Sample Showing Specific C Fragment" << 1;
        QTest::newRow("HBV 1") << "tblPCRHepaBCTB1" << 0 << "1" << "HBV DNA Detected" << "Showing B Fragment" << 1;
        // This layout has no sample sentence to go with the result, so the text stays, yet the
        // focus still moves on.
        QTest::newRow("MTB DNA 0 keeps the sample") << "tblPCRHepaBCTB2" << 0 << "0" << "MTB DNA NOT Detected" << "typed" << 1;
        // The locked sample keeps its marker and the focus stays in the result, unlike in the
        // layouts above.
        QTest::newRow("method 1 stays") << "tblPCRHepaBCTB3" << 0 << "1" << "HBV DNA Detected" << "<H1> Method 1" << 0;
        QTest::newRow("method 2 stays") << "tblPCRHepaBCTB4" << 0 << "0" << "HCV RNA NOT Detected" << "<H2> Method 2" << 0;
        QTest::newRow("MTB high") << "tblPCRHepaBCTB6" << 0 << "2" << "MTB Detected HIGH" << "typed" << 0;
        // Here the code goes into the sample box and the result keeps its prompt. The expanded
        // text ends in a blank that the layout's first sample text does not have.
        QTest::newRow("RIF 0, with its blank") << "tblPCRHepaBCTB6" << 1 << "0" << "Enter Result ..."
                                               << "RIF Resistance NOT Detected " << 1;
        QTest::newRow("RIF 2") << "tblPCRHepaBCTB6" << 1 << "2" << "Enter Result ..." << "RIF Resistance DETECTED" << 1;
        // 2 means something only in the MTB and rifampicin layout; elsewhere it stays as typed,
        // the sample is untouched and the focus does not move.
        QTest::newRow("no code in this layout") << "tblPCRHepaBCTB0" << 0 << "2" << "2" << "typed" << 0;
        QTest::newRow("a full sentence") << "tblPCRHepaBCTB2" << 0 << "Not seen" << "Not seen" << "typed" << 0;
    }
    void codesExpand()
    {
        QFETCH(QString, code);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, sample);
        QFETCH(int, focus);
        FPCRHepaBCTB &sheet = open(code, 41);
        // A known text in the sample shows whether a code overwrites it. A locked sample is left
        // as it is, because its marker is what the row expects back.
        if (!sheet.isFieldLocked(1))
            sheet.setFieldText(1, QStringLiteral("typed"));
        goTo(field);
        type(typed);
        QCOMPARE(sheet.fieldText(0), result);
        QCOMPARE(sheet.fieldText(1), sample);
        QCOMPARE(focused(), box(focus));
    }

    // The prompt says what goes into the result box, selected so typing
    // replaces it, and stays until then; it is never stored as the result.
    void thePromptIsNeverStored_data() { addDialectRows(); }
    void thePromptIsNeverStored()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FPCRHepaBCTB &sheet = open(QStringLiteral("tblPCRHepaBCTB0"), 7);
        goTo(0);
        // The whole prompt is selected on entry, so the first key typed replaces it.
        QCOMPARE(qobject_cast<QLineEdit *>(box(0))->selectedText(), QStringLiteral("Enter Result ..."));
        goTo(2);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("Enter Result ..."));
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        savingAsOffered([] { press('y'); });
        // The result is an empty text and not a Null, which would read as "<null>". The sample is
        // stored although nobody typed it.
        QCOMPARE(storedPcrRow(lab::gCnn, 7), QStringList({"", "Sample Showing No Specific C Fragment", ""}));
        FPCRHepaBCTB &again = open(QStringLiteral("tblPCRHepaBCTB0"), 7);
        // A saved test with an empty result shows an empty box; the prompt does not come back once
        // a row exists.
        QCOMPARE(again.fieldText(0), QString());
    }

    // A stored row shows as saved: a stored code is not expanded again.
    void aSavedRowReadsBackAsSaved_data() { addDialectRows(); }
    void aSavedRowReadsBackAsSaved()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FPCRHepaBCTB &sheet = open(QStringLiteral("tblPCRHepaBCTB0"), 7);
        goTo(0);
        type(QStringLiteral("1"));
        // The line break is a carriage return and a line feed, and has to survive saving and
        // reading unchanged.
        sheet.setFieldText(2, QStringLiteral("Viral load\r\nto follow."));
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        const QStringList saved = {"HCV RNA Detected", "Sample Showing Specific C Fragment",
                                   "Viral load\r\nto follow."};
        QCOMPARE(storedPcrRow(lab::gCnn, 7), saved);
        FPCRHepaBCTB &again = open(QStringLiteral("tblPCRHepaBCTB0"), 7);
        QCOMPARE(QStringList({again.fieldText(0), again.fieldText(1), again.fieldText(2)}), saved);

        // This row is written past the sheet, so it holds a bare code. Expanding it on opening
        // would turn "1" into "HCV RNA Detected" and replace "my sample".
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblPCRHepaBCTB" VALUES (8, '1', 'my sample', ''))"));
        FPCRHepaBCTB &stored = open(QStringLiteral("tblPCRHepaBCTB0"), 8);
        QCOMPARE(QStringList({stored.fieldText(0), stored.fieldText(1)}), QStringList({"1", "my sample"}));
    }

    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // -1 stands for the save button, which is not a field.
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("remarks");
        QTest::newRow("Enter in the result") << 0 << int(Qt::Key_Return) << 0 << 1 << "";
        QTest::newRow("F5 in the result") << 0 << int(Qt::Key_F5) << 0 << 1 << "";
        QTest::newRow("Ctrl+W in the sample") << 1 << int(Qt::Key_W) << int(Qt::ControlModifier) << 2 << "";
        // In the remarks Enter belongs to the text: it adds a line break and the focus stays, so
        // another key has to lead out.
        QTest::newRow("Enter in the remarks") << 2 << int(Qt::Key_Return) << 0 << 2 << "\r\n";
        QTest::newRow("F5 leaves the remarks") << 2 << int(Qt::Key_F5) << 0 << -1 << "";
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, remarks);
        FPCRHepaBCTB &sheet = open(QStringLiteral("tblPCRHepaBCTB2"), 41);
        goTo(from);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
        // Checked for all keys, so one that moves the focus must not leave a character in the
        // remarks.
        QCOMPARE(sheet.fieldText(2), remarks);
    }
};

LAB_TEST_MAIN(tst_FPCRHepaBCTB)
#include "tst_fpcrhepabctb.moc"
