/*
 * Drives the cytology entry sheet with focus changes and key presses, and checks its five boxes,
 * the way the focus moves and what reaches tblCytology. Boxes are addressed by index, in the order
 * of CytologyColumns. Each test starts with a new Workstation and opens its sheet through open,
 * which keeps the current one in m_sheet. The sheet must be released before the workstation, and
 * cleanup does so in that order.
 */
#include "common/globals.h"
#include "sheets/histology/fcytology.h"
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
using lab::histology::FCytology;

namespace {

// The same order as the sheet's boxes 0 to 4, which lets the read-back test compare the typed list
// directly with the stored row.
const QStringList CytologyColumns = {"Site", "ICD#", "Report", "Diagnosis", "Remarks"};

} // namespace

class tst_FCytology : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so it is also destroyed before it.
    std::unique_ptr<FCytology> m_sheet;

    // Replaces the sheet held in m_sheet, which destroys the previous one: a reference from an
    // earlier call must not be used afterwards.
    FCytology &open(int detailSerial)
    {
        m_sheet = std::make_unique<FCytology>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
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
        // The database is new and holds no row for 41, so the sheet can only show its initial
        // texts.
        FCytology &sheet = open(41);
        QStringList texts, captions, lengths, kinds;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            texts << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
            kinds << (sheet.isMultiLine(i) ? QStringLiteral("lines") : QStringLiteral("line"));
        }
        QCOMPARE(texts, QStringList({"", "", "", "", ""}));
        QCOMPARE(captions, QStringList({"Site:", "ICD#:", "Report:", "Diagnosis:", "Remarks:"}));
        QCOMPARE(lengths, QStringList({"100", "50", "786", "786", "786"}));
        QCOMPARE(kinds, QStringList({"line", "line", "lines", "lines", "lines"}));
    }

    // Where the focus goes from box `from` (-1: the save button).
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("after");
        QTest::newRow("Enter in the site") << 0 << "" << int(Qt::Key_Return) << 1 << "";
        // The report has several lines, so Enter stays in the box; the break is read back as
        // "\r\n".
        QTest::newRow("Enter in the report breaks the line") << 2 << "x" << int(Qt::Key_Return) << 2 << "x\r\n";
        QTest::newRow("F5 in the site does nothing") << 0 << "" << int(Qt::Key_F5) << 0 << "";
        QTest::newRow("F5 leaves the remarks for the save button") << 4 << "" << int(Qt::Key_F5) << -1 << "";
        // 785 characters are already there and the typed one makes 786, the box's limit, which
        // sends the focus on to the diagnosis.
        QTest::newRow("the report's 786th character moves on")
            << 2 << QString(785, QLatin1Char('r')) << int(Qt::Key_R) << 3 << QString(786, QLatin1Char('r'));
        QTest::newRow("the remarks' 786th character goes to the save button")
            << 4 << QString(785, QLatin1Char('r')) << int(Qt::Key_R) << -1 << QString(786, QLatin1Char('r'));
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, from);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, to);
        QFETCH(QString, after);
        FCytology &sheet = open(41);
        // The first focus is used up on the save button, so that entering the box under test
        // behaves like any later entry.
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        sheet.testField(from)->setFocus(Qt::TabFocusReason);
        sheet.setFieldText(from, before);
        // Setting the text of a QPlainTextEdit leaves its cursor at the start; it is moved so that
        // the key adds to the end, giving "x\r\n" and not "\r\nx".
        if (auto *text = qobject_cast<QPlainTextEdit *>(sheet.testField(from)))
            text->moveCursor(QTextCursor::End);
        // The letter is sent as a character because the expected text needs a small r; the other
        // keys are sent by key code.
        if (key == Qt::Key_R)
            press('r');
        else
            press(Qt::Key(key));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : sheet.testField(to));
        QCOMPARE(sheet.fieldText(from), after);
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // An untouched sheet still stores a row. Five empty strings prove it: a missing row would
        // give an empty list, and a Null would read "<null>".
        saveAsOffered(open(7));
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblCytology"), CytologyColumns, 7),
                 QStringList({"", "", "", "", ""}));
        // Opened on the serial just saved, so this time the save meets an existing row.
        FCytology &sheet = open(7);
        const QStringList typed = {"Thyroid, right lobe", "C73", "Smears are cellular.\r\nFollicular cells.",
                                   "Benign follicular nodule.", "Correlate clinically."};
        for (int i = 0; i < typed.size(); ++i)
            sheet.setFieldText(i, typed[i]);
        // The 'y' key is what saves here; the next line already finds the typed values in the
        // table, line break included.
        press('y');
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("tblCytology"), CytologyColumns, 7), typed);
        // This destroys the sheet behind `sheet`, so the values compared below come from a newly
        // loaded one.
        FCytology &again = open(7);
        for (int i = 0; i < typed.size(); ++i)
            QCOMPARE(again.fieldText(i), typed[i]);
    }
};

LAB_TEST_MAIN(tst_FCytology)
#include "tst_fcytology.moc"
