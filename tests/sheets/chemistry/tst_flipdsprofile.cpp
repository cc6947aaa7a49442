/*
 * Drives the FLipdsProfile sheet by key presses and checks the focus, the shown texts and the row
 * that saving leaves in "tblLipdsProfile". init() makes a workstation and open() puts a sheet over
 * a detail serial; box(), goTo() and click() then act on the sheet opened last, so open() has to
 * run before them. storedRow() reads the saved row back over lab::gCnn, and texts() makes it
 * comparable with the box texts. The last test goes through openFixFormatSheet() instead, with a
 * timer doing the typing while the sheet is modal.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/resultsheet.h"
#include "platform/db/values.h"
#include "platform/text/error.h"
#include "platform/ui/msgbox.h"
#include "sheets/chemistry/flipdsprofile.h"
#include "sheets/chemistry/register.h"
#include "receptionfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FLipdsProfile;
using lab::ui::BoxGuard;

namespace {

const QStringList Columns = {"Cholestrol",     "TriglyCerides", "HDL Cholestrol",
                             "LDL Cholestrol", "Total Lipids",  "Remarks"};

// The stored row of a booked test, Null columns as invalid values; empty when there is none.
QVariantList storedRow(lab::db::Connection &c, int detailSerial)
{
    // The columns are selected in the order of the sheet's boxes 0 to 5, so that a stored row can
    // be compared entry by entry with a list of box texts. Changing the order here breaks those
    // comparisons.
    return c
        .query(QStringLiteral(R"(SELECT "Cholestrol", "TriglyCerides", "HDL Cholestrol", "LDL Cholestrol", )"
                              R"("Total Lipids", "Remarks" FROM "tblLipdsProfile" WHERE "DetailSerial" = ?)"),
               {detailSerial})
        .rows.value(0);
}

// Keeps a Null apart from an empty text: a Null becomes "<null>" and '' becomes "".
// nullColumnsShowEmptyAndSaveAsText() needs the difference to see that a save has replaced the
// Nulls. A missing row gives an empty list.
QStringList texts(const QVariantList &row)
{
    QStringList out;
    for (const QVariant &v : row)
        out << (lab::db::isNullValue(v) ? QStringLiteral("<null>") : lab::db::valueText(v));
    return out;
}

} // namespace

class tst_FLipdsProfile : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so it is also destroyed before it, the same order that cleanup()
    // keeps.
    std::unique_ptr<FLipdsProfile> m_sheet;

    // The sheet over a booked test, shown and active, the focus on its save button.
    FLipdsProfile &open(int detailSerial)
    {
        // The new sheet is built before the assignment destroys the previous one. A reference
        // returned by an earlier open() dangles from then on, so a test that opens twice has to go
        // on with the newer reference.
        m_sheet = std::make_unique<FLipdsProfile>();
        // The same text, spelling included, that opensFromResultEntryForABookedTest() expects as
        // the caption when the real opener sets it.
        m_sheet->setWindowTitle(QStringLiteral("Lipid Profile  For Patinet Id: A001.  (Amina Bibi)"));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Goes through m_sheet and not through a test's own reference, so it means box i of the sheet
    // opened last and needs one to be open.
    QWidget *box(int i) { return m_sheet->testField(i); }

    // Into box i by the keyboard: "N" on the save button, then Down.
    void goTo(int i)
    {
        // "N" is a command on the save button and a plain letter in the remarks, so the focus is
        // put on the button first. That makes the walk the same wherever the focus was: "N" lands
        // in box 0 and i times Down lead to box i, for i = 5 from the last value into the remarks.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        for (int k = 0; k < i; ++k)
            press(Qt::Key_Down);
        // A failed QCOMPARE returns from goTo() only. The test is marked as failed, but its
        // function carries on after the call.
        QCOMPARE(focused(), box(i));
    }

    // Gives the focus with the reason a mouse click would have; no mouse event is sent. The events
    // are processed before returning, so that what the focus change has queued is done when the
    // caller looks at focused().
    void click(int i)
    {
        box(i)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the registration holds for the whole run.
    void initTestCase() { lab::chemistry::registerSheets(); }

    // Runs before each test function and before each data row of one. The tests count on a fresh
    // start here: several use serial 41, and theSaveButtonsKeys() stores a row for it while
    // aNewSheetShowsItsDesign() expects none.
    void init() { m_station = std::make_unique<Workstation>(); }

    void cleanup()
    {
        // The sheet goes first because it was opened over the workstation and works on its
        // database.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FLipdsProfile &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 6);
        QStringList values, captions, units, ranges, lengths;
        for (int i = 0; i < 6; ++i) {
            values << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
            // A box may have no unit or range label, and its pointer is then null. The empty
            // string put in its place keeps the lists six long, so that entry i still belongs to
            // box i.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QString());
            ranges << (sheet.lblNormal[i] ? sheet.lblNormal[i]->text() : QString());
        }
        QCOMPARE(values, QStringList({"0", "0", "0", "0", "0", ""}));
        QCOMPARE(captions, QStringList({"Cholestrol:", "TriglyCerides:", "HDL Cholestrol:", "LDL Cholestrol:",
                                        "Total Lipids:", "Remarks:"}));
        // The values take their columns' size; the remarks keep their own.
        QCOMPARE(lengths, QStringList({"50", "50", "50", "50", "50", "786"}));
        QCOMPARE(units, QStringList({"mg/100ml", "mg/100ml", "mg/100ml", "mg/100ml", "mg/100ml", ""}));
        QCOMPARE(ranges, QStringList({"150 - 200mg/dl", "30 - 136mg/dl (fasting)", ">35 mg/dl (preventive)",
                                      "upto 150 mg/dl", "450 - 1000 mg/dl", ""}));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblNormalHeading"))->text(), QStringLiteral("Normal"));
        QVERIFY(sheet.isMultiLine(5));
        QVERIFY(!sheet.isMultiLine(4));
        QCOMPARE(sheet.cmdSave->text(), QStringLiteral("&Save ? (Y/N)"));
        QCOMPARE(focused(), saveButton(sheet));
        // Opening a sheet writes nothing; the row comes into being with the first save.
        QVERIFY(storedRow(lab::gCnn, 41).isEmpty());
    }

    void aBoxTakesOnlyItsKeys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a value: digits, point and slash") << 0 << "12.5/3"
                                                          << "12.5/3";
        // Of the six characters typed, only 4 and 5 are digits. The minus, the blank, the letter
        // and the plus are dropped one by one and do not stop the keys after them, so "45" is
        // left.
        QTest::newRow("a value: no minus, letters or blanks") << 2 << "-4 a5+"
                                                              << "45";
        QTest::newRow("the remarks: every key") << 5 << "Fasting -4, see + "
                                                << "Fasting -4, see + ";
    }
    void aBoxTakesOnlyItsKeys()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FLipdsProfile &sheet = open(41);
        goTo(field);
        press(Qt::Key_Backspace); // the selected initial text goes
        type(typed);
        QCOMPARE(sheet.fieldText(field), shown);
        // Backspace has to get through the same key filter that holds back letters: "12.5/3"
        // becomes "12.5/" and "45" becomes "4".
        press(Qt::Key_Backspace);
        QCOMPARE(sheet.fieldText(field), shown.chopped(1));
    }

    // Where the focus goes from a control on a key; -1 is the save button.
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("remarks");
        // An int and not an enumerator, like the int() casts below: the << of a data row checks
        // the value's type against the column's, and a Qt::Key would not match a column of int.
        const int none = Qt::NoModifier;
        QTest::newRow("Enter in a value") << 1 << int(Qt::Key_Return) << none << 2 << "";
        QTest::newRow("Enter in the last value") << 4 << int(Qt::Key_Return) << none << 5 << "";
        QTest::newRow("Enter on the save button") << -1 << int(Qt::Key_Return) << none << 0 << "";
        // The line break is read back as carriage return and line feed. In the other rows the
        // remarks have to stay empty, which also shows that a key that moves the focus leaves no
        // character behind.
        QTest::newRow("Enter in the remarks breaks the line") << 5 << int(Qt::Key_Return) << none << 5 << "\r\n";
        QTest::newRow("F5 leaves the remarks") << 5 << int(Qt::Key_F5) << none << -1 << "";
        QTest::newRow("Ctrl+W leaves the remarks") << 5 << int(Qt::Key_W) << int(Qt::ControlModifier) << -1 << "";
        QTest::newRow("F5 in a value does nothing") << 2 << int(Qt::Key_F5) << none << 2 << "";
        QTest::newRow("Up") << 3 << int(Qt::Key_Up) << none << 2 << "";
        QTest::newRow("Up from box 0") << 0 << int(Qt::Key_Up) << none << -1 << "";
        QTest::newRow("Down") << 3 << int(Qt::Key_Down) << none << 4 << "";
        QTest::newRow("Down from the last value") << 4 << int(Qt::Key_Down) << none << 5 << "";
        QTest::newRow("Shift+Down stays") << 3 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 3 << "";
        QTest::newRow("Up and Down stay in the remarks") << 5 << int(Qt::Key_Up) << none << 5 << "";
        // The release of the arrow reaches box 0 and is not taken as a second move.
        QTest::newRow("Down on the save button") << -1 << int(Qt::Key_Down) << none << 0 << "";
        QTest::newRow("Right on the save button") << -1 << int(Qt::Key_Right) << none << 0 << "";
        // Left goes backwards from the button to the last box, while Right and Down go on to box
        // 0. With "Up from box 0" and "F5 leaves the remarks" this makes a ring in which the save
        // button lies between box 5 and box 0.
        QTest::newRow("Left on the save button") << -1 << int(Qt::Key_Left) << none << 5 << "";
    }
    void keysMoveTheFocus()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, remarks);
        FLipdsProfile &sheet = open(41);
        goTo(from < 0 ? 0 : from); // the first focus on a box, which goes to box 0, is spent
        if (from < 0)
            sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
        QCOMPARE(sheet.fieldText(5), remarks);
        // Enter on the save button moves to box 0 and does not save, so the sheet has to be open
        // still after each of these keys.
        QVERIFY(sheet.isVisible());
    }

    void theFirstFocusStartsAtBoxZero()
    {
        FLipdsProfile &sheet = open(41);
        click(3);
        QCOMPARE(focused(), box(0));
        // The whole text is selected, so typing replaces it.
        type(QStringLiteral("190"));
        QCOMPARE(sheet.fieldText(0), QStringLiteral("190"));
        // The redirection to box 0 works once per sheet. The same click that ended in box 0 above
        // now reaches box 3.
        click(3);
        QCOMPARE(focused(), box(3));
    }

    void aFullBoxMovesOn_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("then");
        QTest::newRow("a value") << 1 << 50 << 2;
        QTest::newRow("the last value, into the remarks") << 4 << 50 << 5;
        QTest::newRow("a value short of its size") << 1 << 49 << 1;
        QTest::newRow("the remarks stay, the last box") << 5 << 786 << 5;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, length);
        QFETCH(int, then);
        FLipdsProfile &sheet = open(41);
        goTo(field);
        press(Qt::Key_Backspace);
        // Fills the box to one character short, where the focus must not have moved yet; the
        // single key after it decides. For "a value" 49 characters stay in box 1 and the 50th
        // moves on to box 2. For the row one short of the size it is 48 and then the 49th, and the
        // focus stays.
        type(QString(length - 1, QLatin1Char('1')));
        QCOMPARE(focused(), box(field));
        press('1');
        QCOMPARE(focused(), box(then));
        QCOMPARE(sheet.fieldText(field).size(), length);
    }

    void theSaveButtonsKeys()
    {
        FLipdsProfile &sheet = open(41);
        press('n');
        QCOMPARE(focused(), box(0));
        QVERIFY(sheet.isVisible());
        type(QStringLiteral("210"));
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('x'); // nothing
        QCOMPARE(focused(), saveButton(sheet));
        QVERIFY(storedRow(lab::gCnn, 41).isEmpty());
        // The capital letter counts like the small one that the other tests press. Box 0 holds
        // "210" by then, and the boxes not touched are stored with their initial texts.
        press('Y');
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(texts(storedRow(lab::gCnn, 41)), QStringList({"210", "0", "0", "0", "0", ""}));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        // Has to come before open() and before any use of lab::gCnn, because it is handed the
        // workstation that both work on.
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Untouched: the initial texts are stored, the remarks as an empty text.
        saveAsOffered(open(7));
        QCOMPARE(texts(storedRow(lab::gCnn, 7)), QStringList({"0", "0", "0", "0", "0", ""}));

        FLipdsProfile &sheet = open(7);
        const QStringList typed = {"182", "95.5", "41", "120/2", "600", "Fasting sample.\r\nRepeat in 3 months."};
        // The texts are set without key presses, so the focus stays on the save button where
        // open() left it. The press of "y" below needs it there.
        for (int i = 0; i < 6; ++i)
            sheet.setFieldText(i, typed[i]);
        press('y');
        QCOMPARE(texts(storedRow(lab::gCnn, 7)), typed);
        // The first save inserted the row for serial 7 and the second had to update it. A second
        // insert would give a count of 2.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblLipdsProfile")")).toInt(), 1);

        // Opening again destroys the sheet that was saved, so the texts compared below come from
        // the database.
        FLipdsProfile &again = open(7);
        QStringList shown;
        for (int i = 0; i < 6; ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    void nullColumnsShowEmptyAndSaveAsText_data() { addDialectRows(); }
    void nullColumnsShowEmptyAndSaveAsText()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Only two columns are given, which leaves "TriglyCerides" to "Remarks" Null.
        lab::gCnn.execute(
            QStringLiteral(R"(INSERT INTO "tblLipdsProfile" ("DetailSerial", "Cholestrol") VALUES (9, '200'))"));
        FLipdsProfile &sheet = open(9);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("200"));
        // A Null shows as an empty box and not as the initial "0". The initial texts belong to a
        // test without a row, and here there is one.
        QCOMPARE(sheet.fieldText(1), QString());
        sheet.save();
        QCOMPARE(texts(storedRow(lab::gCnn, 9)), QStringList({"200", "", "", "", "", ""}));
    }

    // Another workstation saved the same test's results while the sheet was open.
    void aConflictingSaveWritesNothing_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<bool>("rowAtOpening");
        // Two rows for each engine, since the conflict takes two forms: the row read at opening
        // has changed, or there was none at opening and one exists when the sheet saves.
        for (const Engine &e : engines()) {
            QTest::addRow("%s: a row changed", e.tag) << e.dialect << true;
            QTest::addRow("%s: a row made", e.tag) << e.dialect << false;
        }
    }
    void aConflictingSaveWritesNothing()
    {
        QFETCH(bool, rowAtOpening);
        LAB_WORKSTATION_FOR_ROW(m_station);
        if (rowAtOpening)
            lab::gCnn.execute(
                QStringLiteral(R"(INSERT INTO "tblLipdsProfile" VALUES (5, '150', '0', '0', '0', '0', ''))"));
        // The order makes the conflict. The sheet reads its row, or the lack of one, here; the
        // second connection writes after that, and the sheet saves last.
        FLipdsProfile &sheet = open(5);
        sheet.setFieldText(0, QStringLiteral("999"));
        auto other = m_station->database().openAnother();
        if (rowAtOpening)
            other->execute(
                QStringLiteral(R"(UPDATE "tblLipdsProfile" SET "Remarks" = 'checked' WHERE "DetailSerial" = 5)"));
        else
            other->execute(
                QStringLiteral(R"(INSERT INTO "tblLipdsProfile" VALUES (5, '160', '0', '0', '0', '0', 'checked'))"));
        // Read after the other connection's write and before the sheet's save, so that the
        // comparison at the end shows that the other result has survived unchanged.
        const QVariantList before = storedRow(lab::gCnn, 5);

        // Has to exist before the save, as it records the message box that the failing save asks
        // for.
        BoxGuard boxes;
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        QCOMPARE(boxes.requests().size(), 1);
        QCOMPARE(boxes.requests()[0].title, QStringLiteral("Test Detail Saving Failed. Please Try Again."));
        QVERIFY2(boxes.requests()[0].text.contains(QStringLiteral("changed at another workstation")),
                 qPrintable(boxes.requests()[0].text));
        // After a refused save the sheet stays open with the typed "999" still in box 0, so the
        // operator's entry is not lost.
        QVERIFY(sheet.isVisible());
        QCOMPARE(sheet.fieldText(0), QStringLiteral("999"));
        QCOMPARE(storedRow(lab::gCnn, 5), before);
    }

    // Booked for a visit and opened from fixed-format result entry by its code.
    void opensFromResultEntryForABookedTest()
    {
        addSampleCatalogue(lab::gCnn);
        lab::gCnn.execute(
            QStringLiteral(R"(INSERT INTO "Tests" ("TestId", "TestName", "Rate", "CategoryId", )"
                           R"("FixFormatFrom") VALUES (30, 'Lipid Profile', 600, 'BIO', 'tblLipdsProfile'))"));
        m_station->logInAsManager();
        const auto saved =
            lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                         {line(30, QStringLiteral("Lipid Profile "), "600")}, QTime(9, 30));
        const int detail = saved.detailSerials.value(0);
        // The name and the code are read back from the booked rows, so the request carries what
        // was stored for this visit and not the literals above.
        const auto booked =
            lab::gCnn
                .query(QStringLiteral(R"(SELECT "d"."TestName", "t"."FixFormatFrom" FROM "PatEntDetail" "d" )"
                                      R"(JOIN "Tests" "t" ON "t"."TestId" = "d"."TestId" )"
                                      R"(WHERE "d"."DetailSerial" = ?)"),
                       {detail})
                .rows.value(0);
        lab::SheetRequest request;
        request.code = booked.value(1).toString();
        request.detailSerial = QString::number(detail);
        request.testName = booked.value(0).toString();
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");

        QString caption;
        QWidget owner;
        owner.show();
        // openFixFormatSheet() does not return before the modal sheet is closed, so the steps are
        // queued beforehand. The timer fires in the event loop that runs while the sheet is open.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<FLipdsProfile *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed step leaves the sheet open: close it, or the test would wait for ever.
            const auto closing = qScopeGuard([sheet] {
                // A sheet that has saved is hidden already and keeps its accepted result; reject()
                // is for one that is still showing.
                if (sheet->isVisible())
                    sheet->reject();
            });
            caption = sheet->windowTitle();
            // The opener's Right arrow takes the focus from the save button to box 0 ...
            QTRY_COMPARE(focused(), sheet->testField(0));
            // ... and its release is not taken as a move in box 0.
            press(Qt::Key_Down);
            QCOMPARE(focused(), sheet->testField(1));
            type(QStringLiteral("120"));
            // Two Ups lead from box 1 over box 0 to the save button. "Y" saves only there; in a
            // value box it would be dropped as a letter.
            press(Qt::Key_Up);
            press(Qt::Key_Up);
            press('Y');
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(caption, QStringLiteral("Lipid Profile  For Patinet Id: A001.  (Amina Bibi)"));
        // The "120" in second place confirms that a single Down moved exactly one box.
        QCOMPARE(texts(storedRow(lab::gCnn, detail)), QStringList({"0", "120", "0", "0", "0", ""}));
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so its moc file has to be included after it,
// as below.
LAB_TEST_MAIN(tst_FLipdsProfile)
#include "tst_flipdsprofile.moc"
