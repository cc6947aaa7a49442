/*
 * Tests two sheets that share the table tblWidal: FWidal, with four titres and remarks on show,
 * and FWidal1, with a grid of thirty dilution cells and remarks. Most tests choose the sheet with
 * a flag given to open, which keeps it in m_sheet as a ResultSheet, so the same body can drive
 * either class through goTo, typed keys and target. Expected results are box texts, focus, status
 * bar hints and stored columns. Box numbers differ between the two: the first dilution cell is box
 * 4 in FWidal and box 0 in FWidal1, while the remarks are box 34 and box 30. The last test goes
 * through booking and the modal result entry path instead of open.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "serologyfixture.h"
#include "sheetkit.h"
#include "sheets/serology/fwidal.h"
#include "sheets/serology/fwidal1.h"
#include "sheets/serology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::serology::FWidal;
using lab::serology::FWidal1;

namespace {

const QString Widal = QStringLiteral("tblWidal");

// Builds runs of equal columns for the expected rows. A count of zero or less gives an empty list.
QStringList repeated(const QString &text, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << text;
    return out;
}

} // namespace

class tst_Widal : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Held by the base class so that one variable serves both sheets. It is declared after
    // m_station and is therefore destroyed before it.
    std::unique_ptr<lab::ResultSheet> m_sheet;

    // The agglutination sheet (false) or the tube-dilution sheet (true) over a booked test.
    lab::ResultSheet &open(bool dilution, int detailSerial)
    {
        // Destroys the previous sheet before the next one is built, so two sheets never exist side
        // by side in a test that opens both. References to the earlier sheet end here.
        m_sheet.reset();
        if (dilution)
            m_sheet = std::make_unique<FWidal1>();
        else
            m_sheet = std::make_unique<FWidal>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Save is a marker and no box index, so it has to be sorted out before testField is asked.
    QWidget *target(int box) { return box == Save ? m_sheet->cmdSave : m_sheet->testField(box); }

    // Into box i as the operator gets there: N on the save button spends the first focus.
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
        // The sheet is released while its workstation is still there.
        m_sheet.reset();
        m_station.reset();
    }

    void theAgglutinationSheetsDesign()
    {
        lab::ResultSheet &sheet = open(false, 3);
        QCOMPARE(sheet.fieldCount(), 35);
        QStringList captions, texts, lengths;
        // These are the boxes on show: four titres and, after the thirty hidden cells 4 to 33, the
        // remarks at 34.
        for (int i : {0, 1, 2, 3, 34}) {
            captions << sheet.fieldCaption(i)->text();
            texts << sheet.fieldText(i);
            lengths << QString::number(sheet.maxLength(i));
            QVERIFY(sheet.testField(i)->isVisible());
        }
        QCOMPARE(captions, QStringList({"O=", "H=", "A=", "B=", "Remarks"}));
        QCOMPARE(texts, QStringList({"1 : ", "1 : ", "1 : ", "1 : ", ""}));
        QCOMPARE(lengths, QStringList({"50", "50", "50", "50", "786"}));
        QVERIFY(sheet.isMultiLine(34));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Salmonella  Typhil"));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("S. Paratyphii"));
        // The dilution cells are carried unseen and out of reach.
        for (int i = 4; i < 34; ++i) {
            // The cells start with "1:" and the titres with "1 : ". The saving test relies on this
            // difference to tell the two groups of columns apart.
            QCOMPARE(sheet.fieldText(i), QStringLiteral("1:"));
            QVERIFY(!sheet.testField(i)->isVisible());
            QVERIFY(!sheet.fieldCaption(i)->isVisible());
            QCOMPARE(sheet.testField(i)->focusPolicy(), Qt::NoFocus);
        }
        // The same caption as box 0 of the dilution sheet: the hidden cells follow the same order,
        // four places further on.
        QCOMPARE(sheet.fieldCaption(4)->text(), QStringLiteral("Salmonella Typhi-O 1:20"));
        QCOMPARE(focused(), sheet.cmdSave);
    }

    void theDilutionSheetsDesign()
    {
        lab::ResultSheet &sheet = open(true, 3);
        QCOMPARE(sheet.fieldCount(), 31);
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("Salmonella Typhi-O 1:20"));
        // Cells run in rows of five dilutions, from 1:20 doubling to 1:320. Box 9 is 1 * 5 + 4,
        // the last cell of the second row, and box 29 is 5 * 5 + 4, the last cell of the sixth.
        QCOMPARE(sheet.fieldCaption(9)->text(), QStringLiteral("Salmonella Typhi-H 1:320"));
        QCOMPARE(sheet.fieldCaption(29)->text(), QStringLiteral("Paratyphi B-O 1:320"));
        QCOMPARE(sheet.fieldCaption(30)->text(), QStringLiteral("Remarks"));
        for (int i = 0; i < 30; ++i)
            QCOMPARE(sheet.fieldText(i), QStringLiteral("1:"));
        QCOMPARE(sheet.fieldText(30), QString());
        QCOMPARE(sheet.maxLength(30), 786);
        // Each cell stands under its caption, the rows in antigen order.
        QVERIFY(sheet.testField(0)->y() > sheet.fieldCaption(0)->y());
        // Box 4 ends the first row and box 5 starts the second, so box 5 must stand lower, while
        // boxes 0 and 1 share a height.
        QVERIFY(sheet.testField(5)->y() > sheet.testField(4)->y());
        QCOMPARE(sheet.testField(1)->y(), sheet.testField(0)->y());
    }

    // A code typed over the selected initial text, where the text ends and where the focus goes.
    void codes_data()
    {
        QTest::addColumn<bool>("dilution");
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("keepText"); // typed after the initial text, not over it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        QTest::newRow("O: 0") << false << 0 << false << "0" << "NEGATIVE" << 1;
        QTest::newRow("A: 0") << false << 2 << false << "0" << "NEGATIVE" << 3;
        // Box 4 comes next by number but is hidden and takes no focus, so the code in the last
        // titre leads to the save button.
        QTest::newRow("B: 0, to the save button") << false << 3 << false << "0" << "NEGATIVE" << Save;
        QTest::newRow("O: a titre") << false << 0 << true << "160" << "1 : 160" << 0;
        // A code counts only when it is the whole text of the box. Here the text is "1 : 0", so it
        // stays as typed and the focus does not move.
        QTest::newRow("O: 0 after the prefix") << false << 0 << true << "0" << "1 : 0" << 0;
        QTest::newRow("O: another digit") << false << 1 << false << "5" << "5" << 1;
        // The titre boxes compare the text as it stands, so a leading blank keeps 0 from being a
        // code. The dilution cells ignore the blank, as a later row shows.
        QTest::newRow("O: a blank before 0") << false << 1 << false << " 0" << " 0" << 1;
        QTest::newRow("remarks: 0") << false << 34 << false << "0" << "Negative." << Save;
        QTest::newRow("remarks: 1") << false << 34 << false << "1" << "Positive." << Save;
        QTest::newRow("remarks: 2") << false << 34 << false << "2"
                                    << "Negative for current infection." << Save;
        // Only 0, 1 and 2 are codes in the remarks; 3 is ordinary text and leaves the focus where
        // it is.
        QTest::newRow("remarks: 3") << false << 34 << false << "3" << "3" << 34;
        QTest::newRow("dilution: 0") << true << 0 << false << "0" << "NEGATIVE" << 1;
        QTest::newRow("dilution: end of a row, on to the next") << true << 4 << false << "0" << "NEGATIVE" << 5;
        QTest::newRow("dilution: the last cell, on to the remarks") << true << 29 << false << "0" << "NEGATIVE"
                                                                   << 30;
        QTest::newRow("dilution: blanks around 0") << true << 7 << false << " 0" << "NEGATIVE" << 8;
        QTest::newRow("dilution: 0 after the prefix") << true << 7 << true << "0" << "1:0" << 7;
        // The remarks of the dilution sheet have no codes, in contrast to those of the
        // agglutination sheet.
        QTest::newRow("dilution: remarks 0 stays") << true << 30 << false << "0" << "0" << 30;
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
        // goTo leaves the initial text selected, so typing replaces it. End clears the selection
        // first, and "160" then lands behind the prefix as "1 : 160".
        if (keepText)
            QTest::keyClick(focused(), Qt::Key_End);
        type(typed);
        QCOMPARE(m_sheet->fieldText(box), shown);
        QCOMPARE(focused(), target(focus));
    }

    // Where keys take the focus; the carried cells of the agglutination sheet are never reached.
    void keysMoveTheFocus_data()
    {
        QTest::addColumn<bool>("dilution");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // Enter and Down part ways at box 3: Enter jumps over the hidden cells to the remarks,
        // Down goes to the save button.
        QTest::newRow("Enter from B to the remarks") << false << 3 << int(Qt::Key_Return) << 34;
        QTest::newRow("Enter from the remarks to the save button") << false << 34 << int(Qt::Key_Return) << Save;
        QTest::newRow("Down from B to the save button") << false << 3 << int(Qt::Key_Down) << Save;
        QTest::newRow("Up from O to the save button") << false << 0 << int(Qt::Key_Up) << Save;
        QTest::newRow("dilution: Down from the end of a row") << true << 4 << int(Qt::Key_Down) << 5;
        QTest::newRow("dilution: Up from the start of a row") << true << 5 << int(Qt::Key_Up) << 4;
        QTest::newRow("dilution: Enter from the remarks") << true << 30 << int(Qt::Key_Return) << Save;
    }
    void keysMoveTheFocus()
    {
        QFETCH(bool, dilution);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        lab::ResultSheet &sheet = open(dilution, 3);
        goTo(from);
        // The key travels through the data table as an int and is turned back into a Qt::Key here.
        press(Qt::Key(key));
        QCOMPARE(focused(), target(to));
        // The last box holds the remarks in both sheets, 34 or 30, and starts empty. Any line
        // break from Enter would show up here.
        QCOMPARE(sheet.fieldText(sheet.fieldCount() - 1), QString()); // Enter breaks no line
    }

    void hintsShowInTheStatusBar()
    {
        open(false, 3);
        goTo(1);
        QCOMPARE(statusText(*m_sheet), QStringLiteral("0 = NEGATIVE"));
        goTo(34);
        QCOMPARE(statusText(*m_sheet), QStringLiteral("0 = Negative. 1 = Positive. 2 = Negative for current infection."));
        open(true, 3);
        goTo(3);
        QCOMPARE(statusText(*m_sheet), QStringLiteral("0 = NEGATIVE"));
        // No hint is expected, in keeping with remarks that expand no codes in this sheet.
        goTo(30);
        QCOMPARE(statusText(*m_sheet), QString());
    }

    // The dilution sheet moves on from a full box; the agglutination sheet does not.
    void aFullBoxMovesOn_data()
    {
        QTest::addColumn<bool>("dilution");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("then");
        QTest::newRow("a dilution cell") << true << 1 << 50 << 2;
        QTest::newRow("the dilution remarks, to the save button") << true << 30 << 786 << Save;
        QTest::newRow("an agglutination titre stays") << false << 1 << 50 << 1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(bool, dilution);
        QFETCH(int, box);
        QFETCH(int, length);
        QFETCH(int, then);
        lab::ResultSheet &sheet = open(dilution, 3);
        goTo(box);
        // Stops one character short of the limit, for example 49 of 50, so that the single key
        // below is what fills the box. The check that follows makes sure that setting the text did
        // not move the focus by itself.
        sheet.setFieldText(box, QString(length - 1, u'x'));
        QCOMPARE(focused(), sheet.testField(box));
        QTest::keyClick(focused(), Qt::Key_End);
        press('x');
        QCOMPARE(focused(), target(then));
        // Shows that the last character went into the box that was left and not into the one that
        // gained the focus.
        QCOMPARE(sheet.fieldText(box).size(), length);
    }

    // Saved untouched, each sheet stores its initial texts in its own columns only.
    void aNewSheetSavesItsInitialTexts_data() { addDialectRows(); }
    void aNewSheetSavesItsInitialTexts()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        open(false, 7);
        savingAsOffered([] { press('y'); });
        // The row is read from column 1 on: 4 titres, 30 cells and 1 remark make the 35 boxes of
        // this sheet.
        QCOMPARE(storedColumns(lab::gCnn, Widal, 7, 1),
                 repeated(QStringLiteral("1 : "), 4) + repeated(QStringLiteral("1:"), 30) + QStringList{""});
        open(true, 8);
        savingAsOffered([] { press('Y'); });
        // The four titre columns stay Null because the dilution sheet has no boxes for them and
        // must not write them. Serial 8 is a row of its own, so nothing from the first save can
        // hide that.
        QCOMPARE(storedColumns(lab::gCnn, Widal, 8, 1),
                 repeated(QStringLiteral("<null>"), 4) + repeated(QStringLiteral("1:"), 30) + QStringList{""});
    }

    // A row shows what is stored (a Null as an empty box), saves back what
    // was typed and carries the dilution cells it does not show.
    void aSavedRowReadsBack_data() { addDialectRows(); }
    void aSavedRowReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QStringList grid;
        for (int i = 0; i < 30; ++i)
            grid << QStringLiteral("1:%1").arg(20 << (i % 5));
        saveColumns(lab::gCnn, Widal, 9, 1, QStringList{"1 : 160", "", "1 : 80"} << "<keep>" << grid << "note");
        // Sets the Null directly, so the row has an empty text in H and a Null in B, and both must
        // show as an empty box.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "tblWidal" SET "B=" = NULL WHERE "DetailSerial" = 9)"));
        lab::ResultSheet &sheet = open(false, 9);
        QCOMPARE(QStringList({sheet.fieldText(0), sheet.fieldText(1), sheet.fieldText(2), sheet.fieldText(3)}),
                 QStringList({"1 : 160", "", "1 : 80", ""}));
        QCOMPARE(sheet.fieldText(34), QStringLiteral("note"));
        goTo(1);
        type(QStringLiteral("0"));
        sheet.save();
        // H holds the expanded code and the hidden grid is unchanged. B was Null and is now an
        // empty text, because saving writes what the box shows.
        QCOMPARE(storedColumns(lab::gCnn, Widal, 9, 1),
                 QStringList({"1 : 160", "NEGATIVE", "1 : 80", ""}) + grid + QStringList{"note"});
    }

    // A lone code stored in a titre or the remarks is shown expanded.
    void aStoredCodeIsExpanded()
    {
        saveColumns(lab::gCnn, Widal, 4, 1, QStringList{"0", "1 : 40", "1 : 40", "1 : 40"});
        // Addresses the remarks by name, which spares listing the thirty cells between them and
        // the titres.
        lab::gCnn.execute(QStringLiteral(R"(UPDATE "tblWidal" SET "Remarks" = '2' WHERE "DetailSerial" = 4)"));
        lab::ResultSheet &sheet = open(false, 4);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("NEGATIVE"));
        QCOMPARE(sheet.fieldText(34), QStringLiteral("Negative for current infection."));
    }

    // Booked under each Widal code and opened from result entry: a sheet of the code's class, box 0 first.
    void opensForItsCodes_data()
    {
        QTest::addColumn<int>("testId");
        QTest::addColumn<QString>("sheetClass");
        QTest::newRow("tblWidal") << 50 << "lab::serology::FWidal";
        QTest::newRow("tblWidal0") << 51 << "lab::serology::FWidal";
        QTest::newRow("tblWidal1") << 52 << "lab::serology::FWidal1";
    }
    void opensForItsCodes()
    {
        QFETCH(int, testId);
        QFETCH(QString, sheetClass);
        addSerologyCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const QList<int> booked = bookSerology(lab::gCnn, {testId});
        lab::SheetRequest request;
        // The code is read from the catalogue entry of the booked test, so the link from test to
        // sheet class is tested too, and not just the class lookup.
        request.code = lab::gCnn.scalar(QStringLiteral(R"(SELECT "FixFormatFrom" FROM "Tests" WHERE "TestId" = ?)"),
                                        {testId})
                           .toString();
        request.detailSerial = QString::number(booked[0]);
        request.testName = QStringLiteral("Widal ");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString caption, opened;
        QWidget owner;
        owner.show();
        // Must be queued before the sheet is opened: the call below returns only once the modal
        // sheet has closed, so the typing has to run inside its event loop. The locals captured by
        // reference outlive it for the same reason.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<lab::ResultSheet *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check returns from this lambda alone. Without the guard the sheet would
            // then stay open and the call that opened it would never return; after a normal save
            // the sheet is no longer visible and nothing is rejected.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            caption = sheet->windowTitle();
            opened = QString::fromLatin1(sheet->metaObject()->className());
            // Waits until the sheet has put the focus on box 0 by itself, so no detour through
            // goTo is needed. Typing earlier could send the 0 to another widget.
            QTRY_COMPARE(focused(), sheet->testField(0));
            type(QStringLiteral("0"));
            sheet->cmdSave->setFocus(Qt::OtherFocusReason);
            press('Y');
        });
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(opened, sheetClass);
        // The two blanks after the first word come from the trailing blank in testName plus the
        // one before "For".
        QCOMPARE(caption, QStringLiteral("Widal  For Patinet Id: A001.  (Amina Bibi)"));
        // Box 0 is stored in a different column for each class. The four titres take columns 1 to
        // 4, so the first dilution cell, box 0 of the sheet for test 52, is column 5.
        const int first = testId == 52 ? 5 : 1;
        QCOMPARE(storedColumns(lab::gCnn, Widal, booked[0], first, 1), QStringList{"NEGATIVE"});
    }
};

LAB_TEST_MAIN(tst_Widal)
#include "tst_widal.moc"
