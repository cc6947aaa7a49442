/*
 * Runs the stool sheet through typing, leaving, saving and reopening, with special attention to
 * box 2, the microscopy. Entered empty, that box offers a form of 19 lines, selected, so the first
 * key replaces it all; a key can also be a code for a whole report text. Left untouched, the form
 * is taken out again. Texts of several lines are read with a carriage return and line feed between
 * the lines, the pair that firstLine() and the form checks split on.
 */
#include "sheets/clinical/fstool.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::clinical::FStool;

namespace {

QStringList storedStoolRow(int detailSerial)
{
    return storedTexts(QStringLiteral("tblStool"), StoolColumns, detailSerial);
}

QString firstLine(const QString &text)
{
    // Text without a line break comes back whole.
    return text.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

class tst_FStool : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FStool> m_sheet;

    FStool &open(int detailSerial)
    {
        // The new sheet is built first, then the old one is destroyed by the assignment.
        m_sheet = std::make_unique<FStool>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return m_sheet->testField(i); }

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

    void aNewSheetShowsItsDefaults()
    {
        FStool &sheet = open(7);
        QStringList values, captions;
        for (int i = 0; i < sheet.fieldCount(); ++i) {
            values << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
        }
        QCOMPARE(values,
                 QStringList({"BROWN LOOSE", "", "", "NO OVA OR CYSTS SEEN.", "NIL", Unreported, Unreported, ""}));
        QCOMPARE(captions.first(), QStringLiteral("Gross:"));
        QCOMPARE(captions.last(), QStringLiteral("Remarks:"));
        QVERIFY(sheet.isMultiLine(2) && sheet.isMultiLine(7));
    }

    // Occult blood by one key, blanks around it ignored; then the microscopy
    // box, entered empty, offers the form, selected.
    void occultBloodThenTheForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1"
                           << "Positive";
        QTest::newRow("a blank, then 2") << " 2"
                                         << "Traces";
    }
    void occultBloodThenTheForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FStool &sheet = open(7);
        goTo(1);
        // The key is expanded at once and the focus goes on to box 2, which is empty and so gets
        // the form without a goTo.
        type(typed);
        QCOMPARE(sheet.fieldText(1), shown);
        QCOMPARE(focused(), box(2));
        QCOMPARE(firstLine(sheet.fieldText(2)), QStringLiteral("PROTOZOA:-"));
        QCOMPARE(sheet.fieldText(2).size(), 346); // 18 line breaks of two characters each
        const auto *text = static_cast<QPlainTextEdit *>(box(2));
        QCOMPARE(text->textCursor().selectedText().size(), 346 - 18); // all of it, a break one character there
    }

    // A key over the selected form; -1 keeps the focus in the microscopy box.
    void keysOverTheForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("focus");
        // This code closes the microscopy with one line and moves on; the two report texts keep
        // the focus in the box.
        QTest::newRow("0") << "0"
                           << "NO WBC OR RBC SEEN." << 1 << 3;
        QTest::newRow("report text 1") << "1"
                                       << "PHYSICAL EXAMINATION:" << 16 << 2;
        QTest::newRow("report text 2") << "2"
                                       << "PHYSICAL EXAMINATION:" << 12 << 2;
        QTest::newRow("free text") << "Seen"
                                   << "Seen" << 1 << 2;
    }
    void keysOverTheForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(int, lineCount);
        QFETCH(int, focus);
        FStool &sheet = open(7);
        // Puts the form in the box, selected, so the typed text stands alone afterwards.
        goTo(2);
        type(typed);
        const QStringList lines = sheet.fieldText(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), first);
        QCOMPARE(lines.size(), lineCount);
        QCOMPARE(focused(), box(focus));
        // Looks at one line inside the 16-line text as well; in the 12-line text index 13 would be
        // out of range.
        if (typed == u"1")
            QCOMPARE(lines[13], QStringLiteral("         R.B.C-----------: NIL /hpf            "));
    }

    void theFormIsWithdrawnWhenLeftUntouched()
    {
        FStool &sheet = open(7);
        goTo(2);
        // Return moves on from this box too and adds no line break; leaving it is what removes the
        // form.
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(3));
        QCOMPARE(sheet.fieldText(2), QString());
        // Edited, it stays whole.
        goTo(2);
        // End drops the selection first; without it the x would replace the form.
        QTest::keyClick(focused(), Qt::Key_End);
        type(QStringLiteral("x"));
        press(Qt::Key_Return);
        QVERIFY(sheet.fieldText(2).startsWith(QStringLiteral("PROTOZOA:-")));
        QVERIFY(sheet.fieldText(2).endsWith(QStringLiteral("H.nana-----------:x")));
    }

    // Text in the microscopy box gets no form, and a 1 at its end is no code.
    void aWrittenMicroscopyKeepsItsText()
    {
        FStool &sheet = open(7);
        // Set before the box is entered, since an empty box would get the form on entry.
        sheet.setFieldText(2, QStringLiteral("Cysts seen"));
        goTo(2);
        QTest::keyClick(focused(), Qt::Key_End);
        type(QStringLiteral("1"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("Cysts seen1"));
    }

    // F5 and Ctrl+W do nothing in the boxes of several lines; a full box moves on.
    void keysOfTheBoxes()
    {
        FStool &sheet = open(7);
        goTo(7);
        press(Qt::Key_F5);
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(focused(), box(7));
        goTo(4);
        press(Qt::Key_Backspace);
        // Exactly as many keys as the box holds: the last one fills it and moves the focus to box
        // 5.
        type(QString(sheet.maxLength(4), u'x'));
        QCOMPARE(focused(), box(5));
    }

    void savedAndShownAgain_data() { addDialectRows(); }
    void savedAndShownAgain()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FStool &sheet = open(9);
        goTo(1);
        // The 0 becomes Negative in box 1 and moves the focus to box 2, so the 1 lands on the
        // selected form and becomes the 16-line report text.
        type(QStringLiteral("0"));
        type(QStringLiteral("1"));
        sheet.save();
        QVERIFY(!sheet.isVisible());
        const QStringList row = storedStoolRow(9);
        QCOMPARE(row.mid(0, 2), QStringList({"BROWN LOOSE", "Negative"}));
        QCOMPARE(firstLine(row[2]), QStringLiteral("PHYSICAL EXAMINATION:"));
        QCOMPARE(row.mid(3), QStringList({"NO OVA OR CYSTS SEEN.", "NIL", Unreported, Unreported, ""}));
        FStool &again = open(9);
        // Sixteen parts mean that fifteen line breaks came back from the table; splitting on the
        // line feed alone gives the same count as splitting on the pair.
        QCOMPARE(again.fieldText(2).split(u'\n').size(), 16);
        QCOMPARE(again.fieldText(5), Unreported);
    }
};

LAB_TEST_MAIN(tst_FStool)
#include "tst_fstool.moc"
