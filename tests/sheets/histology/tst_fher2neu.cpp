/*
 * Tests a three-box sheet in which a one-digit score typed into the result is replaced by a word
 * and also fills the comments with the matching wording. The typing tests check that only a bare
 * code expands and that the focus stays put. The database tests run once per dialect and check
 * that a stored code is left alone on loading, and that an expanded one is saved and read back in
 * its expanded form.
 */
#include "common/globals.h"
#include "sheets/histology/fher2neu.h"
#include "sheets/histology/register.h"
#include "sheetkit.h"
#include "storedrow.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::histology::FHer2Neu;

namespace {

// Listed in field order, so stored rows can be compared directly with lists of field texts 0 to 2.
const QStringList Her2NeuColumns = {"Result", "Comments", "Remarks"};

} // namespace

class tst_FHer2Neu : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FHer2Neu> m_sheet;

    // Replaces the sheet held in m_sheet, so a reference from an earlier call must not be used
    // afterwards.
    FHer2Neu &open(int detailSerial)
    {
        m_sheet = std::make_unique<FHer2Neu>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

private Q_SLOTS:
    void initTestCase() { lab::histology::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // Destroyed before the workstation, which has to last as long as a sheet opened over it.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FHer2Neu &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 3);
        QStringList captions;
        for (int i = 0; i < 3; ++i)
            captions << sheet.fieldCaption(i)->text();
        QCOMPARE(captions, QStringList({"Result:", "Comments:", "Remarks:"}));
        QCOMPARE(sheet.maxLength(2), 786);
        QVERIFY(!sheet.isMultiLine(0) && sheet.isMultiLine(1) && sheet.isMultiLine(2));
        // The save button has the focus after opening, so "n" enters the result box here instead
        // of being typed. Entering it is what brings up the hint in the status bar.
        press('n');
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("StatusBar1_Panel_1"))->text(),
                 QStringLiteral("Score: 0,1 => Negative. 2,3 => Positive."));
    }

    // The score typed into the result box, over comments already typed.
    void theScore_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("comments");
        QTest::newRow("0") << "0"
                           << "Negative"
                           << "Score 0\r\n(no staining observed or membrane staining in less than 10% of tumor cells)";
        QTest::newRow("1") << "1"
                           << "Negative"
                           << "Score 1+\r\n(faint/barely perceptible incomplete membrane staining detected in more\r\n"
                              "than 10% of tumor cells)";
        QTest::newRow("2")
            << "2"
            << "Positive"
            << "Score 2+\r\n(week to moderate complete membrane staining in more than 10% of tumor cells)";
        // Blanks around the code are ignored. The leading blank is typed first and changes
        // nothing; the 3 after it makes the text " 3", which expands like "3".
        QTest::newRow("3 with blanks")
            << " 3"
            << "Positive"
            << "Score 3+\r\n(strong complete membrane staining in more than 10% of tumor cells)";
        QTest::newRow("4 stays") << "4" << "4" << "typed";
        QTest::newRow("a word stays") << "Equivocal" << "Equivocal" << "typed";
        // The whole text has to be the code. This one ends in a 2, but by then the box reads
        // "Score 2", so neither box changes.
        QTest::newRow("a code in a word stays") << "Score 2" << "Score 2" << "typed";
    }
    void theScore()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(QString, comments);
        FHer2Neu &sheet = open(41);
        // A marker in the comments separates the outcomes: an expansion overwrites it, and a text
        // that is no code must leave it standing.
        sheet.setFieldText(1, QStringLiteral("typed"));
        press('n');
        type(typed);
        QCOMPARE(sheet.fieldText(0), result);
        QCOMPARE(sheet.fieldText(1), comments);
        QCOMPARE(focused(), sheet.testField(0));
    }

    // A stored score is shown as stored, and saved so.
    void aStoredScoreIsNotExpanded_data() { addDialectRows(); }
    void aStoredScoreIsNotExpanded()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // The values go in by position: the detail serial, then result, comments and remarks. The
        // '3' is a code that would become "Positive" if loading a row were treated like typing.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "vHer2Neu" VALUES (9, '3', 'by hand', ''))"));
        FHer2Neu &sheet = open(9);
        QCOMPARE(sheet.fieldText(0), QStringLiteral("3"));
        QCOMPARE(sheet.fieldText(1), QStringLiteral("by hand"));
        // With the focus still on the save button, "y" saves. Nothing was edited, so the row must
        // come back unchanged.
        press('y');
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("vHer2Neu"), Her2NeuColumns, 9),
                 QStringList({"3", "by hand", ""}));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FHer2Neu &sheet = open(7);
        press('n');
        press('2');
        // Two Tabs lead from the result through the comments to the remarks. Tab moves on even
        // from the multi-line comments box, so the text filled in there stays as it was.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        type(QStringLiteral("Repeat on block B."));
        // "y" saves only from the save button; in the remarks it would be typed as a letter.
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        const QStringList saved = {
            "Positive", "Score 2+\r\n(week to moderate complete membrane staining in more than 10% of tumor cells)",
            "Repeat on block B."};
        QCOMPARE(storedRow(lab::gCnn, QStringLiteral("vHer2Neu"), Her2NeuColumns, 7), saved);
        // Reads through a new sheet, so the texts come from the stored row. "Positive" is not a
        // code and is shown as it is.
        FHer2Neu &again = open(7);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(again.fieldText(i), saved[i]);
    }
};

LAB_TEST_MAIN(tst_FHer2Neu)
#include "tst_fher2neu.moc"
