/*
 * Drives the thyroid result sheet by key presses, then checks the box texts, the focus and the row
 * in the table. Qt Test calls init and cleanup around each test, so every test starts with a fresh
 * workstation, and open() puts a new sheet on it. Tests with a _data function run once per row of
 * it. The last test has the sheet opened by its code instead of building it. A later open()
 * destroys the sheet of the earlier one, so older references must not be used after it.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/ft3t4tsh.h"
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
using lab::chemistry::FT3T4TSH;

namespace {

// The tests that save read the stored row back from this table by detail serial.
const QString ThyroidTable = QStringLiteral("tblT3T4TSH");
// Compared character for character with the status bar, so a change of wording in the sheet has to
// be made here too.
const QString Hint =
    QStringLiteral("More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123");

} // namespace

class tst_FT3T4TSH : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station so that it is destroyed before it, members being destroyed in
    // reverse order.
    std::unique_ptr<FT3T4TSH> m_sheet;

    FT3T4TSH &open(int detailSerial)
    {
        m_sheet = std::make_unique<FT3T4TSH>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Replaces the content of box i. One Backspace has to empty the box, or the nine digits of
    // aFullBoxMovesOn would join what was left there. A failed QCOMPARE here returns from this
    // helper only, and the calling test runs on.
    void typeInto(int i, const QString &typed)
    {
        goTo(*m_sheet, i);
        QCOMPARE(focused(), m_sheet->testField(i));
        press(Qt::Key_Backspace);
        type(typed);
    }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet is shown over the workstation, so it goes first. Qt Test runs this after a
        // failed test as well.
        m_sheet.reset();
        m_station.reset();
    }

    // Captions from the columns, the sheet's own ranges, "0.0" in a new
    // test, the columns' sizes as limits, and the "more than" hint on each box.
    void aNewSheetShowsItsDesign()
    {
        FT3T4TSH &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 3);
        QStringList texts, captions, ranges, lengths, hints;
        for (int i = 0; i < 3; ++i) {
            texts << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            ranges << sheet.lblNormal[i]->text();
            lengths << QString::number(sheet.maxLength(i));
            // No box has a unit label beside it; the units stand in the text of the ranges.
            QVERIFY(!sheet.lblValue[i]);
        }
        QCOMPARE(texts, QStringList({"0.0", "0.0", "0.0"}));
        QCOMPARE(captions, QStringList({"T3:", "T4:", "TSH:"}));
        QCOMPARE(ranges, QStringList({"1.0-3.0 nmol/L", "58-160 nmol/L", "0.2-4.0 miu/ml"}));
        QCOMPARE(lengths, QStringList({"10", "10", "10"}));
        // The hint belongs to the box with the focus, so each box is entered before the status bar
        // is read.
        for (int i = 0; i < 3; ++i) {
            goTo(sheet, i);
            QCOMPARE(statusText(sheet), Hint);
        }
    }

    // Digits, "." and "/" only; a box left holds a number, with ".0" where
    // it has no point; a point typed at its end (more than) stays.
    void aBoxLeftHoldsANumber_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("emptied") << 0 << ""
                                 << "0.0";
        QTest::newRow("a whole number") << 1 << "2"
                                        << "2.0";
        QTest::newRow("a decimal") << 2 << "1.5"
                                   << "1.5";
        // The slash ends the number and does not divide: "3/4" leaves 3, which gets ".0", and not
        // 0.75.
        QTest::newRow("a fraction") << 0 << "3/4"
                                    << "3.0";
        QTest::newRow("two points") << 1 << "1.2.3"
                                    << "1.2";
        QTest::newRow("letters and minus refused") << 2 << "-4a"
                                                   << "4.0";
        QTest::newRow("more than") << 1 << "250."
                                   << "250.";
        // Only a number without another point keeps a point at its end: "250." stays, but "12.5."
        // loses the last one.
        QTest::newRow("more than, decimal") << 2 << "12.5."
                                            << "12.5";
        QTest::newRow("two points are no number") << 2 << "0.05."
                                                  << "0.05";
    }
    void aBoxLeftHoldsANumber()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FT3T4TSH &sheet = open(41);
        typeInto(box, typed);
        press(Qt::Key_Return);
        QCOMPARE(sheet.fieldText(box), left);
    }

    void aFullBoxMovesOn_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("then");
        QTest::newRow("T3") << 0 << 1;
        QTest::newRow("T4") << 1 << 2;
        // No box has the index -1, so it can stand for the save button.
        QTest::newRow("TSH: the save button") << 2 << -1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, box);
        QFETCH(int, then);
        FT3T4TSH &sheet = open(41);
        // Nine digits are one short of the limit of 10, so the focus must still be in the box; the
        // tenth moves it on.
        typeInto(box, QStringLiteral("123456789"));
        QCOMPARE(focused(), sheet.testField(box));
        press('0');
        QCOMPARE(focused(), then < 0 ? saveButton(sheet) : sheet.testField(then));
        // Leaving a full box adds no ".0", which would take the text to 12 characters.
        QCOMPARE(sheet.fieldText(box), QStringLiteral("1234567890"));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Saving the untouched sheet first leaves a row of defaults, so the second open(7) edits a
        // stored result and not a new one.
        saveAsOffered(open(7));
        QCOMPARE(storedTexts(lab::gCnn, ThyroidTable, 7), QStringList({"0.0", "0.0", "0.0"}));

        FT3T4TSH &sheet = open(7);
        typeInto(0, QStringLiteral("1.5"));
        press(Qt::Key_Return);
        // No Backspace is needed here: typing into a box just entered replaces its "0.0".
        type(QStringLiteral("250."));
        press(Qt::Key_Return);
        type(QStringLiteral("45"));
        press(Qt::Key_Return);
        QCOMPARE(focused(), saveButton(sheet));
        press('y');
        QVERIFY(!sheet.isVisible());
        // "45" was typed without a point and is stored as "45.0", the form it got when the box was
        // left.
        const QStringList saved = {"1.5", "250.", "45.0"};
        QCOMPARE(storedTexts(lab::gCnn, ThyroidTable, 7), saved);

        FT3T4TSH &again = open(7);
        QCOMPARE((QStringList{again.fieldText(0), again.fieldText(1), again.fieldText(2)}), saved);
    }

    // Result entry and direct entry open the sheet for the code, the
    // opener's Right arrow bringing the focus to T3.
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
        const int detail = serumVisit(lab::gCnn, {{QStringLiteral("tblT3T4TSH"), {}}}).detailSerials[0];
        QString caption;
        // The code as stored, with a blank after it.
        QVERIFY(openAndDrive(lab::SheetCaller(caller), serumRequest(QStringLiteral("tblT3T4TSH "), detail),
                             [&](lab::ResultSheet &s) {
                                 QVERIFY(qobject_cast<FT3T4TSH *>(&s));
                                 caption = s.windowTitle();
                                 // The opener moves the focus by a key of its own, so the check
                                 // waits for it to arrive.
                                 QTRY_COMPARE(focused(), s.testField(0));
                                 type(QStringLiteral("2.1"));
                                 press(Qt::Key_Return);
                                 type(QStringLiteral("300."));
                                 // Jumps over TSH, which is therefore saved with its default
                                 // "0.0", while "300." keeps its point on being left this way.
                                 s.cmdSave->setFocus(Qt::OtherFocusReason);
                                 press('Y');
                             }));
        QCOMPARE(caption, QStringLiteral("Thyroid Profile  For Patinet Id: A001.  (Amina Bibi)"));
        QCOMPARE(storedTexts(lab::gCnn, ThyroidTable, detail), QStringList({"2.1", "300.", "0.0"}));
    }
};

LAB_TEST_MAIN(tst_FT3T4TSH)
#include "tst_ft3t4tsh.moc"
