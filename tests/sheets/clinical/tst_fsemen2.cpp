/*
 * Exercises the second semen sheet, which has sixteen boxes and no status boxes: the values it
 * starts with, the keys it accepts and the row it stores. Tests open a sheet with open(), then
 * enter a box with goTo() and type, or set texts directly where the keys don't matter. Each open()
 * replaces the sheet before it, so references to the earlier one end there. After each test the
 * sheet is dropped before its workstation.
 */
#include "sheets/clinical/fsemen2.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::clinical::FSemen2;

class tst_FSemen2 : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FSemen2> m_sheet;

    FSemen2 &open(int detailSerial)
    {
        m_sheet = std::make_unique<FSemen2>();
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

    void aNewSheet()
    {
        FSemen2 &sheet = open(7);
        QCOMPARE(sheet.fieldCaption(4)->text(), QStringLiteral("Total No sperm per ejaculate--:"));
        QCOMPARE(sheet.fieldCaption(10)->text(), QStringLiteral("Normal  spermatozoa-----------:"));
        QCOMPARE(sheet.fieldCaption(3)->text(), QStringLiteral("Sperm Density"));
        QCOMPARE(sheet.fieldCaption(6)->text(), QStringLiteral("Live spermatozoa %ages"));
        QStringList values;
        for (int i = 0; i < sheet.fieldCount(); ++i)
            values << sheet.fieldText(i);
        QCOMPARE(values,
                 QStringList({"0.0", "0", "Alkaline", "0", "0", "", "/", "/", "/", "/", "/", "/", "/", "/", "/", ""}));
    }

    // Keys typed into a box; -1 is the save button.
    void keysAndCodes_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        QTest::newRow("reaction 1") << 2 << "1"
                                    << "Alkaline" << 3;
        QTest::newRow("density 0") << 3 << "0"
                                   << "Zero" << 4;
        // Box 4 has no code for 0, unlike the density in box 3, so the digit stays and the focus
        // with it.
        QTest::newRow("the total's 0 stays") << 4 << "0"
                                             << "0" << 4;
        // B completes nothing on this sheet: it is dropped with the signs and the letter a,
        // leaving 4 and 0.
        QTest::newRow("letters and signs refused") << 6 << "4a-+B0"
                                                   << "40" << 6;
        QTest::newRow("the remarks take everything") << 15 << "Ok -+B"
                                                     << "Ok -+B" << 15;
    }
    void keysAndCodes()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        FSemen2 &sheet = open(7);
        goTo(field);
        type(typed);
        QCOMPARE(sheet.fieldText(field), shown);
        QCOMPARE(focused(), focus < 0 ? saveButton(sheet) : box(focus));
    }

    // The three-hour motility is never made up from the score and two percentages.
    void theThreeHourMotilityIsTyped()
    {
        FSemen2 &sheet = open(7);
        sheet.setFieldText(5, QStringLiteral("2"));
        sheet.setFieldText(6, QStringLiteral("40"));
        sheet.setFieldText(7, QStringLiteral("30"));
        // Boxes 5, 6 and 7 hold the score and two percentages; entering box 8 is the moment at
        // which a completion would show, so the slash must outlast it.
        goTo(8);
        QCOMPARE(sheet.fieldText(8), QStringLiteral("/"));
    }

    void leavingAndMovingOn()
    {
        FSemen2 &sheet = open(7);
        goTo(0);
        // Empties the box, whose text was selected on entry, so that 4 is all there is to format.
        press(Qt::Key_Backspace);
        type(QStringLiteral("4"));
        press(Qt::Key_Return);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("4.00"));
        // The remarks are the last box, so F5 goes on to the save button.
        goTo(15);
        press(Qt::Key_F5);
        QCOMPARE(focused(), saveButton(sheet));
    }

    void savedAndShownAgain_data() { addDialectRows(); }
    void savedAndShownAgain()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FSemen2 &sheet = open(9);
        sheet.setFieldText(3, QStringLiteral("45"));
        sheet.setFieldText(15, QStringLiteral("Repeat after a week."));
        sheet.save();
        const QStringList row = storedTexts(QStringLiteral("tblSemen2"), Semen2Columns, 9);
        // Boxes left alone are stored with the values a new sheet shows, here 0.0, 0, Alkaline and
        // 0 around the 45 that was set.
        QCOMPARE(row.mid(0, 5), QStringList({"0.0", "0", "Alkaline", "45", "0"}));
        QCOMPARE(row.value(15), QStringLiteral("Repeat after a week."));
        QCOMPARE(open(9).fieldText(3), QStringLiteral("45"));
    }
};

LAB_TEST_MAIN(tst_FSemen2)
#include "tst_fsemen2.moc"
