/*
 * Drives the RBC morphology sheet with keys and clicks, then checks its boxes, its message boxes,
 * the stored rows and the printed section. Qt Test makes a Workstation in init for every data row
 * and drops it in cleanup, and the tests reach the database through lab::gCnn. The sheet under
 * test lives in m_sheet, so open, listed and the test bodies act on the same one. Other tests save
 * a row first and read it back through the sheet opener, the section printed alone or the whole
 * patient result report.
 */
#include "common/printedsections.h"
#include "platform/ui/msgbox.h"
#include "results/arpatientresultsff.h"
#include "sheets/haematology/frbcmorphology.h"
#include "sheets/haematology/register.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"
#include "writtenreportsfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::haematology::FRbcMorphology;
using lab::ui::BoxGuard;
using lab::ui::Button;

namespace {

const QString RbcTable = QStringLiteral("tblRbcMorphology");
// The order matters: storedTexts is compared with a list that has the report first and the remarks
// second, the same order as the sheet's fields 0 and 1.
const QStringList RbcColumns = {"Report", "Remarks"};

// Goes round the sheet and writes the table directly. Call it before open, because a sheet already
// open does not take up new formats.
void storeFormat(const QString &report, const QString &remarks)
{
    lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblRbcMorphologyDefaults" ("Report", "Remarks") VALUES (?, ?))"),
                      {report, remarks});
}

// Each row becomes one string, such as "Target cells seen.|See film.", in the order of
// DefaultSerial. A null column reads as empty text, so the two look alike here. With no rows the
// list is empty.
QStringList storedFormats()
{
    QStringList out;
    for (const QVariantList &row :
         lab::gCnn
             .query(QStringLiteral(
                 R"(SELECT "Report", "Remarks" FROM "tblRbcMorphologyDefaults" ORDER BY "DefaultSerial")"))
             .rows)
        out << row.value(0).toString() + u'|' + row.value(1).toString();
    return out;
}

} // namespace

class tst_RbcMorphology : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so it is destroyed first even without cleanup.
    std::unique_ptr<FRbcMorphology> m_sheet;

    // Puts a new sheet in m_sheet and destroys the one before it, so a reference from an earlier
    // call must not be used again.
    FRbcMorphology &open(int detailSerial) { return openSheet(m_sheet, detailSerial); }

    // Reads the sheet now in m_sheet, blanks at the end included. One must be open, as the pointer
    // is not tested.
    QStringList listed() const
    {
        QStringList items;
        for (int i = 0; i < m_sheet->cboDefaultReports->count(); ++i)
            items << m_sheet->cboDefaultReports->itemText(i);
        return items;
    }

private Q_SLOTS:
    // Runs once, before the first init, so the sheets and sections are registered before a test
    // asks for them by name.
    void initTestCase() { startHaematologyTests(); }

    // Runs before every data row, not just every function. The exact comparisons of the format
    // list count on no formats being left from the row before.
    void init() { m_station = std::make_unique<Workstation>(); }

    // Also runs when a QCOMPARE has left the test early. The sheet goes first, while the
    // workstation it was opened on still exists.
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FRbcMorphology &sheet = open(5);
        QCOMPARE(fieldTexts(sheet), QStringList({"", ""}));
        QCOMPARE(sheet.fieldCaption(0)->text(), QStringLiteral("Report:"));
        QCOMPARE(sheet.fieldCaption(1)->text(), QStringLiteral("Remarks:"));
        QCOMPARE(sheet.maxLength(0), 1786);
        QCOMPARE(sheet.maxLength(1), 786);
        QVERIFY(sheet.isMultiLine(0) && sheet.isMultiLine(1));
        QCOMPARE(sheet.cmdGetReport->text(), QStringLiteral("&Get Format"));
        QCOMPARE(sheet.cmdSaveAsDefault->text(), QStringLiteral("Save &New Format"));
        // No format stored yet: nothing to get, but the first can be stored.
        QVERIFY(sheet.cboDefaultReports->isVisible());
        QVERIFY(sheet.cmdSaveAsDefault->isVisible());
        QVERIFY(!sheet.cmdGetReport->isVisible());
        // The hint belongs to the box with the focus: the report box has one, and moving on to the
        // remarks clears the status text.
        goToBox(sheet, 0);
        QCOMPARE(statusText(sheet), QStringLiteral("1. Hypochromasia:  ++ ..."));
        press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(1));
        QCOMPARE(statusText(sheet), QString());
        // The templates as the laboratory writes them.
        QCOMPARE(FRbcMorphology::templateA().size(), 139);
        // Fifteen parts mean 14 CR LF pairs, which take 28 of the 139 characters. The selection
        // length in theReportTemplates counts on the same 14.
        QCOMPARE(FRbcMorphology::templateA().split(QStringLiteral("\r\n")).size(), 15);
        QCOMPARE(FRbcMorphology::templateB().size(), 346);
        // The CR LF at the end is part of the template, so storing and reading back must keep it.
        QVERIFY(FRbcMorphology::templateB().endsWith(QStringLiteral("blast cell is seen.\r\n")));
    }

    // The report box offers template A when entered empty, all selected;
    // "1" makes it template B, "0" template A again; template A left
    // untouched goes, anything else stays.
    void theReportTemplates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("atEnd"); // typed after the template, not over it
        QTest::addColumn<QString>("left");
        const QString a = FRbcMorphology::templateA();
        const QString b = FRbcMorphology::templateB();
        QTest::newRow("left at once") << "" << false << "";
        QTest::newRow("1: template B") << "1" << false << b;
        // Two rules in turn: "0" brings back template A, and that, being unchanged, is emptied on
        // leaving.
        QTest::newRow("0: template A, which goes") << "0" << false << "";
        QTest::newRow("any other text") << "Normocytic" << false << "Normocytic";
        // The digit is a code only when it is the whole text; "x1" contains a 1 but stays as
        // typed.
        QTest::newRow("two keys are no code") << "x1" << false << "x1";
        // One added blank makes the text differ from template A, which is enough to keep it.
        QTest::newRow("template A and a blank stays") << " " << true << a + " ";
    }
    void theReportTemplates()
    {
        QFETCH(QString, typed);
        QFETCH(bool, atEnd);
        QFETCH(QString, left);
        FRbcMorphology &sheet = open(5);
        goToBox(sheet, 0);
        QCOMPARE(sheet.fieldText(0), FRbcMorphology::templateA());
        auto *report = static_cast<QPlainTextEdit *>(sheet.testField(0));
        // selectedText gives one separator character for each line break, where the template has
        // CR and LF. The 14 breaks thus count 14 fewer: 139 - 14 = 125, the whole template.
        QCOMPARE(report->textCursor().selectedText().size(), 139 - 14);
        // Ctrl+End drops the selection, so the typing is added after the template. Otherwise the
        // first key replaces it.
        if (atEnd)
            press(Qt::Key_End, Qt::ControlModifier);
        type(typed);
        // F5 moves to the next box, and the text is compared only after the report box has been
        // left, since leaving is what empties an untouched template.
        press(Qt::Key_F5);
        QCOMPARE(focused(), sheet.testField(1));
        QCOMPARE(sheet.fieldText(0), left);
    }

    // Stored formats are listed by their first 40 characters, padded; the
    // chosen one fills both boxes after a question; a typed text is no choice.
    void aStoredFormatFillsTheSheet_data()
    {
        QTest::addColumn<int>("choice"); // -1: a text typed into the list
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("questions");
        QTest::newRow("the second, yes") << 1 << int(Button::Yes) << QStringList({"Microcytic hypochromic.", ""}) << 1;
        QTest::newRow("the first, yes") << 0 << int(Button::Yes)
                                        << QStringList(
                                               {"Normocytic normochromic red cells with mild anisocytosis.", "Repeat."})
                                        << 1;
        // Answering No still counts as one question, but both boxes keep their texts.
        QTest::newRow("the first, no") << 0 << int(Button::No) << QStringList({"mine", "kept"}) << 1;
        QTest::newRow("typed text") << -1 << int(Button::Yes) << QStringList({"mine", "kept"}) << 0;
    }
    void aStoredFormatFillsTheSheet()
    {
        QFETCH(int, choice);
        QFETCH(int, answer);
        QFETCH(QStringList, shown);
        QFETCH(int, questions);
        storeFormat(QStringLiteral("Normocytic normochromic red cells with mild anisocytosis."),
                    QStringLiteral("Repeat."));
        // Stored without remarks, so choosing it must empty the remarks box and not leave "kept"
        // there.
        lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblRbcMorphologyDefaults" ("Report") VALUES (?))"),
                          {QStringLiteral("Microcytic hypochromic.")});
        FRbcMorphology &sheet = open(5);
        // The first report has 57 characters and is cut to 40, ending in "with m". The second has
        // 23 and gets 17 blanks.
        QCOMPARE(listed(),
                 QStringList({"Normocytic normochromic red cells with m", "Microcytic hypochromic.                 "}));
        QVERIFY(sheet.cmdGetReport->isVisible());
        // Opening the sheet fills the list but chooses nothing.
        QCOMPARE(sheet.cboDefaultReports->currentText(), QString());
        // Known texts in both boxes show whether a format replaced them or they were left alone.
        sheet.setFieldText(0, QStringLiteral("mine"));
        sheet.setFieldText(1, QStringLiteral("kept"));
        if (choice >= 0) {
            sheet.cboDefaultReports->setCurrentIndex(choice);
        } else {
            // The first entry is chosen and then typed over, so an earlier choice must not outlive
            // the edit. "Normocytic" is only the start of that entry, and no question may come.
            sheet.cboDefaultReports->setCurrentIndex(0);
            sheet.cboDefaultReports->setFocus();
            sheet.cboDefaultReports->lineEdit()->selectAll();
            QTest::keyClicks(sheet.cboDefaultReports->lineEdit(), QStringLiteral("Normocytic"));
        }
        // Must stand before the click, because the question comes up while the click is handled.
        BoxGuard boxes({Button(answer)});
        QTest::mouseClick(sheet.cmdGetReport, Qt::LeftButton);
        QCOMPARE(boxes.requests().size(), questions);
        // Without a question there is no request to index, and in the typed row choice is -1,
        // which at() does not accept.
        if (questions) {
            QCOMPARE(boxes.requests()[0].text,
                     QStringLiteral("Do you want to retrive selected format for this report\r\n")
                         + listed().at(choice));
            QCOMPARE(boxes.requests()[0].title, QStringLiteral("Korvi Vemo"));
            QCOMPARE(boxes.requests()[0].icon, lab::ui::Icon::Question);
        }
        QCOMPARE(fieldTexts(sheet), shown);
    }

    // "<NEW>" in any case typed into the list stores the sheet's texts as a
    // format after a question; it is listed from the next opening on.
    void theSheetStoresANewFormat_data()
    {
        // The body has no QFETCH for this column; it serves LAB_WORKSTATION_FOR_ROW.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("boxes");
        for (const Engine &e : engines()) {
            // Two boxes: the question, then the notice that the format was added. Answering No
            // ends after the first.
            QTest::addRow("%s: <new>, yes", e.tag)
                << e.dialect << "<new>" << int(Button::Yes) << QStringList{"Target cells seen.|See film."} << 2;
            QTest::addRow("%s: <NEW>, no", e.tag) << e.dialect << "<NEW>" << int(Button::No) << QStringList() << 1;
            // Without the angle brackets the text is no command, so nothing is asked or stored.
            QTest::addRow("%s: another text", e.tag) << e.dialect << "new" << int(Button::Yes) << QStringList() << 0;
        }
    }
    void theSheetStoresANewFormat()
    {
        // Comes before open, so that the sheet is opened on the engine of this row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        QFETCH(int, boxes);
        FRbcMorphology &sheet = open(5);
        sheet.setFieldText(0, QStringLiteral("Target cells seen."));
        sheet.setFieldText(1, QStringLiteral("See film."));
        QTest::keyClicks(sheet.cboDefaultReports->lineEdit(), typed);
        // Answers are used in order: the first for the question, OK for the notice. Rows that show
        // fewer boxes leave the rest unused.
        BoxGuard guard({Button(answer), Button::OK});
        QTest::mouseClick(sheet.cmdSaveAsDefault, Qt::LeftButton);
        QCOMPARE(guard.requests().size(), boxes);
        if (boxes > 0)
            QCOMPARE(guard.requests()[0].text, QStringLiteral("Do you want to Add Current Report as a new format"));
        if (boxes > 1) {
            QCOMPARE(guard.requests()[1].text,
                     QStringLiteral("New Format is Added as Default. It will be available on next reload of Form"));
            QCOMPARE(guard.requests()[1].icon, lab::ui::Icon::Information);
        }
        QCOMPARE(storedFormats(), stored);
        // The list is filled on opening, so even a format just stored is not in it yet.
        QCOMPARE(sheet.cboDefaultReports->count(), 0);
        QCOMPARE(fieldTexts(sheet), QStringList({"Target cells seen.", "See film."}));
        if (!stored.isEmpty()) {
            // Another booked test lists the format too, so it is not tied to the one it came from.
            // The entry is 18 characters and 22 blanks. The reference named sheet is dead from
            // here on.
            open(6);
            QCOMPARE(listed(), QStringList{"Target cells seen.                      "});
        }
    }

    void aSavedReportReadsBack_data() { addDialectRows(); }
    void aSavedReportReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        FRbcMorphology &sheet = open(9);
        goToBox(sheet, 0);
        // Replaces the selected template A; leaving the box with F5 then has template B in it.
        type(QStringLiteral("1"));
        press(Qt::Key_F5);
        type(QStringLiteral("Film made from EDTA blood."));
        press(Qt::Key_F5);
        QCOMPARE(focused(), saveButton(sheet));
        // On the save button "y" saves and closes the sheet. The object stays in m_sheet, so its
        // visibility can still be asked.
        press('y');
        QVERIFY(!sheet.isVisible());
        const QStringList stored = {FRbcMorphology::templateB(), "Film made from EDTA blood."};
        QCOMPARE(storedTexts(RbcTable, RbcColumns, 9), stored);
        // A new sheet for the same booked test must get its texts from the database, as the first
        // one is destroyed here.
        FRbcMorphology &again = open(9);
        QCOMPARE(fieldTexts(again), stored);
    }

    void theCodeOpensTheSheet_data()
    {
        QTest::addColumn<int>("caller");
        QTest::newRow("result entry") << int(lab::SheetCaller::ResultEntry);
        QTest::newRow("direct entry") << int(lab::SheetCaller::DirectEntry);
    }
    void theCodeOpensTheSheet()
    {
        QFETCH(int, caller);
        // Has to precede writtenVisit, which books tests by the ids this adds.
        addWrittenCatalogue(lab::gCnn);
        m_station->logInAsManager();
        // Index 0 is the morphology, since writtenVisit takes the Blood Sugar serial off the
        // front.
        const int detail = writtenVisit(lab::gCnn, {{"tblRbcMorphology", {{"Report", "Normal film"}, {"Remarks", ""}}}})
                               .detailSerials[0];
        QStringList texts;
        // The texts are copied out while the opener has the sheet up. A failed QVERIFY inside the
        // lambda leaves only the lambda; texts then stays empty and the comparison below fails
        // too.
        QVERIFY(openAndDrive(lab::SheetCaller(caller), writtenRequest(QStringLiteral("tblRbcMorphology"), detail),
                             [&](lab::ResultSheet &s) {
                                 QVERIFY(qobject_cast<FRbcMorphology *>(&s));
                                 texts = fieldTexts(s);
                             }));
        QCOMPARE(texts, QStringList({"Normal film", ""}));
    }

    // The report always prints with its caption; empty remarks lose their
    // caption and its line; a report of many lines pushes the remarks down.
    void theSectionPrintsItsRows_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<StoredRow>("row");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Fills the first two columns and returns the row, so each call below only adds the
            // expected print. Capturing e by reference is fine because the lambda is used within
            // the same pass of the loop.
            const auto row = [&e](const char *name, const StoredRow &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // The remarks stand one 270 line below the report, 60 + 270 = 330, and the section is
            // 660 high.
            row("both", {{"Report", "Normal film"}, {"Remarks", "r"}})
                << "Report:@60 Normal film@60 Remarks:@330 r@330 | 660";
            // Dropping the remarks takes one line off the height: 660 - 270 = 390.
            row("no remarks", {{"Report", "Normal film"}, {"Remarks", ""}}) << "Report:@60 Normal film@60 | 390";
            // One blank is not empty, so the remarks keep their caption and line. The empty report
            // still prints, as "@60" with no text before it.
            row("a blank remark", {{"Report", ""}, {"Remarks", " "}}) << "Report:@60 @60 Remarks:@330  @330 | 660";
            row("<H> remarks as stored", {{"Report", "x"}, {"Remarks", "<H>r"}})
                << "Report:@60 x@60 Remarks:@330 <H>r@330 | 660";
        }
    }
    void theSectionPrintsItsRows()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(StoredRow, row);
        QFETCH(QString, printed);
        const SectionPrint p = printStored("A10RbcMorphology", "tblRbcMorphology", row);
        // printedControls skips controls that did not print, which is how the missing remarks show
        // in the expected text.
        QCOMPARE(printedControls(p, {"Label3", "txtReport", "lblRemarks", "txtRemarks"}), printed);
    }

    void aLongReportPushesTheRemarksDown()
    {
        const SectionPrint p = printStored("A10RbcMorphology", "tblRbcMorphology",
                                           {{"Report", FRbcMorphology::templateB()}, {"Remarks", "r"}});
        const lab::report::Item &report = p.items[QStringLiteral("txtReport")];
        QCOMPARE(report.lines().size(), 8);
        QCOMPARE(report.font.name, QStringLiteral("Courier New"));
        // 270 is the height of a one-line box; what exceeds it is the growth, and both remarks
        // controls must move down from 330 by that amount.
        const double grown = report.rect.height() - 270;
        QVERIFY(grown > 0);
        for (const char *control : {"lblRemarks", "txtRemarks"})
            QCOMPARE(qRound(p.top(QString::fromLatin1(control))), qRound(330 + grown)); // to the twip
        QVERIFY(p.height >= p.top(QStringLiteral("txtRemarks")) + 270);                 // the section ends below them
    }

    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Set before the report is made and printed below.
        setResultReportGlobals();
        addWrittenCatalogue(lab::gCnn);
        const auto saved =
            writtenVisit(lab::gCnn, {{"tblRbcMorphology", {{"Report", "Normal film"}, {"Remarks", "Repeat."}}}});
        const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                      lab::results::openPatientResultRows(saved.entrySerial));
        const QString section = QStringLiteral("A10RbcMorphology");
        // The lookup is limited to one section, and a list of exactly one text also shows that the
        // section printed once.
        QCOMPARE(textsOf(doc, QStringLiteral("txtReport"), section), QStringList{"Normal film"});
        QCOMPARE(textsOf(doc, QStringLiteral("txtRemarks"), section), QStringList{"Repeat."});
    }
};

LAB_TEST_MAIN(tst_RbcMorphology)
#include "tst_rbcmorphology.moc"
