/*
 * Drives the two Brucella result sheets by keyboard, one with two titre boxes and one with ten
 * dilution cells and remarks, and checks their texts, their focus and the columns they store.
 * init() gives each test a new Workstation, open() shows a sheet over a detail serial, goTo()
 * focuses a box, and typed keys then go to whatever holds the focus. After a save the tblBrucella
 * row is read back directly. One test goes through openFixFormatSheet() instead, where the sheet
 * runs as a modal dialog.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "serologyfixture.h"
#include "sheetkit.h"
#include "sheets/serology/fbrucella.h"
#include "sheets/serology/fbrucella1.h"
#include "sheets/serology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::serology::FBrucella;
using lab::serology::FBrucella1;

namespace {

const QString Brucella = QStringLiteral("tblBrucella");

} // namespace

// Holds one sheet at a time. The sheet works on the workstation's database, so it has to be
// destroyed before the workstation.
class tst_Brucella : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<lab::ResultSheet> m_sheet;

    // Shows a new sheet over the row of detailSerial. The previous sheet is destroyed first, so a
    // reference returned by an earlier call must not be used after the next one.
    lab::ResultSheet &open(bool dilution, int detailSerial)
    {
        m_sheet.reset();
        if (dilution)
            m_sheet = std::make_unique<FBrucella1>();
        else
            m_sheet = std::make_unique<FBrucella>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Box numbers in the data rows are field indexes, except for the constant Save, which stands
    // for the save button.
    QWidget *target(int box) { return box == Save ? m_sheet->cmdSave : m_sheet->testField(box); }

    // The Tab reason matters: a line edit entered that way selects its text, so the next key
    // replaces the offered "1:" instead of extending it. The detour over the save button first
    // takes the focus away from the box that had it. A failed comparison here ends goTo() only,
    // and the calling test runs on.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        m_sheet->testField(i)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(focused(), m_sheet->testField(i));
    }

private Q_SLOTS:
    void initTestCase() { lab::serology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void theSheetsDesign()
    {
        lab::ResultSheet &sheet = open(false, 3);
        QCOMPARE(sheet.fieldCount(), 2);
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("Abortus ="));
        QCOMPARE(sheet.fieldCaption(1)->text(), QStringLiteral("Mellitensis ="));
        QCOMPARE(sheet.fieldText(0), QStringLiteral("1:"));
        QCOMPARE(sheet.fieldText(1), QStringLiteral("1:"));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblValue_13"))->text(),
                 QStringLiteral("Significant Level Above  1:160"));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblValue_0"))->text(),
                 QString(QStringLiteral("Positive") + QString(24, u' ') + QStringLiteral("1:320")));

        // The box order differs between the sheets: above, Abortus is 0 and Mellitensis 1; here
        // Mellitensis has 0 to 4, Abortus 5 to 9 and the remarks are 10.
        lab::ResultSheet &grid = open(true, 3);
        QCOMPARE(grid.fieldCount(), 11);
        QCOMPARE(grid.fieldCaption(0)->text(), QStringLiteral("Brucella Mellitensis 1:20"));
        QCOMPARE(grid.fieldCaption(5)->text(), QStringLiteral("Brucella Abortus 1:20"));
        QCOMPARE(grid.fieldCaption(9)->text(), QStringLiteral("Brucella Abortus 1:320"));
        QCOMPARE(grid.fieldCaption(10)->text(), QStringLiteral("Remarks"));
        QCOMPARE(grid.maxLength(10), 786);
        QVERIFY(grid.isMultiLine(10));
    }

    void codes_data()
    {
        QTest::addColumn<bool>("dilution");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("keepText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        // A box holding just 0 turns into NEGATIVE and passes the focus on. The "1:" offered in
        // the box is selected and so replaced by the typed 0.
        QTest::newRow("abortus 0") << false << 0 << false << "0" << "NEGATIVE" << 1;
        QTest::newRow("melitensis 0, to the save button") << false << 1 << false << "0" << "NEGATIVE" << Save;
        // With the prefix kept the whole text is "1:0", not "0", so nothing is replaced and the
        // focus stays.
        QTest::newRow("0 after the prefix") << false << 0 << true << "0" << "1:0" << 0;
        QTest::newRow("a titre") << false << 0 << true << "160" << "1:160" << 0;
        // The agglutination sheet compares the text as typed, blank included; the dilution sheet
        // ignores blanks around the 0, as its row below shows.
        QTest::newRow("a blank before 0") << false << 0 << false << " 0" << " 0" << 0;
        QTest::newRow("dilution: melitensis 1:320, on to abortus") << true << 4 << false << "0" << "NEGATIVE" << 5;
        QTest::newRow("dilution: the last cell, on to the remarks") << true << 9 << false << "0" << "NEGATIVE"
                                                                   << 10;
        QTest::newRow("dilution: blanks around 0") << true << 2 << false << " 0 " << "NEGATIVE" << 3;
        // The remarks are free text, so the code for NEGATIVE does not apply there.
        QTest::newRow("dilution: remarks 0 stays") << true << 10 << false << "0" << "0" << 10;
    }
    void codes()
    {
        QFETCH(bool, dilution);
        QFETCH(int, box);
        QFETCH(bool, keepText);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        open(dilution, 3);
        goTo(box);
        // End drops the selection and puts the cursor after "1:", so that typing 160 gives
        // "1:160".
        if (keepText)
            QTest::keyClick(focused(), Qt::Key_End);
        type(typed);
        QCOMPARE(m_sheet->fieldText(box), shown);
        QCOMPARE(focused(), target(focus));
    }

    void keysMoveTheFocus_data()
    {
        QTest::addColumn<bool>("dilution");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Enter from melitensis to the save button") << false << 1 << int(Qt::Key_Return) << Save;
        QTest::newRow("Down from melitensis to the save button") << false << 1 << int(Qt::Key_Down) << Save;
        QTest::newRow("dilution: Down from melitensis 1:320") << true << 4 << int(Qt::Key_Down) << 5;
        QTest::newRow("dilution: Enter from the remarks") << true << 10 << int(Qt::Key_Return) << Save;
    }
    void keysMoveTheFocus()
    {
        QFETCH(bool, dilution);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        open(dilution, 3);
        goTo(from);
        press(Qt::Key(key));
        QCOMPARE(focused(), target(to));
    }

    void theDilutionRemarksFullMoveToSave()
    {
        lab::ResultSheet &sheet = open(true, 3);
        goTo(10);
        // One character short of the limit of 786. The x typed next fills the box, and that moves
        // the focus on to the save button.
        sheet.setFieldText(10, QString(785, u'x'));
        QTest::keyClick(focused(), Qt::Key_End);
        press('x');
        QCOMPARE(focused(), sheet.cmdSave);
    }

    // The two sheets write disjoint columns of one row.
    void eachSheetSavesItsOwnColumns_data() { addDialectRows(); }
    void eachSheetSavesItsOwnColumns()
    {
        // Puts a workstation for the data row's database dialect in m_station. It has to come
        // before open(), which shows the sheet over that database.
        LAB_WORKSTATION_FOR_ROW(m_station);
        open(false, 7);
        savingAsOffered([] { press('y'); });
        // From column 1 the table has 13 columns: two titres, ten dilution cells and the remarks.
        // The agglutination sheet fills the first two and leaves the other eleven null.
        QCOMPARE(storedColumns(lab::gCnn, Brucella, 7, 1),
                 QStringList({"1:", "1:"}) + QStringList(11, QStringLiteral("<null>")));
        open(true, 8);
        savingAsOffered([] { press('y'); });
        // The reverse case: both titres stay null, while the untouched remarks are stored as an
        // empty text, not as null.
        QCOMPARE(storedColumns(lab::gCnn, Brucella, 8, 1),
                 QStringList({"<null>", "<null>"}) + QStringList(10, QStringLiteral("1:")) + QStringList{""});

        // A row of the dilution sheet shows empty here, and reads back what is typed.
        lab::ResultSheet &sheet = open(false, 8);
        // The offered "1:" belongs to a new row. This row exists already with null titres, so the
        // boxes show empty.
        QCOMPARE(sheet.fieldText(0), QString());
        goTo(0);
        type(QStringLiteral("1:80"));
        sheet.save();
        lab::ResultSheet &again = open(false, 8);
        QCOMPARE(again.fieldText(0), QStringLiteral("1:80"));
        // Saving turned the null second titre into an empty text, and the first dilution cell in
        // column 3 kept its value.
        QCOMPARE(storedColumns(lab::gCnn, Brucella, 8, 1, 3), QStringList({"1:80", "", "1:"}));
    }

    // Opened by its code from result entry; from direct entry the
    // agglutination sheet starts on its save button, where Y saves.
    void opensForItsCodes_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<int>("testId");
        QTest::addColumn<QString>("sheetClass");
        QTest::addColumn<bool>("onBoxZero");
        const int entry = int(lab::SheetCaller::ResultEntry), direct = int(lab::SheetCaller::DirectEntry);
        QTest::newRow("tblBrucella") << entry << 53 << "lab::serology::FBrucella" << true;
        QTest::newRow("tblBrucella1") << entry << 54 << "lab::serology::FBrucella1" << true;
        QTest::newRow("tblBrucella, direct") << direct << 53 << "lab::serology::FBrucella" << false;
        QTest::newRow("tblBrucella1, direct") << direct << 54 << "lab::serology::FBrucella1" << true;
    }
    void opensForItsCodes()
    {
        QFETCH(int, caller);
        QFETCH(int, testId);
        QFETCH(QString, sheetClass);
        QFETCH(bool, onBoxZero);
        addSerologyCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const QList<int> booked = bookSerology(lab::gCnn, {testId});
        lab::SheetRequest request;
        // The code is read from the catalogue entry of the test, so the test also covers the link
        // from test id to sheet.
        request.code = lab::gCnn.scalar(QStringLiteral(R"(SELECT "FixFormatFrom" FROM "Tests" WHERE "TestId" = ?)"),
                                        {testId})
                           .toString();
        request.detailSerial = QString::number(booked[0]);
        request.testName = QStringLiteral("Brucella");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString opened;
        QWidget owner;
        owner.show();
        // openFixFormatSheet() returns only once the modal sheet is closed, so the steps inside it
        // are queued beforehand and run in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<lab::ResultSheet *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check returns from the lambda and would leave the dialog open, with the
            // test waiting for it. The guard rejects a sheet that is still visible; after a
            // successful save it does nothing.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            opened = QString::fromLatin1(sheet->metaObject()->className());
            if (onBoxZero)
                QTRY_COMPARE(focused(), sheet->testField(0));
            else {
                // Focus changes still queued are let through first, so that one which moved away
                // from the save button would show up here.
                QApplication::processEvents();
                QCOMPARE(focused(), sheet->cmdSave);
            }
            sheet->cmdSave->setFocus(Qt::OtherFocusReason);
            savingAsOffered([] { press('Y'); });
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller(caller), request, &owner));
        QCOMPARE(opened, sheetClass);
        // Test 53 stores its first box in column 1, test 54 in column 3, behind the two titres.
        QCOMPARE(storedColumns(lab::gCnn, Brucella, booked[0], testId == 53 ? 1 : 3, 1), QStringList{"1:"});
    }
};

LAB_TEST_MAIN(tst_Brucella)
#include "tst_brucella.moc"
