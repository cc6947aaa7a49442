/*
 * Checks a sheet of sixteen boxes, five rows of time, blood sugar and urine sugar followed by the
 * remarks, where one key in a time box can write all five times. Each test opens a new FGTT, or
 * has one opened by its code, and drives it by keys or setFieldText(). times() and shown() read
 * the sheet last opened by open(), storedTexts() the saved row. FGTT::schedule() supplies expected
 * times to several tests, and the first test pins both of its lists to literal texts.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/fgtt.h"
#include "sheets/chemistry/register.h"
#include "serumfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FGTT;

namespace {

const QString GttTable = QStringLiteral("tblGTT");
// With three boxes to a row, the time of row r is box 3r, its blood sugar 3r + 1 and its urine
// sugar 3r + 2; box 15 holds the remarks.
const QList<int> TimeBoxes = {0, 3, 6, 9, 12};

} // namespace

class tst_FGTT : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FGTT> m_sheet;

    FGTT &open(int detailSerial)
    {
        m_sheet = std::make_unique<FGTT>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QStringList times() const
    {
        QStringList out;
        for (int i : TimeBoxes)
            out << m_sheet->fieldText(i);
        return out;
    }

    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < m_sheet->fieldCount(); ++i)
            out << m_sheet->fieldText(i);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet is destroyed while the workstation it was shown over still exists.
        m_sheet.reset();
        m_station.reset();
    }

    // Bare column names as captions, the first schedule in the time boxes,
    // which Tab passes by, the sugars empty, the remarks of 786 characters.
    void aNewSheetShowsItsDesign()
    {
        FGTT &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 16);
        QStringList captions, lengths;
        for (int i = 0; i < 16; ++i) {
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
            // The policy is tested for the Tab bit alone, since a time box can still take the
            // focus in other ways, such as the arrow keys. The cast gives both sides of QCOMPARE
            // the type bool.
            QCOMPARE(bool(sheet.testField(i)->focusPolicy() & Qt::TabFocus), !TimeBoxes.contains(i));
        }
        QCOMPARE(captions.mid(0, 6),
                 QStringList({"Time1", "BloodSugar1", "UrineSugar1", "Time2", "BloodSugar2", "UrineSugar2"}));
        QCOMPARE(captions.mid(12), QStringList({"Time5", "BloodSugar5", "UrineSugar5", "Remarks"}));
        QCOMPARE(lengths.mid(14), QStringList({"50", "786"}));
        QCOMPARE(times(), FGTT::schedule(0));
        QCOMPARE(FGTT::schedule(0),
                 QStringList({"Fasting : 0", "Thirty : 30", "1 hour : 60", "1.5  hours : 90", "2 hours : 120"}));
        QCOMPARE(FGTT::schedule(1),
                 QStringList({"30 minutes", "1 hour", "1 hour 30 minutes", "2 hours", "2 hours 30 minutes"}));
        for (int i = 0; i < 16; ++i)
            if (!TimeBoxes.contains(i))
                QCOMPARE(sheet.fieldText(i), QString());
        QVERIFY(sheet.isMultiLine(15));
    }

    // "0" or "1" alone in a time box writes all five times; anything else
    // stays as typed.
    void oneKeyWritesTheSchedule_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("inBox");
        const QStringList first = FGTT::schedule(0);
        const QStringList second = FGTT::schedule(1);
        // The second schedule is already in place when this row types, so the five times end as
        // they were; what shows the effect is that the lone 1 in the box has given way to the
        // fourth entry.
        QTest::newRow("1 in the fourth time") << 9 << "1" << second << "2 hours";
        QTest::newRow("0 in the first time") << 0 << "0" << first << "Fasting : 0";
        QTest::newRow("2 stays") << 6 << "2"
                                 << QStringList({"30 minutes", "1 hour", "2", "2 hours", "2 hours 30 minutes"}) << "2";
        QTest::newRow("a blank stays") << 6 << " "
                                       << QStringList({"30 minutes", "1 hour", " ", "2 hours", "2 hours 30 minutes"})
                                       << " ";
        // The rule looks at the whole text of the box: the blank goes in first, so the 0 never
        // stands alone and the other four times remain.
        QTest::newRow("two characters stay")
            << 12 << " 0" << QStringList({"30 minutes", "1 hour", "1 hour 30 minutes", "2 hours", " 0"}) << " 0";
        // Box 1 is not a time box: a lone 0 is a reading here, and the times keep the second
        // schedule instead of going back to the first.
        QTest::newRow("0 in a blood sugar") << 1 << "0" << second << "0";
        QTest::newRow("1 in a urine sugar") << 5 << "1" << second << "1";
    }
    void oneKeyWritesTheSchedule()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QStringList, times);
        QFETCH(QString, inBox);
        FGTT &sheet = open(41);
        // From the second schedule, so that the first shows as a change.
        goTo(sheet, 0);
        type(QStringLiteral("1"));
        // `this->` is needed because the fetched column `times` hides the method of the same name.
        QCOMPARE(this->times(), FGTT::schedule(1));
        goTo(sheet, box); // its text selected: typing replaces it
        type(typed);
        QCOMPARE(this->times(), times);
        QCOMPARE(sheet.fieldText(box), inBox);
    }

    // Enter passes the time boxes by and leaves the remarks; Up and Down
    // reach every box; the status bar shows the time boxes' hint.
    void theKeyboardAndTheHint_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("hint");
        const QString schedule = QStringLiteral("0 = Fasting : 0 minutes ... ; 1 = 30 minutes...");
        QTest::newRow("Enter: urine sugar 1 to blood sugar 2") << 2 << int(Qt::Key_Return) << 4 << "";
        QTest::newRow("Enter: blood sugar to urine sugar") << 4 << int(Qt::Key_Return) << 5 << "";
        QTest::newRow("Enter: urine sugar 5 to the remarks") << 14 << int(Qt::Key_Return) << 15 << "";
        QTest::newRow("Enter: the remarks to the save button") << 15 << int(Qt::Key_Return) << -1 << "";
        // The same start as in the first row, box 2, but Down stops at time box 3, which Enter
        // skipped.
        QTest::newRow("Down: urine sugar 1 to time 2") << 2 << int(Qt::Key_Down) << 3 << schedule;
        QTest::newRow("Up: blood sugar 2 to time 2") << 4 << int(Qt::Key_Up) << 3 << schedule;
        QTest::newRow("Down: time 2 to blood sugar 2") << 3 << int(Qt::Key_Down) << 4 << "";
    }
    void theKeyboardAndTheHint()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QFETCH(QString, hint);
        FGTT &sheet = open(41);
        goTo(sheet, from);
        QCOMPARE(focused(), sheet.testField(from));
        press(Qt::Key(key));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : sheet.testField(to));
        // The empty hint counts as well: going from time 2 to blood sugar 2 has to clear the text
        // that the time box put in the status bar.
        QCOMPARE(statusText(sheet), hint);
        QCOMPARE(sheet.fieldText(15), QString()); // Enter breaks no line in the remarks
    }

    // Sugars and remarks take every key.
    void everyKeyIsTaken()
    {
        FGTT &sheet = open(41);
        goTo(sheet, 1);
        type(QStringLiteral("110 mg-a"));
        QCOMPARE(sheet.fieldText(1), QStringLiteral("110 mg-a"));
    }

    // Saved untouched, then typed, then read back; a stored time of one
    // "0" or "1" shows as it was stored, the other times not overwritten.
    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        saveAsOffered(open(7));
        // Five times with two empty sugars each, and the empty remarks, make the sixteen texts of
        // the row in box order. Boxes left empty read back as empty text.
        QStringList untouched;
        for (const QString &time : FGTT::schedule(0))
            untouched << time << QString() << QString();
        untouched << QString();
        QCOMPARE(storedTexts(lab::gCnn, GttTable, 7), untouched);

        FGTT &sheet = open(7);
        QStringList typed;
        // For r = 2 this gives "60 min", "130" and "+". The first time is "0 min": it begins with
        // a 0 but is not a lone one, so it must not set off the schedule.
        for (int r = 0; r < 5; ++r)
            typed << QStringLiteral("%1 min").arg(r * 30) << QString::number(90 + 20 * r) << (r < 2 ? "Nil" : "+");
        typed << QStringLiteral("Sample 3 haemolysed.\r\nRepeat advised.");
        for (int i = 0; i < 16; ++i)
            sheet.setFieldText(i, typed[i]);
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        QVERIFY(!sheet.isVisible());
        QCOMPARE(storedTexts(lab::gCnn, GttTable, 7), typed);
        open(7);
        QCOMPARE(shown(), typed);

        // The row is changed by SQL because a lone 1 or 0 typed into a time box would be replaced
        // by the schedule at once and could not be saved.
        lab::gCnn.execute(
            QStringLiteral(R"(UPDATE "tblGTT" SET "Time3" = '1', "Time5" = '0' WHERE "DetailSerial" = 7)"));
        open(7);
        QStringList stored = typed;
        // Time3 is box 6 and Time5 is box 12, at three boxes to a time.
        stored[6] = QStringLiteral("1");
        stored[12] = QStringLiteral("0");
        QCOMPARE(shown(), stored);
    }

    // Both entries open the sheet for the code, the Right arrow bringing the
    // focus to the first time.
    void theCodeOpensTheSheet_data()
    {
        QTest::addColumn<int>("caller");
        QTest::newRow("result entry") << int(lab::SheetCaller::ResultEntry);
        QTest::newRow("direct entry") << int(lab::SheetCaller::DirectEntry);
    }
    void theCodeOpensTheSheet()
    {
        QFETCH(int, caller);
        addSerumCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const int detail = serumVisit(lab::gCnn, {{QStringLiteral("tblGTT"), {}}}).detailSerials[0];
        QVERIFY(openAndDrive(lab::SheetCaller(caller), serumRequest(QStringLiteral("tblGTT"), detail),
                             [&](lab::ResultSheet &s) {
                                 QVERIFY(qobject_cast<FGTT *>(&s));
                                 QTRY_COMPARE(focused(), s.testField(0));
                                 // The lone 1 fills the five times, Enter then goes from the first
                                 // time to blood sugar 1, and the 92 lands there.
                                 type(QStringLiteral("1"));
                                 press(Qt::Key_Return);
                                 type(QStringLiteral("92"));
                                 s.cmdSave->setFocus(Qt::OtherFocusReason);
                                 press('Y');
                             }));
        const QStringList row = storedTexts(lab::gCnn, GttTable, detail);
        // The fourth column is Time2: "1 hour" there shows that the key pressed in the first box
        // reached another time in the saved row too.
        QCOMPARE(row.mid(0, 4), QStringList({"30 minutes", "92", "", "1 hour"}));
    }
};

LAB_TEST_MAIN(tst_FGTT)
#include "tst_fgtt.moc"
