/*
 * Tests the seven-box histology sheet: its automatic line wrap, the F1 look-up of coded texts, the
 * microscopy box that grows while entered, and saving to tblHisto. Tests reach a box by keyboard
 * so that the sheet sees real focus changes and key presses, then compare the text, the running
 * character count, the status line and the focus. The look-up and save tests run against each
 * database dialect, with their workstation set up from the data row. Message boxes are answered by
 * a guard that has to be in place before the key that opens them.
 */
#include "common/globals.h"
#include "platform/ui/msgbox.h"
#include "sheets/histology/fhisto.h"
#include "sheets/histology/register.h"
#include "histologyfixture.h"
#include "sheetkit.h"
#include "storedrow.h"
#include "testmain.h"
#include "workstation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::histology::FHisto;
using lab::ui::BoxGuard;

namespace {

// Fixes the table and columns so that the tests need only pass a serial. The inner call has to
// stay fully qualified: a plain storedRow here would find this two-argument function and hide the
// general one.
QStringList storedRow(lab::db::Connection &c, int detailSerial)
{
    return lab::test::storedRow(c, QStringLiteral("tblHisto"), HistoColumns, detailSerial);
}

} // namespace

class tst_FHisto : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FHisto> m_sheet;

    // Each call destroys the previous sheet, and with it any reference or widget pointer taken
    // from it.
    FHisto &open(int detailSerial)
    {
        m_sheet = std::make_unique<FHisto>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Gives null for the one-line boxes (0, 2 and 3), so use it only for fields 1, 4, 5 and 6, and
    // after open().
    QPlainTextEdit *textBox(int i) { return qobject_cast<QPlainTextEdit *>(m_sheet->testField(i)); }

    // Into box i by the keyboard: "N" on the save button, then Tab.
    void goTo(int i)
    {
        // The focus is set first because "n" means "enter the first box" only on this button;
        // inside a box it would be typed as text.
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
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FHisto &sheet = open(41);
        QStringList texts, captions, lengths, kinds;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            texts << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
            kinds << (sheet.isMultiLine(i) ? QStringLiteral("lines") : QStringLiteral("line"));
        }
        // The gross text of a new sheet starts with its opening words and a line break, leaving
        // the rest to be typed on the next line.
        QCOMPARE(texts, QStringList({"", "RECEIVED SPECIMEN CONSISTS OF \r\n", "", "", "", "", ""}));
        QCOMPARE(captions, QStringList({"ICD#:", "Gross:", "Summary Of Section:", "Embeded:",
                                        "Microscopic Examination:", "Diagnosis:", "Remarks:"}));
        QCOMPARE(lengths, QStringList({"50", "1500", "255", "255", "2000", "1500", "786"}));
        QCOMPARE(kinds, QStringList({"line", "lines", "line", "line", "lines", "lines", "lines"}));
        QVERIFY(sheet.chkAutoTextOn->isChecked());
        // The two numbers are the wrap width and the caret's column, both of which theLineWrap
        // changes and reads back.
        QCOMPARE(sheet.chkAutoTextOn->text(), QStringLiteral("Auto Text Box Continuations 56/0"));
        QCOMPARE(sheet.txtMaxInputChar->text(), QStringLiteral("56"));
        // The width box takes the focus by mouse only. Tab therefore passes it by, and goTo can
        // count one Tab per field.
        QCOMPARE(sheet.txtMaxInputChar->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(focused(), saveButton(sheet));
    }

    // A key that would be the line width's character on the caret's line
    // ends that line. The text before is set, the caret put at `caret` (-1:
    // the end), then `typed` is typed; the count is the caret's column.
    void theLineWrap_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("count");
        // One character short of the width of 56, so the next key is the one that has to trigger
        // the wrap.
        const QString full = QString(55, QLatin1Char('a'));
        QTest::newRow("55 letters fit") << "" << -1 << "56" << true << full << full << 55;
        // The hyphen becomes the line's 56th character and the letter moves down: 55 letters plus
        // "-" fill the line, and "b" alone on the next gives a count of 1.
        QTest::newRow("the 56th letter carries on after a hyphen")
            << full << -1 << "56" << true << "b" << full + "-\r\nb" << 1;
        QTest::newRow("a point ends the line") << full << -1 << "56" << true << "." << full + ".\r\n" << 0;
        QTest::newRow("a comma ends the line") << full << -1 << "56" << true << "," << full + ",\r\n" << 0;
        QTest::newRow("a semicolon ends the line") << full << -1 << "56" << true << ";" << full + ";\r\n" << 0;
        QTest::newRow("a hyphen ends the line") << full << -1 << "56" << true << "-" << full + "-\r\n" << 0;
        // Unlike the punctuation above, the blank is dropped: the line ends at 55 letters and the
        // count is back to 0.
        QTest::newRow("a blank ends the line and goes") << full << -1 << "56" << true << " " << full + "\r\n" << 0;
        // 54 letters and a blank make 55 characters. The "b" would be the 56th, but after a blank
        // no word is being split, so the break is added without a hyphen. "b" and "c" then give a
        // count of 2.
        QTest::newRow("a word after a blank starts the next line whole")
            << QString(54, QLatin1Char('a')) + QLatin1Char(' ') << -1 << "56" << true << "bc"
            << QString(54, QLatin1Char('a')) + " \r\nbc" << 2;
        // The first line is already full, but only the caret's line counts: "b" is 1, and "cd"
        // makes it 3. The text is set with "\n" and read back with "\r\n".
        QTest::newRow("each line counts alone")
            << full + "-\nb" << -1 << "56" << true << "cd" << full + "-\r\nbcd" << 3;
        QTest::newRow("Enter starts the count again") << full << -1 << "56" << true << "\r" << full + "\r\n" << 0;
        QTest::newRow("a narrower width") << QString(19, QLatin1Char('a')) << -1 << "20" << true << "b"
                                          << QString(19, QLatin1Char('a')) + "-\r\nb" << 1;
        // A width that is not a number turns off the wrap but not the counting: 55 letters and the
        // "b" give 56.
        QTest::newRow("no width, no wrap") << full << -1 << "x" << true << "b" << full + "b" << 56;
        // The 57 is only the true column. With the wrap off, the test body does not compare the
        // count.
        QTest::newRow("turned off") << full << -1 << "56" << false << "bc" << full + "bc" << 57;
        // The break goes in at the caret: the lines after it stay as they were.
        QTest::newRow("in the middle of a report")
            << full + "\nsecond line" << 55 << "56" << true << "b" << full + "-\r\nb\r\nsecond line" << 1;
        // A wrap in a box one character short of its limit (a line break
        // counting two) adds its break and the key whole: nothing typed is cut.
        QTest::newRow("at the remarks' limit")
            << QString(728, QLatin1Char('a')) + QLatin1Char('\n') + full << -1 << "56" << true << "b"
            << QString(728, QLatin1Char('a')) + QStringLiteral("\r\n") + full + "-\r\nb" << 1;
    }
    void theLineWrap()
    {
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, width);
        QFETCH(bool, on);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, count);
        FHisto &sheet = open(41);
        sheet.txtMaxInputChar->setText(width);
        sheet.chkAutoTextOn->setChecked(on);
        goTo(6);
        sheet.setFieldText(6, before);
        QTextCursor cursor = textBox(6)->textCursor();
        // The position is counted in the document, where a line break is one character. That
        // matches before.size() because these texts use a bare "\n". It has to be set after the
        // text, or the position would not exist yet.
        cursor.setPosition(caret < 0 ? int(before.size()) : caret);
        textBox(6)->setTextCursor(cursor);
        // The "\r" in a row stands for the Return key; other characters are pressed as themselves,
        // one at a time, so the wrap is judged at each key.
        for (QChar c : typed)
            c == QLatin1Char('\r') ? press(Qt::Key_Return) : press(c.toLatin1());
        QCOMPARE(sheet.fieldText(6), after);
        if (on) {
            QCOMPARE(sheet.txtKeysPressed->text(), QString::number(count));
            QCOMPARE(sheet.chkAutoTextOn->text(),
                     QStringLiteral("Auto Text Box Continuations %1/%2").arg(width).arg(count));
        }
        QCOMPARE(focused(), sheet.testField(6));
    }

    // One-line boxes never wrap.
    void aLineOfOneLineBoxesRunsOn()
    {
        FHisto &sheet = open(41);
        // At a width of 5, the ten characters typed below would be broken in a multi-line box.
        sheet.txtMaxInputChar->setText(QStringLiteral("5"));
        goTo(2);
        type(QStringLiteral("Six blocks"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Six blocks"));
    }

    // F1 in the microscopy asks for a code and appends its text on a line of its own.
    void theCodeLookUp_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("status");
        // The body does not fetch the dialect column; the workstation macro reads it to choose the
        // engine for the row.
        for (const Engine &e : engines()) {
            QTest::addRow("%s: a known code", e.tag) << e.dialect << 4 << "A1"
                                                     << "Seen.\r\nSections show gland.\r\nTwo lines."
                                                     << "Press F1 For Linked Histo Codes";
            // An unknown code leaves the text alone and is named in the status line, in place of
            // the usual hint.
            QTest::addRow("%s: an unknown code", e.tag) << e.dialect << 4 << "Z9" << "Seen."
                                                        << "HistoCode Z9 Invalid ???..";
            // B2 exists but its text is NULL. That counts as found with nothing to add: no error
            // is shown and no empty line is appended.
            QTest::addRow("%s: a code with no text", e.tag) << e.dialect << 4 << "B2" << "Seen."
                                                            << "Press F1 For Linked Histo Codes";
            QTest::addRow("%s: cancelled", e.tag) << e.dialect << 4 << "" << "Seen."
                                                  << "Press F1 For Linked Histo Codes";
            // The answer here is a dummy, since F1 in field 5 must not ask at all; the body
            // expects zero requests for this row.
            QTest::addRow("%s: not in the diagnosis", e.tag) << e.dialect << 5 << "-" << "Seen." << "";
        }
    }
    void theCodeLookUp()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(int, field);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        QFETCH(QString, status);
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblHistoTextHelp" ("HistoCode", "ResultValue") VALUES )"
                                         R"(('A1', ?), ('B2', NULL))"),
                          {QStringLiteral("Sections show gland.\r\nTwo lines.")});
        FHisto &sheet = open(41);
        goTo(field);
        sheet.setFieldText(field, QStringLiteral("Seen."));
        // Has to be alive before F1 is pressed: it supplies the answer to the input box and
        // records the request, which the checks below read.
        BoxGuard boxes({lab::ui::BoxAnswer(answer)});
        press(Qt::Key_F1);
        QCOMPARE(sheet.fieldText(field), after);
        QCOMPARE(statusText(sheet), status);
        QCOMPARE(boxes.requests().size(), field == 4 ? 1 : 0);
        // Appending has to leave the caret after the new text, so that typing goes on there. The
        // "\r" is removed because the document counts a line break as one position.
        if (field == 4 && after != u"Seen.")
            QCOMPARE(textBox(4)->textCursor().position(), int(QString(after).remove(u'\r').size())); // at the end
        if (field == 4) {
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
            QCOMPARE(boxes.requests()[0].text, QStringLiteral("Enter Histo Code For Microscopy"));
            QCOMPARE(boxes.requests()[0].defaultText, QStringLiteral("A1"));
        }
    }

    // The microscopy box is twice its height while it has the focus.
    void theMicroscopyGrowsWhileEntered()
    {
        FHisto &sheet = open(41);
        goTo(3);
        // Measured while the box before it has the focus, so this is the resting height that both
        // later checks refer to.
        const int rest = sheet.testField(4)->height();
        press(Qt::Key_Tab);
        QCOMPARE(sheet.testField(4)->maximumHeight(), 2 * rest);
        QCOMPARE(statusText(sheet), QStringLiteral("Press F1 For Linked Histo Codes"));
        // Leaving for the diagnosis has to undo both effects of entering: the extra height and the
        // F1 hint.
        press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(5));
        QCOMPARE(sheet.testField(4)->maximumHeight(), rest);
        QCOMPARE(statusText(sheet), QString());
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // An untouched sheet is saved with its opening words in the gross column, so they count as
        // text and not as a prompt to be taken back.
        saveAsOffered(open(7));
        QCOMPARE(storedRow(lab::gCnn, 7), QStringList({"", "RECEIVED SPECIMEN CONSISTS OF \r\n", "", "", "", "", ""}));

        FHisto &sheet = open(7);
        // The values cover the delicate cases: the microscopy holds a line break, and the remarks
        // are exactly as long as their limit of 786, so a cut of even one character would show.
        const QStringList typed = {"C50.9",
                                   "Two cores of grey-white tissue.",
                                   "A1-A3",
                                   "Three blocks",
                                   "Infiltrating ductal carcinoma.\r\nGrade II.",
                                   "Carcinoma breast.",
                                   QString(786, QLatin1Char('r'))};
        for (int i = 0; i < typed.size(); ++i)
            sheet.setFieldText(i, typed[i]);
        sheet.save();
        QCOMPARE(storedRow(lab::gCnn, 7), typed);

        FHisto &again = open(7);
        QStringList shown;
        for (int i = 0; i < typed.size(); ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    // A stored row with no gross text shows the box empty, not the opening words.
    void aStoredEmptyGrossStaysEmpty()
    {
        // Writes the first column only, leaving the gross without a value. Because the row exists,
        // the sheet has to load it as stored instead of treating it as new.
        saveResultRow(lab::gCnn, QStringLiteral("tblHisto"), 8, {HistoColumns[0]}, {QStringLiteral("C61")});
        FHisto &sheet = open(8);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("C61"));
        QCOMPARE(sheet.fieldText(1), QString());
    }
};

LAB_TEST_MAIN(tst_FHisto)
#include "tst_fhisto.moc"
