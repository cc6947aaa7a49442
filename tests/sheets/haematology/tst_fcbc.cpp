/*
 * Works the blood count sheet as an operator does, with keys, clicks and focus moves, and checks
 * its boxes, sum label, counting check, locks and frame, and the row it stores in tblCbc. Boxes go
 * by number: 0 to 3 are the counts, 4 to 12 the standard differential, and 15 to 37 three further
 * differentials in a frame that can be hidden. Text set before the first focus goes in quietly,
 * while typed keys run the sums, so presets come before goTo(). The last layout number is kept in
 * the settings and not in the row, so it would pass from test to test if init() did not clear it.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "platform/db/values.h"
#include "platform/ui/settings.h"
#include "sheets/haematology/fcbc.h"
#include "sheets/haematology/register.h"
#include "bloodcountfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::haematology::FCbc;

namespace {

// The box the sheet fills itself, between the normoblast in 13 and the first box of the frame in
// 15.
constexpr int CountErr = 14;
constexpr int Remarks = 38;
// The last of the 40 boxes. It holds one character, the number of the layout in use.
constexpr int Layout = 39;

// Reads one column of a stored count. A column name cannot be bound like the serial, so it is
// quoted and put into the statement, which names with blanks such as "Typical MyeloblastF2" need.
// A missing row reads as an empty text.
QString storedText(int detailSerial, const char *column)
{
    return lab::db::valueText(lab::gCnn.scalar(
        QStringLiteral(R"(SELECT %1 FROM "tblCbc" WHERE "DetailSerial" = ?)").arg(lab::db::quoteIdentifier(QString::fromLatin1(column))),
        {detailSerial}));
}

QString lastLayout()
{
    return lab::ui::getSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"), QStringLiteral("FormatNoNormal"),
                               QStringLiteral("<none>"));
}

// Must use the same three keys as lastLayout(), since the sheet itself reads and writes the number
// there.
void setLastLayout(const QString &number)
{
    lab::ui::saveSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"), QStringLiteral("FormatNoNormal"), number);
}

} // namespace

class tst_FCbc : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Held by its own type, not as a plain result sheet, so that the tests can reach its labels,
    // frame and drag picture.
    std::unique_ptr<FCbc> m_sheet;

    // Makes the sheet and shows it for the serial; hides lists the counts to lock. The sheet
    // opened before is deleted, and references to it with it.
    FCbc &open(int detailSerial, const QString &hides = {})
    {
        m_sheet = std::make_unique<FCbc>();
        // Set between making and showing the sheet, so that the locks are known when it comes up.
        m_sheet->pHides = hides;
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Works on the current sheet, so open() must have been called first.
    QWidget *box(int i) { return m_sheet->testField(i); }

    // Into box 0 with "N" on the save button, then into box i as the operator clicks it.
    void goTo(int i)
    {
        // Every trip starts at the save button, so the box before the target is always box 0,
        // whatever had the focus until then.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        box(i)->setFocus(Qt::MouseFocusReason);
        // Lets work queued by the focus change run before the focus is checked.
        QApplication::processEvents();
        // On a failure this leaves the helper and not the test, which goes on with the failure
        // already recorded.
        QCOMPARE(focused(), box(i));
    }

    // "i=text" presets, set before the operator types.
    void preset(const QStringList &presets)
    {
        for (const QString &p : presets) {
            // Split at the first equals sign: "4=60" puts "60" into box 4.
            const int at = p.indexOf(u'=');
            m_sheet->setFieldText(p.left(at).toInt(), p.mid(at + 1));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to run before init(), which deletes a setting from the user's store.
        isolateUserFolders();
        lab::haematology::registerSheets();
    }

    void init()
    {
        m_station = std::make_unique<Workstation>();
        // Closing a sheet writes the layout number here. Left over, a 4 from one test would be
        // proposed in the next, where 1 is expected.
        lab::ui::deleteSetting(QStringLiteral("KorviLab"), QStringLiteral("CBC"));
    }

    void cleanup()
    {
        // The sheet goes before the station it was opened on.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewCountShowsItsDesign()
    {
        FCbc &sheet = open(41);
        QCOMPARE(sheet.fieldCount(), 40);
        QStringList start;
        for (int i : {0, 1, 2, 3, 4, 12, 13, CountErr, 15, 37, Remarks, Layout})
            start << sheet.fieldText(i);
        // The check reads Counting Error from the start, as nothing has been counted to 100 yet.
        // The haemoglobin starts with its decimal, the other three counts without.
        QCOMPARE(start, QStringList({"0.0", "0", "0", "0", "", "", "", "Counting Error", "", "", "", "1"}));
        QStringList captions, units;
        for (int i : {0, 4, 12, 13, 16, 28, 35, Remarks, Layout}) {
            captions << sheet.fieldCaption(i)->text();
            // Boxes without a unit have a null label in lblValue, so the pointer is tested and "-"
            // stands in the list.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QStringLiteral("-"));
        }
        QCOMPARE(captions, QStringList({"Heamoglobin:", "Neutrophil:", "Atypical Cell:", "Normoblast:",
                                        "Typical MyeloblastF2:", "Atypical LymphocytesF3:", "Atypical CellsF4:",
                                        "Remarks:", "ActiveFormat:"}));
        QCOMPARE(units, QStringList({"G/dl", "%", "%", "-", "%", "%", "%", "-", "-"}));
        QCOMPARE(sheet.lblValue[1]->text(), QStringLiteral("/cmm"));
        QCOMPARE(sheet.lblValue[2]->text(), QStringLiteral("mm/hour"));
        QCOMPARE(sheet.maxLength(Remarks), 786);
        QCOMPARE(sheet.maxLength(Layout), 1);
        // The operator cannot write the check; it changes with the sums.
        QVERIFY(sheet.isFieldLocked(CountErr));
        // The label's text until a first sum is made. Later tests use it as the sign that no sum
        // was run.
        QCOMPARE(sheet.lblWBC->text(), QStringLiteral("/iSum WBC"));
        QVERIFY(!sheet.FrameOtherDLC->isVisible());
        QCOMPARE(sheet.FrameOtherDLC->title(), QStringLiteral("Other DLC Formats including Leuckocytes etc."));
        QCOMPARE(sheet.Image1->toolTip(), QStringLiteral("Click on Form to Hide/Show Other Formats of DLC"));
    }

    // The operator's last layout number is proposed, whatever a saved row holds.
    void theLastLayoutNumberIsProposed_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("stored"); // "": no row
        QTest::addColumn<QString>("shown");
        QTest::newRow("none remembered") << "<none>" << "" << "1";
        QTest::newRow("remembered") << "3" << "" << "3";
        // The remembered number is for a count without a row: with 3 remembered and 0 stored, the
        // sheet shows 0.
        QTest::newRow("a saved row's own") << "3" << "0" << "0";
    }
    void theLastLayoutNumberIsProposed()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Setting and row are both put in place before open(), since the sheet takes its number as
        // it is shown.
        if (remembered != u"<none>")
            setLastLayout(remembered);
        if (!stored.isEmpty())
            saveRow(lab::gCnn, QStringLiteral("tblCbc"), 41, {{QStringLiteral("ActiveFormat"), stored}});
        QCOMPARE(open(41).fieldText(Layout), shown);
    }

    // Closing, saved or not, remembers the layout number for the next count.
    void closingRemembersTheLayoutNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("closed unsaved") << "4" << false << "4";
        QTest::newRow("saved") << "5" << true << "5";
        // An emptied box is remembered as "0" and not as an empty text.
        QTest::newRow("emptied") << "" << false << "0";
    }
    void closingRemembersTheLayoutNumber()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QString, remembered);
        FCbc &sheet = open(41);
        sheet.setFieldText(Layout, typed);
        // Both ways close the sheet, but reject() stores no row, so the layout number has to be
        // remembered apart from the saving.
        if (saved)
            sheet.save();
        else
            sheet.reject();
        QCOMPARE(lastLayout(), remembered);
        // Unsaved, there is no row for the serial, and the helper gives an empty text for that.
        QCOMPARE(storedText(41, "ActiveFormat"), saved ? typed : QString());
    }

    // Keys typed into a box after others were set: the box's text, the sum
    // label and the counting check.
    void keysOfTheCount_data()
    {
        QTest::addColumn<QStringList>("presets");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("check");
        const QString err = QStringLiteral("Counting Error");
        const QString none = QStringLiteral("/iSum WBC");
        // 60 + 10 leaves 30, which B writes into the box. The sum is then 100, and that clears the
        // check.
        QTest::newRow("B fills the rest") << QStringList{"4=60", "6=10"} << 5 << "B" << "30" << "/100 WBC" << "";
        // The box's own 25 is counted before it is replaced: 60 + 25 + 10 = 95 leaves 5. With 5 in
        // place of 25 the sum is 75, so the check stays.
        QTest::newRow("b counts the box's own text")
            << QStringList{"4=60", "5=25", "6=10"} << 5 << "b" << "5" << "/75 WBC" << err;
        // 60 + 40 leaves nothing to fill in. The box stays empty, and the label and check keep
        // their opening texts because no sum was made.
        QTest::newRow("B at 100 does nothing") << QStringList{"4=60", "6=40"} << 5 << "B" << "" << none << err;
        // 70 + 40 is 110, and no negative rest is written. Box 12 is the last in which B counts.
        QTest::newRow("B over 100 does nothing") << QStringList{"4=70", "6=40"} << 12 << "B" << "" << none << err;
        // Rounding halves up would make 34 + 67 = 101 and keep the check. To even, 33.5 becomes 34
        // and 66.5 becomes 66, and a running 34 + 66.5 = 100.5 comes to 100 as well.
        QTest::newRow("halves to even as they add") << QStringList{"4=33.5"} << 5 << "66.5" << "66.5" << "/100 WBC"
                                                     << "";
        // The sum is not cut off at 100 or at any limit below 120000.
        QTest::newRow("a large count is shown as it is")
            << QStringList{"4=60000"} << 5 << "60000" << "60000" << "/120000 WBC" << err;
        // The normoblast is outside the differential: B is dropped, and the 2 before it is not
        // summed either.
        QTest::newRow("B outside the group is refused") << QStringList{} << 13 << "2B" << "2" << none << err;
        // In a count the minus key writes the blank marker in place of itself.
        QTest::newRow("minus in a count: <H>") << QStringList{} << 2 << "-" << "<H>" << none << err;
        // The minus is dropped and the 4 is still taken and summed.
        QTest::newRow("minus elsewhere is refused") << QStringList{} << 5 << "-4" << "4" << "/4 WBC" << err;
        // The letters, the comma and the blank are dropped one by one and the rest closes up to
        // "750/.", which need not be a number.
        QTest::newRow("only digits, point and slash") << QStringList{} << 1 << "7a,5 0/x." << "750/." << none
                                                      << err;
        QTest::newRow("the remarks take every key") << QStringList{} << Remarks << "B -x" << "B -x" << none << err;
        // The label shows the sum of the group the typed box belongs to, here the myeloid one with
        // 90.
        QTest::newRow("a myeloid count") << QStringList{} << 16 << "90" << "90" << "/90 WBC" << err;
        // Boxes 32 and 37 are in one group, so 50 + 50 clears the check just as the standard
        // differential can.
        QTest::newRow("a fourth count to 100") << QStringList{"32=50"} << 37 << "50" << "50" << "/100 WBC" << "";
        // B works in boxes 4 to 12 alone. The preset 25 makes no sum, as it went in quietly.
        QTest::newRow("B in another group is refused") << QStringList{"25=50"} << 26 << "B" << "" << none << err;
    }
    void keysOfTheCount()
    {
        QFETCH(QStringList, presets);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sum);
        QFETCH(QString, check);
        FCbc &sheet = open(41);
        // Boxes 15 to 37 sit in the frame and cannot take the focus while it is hidden.
        sheet.FrameOtherDLC->show();
        preset(presets); // before the first focus: quietly, as a stored row is shown
        goTo(field);
        type(typed);
        QCOMPARE(sheet.fieldText(field), shown);
        // Follows the typed box: a refused key or a box outside the differentials leaves the label
        // as it was.
        QCOMPARE(sheet.lblWBC->text(), sum);
        QCOMPARE(sheet.fieldText(CountErr), check);
    }

    // Each further differential chooses its layout; the standard one keeps the number.
    void aDifferentialChoosesItsLayout_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("layout");
        // The rows test the ends of the groups: 15 to 24 choose layout 2, 25 to 31 layout 3 and 32
        // to 37 layout 4. Boxes 7 and 13 belong to none of these and leave the opening 1.
        QTest::newRow("standard") << 7 << "1";
        QTest::newRow("myeloid, first") << 15 << "2";
        QTest::newRow("myeloid, last") << 24 << "2";
        QTest::newRow("lymphoid") << 25 << "3";
        QTest::newRow("lymphoid, last") << 31 << "3";
        QTest::newRow("fourth") << 32 << "4";
        QTest::newRow("fourth, last") << 37 << "4";
        QTest::newRow("normoblast") << 13 << "1";
    }
    void aDifferentialChoosesItsLayout()
    {
        QFETCH(int, field);
        QFETCH(QString, layout);
        FCbc &sheet = open(41);
        sheet.FrameOtherDLC->show();
        goTo(field);
        // One key is enough to change the layout; the count need not reach 100.
        type(QStringLiteral("5"));
        QCOMPARE(sheet.fieldText(Layout), layout);
    }

    void theLayoutNumberTakesOnlyTheLayouts()
    {
        FCbc &sheet = open(41);
        goTo(Layout);
        // Clears the proposed 1, so that an empty box afterwards means that the keys were refused.
        press(Qt::Key_Backspace);
        // Neither digits above the layouts nor the point, slash and letter get in, though a count
        // would take the first four. The 5 that follows is accepted.
        type(QStringLiteral("7.9/a"));
        QCOMPARE(sheet.fieldText(Layout), QString());
        type(QStringLiteral("5"));
        QCOMPARE(sheet.fieldText(Layout), QStringLiteral("5"));
        // Full, it stays: typing the number is no move on.
        QCOMPARE(focused(), box(Layout));
    }

    void oneTypedInTheRemarksGivesTheFilmTemplate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("film");
        QTest::newRow("1") << "1" << true;
        // Blanks around the 1 do not matter here, unlike in the screening boxes of the cross
        // match.
        QTest::newRow("1 after a blank") << " 1" << true;
        // The whole text has to be the 1: one that follows another digit is ordinary text.
        QTest::newRow("21") << "21" << false;
    }
    void oneTypedInTheRemarksGivesTheFilmTemplate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, film);
        FCbc &sheet = open(41);
        // Taken before typing, as the template makes the box grow to 200 and any other text must
        // leave its height alone.
        const int before = box(Remarks)->height();
        goTo(Remarks);
        type(typed);
        const QString filmText = QStringLiteral(
            "<H>R.B.C. "
            "MORPHOLOGY:-\r\n\r\nLEUKOCYTES:-\r\n\r\nGRANULOCYTES:-\r\n\r\nLYMPHOCYTES:-\r\n\r\nMONOCYTES:-\r\n\r\n"
            "PLATELETS:-\r\n\r\nRETICULOCYTES:-\r\n\r\nABNORMAL CELLS:-");
        // The template replaces the typed 1 and does not follow it.
        QCOMPARE(sheet.fieldText(Remarks), film ? filmText : typed);
        QCOMPARE(box(Remarks)->height(), film ? 200 : before);
    }

    // Grown by the film template, the remarks keep clear of the layout
    // number, and the sheet shows both whole.
    void theGrownRemarksKeepClearOfTheLayoutNumber()
    {
        FCbc &sheet = open(41);
        goTo(Remarks);
        type(QStringLiteral("1"));
        // The growth moves other widgets, so pending layout work is finished before the positions
        // are read.
        QApplication::processEvents();
        // geometry() is measured from the parent widget. The comparisons with each other and with
        // the sheet's own rectangle hold for boxes that lie directly on the sheet.
        const QRect remarks = box(Remarks)->geometry();
        const QRect layout = box(Layout)->geometry();
        QVERIFY2(!remarks.intersects(layout), qPrintable(QStringLiteral("remarks %1,%2 %3x%4, layout %5,%6")
                                                              .arg(remarks.x()).arg(remarks.y()).arg(remarks.width())
                                                              .arg(remarks.height()).arg(layout.x()).arg(layout.y())));
        QVERIFY(sheet.rect().contains(remarks));
        QVERIFY(sheet.rect().contains(layout));
        QCOMPARE(remarks.height(), 200);
    }

    void leavingHaemoglobinCompletesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // A whole number gets one decimal on leaving, while 13.5 already has it and stays.
        QTest::newRow("a whole number") << "13" << "13.0";
        QTest::newRow("a decimal") << "13.5" << "13.5";
        // Emptying the box does not leave it empty: the opening value 0.0 comes back.
        QTest::newRow("empty") << "" << "0.0";
        // The number at the front counts and the rest is dropped: "12/3" gives 12, then 12.0. In
        // the same way "1.2.3" ends as 1.2.
        QTest::newRow("not a number") << "12/3" << "12.0";
        QTest::newRow("two points") << "1.2.3" << "1.2";
        QTest::newRow("the blank marker") << "<H>" << "<H>";
        // Taken for a number, this would become -786.0; as a marker it has to stay letter for
        // letter.
        QTest::newRow("the other marker") << "-786" << "-786";
    }
    void leavingHaemoglobinCompletesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FCbc &sheet = open(41);
        goTo(0);
        // Set and not typed, because the keys would turn the minus into the marker and refuse its
        // letters.
        sheet.setFieldText(0, typed);
        // The text is completed on leaving the box, so Return has to move the focus before the
        // text is read.
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(1));
        QCOMPARE(sheet.fieldText(0), left);
    }

    // The counts a code leaves out are locked; "-" still blanks them.
    void theCodesLockCounts_data()
    {
        QTest::addColumn<QString>("hides");
        QTest::addColumn<QString>("locked");
        QTest::newRow("tblCbc") << "" << "----";
        // The letters stand for boxes 0 to 3 in order, L for locked. H followed by a number locks
        // the count of that number.
        QTest::newRow("tblCbcDLC") << "H0 H1 H2 H3" << "LLLL";
        QTest::newRow("tblCbcH2") << "H2" << "--L-";
        QTest::newRow("tblCbcH2H3") << "H2 H3" << "--LL";
        // The small h0 locks nothing, while H1 beside it does.
        QTest::newRow("case counts") << "h0 H1" << "-L--";
    }
    void theCodesLockCounts()
    {
        QFETCH(QString, hides);
        QFETCH(QString, locked);
        FCbc &sheet = open(41, hides);
        QString shown;
        for (int k = 0; k < 4; ++k)
            shown += sheet.isFieldLocked(k) ? u'L' : u'-';
        QCOMPARE(shown, locked);
        // Box 1 is locked in some rows and open in others. The 9 is either refused or replaced by
        // the minus, so both end with the marker.
        goTo(1);
        type(QStringLiteral("9-"));
        QCOMPARE(sheet.fieldText(1), QStringLiteral("<H>"));
    }

    // A stored layout of another differential opens with its frame shown.
    void aStoredLayoutShowsTheFrame_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("row");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("atTheDifferential");
        QTest::newRow("layout 1") << "1" << true << false << false;
        QTest::newRow("layout 2") << "2" << true << true << false;
        QTest::newRow("layout 3") << "3" << true << true << false;
        // Layout 4 also moves the frame to the left edge of the standard differential; 2 and 3
        // show it elsewhere.
        QTest::newRow("layout 4") << "4" << true << true << true;
        // A remembered number is just a proposal and opens no frame. It takes a stored row to do
        // that.
        QTest::newRow("remembered 4, no row") << "4" << false << false << false;
    }
    void aStoredLayoutShowsTheFrame()
    {
        QFETCH(QString, stored);
        QFETCH(bool, row);
        QFETCH(bool, shown);
        QFETCH(bool, atTheDifferential);
        if (row)
            saveRow(lab::gCnn, QStringLiteral("tblCbc"), 41, {{QStringLiteral("ActiveFormat"), stored}});
        else
            setLastLayout(stored);
        FCbc &sheet = open(41);
        QCOMPARE(sheet.FrameOtherDLC->isVisible(), shown);
        // Two truths are compared, so for a false row the test also fails if the frame does stand
        // at the differential.
        QCOMPARE(sheet.FrameOtherDLC->x() == sheet.lblDLC->x(), atTheDifferential);
        // The drag picture keeps to the frame's left edge, even while the frame is hidden.
        QCOMPARE(sheet.ImageDrag->x(), sheet.FrameOtherDLC->x());
    }

    void theFrameShowsAndMoves()
    {
        FCbc &sheet = open(41);
        // Hidden, the frame takes no room; shown, the sheet widens to hold it.
        QVERIFY(sheet.width() < sheet.FrameOtherDLC->geometry().right());
        // Near the left edge and above the bottom, the click should land on the sheet itself and
        // not on a box. It turns the frame on.
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(5, sheet.height() - 60));
        QVERIFY(sheet.FrameOtherDLC->isVisible());
        QVERIFY(sheet.rect().contains(sheet.FrameOtherDLC->geometry()));
        // Clicked on its own surface, the frame hides again, so it is hidden when the drag below
        // begins.
        QTest::mouseClick(sheet.FrameOtherDLC, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!sheet.FrameOtherDLC->isVisible());
        // Dragged by its picture, the frame follows; dropped, it stands there.
        QTest::mousePress(sheet.ImageDrag, Qt::LeftButton, {}, QPoint(2, 2));
        // Built by hand so that the left button counts as held during the move. The point is
        // measured from the picture, and the global one is worked out from it to agree.
        QMouseEvent move(QEvent::MouseMove, QPointF(-100, 50), sheet.ImageDrag->mapToGlobal(QPointF(-100, 50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sheet.ImageDrag, &move);
        // The frame is disabled as long as the drag lasts and enabled by the drop.
        QVERIFY(!sheet.FrameOtherDLC->isEnabled());
        QTest::mouseRelease(sheet.ImageDrag, Qt::LeftButton, {}, QPoint(2, 2));
        // It was hidden before the drag, so the drop has shown it as well.
        QVERIFY(sheet.FrameOtherDLC->isVisible());
        QVERIFY(sheet.FrameOtherDLC->isEnabled());
        // The frame's top left corner ends at the picture's bottom left corner. mapTo() turns that
        // point into the sheet's coordinates, which pos() uses.
        QCOMPARE(sheet.FrameOtherDLC->pos(), sheet.ImageDrag->mapTo(&sheet, QPoint(0, sheet.ImageDrag->height())));
    }

    // Where the focus goes; -1 is the save button.
    void theFocusMovesOn_data()
    {
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key"); // 0: the box typed full
        QTest::addColumn<int>("to");
        // Enter passes over the check in 14, which the operator cannot fill, and lands in the
        // remarks.
        QTest::newRow("Enter from the normoblast skips the check") << false << 13 << int(Qt::Key_Return) << Remarks;
        QTest::newRow("Enter leaves the remarks") << false << Remarks << int(Qt::Key_Return) << Layout;
        // Shown, the frame comes between the remarks and the layout number; hidden, Enter goes
        // from 38 straight to 39.
        QTest::newRow("Enter into the frame") << true << Remarks << int(Qt::Key_Return) << 15;
        QTest::newRow("Enter from the frame's last") << true << 37 << int(Qt::Key_Return) << Layout;
        // Down does not skip the check as Enter does: from 13 it stops at 14.
        QTest::newRow("Down to the check") << false << 13 << int(Qt::Key_Down) << CountErr;
        // With the frame hidden there is no box to enter below the check, so Down ends at the save
        // button.
        QTest::newRow("Down to a hidden frame") << false << CountErr << int(Qt::Key_Down) << -1;
        QTest::newRow("Down into a shown frame") << true << CountErr << int(Qt::Key_Down) << 15;
        QTest::newRow("a full count") << false << 1 << 0 << 2;
        QTest::newRow("a full normoblast, to the check") << false << CountErr - 1 << 0 << CountErr;
        // Filling box 37 goes on to the remarks, while Enter from the same box goes to the layout
        // number.
        QTest::newRow("full at the frame's end") << true << 37 << 0 << Remarks;
    }
    void theFocusMovesOn()
    {
        QFETCH(bool, frame);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        FCbc &sheet = open(41);
        // Before goTo(), as a box in a hidden frame could not be reached.
        sheet.FrameOtherDLC->setVisible(frame);
        goTo(from);
        // Key 0 fills the box to its length with points, which the counts accept, to set off the
        // move that a full box makes.
        if (key)
            press(Qt::Key(key));
        else
            type(QString(sheet.maxLength(from), u'.')); // no number, so no sum beyond reach
        QCOMPARE(focused(), to < 0 ? saveButton(sheet) : box(to));
    }

    void theStatusBarShowsTheHints_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("hint");
        QTest::newRow("haemoglobin") << 0
                                     << "0 = Hide Line in Report, Minus (-) = <H> for blank spaces in result printings.";
        QTest::newRow("platelets") << 3 << "0 = Hide in Report, Minus (-) = -786 for blank spaces in result printings";
        QTest::newRow("differential") << 9 << "B = To Calculate the Remaining %";
        QTest::newRow("normoblast") << 13 << "";
        QTest::newRow("remarks") << Remarks << "1 = R.B.C. Morphology ...";
    }
    void theStatusBarShowsTheHints()
    {
        QFETCH(int, field);
        QFETCH(QString, hint);
        FCbc &sheet = open(41);
        // Box 3 puts its own hint in the bar first, so a box with none, like the normoblast, must
        // clear the bar and not just leave it alone.
        goTo(3);
        goTo(field);
        const auto *bar = sheet.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
        // The hint is read from the first label in the bar, so another label put before it would
        // break this test.
        QCOMPARE(bar->findChildren<QLabel *>().first()->text(), hint);
    }

    void aSavedCountReadsBack_data() { addDialectRows(); }
    void aSavedCountReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FCbc &sheet = open(7);
        // The order counts. Box 16 alone sums to 5, and 60 + 30 + 10 after it brings the sum to
        // 100, so the check is empty at the save. The layout comes last because box 16 belongs to
        // layout 2 and the test wants 3 stored.
        const QList<std::pair<int, QString>> typed = {
            {16, "5"},    {0, "12.5"}, {1, "7500"}, {2, "<H>"}, {3, "250000"},
            {4, "60"},    {5, "30"},   {6, "10"},   {13, "2"},  {Remarks, "Film normal.\r\nNo parasites."},
            {Layout, "3"}};
        // The first focus ends the quiet filling, so the texts set below count like typed ones and
        // clear the check.
        goTo(1);
        for (const auto &[i, text] : typed)
            sheet.setFieldText(i, text);
        sheet.save();
        // The sheet is closed but not deleted, so its boxes can still be read further down.
        QVERIFY(!sheet.isVisible());
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblCbc")")).toInt(), 1);
        for (const auto &[i, text] : typed)
            QCOMPARE(sheet.fieldText(i), text);
        // This column holds the text of the check, empty because the differential came to 100.
        QCOMPARE(storedText(7, "CountErrMsg"), QString());
        QCOMPARE(storedText(7, "Typical MyeloblastF2"), QStringLiteral("5"));
        // A box that was never filled reads back as empty and not as 0.
        QCOMPARE(storedText(7, "Blast"), QString());

        // Shown again as stored, quietly: the check is as saved, the frame shown for layout 3.
        FCbc &again = open(7);
        for (const auto &[i, text] : typed)
            QCOMPARE(again.fieldText(i), text);
        // A new count would say Counting Error here. The empty text therefore comes from the row,
        // not from the sheet's opening state.
        QCOMPARE(again.fieldText(CountErr), QString());
        // Showing the row makes no sum, though its differential adds up to 100.
        QCOMPARE(again.lblWBC->text(), QStringLiteral("/iSum WBC"));
        QVERIFY(again.FrameOtherDLC->isVisible());
    }

    // Opened from fixed-format result entry for the DLC-only code: the counts locked.
    void opensForTheDifferentialOnly()
    {
        // The catalogue has to be there before the entry, which books test 51 from it.
        addBloodCountCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const auto saved = lab::reception::saveNewEntry(lab::gCnn, sampleContext(), sampleFields(),
                                                        {line(51, QStringLiteral("DLC"), "400")}, QTime(9, 30));
        // value(0) gives 0 if no serial came back, so a failed entry ends in failed comparisons
        // and not in a crash.
        const int detail = saved.detailSerials.value(0);
        lab::SheetRequest request;
        request.code = QStringLiteral("tblCbcDLC");
        request.detailSerial = QString::number(detail);
        request.testName = QStringLiteral("DLC ");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        QString locks;
        QWidget owner;
        owner.show();
        // Queued before the opener is called, because the opener does not return while its modal
        // sheet is up. The lambda then runs inside the sheet's event loop.
        QTimer::singleShot(0, [&] {
            auto *sheet = qobject_cast<FCbc *>(QApplication::activeModalWidget());
            QVERIFY(sheet);
            // A failed check leaves the lambda early. Without this guard the sheet would stay open
            // and the opener would never return.
            const auto closing = qScopeGuard([sheet] {
                if (sheet->isVisible())
                    sheet->reject();
            });
            // Collected as text and compared after the opener returns, where a failure ends the
            // test itself.
            for (int k = 0; k < 4; ++k)
                locks += sheet->isFieldLocked(k) ? u'L' : u'-';
            // The focus can arrive after the timer has fired, so the check is repeated until it
            // does or time runs out.
            QTRY_COMPARE(focused(), sheet->testField(0));
            sheet->setFieldText(4, QStringLiteral("100"));
            sheet->save();
        });
        // Returns after the save has closed the sheet, so the row can be read below.
        QVERIFY(lab::openFixFormatSheet(lab::SheetCaller::ResultEntry, request, &owner));
        QCOMPARE(locks, QStringLiteral("LLLL"));
        QCOMPARE(storedText(detail, "Neutrophil"), QStringLiteral("100"));
        // A locked count is still stored, with the value it opened with.
        QCOMPARE(storedText(detail, "Heamoglobin"), QStringLiteral("0.0"));
    }
};

LAB_TEST_MAIN(tst_FCbc)
#include "tst_fcbc.moc"
