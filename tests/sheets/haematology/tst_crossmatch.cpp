/*
 * Drives the two cross match sheets and their two printed sections against a workstation made anew
 * for each test. Rows pass through tblBlood in both directions: a sheet is filled and saved and
 * the table is read back, or a row is stored first and a sheet, a print or the opener has to show
 * it. FBlood1 and FBlood2 share that table, the second leaving the screening columns alone. The
 * tests are mostly data driven, a slot ending in _data feeding rows to the slot it is named after.
 * Sheets and sections are made by name, so they must be registered before the first test, and the
 * station must outlive the sheet opened on it.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "common/printedsections.h"
#include "platform/ui/msgbox.h"
#include "sheets/haematology/a8blood1.h"
#include "sheets/haematology/a9blood2.h"
#include "sheets/haematology/fblood1.h"
#include "sheets/haematology/fblood2.h"
#include "sheets/haematology/register.h"
#include "bloodcountfixture.h"
#include "printedsectionfixture.h"
#include "sheetkit.h"
#include "testmain.h"
#include "workstation.h"

#include <QLineEdit>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;

namespace {

// The order counts: entry i is box i of FBlood1, so 2 to 4 are the screening boxes and 5 is the
// conclusion. The list also sets the order in which stored columns are read back.
const QStringList screenedColumns{"Donor's Blood Group", "Recipient Blood Group", "Donor's HBs Ag",
                                  "Donor's HCV",         "Donor's HIV",           "Conclusion"};
// The boxes of FBlood2 in order. The conclusion is box 2 here and box 5 on the other sheet, so a
// box number means nothing without its sheet.
const QStringList aloneColumns{"Donor's Blood Group", "Recipient Blood Group", "Conclusion"};

// FBlood1 expands 1 and 0 to the first pair, FBlood2 to the second. Wording and capitals differ
// between them, and the tests compare letter for letter.
const QString compatible = QStringLiteral("Donor's cells are COMPATIBLE With The Recipient Serum.");
const QString notCompatible = QStringLiteral("Donor's cells are NOT Compatible with the Recipient Serum.");
const QString bloodCompatible = QStringLiteral("Donor's Blood Is Compatible With The Recipient Blood.");
const QString bloodNotCompatible = QStringLiteral("Donor's blood is NOT compatible with the Recipient blood.");

// Makes a sheet by its registered name and hands ownership to the caller.
std::unique_ptr<lab::ResultSheet> newSheet(const QString &name)
{
    return std::unique_ptr<lab::ResultSheet>(lab::ResultSheets::instance().create(name, nullptr));
}

// A complete row that the printing tests vary one column at a time. The two blanks before the
// blood group are part of the text and come back in the print.
const StoredRow screened = {{"Donor's Blood Group", "Karim Khan  B+"},
                            {"Recipient Blood Group", "Amina Bibi  B+"},
                            {"Donor's HBs Ag", "NEGATIVE"},
                            {"Donor's HCV", "NEGATIVE"},
                            {"Donor's HIV", "NEGATIVE"},
                            {"Conclusion", compatible}};

} // namespace

// Holds one station and one current sheet. Qt Test runs init() and cleanup() around each data row
// too, so a row starts without what the row before it saved.
class tst_CrossMatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after the station, so that it is also destroyed first if the object goes without a
    // cleanup().
    std::unique_ptr<lab::ResultSheet> m_sheet;

    // Makes the named sheet and shows it for the given detail serial. The reference is good until
    // the next open() or cleanup().
    lab::ResultSheet &open(const QString &name, int detailSerial)
    {
        // The assignment deletes the sheet opened before, so a test that opens twice must not
        // touch its first reference again.
        m_sheet = newSheet(name);
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Stores the row and prints the named section from it. The serial 1, given to both calls, is
    // what ties them together.
    SectionPrint print(const char *section, const StoredRow &row)
    {
        // Has to come first, as the section takes its texts from the stored row.
        saveRow(lab::gCnn, QStringLiteral("tblBlood"), 1, row);
        return printSection(lab::PrintedSections::instance().create(QString::fromLatin1(section), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registration is needed once for the whole run: open() and print() find sheets and
        // sections by name and would have nothing to make without it.
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::haematology::registerSheets();
        lab::haematology::registerSections();
    }

    void init() { m_station = std::make_unique<Workstation>(); }

    void cleanup()
    {
        // The sheet goes while the station it was opened on still exists; the other order would
        // leave it working on a deleted one.
        m_sheet.reset();
        m_station.reset();
    }

    // A new test: the screening's defaults, captions by column, every key taken.
    void aNewCrossMatchShowsItsDesign_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("texts");
        // The three screening boxes start as NEGATIVE, while the names and the conclusion start
        // empty. The alone sheet has no screening and so no defaults.
        QTest::newRow("with screening") << "FBlood1" << screenedColumns
                                        << QStringList{"", "", "NEGATIVE", "NEGATIVE", "NEGATIVE", ""};
        QTest::newRow("alone") << "FBlood2" << aloneColumns << QStringList{"", "", ""};
    }
    void aNewCrossMatchShowsItsDesign()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, texts);
        // Nothing is stored for serial 41, so the texts are the sheet's own and not a row's.
        lab::ResultSheet &s = open(sheet, 41);
        QCOMPARE(fieldTexts(s), texts);
        QStringList captions, expected;
        // The loop runs over the sheet's own boxes and reads columns[i] unchecked, so the row must
        // list as many columns as the sheet has boxes.
        for (int i = 0; i < s.fieldCount(); ++i) {
            captions << s.fieldCaption(i)->text();
            // A caption is the column name with a colon: "Donor's HCV" is shown as "Donor's HCV:".
            expected << columns[i] + u':';
            QVERIFY(!s.isMultiLine(i));
        }
        QCOMPARE(captions, expected);
        // Letters, blanks, a plus sign and brackets must all arrive, which shows that the donor's
        // box filters none of them.
        s.testField(0)->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("Ali B+ (x)"));
        QCOMPARE(s.fieldText(0), QStringLiteral("Ali B+ (x)"));
    }

    // One character typed into a box: what it becomes and where the focus goes (-1: the save button).
    void theCodesExpand_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed"); // more than one character: pasted at once
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("focus");
        // An expanded code also moves the focus on by one box, here from 3 to 4, so the operator
        // can enter the screening with single keys.
        QTest::newRow("1 in HCV") << "FBlood1" << 3 << "1"
                                  << "POSITIVE" << 4;
        QTest::newRow("0 in HBs Ag") << "FBlood1" << 2 << "0"
                                     << "NEGATIVE" << 3;
        QTest::newRow("1 in HIV, on to the conclusion") << "FBlood1" << 4 << "1"
                                                        << "POSITIVE" << 5;
        // A key that is no code stays as typed and the focus stays with it.
        QTest::newRow("2 in a screening box") << "FBlood1" << 2 << "2"
                                              << "2" << 2;
        QTest::newRow("a blank in a screening box") << "FBlood1" << 3 << " "
                                                    << " " << 3;
        // Typed key by key, the 0 would expand before the 1 came. Pasted, the box changes once to
        // a text of two characters, which is no code.
        QTest::newRow("01 in a screening box") << "FBlood1" << 4 << "01"
                                               << "01" << 4;
        // The text is not trimmed before the match: a 1 with blanks around it is not the code 1.
        QTest::newRow("1 between blanks") << "FBlood1" << 4 << " 1 "
                                          << " 1 " << 4;
        QTest::newRow("1 in the donor's box") << "FBlood1" << 0 << "1"
                                              << "1" << 0;
        // The conclusion is the last box, so its expansion moves on to the save button.
        QTest::newRow("1 in the conclusion") << "FBlood1" << 5 << "1" << compatible << -1;
        QTest::newRow("0 in the conclusion") << "FBlood1" << 5 << "0" << notCompatible << -1;
        QTest::newRow("x in the conclusion") << "FBlood1" << 5 << "x"
                                             << "x" << 5;
        QTest::newRow("0 in the donor's group, alone") << "FBlood2" << 0 << "0"
                                                       << "0" << 0;
        QTest::newRow("1 in the recipient's group, alone") << "FBlood2" << 1 << "1"
                                                           << "1" << 1;
        // The same codes as on FBlood1, but the sentences are this sheet's own.
        QTest::newRow("0 in the conclusion, alone") << "FBlood2" << 2 << "0" << bloodNotCompatible << -1;
        QTest::newRow("1 in the conclusion, alone") << "FBlood2" << 2 << "1" << bloodCompatible << -1;
    }
    void theCodesExpand()
    {
        QFETCH(QString, sheet);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, focus);
        lab::ResultSheet &s = open(sheet, 41);
        // The key n on the save button takes the focus into the sheet, so the box under test is
        // entered from a known place, as an operator's click would do.
        s.cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        s.testField(field)->setFocus(Qt::MouseFocusReason);
        // Checked before typing, since the keys go to whatever has the focus and a miss would show
        // up as a wrong text.
        QCOMPARE(focused(), s.testField(field));
        // insert() puts the whole text in as one change, while type() sends keys. The cast gives
        // null for a box that is no QLineEdit, so rows with longer texts must name single-line
        // boxes. The pasted "01" is expected without the NEGATIVE the box opened with.
        if (typed.size() > 1)
            qobject_cast<QLineEdit *>(s.testField(field))->insert(typed);
        else
            type(typed);
        QCOMPARE(s.fieldText(field), shown);
        QCOMPARE(focused(), focus < 0 ? saveButton(s) : s.testField(focus));
    }

    void theStatusBarShowsTheHints_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("hint");
        const QString conclusion = QStringLiteral("0 = (Not Matched ...) , 1 = (Yes Matched ...)");
        const QString group = QStringLiteral("0 = O NEGATIVE , 1 = O POSITIVE");
        // The two name boxes of FBlood1 have no hint, and the bar must then be empty.
        QTest::newRow("donor") << "FBlood1" << 0 << "";
        QTest::newRow("recipient") << "FBlood1" << 1 << "";
        QTest::newRow("HIV") << "FBlood1" << 4 << "0 = NEGATIVE , 1 = POSITIVE";
        QTest::newRow("conclusion") << "FBlood1" << 5 << conclusion;
        QTest::newRow("donor, alone") << "FBlood2" << 0 << group;
        QTest::newRow("recipient, alone") << "FBlood2" << 1 << group;
        QTest::newRow("conclusion, alone") << "FBlood2" << 2 << conclusion;
    }
    void theStatusBarShowsTheHints()
    {
        QFETCH(QString, sheet);
        QFETCH(int, field);
        QFETCH(QString, hint);
        lab::ResultSheet &s = open(sheet, 41);
        // The hint belongs to the box with the focus, so the box is entered before the bar is
        // read.
        goToBox(s, field);
        QCOMPARE(statusText(s), hint);
    }

    // Saved and opened again; the cross match alone writes the shared table through its view.
    void aSavedCrossMatchReadsBack_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored"); // every column of tblBlood
        // Both sheets are tried on each engine, as the saved texts must come back the same from
        // every dialect in the list.
        for (const Engine &e : engines()) {
            // The empty HIV result is stored as an empty text, not as Null; the next row shows the
            // difference.
            QTest::addRow("%s: with screening", e.tag)
                << e.dialect << "FBlood1"
                << QStringList{"Karim  B+", "Amina  B+", "NEGATIVE", "POSITIVE", "", compatible}
                << QStringList{"Karim  B+", "Amina  B+", "NEGATIVE", "POSITIVE", "", compatible};
            // FBlood2 never writes the screening columns, so they read as "<null>" and not as "".
            QTest::addRow("%s: alone", e.tag)
                << e.dialect << "FBlood2" << QStringList{"Karim  O+", "Amina  O-", bloodNotCompatible}
                << QStringList{"Karim  O+", "Amina  O-", "<null>", "<null>", "<null>", bloodNotCompatible};
        }
    }
    void aSavedCrossMatchReadsBack()
    {
        // Comes before the sheet is opened, since it works on the station that the sheet will then
        // use.
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, sheet);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        lab::ResultSheet &s = open(sheet, 7);
        for (int i = 0; i < typed.size(); ++i)
            s.setFieldText(i, typed[i]);
        s.save();
        // A save that succeeds closes the sheet. One that is refused leaves it open, as
        // aRefusedSaveKeepsTheSheetOpen checks.
        QVERIFY(!s.isVisible());
        // Read from the table itself for both sheets, so a text that FBlood2 had put in the wrong
        // column would show.
        QCOMPARE(storedTexts(QStringLiteral("tblBlood"), screenedColumns, 7), stored);
        // This deletes the first sheet, so s is dead from here on.
        lab::ResultSheet &again = open(sheet, 7);
        QCOMPARE(fieldTexts(again), typed);
        // Changed and saved over the stored row.
        again.setFieldText(1, QStringLiteral("Amina  AB+"));
        again.save();
        QVERIFY(!again.isVisible());
        QCOMPARE(storedTexts(QStringLiteral("tblBlood"), {"Recipient Blood Group"}, 7), QStringList{"Amina  AB+"});
        // Counts the whole table: the second save must have changed the row for serial 7 and not
        // added another.
        QCOMPARE(lab::gCnn.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblBlood")")).toInt(), 1);
    }

    // A stored screening result of one character is expanded as it is shown.
    void aStoredCodeIsExpandedWhenShown()
    {
        // HCV is stored as a full word to show that it is left alone, and the columns not given
        // come up as empty boxes.
        saveRow(lab::gCnn, QStringLiteral("tblBlood"), 7,
                {{"Donor's HBs Ag", "1"}, {"Donor's HCV", "NEGATIVE"}, {"Donor's HIV", "0"}});
        lab::ResultSheet &s = open(QStringLiteral("FBlood1"), 7);
        // The stored 1 becomes POSITIVE and the stored 0 NEGATIVE, the same words that typing the
        // codes gives.
        QCOMPARE(fieldTexts(s), QStringList({"", "", "POSITIVE", "NEGATIVE", "NEGATIVE", ""}));
    }

    // A save the database refuses keeps the cross match open with what was typed, and writes nothing.
    void aRefusedSaveKeepsTheSheetOpen_data() { addDialectRows(); }
    void aRefusedSaveKeepsTheSheetOpen()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        // Opened while serial 7 has no row. The row stored below then stands in the way of the
        // sheet's save; stored before the opening, it would simply be shown and changed.
        lab::ResultSheet &s = open(QStringLiteral("FBlood2"), 7);
        s.setFieldText(2, bloodCompatible);
        // Another workstation saves this test's cross match meanwhile.
        saveRow(lab::gCnn, QStringLiteral("tblBlood"), 7, {{"Conclusion", bloodNotCompatible}});
        {
            // Takes the message box that the refused save raises, which would otherwise wait for
            // an answer. Exactly one is expected.
            lab::ui::BoxGuard boxes;
            s.save();
            QCOMPARE(boxes.requests().size(), 1);
        }
        QVERIFY(s.isVisible());
        QCOMPARE(s.fieldText(2), bloodCompatible);
        // The other workstation's conclusion must still be there, not overwritten by the refused
        // one.
        QCOMPARE(storedTexts(QStringLiteral("tblBlood"), {"Conclusion"}, 7), QStringList{bloodNotCompatible});
    }

    // The opener puts the entry's second name into the donor's box and the
    // patient's name into the recipient's; a stored row shows instead.
    void theOpenerPutsTheNamesIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("shown");
        // In box order, donor before recipient: the donor comes from the request's fName and the
        // recipient from its patientName.
        const QStringList names{"Karim Khan", "Amina Bibi"};
        // The callers travel through the data table as plain int and are cast back when the sheet
        // is opened.
        const int entry = int(lab::SheetCaller::ResultEntry);
        const int direct = int(lab::SheetCaller::DirectEntry);
        QTest::newRow("tblBlood") << "tblBlood" << entry << false << "FBlood1" << names;
        QTest::newRow("tblBlood, direct") << "tblBlood" << direct << false << "FBlood1" << names;
        QTest::newRow("vtblBlood") << "vtblBlood" << entry << false << "FBlood2" << names;
        QTest::newRow("vtblBlood, direct") << "vtblBlood" << direct << false << "FBlood2" << names;
        // The stored names carry a blood group and the request's do not, so the texts tell which
        // of the two was shown.
        QTest::newRow("tblBlood, stored")
            << "tblBlood" << entry << true << "FBlood1" << QStringList{"Karim Khan  B+", "Amina Bibi  B+"};
    }
    void theOpenerPutsTheNamesIn()
    {
        QFETCH(QString, code);
        QFETCH(int, caller);
        QFETCH(bool, stored);
        QFETCH(QString, sheet);
        QFETCH(QStringList, shown);
        m_station->logInAsManager();
        if (stored)
            saveRow(lab::gCnn, QStringLiteral("tblBlood"), 7, screened);
        lab::SheetRequest request;
        request.code = code;
        request.detailSerial = QStringLiteral("7");
        request.testName = QStringLiteral("Cross Match");
        request.labNo = QStringLiteral("A001");
        request.patientName = QStringLiteral("Amina Bibi");
        request.fName = QStringLiteral("Karim Khan");
        QString opened;
        QStringList names;
        // The texts are copied out while the sheet is open and compared afterwards. A QCOMPARE
        // inside the lambda would return from the lambda alone and let the test run on.
        QVERIFY(openAndDrive(lab::SheetCaller(caller), request, [&](lab::ResultSheet &s) {
            opened = s.objectName();
            names = QStringList{s.fieldText(0), s.fieldText(1)};
        }));
        QCOMPARE(opened, sheet);
        QCOMPARE(names, shown);
    }

    // The printed cross match with screening: an empty screening result
    // leaves its line blank, an empty HIV gives its line to the conclusion.
    void theScreenedSectionsRows_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<StoredRow>("row");
        // Each entry is a text with the position of its line, "-" stands for a line left blank,
        // and the last number is the section's height. Lines are 270 apart from 60 to 1140; the
        // conclusion stands at 1590.
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Names the row after its engine and returns it with the last column still open, so
            // the expected print can be streamed in by the caller.
            const auto row = [&e](const char *name, const StoredRow &stored) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << stored;
            };
            const QString all =
                QStringLiteral("Karim Khan  B+@60 Amina Bibi  B+@330 NEGATIVE@600 NEGATIVE@870 NEGATIVE@1140 ")
                + compatible + QStringLiteral("@1590 | | 1890");
            row("all", screened) << all;
            // NEGATIVE occurs three times in the full print, so the position @870 is part of the
            // search and the HCV line alone is changed.
            row("a positive result", with(screened, "Donor's HCV", "POSITIVE"))
                << QString(all).replace(QStringLiteral("NEGATIVE@870"), QStringLiteral("POSITIVE@870"));
            // The conclusion moves up from 1590 to 1140, the place of HIV, and the height stays
            // 1890.
            row("HIV empty", with(screened, "Donor's HIV", ""))
                << QStringLiteral("Karim Khan  B+@60 Amina Bibi  B+@330 NEGATIVE@600 NEGATIVE@870 - ") + compatible
                       + QStringLiteral("@1140 | | 1890");
            row("HIV blank, HBs Ag Null", with(with(screened, "Donor's HIV", "  "), "Donor's HBs Ag", "<null>"))
                << QStringLiteral("Karim Khan  B+@60 Amina Bibi  B+@330 - NEGATIVE@870 - ") + compatible
                       + QStringLiteral("@1140 | | 1890");
            // Just an empty HIV gives its line away. With 600 and 870 blank, HIV keeps 1140 and
            // the conclusion 1590.
            row("HBs Ag and HCV empty", with(with(screened, "Donor's HBs Ag", ""), "Donor's HCV", ""))
                << QStringLiteral("Karim Khan  B+@60 Amina Bibi  B+@330 - - NEGATIVE@1140 ") + compatible
                       + QStringLiteral("@1590 | | 1890");
            row("no conclusion", with(screened, "Conclusion", "")) << QStringLiteral(
                "Karim Khan  B+@60 Amina Bibi  B+@330 NEGATIVE@600 NEGATIVE@870 NEGATIVE@1140 - | | 1890");
            // The four columns not named here are left out of the stored row, and still the height
            // does not shrink.
            row("nothing but the names",
                {{"Donor's Blood Group", "Karim Khan"}, {"Recipient Blood Group", "Amina Bibi"}})
                << QStringLiteral("Karim Khan@60 Amina Bibi@330 - - - - | | 1890");
        }
    }
    void theScreenedSectionsRows()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(StoredRow, row);
        QFETCH(QString, printed);
        // The marker "<null>" is taken out before storing, so the column is left unset and does
        // not hold the marker as its text.
        StoredRow stored;
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.value() != u"<null>")
                stored.insert(it.key(), it.value());
        const SectionPrint p = print("A8Blood1", stored);
        // The line order comes from the section's own rows, so the picture follows its layout and
        // not the order of printing.
        QCOMPARE(p.picture(lab::haematology::A8Blood1().rows), printed);
    }

    // The captions and leaders of both sections; the note of the cross match alone, whatever it holds.
    void theSectionsTexts_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<StoredRow>("row");
        QTest::addColumn<QStringList>("texts");
        // Twenty hyphens and a colon, the filler expected after each caption but the conclusion,
        // which has its colon in the caption.
        const QString leader = QString(20, u'-') + u':';
        QTest::newRow("with screening") << "A8Blood1" << screened
                                        << QStringList{"Donor's Name & Blood Group",
                                                       leader,
                                                       "Recipient Name & Blood Group",
                                                       leader,
                                                       "Donor's HBs Ag",
                                                       leader,
                                                       "Donor's HCV",
                                                       leader,
                                                       "Donor's HIV",
                                                       leader,
                                                       "Conclusion:"};
        // The stored row does hold screening results, yet this section prints none of them and
        // keeps its note.
        QTest::newRow("alone") << "A9Blood2" << screened
                               << QStringList{"Donor's Blood Group",   leader,
                                              "Recipient Blood Group", leader,
                                              "Conclusion:",           "Note: Viral Screening Refused by the Patient."};
        QTest::newRow("alone, empty") << "A9Blood2" << StoredRow{{"Conclusion", ""}}
                                      << QStringList{
                                             "Donor's Blood Group",   leader,
                                             "Recipient Blood Group", leader,
                                             "Conclusion:",           "Note: Viral Screening Refused by the Patient."};
    }
    void theSectionsTexts()
    {
        QFETCH(QString, section);
        QFETCH(StoredRow, row);
        QFETCH(QStringList, texts);
        // Kept in a variable because print() gets a bare pointer into it, which has to stay valid
        // during the call.
        const QByteArray name = section.toLatin1();
        const SectionPrint p = print(name.constData(), row);
        QStringList labels;
        // Captions and leaders are told from the data boxes by how their names begin, and are
        // taken in the order in which they were shown.
        for (const QString &shown : p.shown)
            if (shown.startsWith(u"Label") || shown.startsWith(u"lbl"))
                labels << p.text(shown);
        QCOMPARE(labels, texts);
        QCOMPARE(p.height, section == u"A8Blood1" ? 1890 : 1530);
    }

    // The patient report places each code's section for its booked test.
    void theCodesPlaceTheirSections_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("section");
        QTest::newRow("tblBlood") << "tblBlood"
                                  << "A8Blood1";
        QTest::newRow("vtblBlood") << "vtblBlood"
                                   << "A9Blood2";
    }
    void theCodesPlaceTheirSections()
    {
        QFETCH(QString, code);
        QFETCH(QString, section);
        // One row serves both codes, so whatever differs in the print comes from the code.
        saveRow(lab::gCnn, QStringLiteral("tblBlood"), 3, screened);
        const SectionPrint p = printSectionFor(code, 3);
        // The item remembers which section it was printed by. If it is missing, value() gives an
        // empty item and the comparison fails without a crash.
        QCOMPARE(p.items.value(QStringLiteral("txtConclusion")).report, section);
        QCOMPARE(p.text(QStringLiteral("txtConclusion")), compatible);
        // The HBs Ag box tells the sections apart a second way: A9Blood2 has no such item, and
        // that reads as "<absent>".
        QCOMPARE(p.text(QStringLiteral("txtHBS")),
                 section == u"A8Blood1" ? QStringLiteral("NEGATIVE") : QStringLiteral("<absent>"));
    }
};

LAB_TEST_MAIN(tst_CrossMatch)
#include "tst_crossmatch.moc"
