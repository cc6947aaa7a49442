/*
 * Exercises the bone marrow report from typing to paper: the entry sheet FBone, the row it keeps
 * in tblBone and the printed section A19Bone. Sheet tests open the sheet for a detail serial,
 * drive it by keys and compare focus, box texts or stored columns; print tests store a row
 * directly and compare the controls with their tops. init() gives each test a station, and tests
 * with a dialect column set m_station again for their engine. The sheet works on the station, so
 * it has to be closed first.
 */
#include "common/printedsections.h"
#include "results/arpatientresultsff.h"
#include "sheets/haematology/fbone.h"
#include "sheets/haematology/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"
#include "writtenreportsfixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::haematology::FBone;

namespace {

const QString BoneTable = QStringLiteral("tblBone");
// In the order of the sheet's boxes, 0 to 3, so one expected list serves for both the stored
// columns and the box texts.
const QStringList BoneColumns = {"Site", "Microscopy", "Diagnosis", "Remarks"};
constexpr int Microscopy = 1;

} // namespace

class tst_BoneMarrow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after the station, so that it is also destroyed before it.
    std::unique_ptr<FBone> m_sheet;

    // The sheet belongs to m_sheet; the reference must not be used once m_sheet is filled anew or
    // reset.
    FBone &open(int detailSerial) { return openSheet(m_sheet, detailSerial); }

    // The cast is unchecked and holds only while box 1 is a QPlainTextEdit. It is needed for the
    // text cursor, which shows what is selected.
    QPlainTextEdit *microscopy() { return static_cast<QPlainTextEdit *>(m_sheet->testField(Microscopy)); }

private Q_SLOTS:
    void initTestCase() { startHaematologyTests(); }

    void init() { m_station = std::make_unique<Workstation>(); }

    // The order matters: the sheet goes while the station it was opened on still exists.
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        // No row is stored for serial 5, so the boxes open empty.
        FBone &sheet = open(5);
        QStringList captions, lengths;
        for (int i = 0; i < 4; ++i) {
            captions << sheet.fieldCaption(i)->text();
            lengths << QString::number(sheet.maxLength(i));
        }
        QCOMPARE(fieldTexts(sheet), QStringList({"", "", "", ""}));
        QCOMPARE(captions, QStringList({"Site:", "Microscopy:", "Diagnosis:", "Remarks:"}));
        QCOMPARE(lengths, QStringList({"50", "1500", "786", "786"}));
        QVERIFY(!sheet.isMultiLine(0) && sheet.isMultiLine(1) && sheet.isMultiLine(2) && sheet.isMultiLine(3));
        // The headings, each followed by an empty line, none after the last.
        const QStringList lines = FBone::marrowTemplate().split(QStringLiteral("\r\n"));
        // Twelve headings with eleven empty lines between them make 23 lines, and headings stand
        // at the even indexes; index 10 is the sixth. The 219 characters include 22 line breaks of
        // two characters each.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(FBone::marrowTemplate().size(), 219);
        QCOMPARE(lines.at(10), QStringLiteral("MEGAKARYPOIESIS:-"));
        QCOMPARE(lines.last(), QStringLiteral("SPECIAL STAINING:-"));
        // No box has a hint.
        goToBox(sheet, 0);
        QCOMPARE(statusText(sheet), QString());
    }

    // The microscopy box offers the headings when entered empty, all of
    // them selected; left untouched they go again.
    void theMicroscopyOffersTheMarrowHeadings_data()
    {
        // The three ways out of the offered headings: untouched they are taken back and the box
        // ends empty, typing over them replaces the whole selection, and typing after them keeps
        // them.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atEnd"); // typed after the headings, not over them
        QTest::addColumn<QString>("left");
        const QString headings = FBone::marrowTemplate();
        QTest::newRow("left at once") << "" << false << "";
        QTest::newRow("typed over") << "Hypercellular" << false << "Hypercellular";
        QTest::newRow("a finding after the headings") << " x" << true << headings + " x";
    }
    void theMicroscopyOffersTheMarrowHeadings()
    {
        QFETCH(QString, typed);
        QFETCH(bool, atEnd);
        QFETCH(QString, left);
        FBone &sheet = open(5);
        goToBox(sheet, 0);
        // Return leaves the single-line site box; entering the empty microscopy is what brings the
        // headings.
        press(Qt::Key_Return);
        QCOMPARE(focused(), sheet.testField(Microscopy));
        QCOMPARE(sheet.fieldText(Microscopy), FBone::marrowTemplate());
        // The cursor gives one separator for each line break where the text has "\r\n", so a full
        // selection is 22 characters shorter: 219 - 22 = 197.
        QCOMPARE(microscopy()->textCursor().selectedText().size(), FBone::marrowTemplate().size() - 22);
        // Ctrl+End drops the selection; without it the typed text would replace the headings.
        if (atEnd)
            press(Qt::Key_End, Qt::ControlModifier);
        type(typed);
        // F5 moves on from a multi-line box, where Return would add a line instead.
        press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(2));
        QCOMPARE(sheet.fieldText(Microscopy), left);
    }

    // A box typed full moves on: the site to the microscopy, the remarks to the save button.
    void aFullBoxMovesOn_data()
    {
        // The lengths are the boxes' own limits, as read from a new sheet above.
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("next"); // -1: the save button
        QTest::newRow("site") << 0 << 50 << 1;
        QTest::newRow("diagnosis") << 2 << 786 << 3;
        QTest::newRow("remarks") << 3 << 786 << -1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, field);
        QFETCH(int, length);
        QFETCH(int, next);
        FBone &sheet = open(5);
        goTo(sheet, 0);
        // Walks to the wanted box: Return out of the site, then one F5 for each multi-line box.
        // For the remarks, box 3, that is Return, F5, F5.
        if (field > 0)
            press(Qt::Key_Return);
        for (int k = 1; k < field; ++k)
            press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(field));
        // One character short of the limit the focus must still be in the box; only the last one
        // moves it. For the site that is 49 characters, then the 50th.
        QTest::keyClicks(focused(), QString(length - 1, u'x'));
        QCOMPARE(focused(), sheet.testField(field));
        press('x');
        QCOMPARE(focused(), next < 0 ? saveButton(sheet) : sheet.testField(next));
        // Arriving by a full site box offers the headings just as Return does.
        if (next == Microscopy)
            QCOMPARE(sheet.fieldText(Microscopy), FBone::marrowTemplate());
    }

    // A stored site as long as its column is shown without moving the focus
    // off the save button, where the sheet opens.
    void aFullStoredSiteMovesNothing()
    {
        // Fifty characters fill the site exactly, the length at which typing would move the focus.
        // Loading the text must not count as typing.
        saveRow(lab::gCnn, BoneTable, 5, {{"Site", QString(50, u's')}, {"Microscopy", "x"}});
        FBone &sheet = open(5);
        QCOMPARE(sheet.fieldText(0).size(), 50);
        QCOMPARE(focused(), saveButton(sheet));
    }

    void aSavedReportReadsBack_data() { addDialectRows(); }
    void aSavedReportReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FBone &sheet = open(9);
        goToBox(sheet, 0);
        type(QStringLiteral("Posterior iliac crest"));
        press(Qt::Key_Return);
        press(Qt::Key_End, Qt::ControlModifier);
        type(QStringLiteral(" normal"));
        press(Qt::Key_F5);
        type(QStringLiteral("Reactive marrow."));
        // In the diagnosis Return starts a new line; the stored text then has "\r\n" between the
        // two lines.
        press(Qt::Key_Return);
        type(QStringLiteral("No blasts."));
        // The first F5 leaves the diagnosis, the second passes the remarks without typing, which
        // brings the focus to the save button.
        press(Qt::Key_F5);
        press(Qt::Key_F5);
        QCOMPARE(focused(), saveButton(sheet));
        // On the save button "y" saves and closes the sheet, so the row can be read from the table
        // next.
        press('y');
        QVERIFY(!sheet.isVisible());
        const QStringList stored = {"Posterior iliac crest", FBone::marrowTemplate() + " normal",
                                    "Reactive marrow.\r\nNo blasts.", ""};
        QCOMPARE(storedTexts(BoneTable, BoneColumns, 9), stored);
        // A second sheet for the same serial must show what the table holds, line breaks included.
        FBone &again = open(9);
        QCOMPARE(fieldTexts(again), stored);
    }

    void theCodeOpensTheSheet_data()
    {
        // The caller travels as an int and is cast back to SheetCaller in the test.
        QTest::addColumn<int>("caller");
        QTest::newRow("result entry") << int(lab::SheetCaller::ResultEntry);
        QTest::newRow("direct entry") << int(lab::SheetCaller::DirectEntry);
    }
    void theCodeOpensTheSheet()
    {
        QFETCH(int, caller);
        addWrittenCatalogue(lab::gCnn);
        m_station->logInAsManager();
        // Only site and diagnosis are stored; the other two columns stay Null and are expected to
        // show as empty boxes.
        const int detail =
            writtenVisit(lab::gCnn, {{"tblBone", {{"Site", "Sternum"}, {"Diagnosis", "Normal"}}}}).detailSerials[0];
        QStringList texts;
        // The texts are copied out while the sheet is open and compared after it has been driven.
        QVERIFY(openAndDrive(
            lab::SheetCaller(caller), writtenRequest(QStringLiteral("tblBone"), detail), [&](lab::ResultSheet &s) {
                QVERIFY(qobject_cast<FBone *>(&s));
                QCOMPARE(s.windowTitle(), QStringLiteral("Bone Marrow  For Patinet Id: A001.  (Amina Bibi)"));
                texts = fieldTexts(s);
            }));
        QCOMPARE(texts, QStringList({"Sternum", "", "Normal", ""}));
    }

    // Captions as printed: site and microscopy always; an empty diagnosis
    // loses its caption and keeps its line; empty remarks give theirs back.
    void theSectionPrintsItsRows_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<StoredRow>("row");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const StoredRow &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // Each entry is text@top, the last number the section's height. Rows stand 270 apart
            // from 60 on: 60, 330, 600, 870.
            row("every row", {{"Site", "Sternum"}, {"Microscopy", "m"}, {"Diagnosis", "d"}, {"Remarks", "r"}})
                << "Site:@60 Sternum@60 Microscopy:@330 m@330 Diagnosis:@600 d@600 Remarks:-@870 r@870 | 1230";
            // "@600" alone is the empty diagnosis still printed at its place, so the remarks stay
            // at 870.
            row("no diagnosis", {{"Site", "Sternum"}, {"Microscopy", "m"}, {"Diagnosis", ""}, {"Remarks", "r"}})
                << "Site:@60 Sternum@60 Microscopy:@330 m@330 @600 Remarks:-@870 r@870 | 1230";
            // Here the row itself goes, and the height falls by its 270: 1230 - 270 = 960.
            row("no remarks", {{"Site", "Sternum"}, {"Microscopy", "m"}, {"Diagnosis", "d"}, {"Remarks", ""}})
                << "Site:@60 Sternum@60 Microscopy:@330 m@330 Diagnosis:@600 d@600 | 960";
            // A single blank counts as text for the diagnosis and the remarks, so their captions
            // stay. Site and microscopy keep theirs even when quite empty.
            row("blanks keep their captions", {{"Site", ""}, {"Microscopy", ""}, {"Diagnosis", " "}, {"Remarks", " "}})
                << "Site:@60 @60 Microscopy:@330 @330 Diagnosis:@600  @600 Remarks:-@870  @870 | 1230";
        }
    }
    void theSectionPrintsItsRows()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(StoredRow, row);
        QFETCH(QString, printed);
        const SectionPrint p = printStored("A19Bone", "tblBone", row);
        QCOMPARE(printedControls(p, {"Label1", "txtSite", "Label6", "txtMicroscopy", "lblDiag", "txtDiagnosis",
                                     "lblRemarks", "txtRemarks"}),
                 printed);
    }

    // The microscopy prints whole; the rows under it, their captions and the
    // section's end follow it down.
    void aLongMicroscopyPushesTheRestDown()
    {
        const SectionPrint p = printStored(
            "A19Bone", "tblBone",
            {{"Site", "Sternum"}, {"Microscopy", FBone::marrowTemplate()}, {"Diagnosis", "d"}, {"Remarks", "r"}});
        QCOMPARE(p.items[QStringLiteral("txtMicroscopy")].lines().size(), 23);
        // The control's height beyond its single row of 270, by which everything below has to
        // move.
        const double grown = p.items[QStringLiteral("txtMicroscopy")].rect.height() - 270;
        QVERIFY(grown > 0);
        // The caption stays level with the first line of its text and does not move with the
        // growth.
        QCOMPARE(p.top(QStringLiteral("Label6")), 330.0);
        // Tops are rounded because the grown height comes from measured text and need not be a
        // whole number.
        for (const char *control : {"lblDiag", "txtDiagnosis"})
            QCOMPARE(qRound(p.top(QString::fromLatin1(control))), qRound(600 + grown)); // to the twip
        for (const char *control : {"lblRemarks", "txtRemarks"})
            QCOMPARE(qRound(p.top(QString::fromLatin1(control))), qRound(870 + grown)); // to the twip
        QVERIFY(p.height >= p.top(QStringLiteral("txtRemarks")) + 270);                 // the section ends below them
        QCOMPARE(p.items[QStringLiteral("txtMicroscopy")].font.name, QStringLiteral("Courier New"));
    }

    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Set before the report is built, as the gallery program does too.
        setResultReportGlobals();
        addWrittenCatalogue(lab::gCnn);
        const auto saved = writtenVisit(
            lab::gCnn,
            {{"tblBone", {{"Site", "Sternum"}, {"Microscopy", "Normoblastic"}, {"Diagnosis", ""}, {"Remarks", ""}}}});
        const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                      lab::results::openPatientResultRows(saved.entrySerial));
        const QString section = QStringLiteral("A19Bone");
        QCOMPARE(textsOf(doc, QStringLiteral("txtSite"), section), QStringList{"Sternum"});
        QCOMPARE(textsOf(doc, QStringLiteral("txtMicroscopy"), section), QStringList{"Normoblastic"});
        // An empty list means that the caption was not printed at all; a caption printed without
        // text would give a list with one empty entry.
        QCOMPARE(textsOf(doc, QStringLiteral("lblDiag"), section), QStringList());
        QCOMPARE(textsOf(doc, QStringLiteral("lblRemarks"), section), QStringList());
    }
};

LAB_TEST_MAIN(tst_BoneMarrow)
#include "tst_bonemarrow.moc"
