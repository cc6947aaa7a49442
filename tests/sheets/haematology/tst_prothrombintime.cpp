/*
 * Checks the prothrombin time sheet and its printed section, from key presses to stored row to
 * report. The entry tests open the sheet on a workstation made for each test, type into its four
 * boxes and compare the texts left there or in tblProTime. The printing tests skip the sheet: they
 * store rows directly and inspect where and how the section places them. A point at the right end
 * of a number means "more than", and this rule runs through typing, leaving a box, saving and
 * printing.
 */
#include "common/printedsections.h"
#include "results/arpatientresultsff.h"
#include "sheets/haematology/a7protime.h"
#include "sheets/haematology/fprotime.h"
#include "sheets/haematology/register.h"
#include "printedsectionfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"
#include "writtenreportsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::haematology::FProTime;

namespace {

const QString ProTimeTable = QStringLiteral("tblProTime");
// In box order, so a row read with this list can be compared directly with the sheet's field
// texts.
const QStringList ProTimeColumns = {"Control", "Patient", "INR", "Remarks"};

} // namespace

// Each test gets its own workstation and leaves no sheet behind. The sheet is declared last and so
// would also be destroyed first, before the workstation it works on.
class tst_ProthrombinTime : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FProTime> m_sheet;

    // Opening again replaces m_sheet, so a reference from an earlier call must not be used
    // afterwards.
    FProTime &open(int detailSerial) { return openSheet(m_sheet, detailSerial); }

    // Box i emptied and typed into by the keyboard, then left with Enter.
    void typeInto(int i, const QString &text)
    {
        goToBox(*m_sheet, i);
        // One Backspace has to remove a whole text such as "0.00", which works because the text is
        // selected on entering the box. Without it the typed text would join the old one.
        press(Qt::Key_Backspace);
        type(text);
        // Enter matters beyond moving on: a box is normalised when it is left, not while it is
        // typed into.
        press(Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase() { startHaematologyTests(); }

    void init() { m_station = std::make_unique<Workstation>(); }

    void cleanup()
    {
        // Releases the sheet while its workstation still exists.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FProTime &sheet = open(5);
        QStringList captions, units, lengths;
        for (int i = 0; i < 4; ++i) {
            captions << sheet.fieldCaption(i)->text();
            // A box without a unit label gives an empty text here, the same as a label with no
            // text.
            units << (sheet.lblValue[i] ? sheet.lblValue[i]->text() : QString());
            lengths << QString::number(sheet.maxLength(i));
        }
        QCOMPARE(fieldTexts(sheet), QStringList({"12", "0.00", "0.00", ""}));
        QCOMPARE(captions, QStringList({"Control:", "Patient:", "INR:", "Remarks:"}));
        QCOMPARE(units, QStringList({"Seconds", "Seconds", "", ""}));
        QCOMPARE(lengths, QStringList({"50", "50", "50", "786"}));
        // The mask strips the vertical part of the alignment, which would make a plain comparison
        // with AlignRight fail. The static cast is valid for boxes 0 to 2 as single-line edits;
        // box 3 is multi-line.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(static_cast<QLineEdit *>(sheet.testField(i))->alignment() & Qt::AlignHorizontal_Mask,
                     Qt::AlignRight);
        QVERIFY(sheet.isMultiLine(3));
        QCOMPARE(focused(), saveButton(sheet));
        // The times and the INR tell how to type "more than"; the remarks clear the hint.
        goToBox(sheet, 2);
        QCOMPARE(
            statusText(sheet),
            QStringLiteral("More Than option will apear when there is . sign on Right; e.g. 123. => More Than 123"));
        // Moves from a box with a hint to one without, so the empty status text shows that the
        // hint was cleared and not merely never set.
        press(Qt::Key_Return);
        QCOMPARE(focused(), sheet.testField(3));
        QCOMPARE(statusText(sheet), QString());
    }

    // The times and the INR take digits, "." and "/" only; the remarks every key.
    void aBoxTakesOnlyItsKeys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The letter, the blank and the minus are dropped: "1a2 -/3." becomes "12/3.". That is no
        // number, yet it is accepted while typing.
        QTest::newRow("control") << 0 << "1a2 -/3."
                                 << "12/3.";
        // The comma is not taken as a decimal point but dropped, so "2,5x" becomes 25.
        QTest::newRow("INR") << 2 << "2,5x"
                             << "25";
        QTest::newRow("remarks") << 3 << "On warfarin, -2 x"
                                 << "On warfarin, -2 x";
    }
    void aBoxTakesOnlyItsKeys()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FProTime &sheet = open(5);
        goToBox(sheet, field);
        press(Qt::Key_Backspace);
        type(typed);
        // Read while the focus is still in the box, so this is the effect of the key filter alone,
        // before any normalising.
        QCOMPARE(sheet.fieldText(field), shown);
    }

    // Leaving the control time keeps only a number; leaving the INR adds
    // ".00" where it has no point; the patient time stays as typed.
    void leavingABoxNormalisesIt_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::newRow("control emptied") << 0 << ""
                                         << "0";
        // The number is read from the left up to the first character that does not fit: "12/3"
        // keeps 12 and "1.2.3" keeps 1.2. Where no number is found, as in an empty box or a lone
        // point, 0 is left.
        QTest::newRow("control 12/3") << 0 << "12/3"
                                      << "12";
        QTest::newRow("control 1.2.3") << 0 << "1.2.3"
                                       << "1.2";
        // The closing point survives although 13 would be the same number, because it carries the
        // meaning "more than 13".
        QTest::newRow("control more than") << 0 << "13."
                                           << "13.";
        QTest::newRow("control a lone point") << 0 << "."
                                              << "0";
        QTest::newRow("patient 12/3 stays") << 1 << "12/3"
                                            << "12/3";
        QTest::newRow("patient emptied stays") << 1 << ""
                                               << "";
        QTest::newRow("INR 1") << 2 << "1"
                               << "1.00";
        QTest::newRow("INR 1.5") << 2 << "1.5"
                                 << "1.5";
        // The text has a point already, so nothing is added; "3..00" or "3.00" would lose the
        // "more than".
        QTest::newRow("INR more than") << 2 << "3."
                                       << "3.";
        // The suffix is added to an empty text too, giving ".00". Printing treats that as a zero
        // INR.
        QTest::newRow("INR emptied") << 2 << ""
                                     << ".00";
    }
    void leavingABoxNormalisesIt()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FProTime &sheet = open(5);
        typeInto(field, typed);
        // Confirms that the box was really left; otherwise the text would be checked before
        // normalising. Box 3 cannot be used in this test, as there is no box after it.
        QCOMPARE(focused(), sheet.testField(field + 1));
        QCOMPARE(sheet.fieldText(field), left);
    }

    // A normalised INR never gains a point it was not typed with: the
    // suffix that does not fit whole is left off (a cut ".0" would read as
    // "more than").
    void anINRAtItsLimitGetsNoCutSuffix()
    {
        FProTime &sheet = open(5);
        // "12" with ".00" needs five characters and three are allowed. Cut to size it would become
        // "12.", so the text must stay as typed.
        sheet.testField(2)->setProperty("maxLength", 3);
        typeInto(2, QStringLiteral("12"));
        QCOMPARE(sheet.fieldText(2), QStringLiteral("12"));
    }

    void aSavedResultReadsBack_data() { addDialectRows(); }
    void aSavedResultReadsBack()
    {
        // Has to precede open(), so that sheet and stored row belong to the workstation of this
        // data row.
        LAB_WORKSTATION_FOR_ROW(m_station);
        FProTime &sheet = open(9);
        typeInto(0, QStringLiteral("13"));
        typeInto(1, QStringLiteral("120."));
        typeInto(2, QStringLiteral("2"));
        goToBox(sheet, 3);
        type(QStringLiteral("On warfarin."));
        // In the remarks Enter starts a new line and does not move on, so both sentences end up in
        // one box, stored with \r\n between them.
        press(Qt::Key_Return);
        type(QStringLiteral("Repeat in a week."));
        // The remarks take any key, so the focus must be on the save button before y is pressed.
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        QVERIFY(!sheet.isVisible());
        const QStringList stored = {"13", "120.", "2.00", "On warfarin.\r\nRepeat in a week."};
        QCOMPARE(storedTexts(ProTimeTable, ProTimeColumns, 9), stored);
        FProTime &again = open(9);
        QCOMPARE(fieldTexts(again), stored);
    }

    // Both codes open the sheet; the clotting time's locks the INR and
    // greys its caption, and starts the control time at 30 seconds from
    // either window. A stored row shows its own values.
    void theCodesOpenTheSheet_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("inrClosed");
        // The callers travel through the data table as plain int and are cast back where the sheet
        // is opened.
        const int entry = int(lab::SheetCaller::ResultEntry);
        const int direct = int(lab::SheetCaller::DirectEntry);
        const QStringList design = {"12", "0.00", "0.00", ""};
        const QStringList clotting = {"30", "0.00", "0.00", ""};
        const QStringList saved = {"14", "16", "0.00", "x"};
        QTest::newRow("prothrombin time, result entry") << entry << "tblProTime" << false << design << false;
        QTest::newRow("prothrombin time, direct entry") << direct << "tblProTime" << false << design << false;
        QTest::newRow("clotting time, result entry") << entry << "TagtblProTimeNoINR" << false << clotting << true;
        // The blank after the code is deliberate input: the sheet must still be found and treated
        // as the clotting time.
        QTest::newRow("clotting time, direct entry") << direct << "TagtblProTimeNoINR " << false << clotting << true;
        // The stored 14 must win over the starting value of 30, while the INR stays locked just as
        // on a new sheet.
        QTest::newRow("clotting time stored") << entry << "TagtblProTimeNoINR" << true << saved << true;
    }
    void theCodesOpenTheSheet()
    {
        QFETCH(int, caller);
        QFETCH(QString, code);
        QFETCH(bool, stored);
        QFETCH(QStringList, shown);
        QFETCH(bool, inrClosed);
        addWrittenCatalogue(lab::gCnn);
        m_station->logInAsManager();
        // Left empty for a test without a result yet, so the sheet shows its starting values.
        StoredRow row;
        if (stored)
            row = {{"Control", "14"}, {"Patient", "16"}, {"INR", "0.00"}, {"Remarks", "x"}};
        const int detail = writtenVisit(lab::gCnn, {{code, row}}).detailSerials[0];
        QStringList texts;
        QString caption;
        // Start at the values of an open INR; the lambda overwrites them from the sheet.
        bool locked = false, captionEnabled = true;
        // Everything is copied out while the sheet is open and compared afterwards, so the checks
        // need no living sheet.
        QVERIFY(openAndDrive(lab::SheetCaller(caller), writtenRequest(code, detail), [&](lab::ResultSheet &s) {
            QVERIFY(qobject_cast<FProTime *>(&s));
            caption = s.windowTitle();
            texts = fieldTexts(s);
            locked = s.isFieldLocked(2);
            captionEnabled = s.fieldCaption(2)->isEnabled();
        }));
        QCOMPARE(texts, shown);
        QCOMPARE(locked, inrClosed);
        QCOMPARE(captionEnabled, !inrClosed);
        // Just the end of the title is compared, since its beginning varies with the test booked.
        QVERIFY(caption.endsWith(QStringLiteral("  For Patinet Id: A001.  (Amina Bibi)")));
    }

    // Rows as printed: the times as labels, the INR in two decimals, the
    // remarks; a zero INR moves only the remarks up and the section keeps
    // its height; empty remarks take their caption's 270 twips.
    void theSectionPrintsItsRows_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<StoredRow>("row");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("patient");
        for (const Engine &e : engines()) {
            // Adds one row per engine and fills the first two columns. Returning the QTestData
            // lets each call below stream the remaining three, in the order they were declared.
            const auto row = [&e](const char *name, const StoredRow &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // Reads as item@top in twips, with the section's height last. The INR stands at 600
            // and the remarks at 885; 14.50 loses its closing zero in the label, while 1.2 gains
            // one as INR.
            row("typical", {{"Control", "12"}, {"Patient", "14.50"}, {"INR", "1.2"}, {"Remarks", "On warfarin."}})
                << "_@60 _@330 1.20@600 | Remarks:@885 'On warfarin.'@885 | 1170"
                << "12 Seconds"
                << "14.5 Seconds";
            // "-" marks the INR as not printed. The remarks move up by 270, from 885 to 615, but
            // the height stays 1170.
            row("no INR", {{"Control", "30"}, {"Patient", "0.00"}, {"INR", "0.00"}, {"Remarks", "x"}})
                << "_@60 _@330 - | Remarks:@615 'x'@615 | 1170"
                << "30 Seconds"
                << "0 Seconds";
            row("INR .00 and no remarks", {{"Control", "12"}, {"Patient", "13"}, {"INR", ".00"}, {"Remarks", ""}})
                << "_@60 _@330 - | ''@615 | 900"
                << "12 Seconds"
                << "13 Seconds";
            // Without remarks the height falls by the caption's 270, from 1170 to 900, and the INR
            // keeps its place.
            row("no remarks", {{"Control", "12"}, {"Patient", "13"}, {"INR", "2.5"}, {"Remarks", ""}})
                << "_@60 _@330 2.50@600 | | 900"
                << "12 Seconds"
                << "13 Seconds";
            // A single blank counts as remarks, so the caption and the full height stay. The
            // closing points turn into " More Than " with a blank in front, and 12.30 is shortened
            // to 12.3.
            row("more than", {{"Control", "12.30"}, {"Patient", "123."}, {"INR", "3."}, {"Remarks", " "}})
                << "_@60 _@330  More Than 3@600 | Remarks:@885 ' '@885 | 1170"
                << "12.3 Seconds"
                << " More Than 123 Seconds";
            row("nothing stored", {}) << "_@60 _@330 - | ''@615 | 900"
                                      << "0 Seconds"
                                      << "0 Seconds";
        }
    }
    void theSectionPrintsItsRows()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(StoredRow, row);
        QFETCH(QString, printed);
        QFETCH(QString, control);
        QFETCH(QString, patient);
        // An empty StoredRow is replaced by one that sets just empty remarks, so a row exists to
        // print while the times and the INR have no value; the times then print as 0.
        const SectionPrint p = printStored("A7ProTime", "tblProTime", row.isEmpty() ? StoredRow{{"Remarks", ""}} : row);
        // The picture is built from the row layout of a newly made section, so the positions come
        // from the print and the grouping from the design.
        QCOMPARE(p.picture(lab::haematology::A7ProTime().rows), printed);
        QCOMPARE(p.text(QStringLiteral("lblControlTime")), control);
        QCOMPARE(p.text(QStringLiteral("lblPatientTime")), patient);
        // The labels with the unit take the place of the plain fields; if both were shown, the
        // times would print twice.
        QVERIFY(!p.shown.contains(u"txtControl") && !p.shown.contains(u"txtPatient"));
        // The times stand 100 twips inside where their fields are.
        const auto left = [&p](const char *name) { return p.items[QString::fromLatin1(name)].rect.left(); };
        // Measured from the caption, not from the page edge, so the position of the section on the
        // page cancels out.
        QCOMPARE(left("lblControlTime") - left("Label2"), 4600.0 - 30);
        QCOMPARE(left("lblPatientTime") - left("Label1"), 4600.0 - 30);
        QCOMPARE(p.top(QStringLiteral("lblPatientTime")), 330.0);
    }

    void theSectionsCaptionsAndLeaders()
    {
        // The INR must not be zero here, or its row would be left off and its leader could not be
        // found among the printed items.
        const SectionPrint p = printStored("A7ProTime", "tblProTime",
                                           {{"Control", "12"}, {"Patient", "13"}, {"INR", "1"}, {"Remarks", "x"}});
        QCOMPARE(p.text(QStringLiteral("Label2")), QStringLiteral("Control"));
        QCOMPARE(p.text(QStringLiteral("Label1")), QStringLiteral("Patient"));
        QCOMPARE(p.text(QStringLiteral("lblINR1")), QStringLiteral("INR"));
        const auto section = lab::PrintedSections::instance().create(QStringLiteral("A7ProTime"), 1);
        for (const char *leader : {"Label17", "Label18", "lblINR2"}) {
            const QString text = section->label(QString::fromLatin1(leader))->caption();
            // One colon at the end and dashes for the rest: "---:" has size 4 and 3 dashes. The
            // length is left open.
            QVERIFY(text.endsWith(u":") && text.count(u'-') == text.size() - 1);
            QVERIFY(p.shown.contains(QString::fromLatin1(leader)));
        }
        QCOMPARE(p.items[QStringLiteral("txtRemarks")].font.name, QStringLiteral("Courier New"));
    }

    // The patient report places the section for both codes, each with its own row.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Set before the report is built, as it prints with these globals.
        setResultReportGlobals();
        addWrittenCatalogue(lab::gCnn);
        // Both codes are booked in one entry with different values, so a section that printed the
        // other test's row would show up in the times below.
        const auto saved = writtenVisit(
            lab::gCnn,
            {{"tblProTime", {{"Control", "12"}, {"Patient", "14"}, {"INR", "1.1"}, {"Remarks", ""}}},
             {"TagtblProTimeNoINR", {{"Control", "30"}, {"Patient", "300."}, {"INR", "0.00"}, {"Remarks", ""}}}});
        const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                      lab::results::openPatientResultRows(saved.entrySerial));
        const QString section = QStringLiteral("A7ProTime");
        // Blood Sugar is not among the two codes given above; it comes with the fixture's visit.
        // It has no prothrombin section, so the lists below have two entries at most.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 QStringList({"Blood Sugar", "Prothrombin Time", "Clotting Time"}));
        QCOMPARE(textsOf(doc, QStringLiteral("lblPatientTime"), section),
                 QStringList({"14 Seconds", " More Than 300 Seconds"}));
        // One text for two sections: the clotting time's zero INR is not printed, and 1.1 appears
        // with two decimals.
        QCOMPARE(textsOf(doc, QStringLiteral("txtINR"), section), QStringList({"1.10"}));
    }
};

LAB_TEST_MAIN(tst_ProthrombinTime)
#include "tst_prothrombintime.moc"
