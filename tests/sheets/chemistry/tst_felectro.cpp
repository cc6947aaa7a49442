/*
 * Drives the two electrolyte sheets by simulated keys and checks the texts shown, the place of the
 * focus and the row stored in the table. Most tests follow one path: a data row gives the number
 * of values, open() builds the matching sheet and shows it for a detail serial, typeInto() or
 * setFieldText() fills it, and a save writes the row. The last test asks for the sheet by its code
 * instead and drives the one it is handed. Station and sheet are shared members, so typeInto()
 * needs an open() before it.
 */
#include "common/fixformats.h"
#include "common/globals.h"
#include "sheets/chemistry/felectro.h"
#include "sheets/chemistry/felectro1.h"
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

namespace {

// The two electrolyte sheets: FElectro with sodium and potassium, FElectro1 with chloride as well.
std::unique_ptr<lab::ResultSheet> makeSheet(int values)
{
    // Every number other than 2 gives FElectro1, so the data rows pass 2 or 3. The same number
    // serves the tests as the expected field count and as the limit of their loops.
    if (values == 2)
        return std::make_unique<lab::chemistry::FElectro>();
    return std::make_unique<lab::chemistry::FElectro1>();
}

const QString ElectroTable = QStringLiteral("tblElectro");

} // namespace

class tst_FElectro : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after the station so that it is destroyed first, as members go in reverse order of
    // declaration. cleanup() keeps the same order by hand.
    std::unique_ptr<lab::ResultSheet> m_sheet;

    // The reference holds until the next open() or cleanup(), because assigning to m_sheet
    // destroys the sheet that was there. A test that opens the same serial again therefore reads
    // it through a new object, not from texts left in the old one.
    lab::ResultSheet &open(int values, int detailSerial)
    {
        m_sheet = makeSheet(values);
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // Box i emptied and `typed` typed into it.
    void typeInto(int i, const QString &typed)
    {
        // One Backspace empties the box because its text is selected on arrival. The check stands
        // before the keys so that, if the focus went elsewhere, the helper ends without typing
        // into another widget.
        goTo(*m_sheet, i);
        QCOMPARE(focused(), m_sheet->testField(i));
        press(Qt::Key_Backspace);
        type(typed);
    }

    static void addSheetColumn() { QTest::addColumn<int>("values"); }

private Q_SLOTS:
    void initTestCase() { lab::chemistry::registerSheets(); }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        m_sheet.reset();
        m_station.reset();
    }

    // Fixed captions, units, ranges and limits (not the columns' names and
    // sizes), "0.0" in every box of a test without a row.
    void aNewSheetShowsItsDesign_data()
    {
        addSheetColumn();
        QTest::newRow("FElectro") << 2;
        QTest::newRow("FElectro1") << 3;
    }
    void aNewSheetShowsItsDesign()
    {
        QFETCH(int, values);
        lab::ResultSheet &sheet = open(values, 41);
        QCOMPARE(sheet.fieldCount(), values);
        QStringList texts, captions, units, ranges, lengths;
        for (int i = 0; i < values; ++i) {
            texts << sheet.fieldText(i);
            captions << sheet.fieldCaption(i)->text();
            units << sheet.lblValue[i]->text();
            ranges << sheet.lblNormal[i]->text();
            lengths << QString::number(sheet.maxLength(i));
        }
        // The expected lists are written for three values and cut to the sheet's own count: with
        // 2, mid(0, 2) drops the chloride entry, so one set of texts serves both classes.
        const auto first = [values](const QStringList &all) { return all.mid(0, values); };
        QCOMPARE(texts, first({"0.0", "0.0", "0.0"}));
        QCOMPARE(captions, first({"Sodium (Na+):", "Potasium (K+):", "Chloride (Cl-) :"}));
        QCOMPARE(units, first({"meq/l", "meq/l", "meq/l"}));
        QCOMPARE(ranges, first({"135 - 145 meq /l", "3.5 - 5.5  meq /l", "100 - 108 meq/l"}));
        // These limits decide the cases further down: 5 characters hold "140.5" or "140.0", while
        // 3 hold "4.5" or "102" but not "45.0".
        QCOMPARE(lengths, first({"5", "3", "3"}));
        QCOMPARE(sheet.findChild<QLabel *>(QStringLiteral("lblNormalHeading"))->text(), QStringLiteral("Normal"));
        QCOMPARE(focused(), saveButton(sheet));
    }

    // Digits, "." and "/" only; what is left becomes a decimal text within
    // the box's limit, and a point is never added where it would be cut.
    void aBoxLeftHoldsADecimalText_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        // `shown` is read straight after typing, `left` after the focus has gone to another box.
        // They differ only where the typed text does not fill the box, since a full box has
        // already been left when `shown` is read.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("left");
        QTest::newRow("emptied") << 0 << ""
                                 << ""
                                 << "0.0";
        QTest::newRow("a whole sodium") << 0 << "140"
                                        << "140"
                                        << "140.0";
        QTest::newRow("a decimal sodium") << 0 << "140.5"
                                          << "140.5"
                                          << "140.5";
        // Of the six keys three get through, 1, 4 and 2, and the 142 they form is completed to
        // 142.0 on leaving.
        QTest::newRow("letters, minus and blanks refused") << 0 << "1a4 -2"
                                                           << "142"
                                                           << "142.0";
        QTest::newRow("a whole potassium") << 1 << "4"
                                           << "4"
                                           << "4.0";
        // Full, these boxes move on, and so are left at once.
        QTest::newRow("a fraction reads its numerator") << 1 << "1/2"
                                                        << "1.0"
                                                        << "1.0";
        // Five characters fill the sodium box, so it is left at once and `shown` already holds the
        // cut text. Reading stops before the second point; 1.2 has a point of its own, so no ".0"
        // follows.
        QTest::newRow("two points read up to the second") << 0 << "1.2.3"
                                                          << "1.2"
                                                          << "1.2";
        QTest::newRow("a short fraction") << 0 << "3/4"
                                          << "3/4"
                                          << "3.0";
        QTest::newRow("a point typed at the end stays") << 1 << "12."
                                                        << "12."
                                                        << "12.";
        // A cut ".0" would leave "45." and "99.", which print as "more than".
        QTest::newRow("no room for .0 in potassium") << 1 << "45"
                                                     << "45"
                                                     << "45";
        QTest::newRow("no room for .0 in chloride") << 2 << "99"
                                                    << "99"
                                                    << "99";
        QTest::newRow("a full chloride") << 2 << "102"
                                         << "102"
                                         << "102";
    }
    void aBoxLeftHoldsADecimalText()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, left);
        lab::ResultSheet &sheet = open(3, 41);
        typeInto(box, typed);
        QCOMPARE(sheet.fieldText(box), shown);
        sheet.testField(box == 0 ? 1 : 0)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(sheet.fieldText(box), left);
    }

    // A box filled to its limit hands the focus on; -1 is the save button.
    void aFullBoxMovesOn_data()
    {
        addSheetColumn();
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("then");
        QTest::newRow("sodium of 5") << 2 << 0 << "140.5" << 1;
        QTest::newRow("sodium of 4 stays") << 2 << 0 << "140." << 0;
        QTest::newRow("potassium, two values: the save button") << 2 << 1 << "4.5" << -1;
        QTest::newRow("potassium, three values: chloride") << 3 << 1 << "4.5" << 2;
        QTest::newRow("chloride: the save button") << 3 << 2 << "102" << -1;
    }
    void aFullBoxMovesOn()
    {
        QFETCH(int, values);
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, then);
        lab::ResultSheet &sheet = open(values, 41);
        typeInto(box, typed);
        QCOMPARE(focused(), then < 0 ? saveButton(sheet) : sheet.testField(then));
        // The text must come through unchanged. The rows that leave their box hold a point already
        // or, with "102", have no room for one; the "140." row never leaves it.
        QCOMPARE(sheet.fieldText(box), typed);
    }

    // Enter goes on like Tab; from the last box to the save button.
    void enterMovesOn()
    {
        lab::ResultSheet &sheet = open(3, 41);
        goTo(sheet, 1);
        press(Qt::Key_Return);
        QCOMPARE(focused(), sheet.testField(2));
        press(Qt::Key_Return);
        QCOMPARE(focused(), saveButton(sheet));
    }

    // Saved untouched, then typed, then read back; the two-value sheet
    // leaves the chloride of the row as it finds it.
    void aSavedSheetReadsBack_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<int>("values");
        // `before` is the row stored ahead of the first opening, and an empty list means there is
        // none. `untouched` is expected after a save without typing, `saved` after a second save
        // with the texts in `typed`.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("saved");
        for (const Engine &e : engines()) {
            // "<null>" is how a column without a value reads: the two-value sheet writes no
            // chloride, not even "0.0", into a row it creates.
            QTest::addRow("%s: FElectro, a new row", e.tag)
                << e.dialect << 2 << QStringList() << QStringList({"0.0", "0.0", "<null>"})
                << QStringList({"141.5", "4.2"}) << QStringList({"141.5", "4.2", "<null>"});
            // "140" and "5" are expected without ".0". The texts go in by setFieldText() while the
            // focus is on no box, so none is left and none is completed.
            QTest::addRow("%s: FElectro over a row with chloride", e.tag)
                << e.dialect << 2 << QStringList({"138.0", "3.9", "101"}) << QStringList({"138.0", "3.9", "101"})
                << QStringList({"140", "5"}) << QStringList({"140", "5", "101"});
            QTest::addRow("%s: FElectro1, a new row", e.tag)
                << e.dialect << 3 << QStringList() << QStringList({"0.0", "0.0", "0.0"})
                << QStringList({"139.0", "4.5", "104"}) << QStringList({"139.0", "4.5", "104"});
        }
    }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(int, values);
        QFETCH(QStringList, before);
        QFETCH(QStringList, untouched);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, saved);
        if (!before.isEmpty())
            saveSerumRow(lab::gCnn, ElectroTable, 7, before);
        if (before.isEmpty())
            saveAsOffered(open(values, 7));
        else
            open(values, 7).save();
        QCOMPARE(storedTexts(lab::gCnn, ElectroTable, 7), untouched);

        lab::ResultSheet &sheet = open(values, 7);
        for (int i = 0; i < values; ++i)
            sheet.setFieldText(i, typed[i]);
        sheet.cmdSave->setFocus(Qt::OtherFocusReason);
        press('y');
        QVERIFY(!sheet.isVisible());
        QCOMPARE(storedTexts(lab::gCnn, ElectroTable, 7), saved);

        lab::ResultSheet &again = open(values, 7);
        QStringList shown;
        for (int i = 0; i < values; ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    // The three codes of the one table, as result entry and direct entry
    // open them: the sheet class, and whether the opener's Right arrow
    // takes the focus from the save button to sodium.
    void theCodesOpenTheirSheet_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("onSodium");
        const int entry = int(lab::SheetCaller::ResultEntry);
        const int direct = int(lab::SheetCaller::DirectEntry);
        QTest::newRow("result entry: tblElectro") << entry << "tblElectro"
                                                  << "FElectro" << true;
        QTest::newRow("result entry: tblElectro1") << entry << "tblElectro1"
                                                   << "FElectro1" << true;
        QTest::newRow("result entry: tblElectro2") << entry << "tblElectro2"
                                                   << "FElectro1" << true;
        QTest::newRow("direct entry: tblElectro") << direct << "tblElectro"
                                                  << "FElectro" << false;
        QTest::newRow("direct entry: tblElectro1") << direct << "tblElectro1"
                                                   << "FElectro1" << true;
        QTest::newRow("direct entry: tblElectro2") << direct << "tblElectro2"
                                                   << "FElectro1" << true;
    }
    void theCodesOpenTheirSheet()
    {
        QFETCH(int, caller);
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        QFETCH(bool, onSodium);
        addSerumCatalogue(lab::gCnn);
        m_station->logInAsManager();
        const SerumVisit visit = serumVisit(lab::gCnn, {{code, {}}});
        const int detail = visit.detailSerials[0];
        QString opened, caption;
        QVERIFY(openAndDrive(lab::SheetCaller(caller), serumRequest(code, detail), [&](lab::ResultSheet &s) {
            // className() includes the namespaces, as in "lab::chemistry::FElectro"; the section
            // after the last "::" is the bare name the data rows give.
            opened = QString::fromLatin1(s.metaObject()->className()).section(QStringLiteral("::"), -1);
            caption = s.windowTitle();
            if (onSodium) {
                // The focus arrives through the event loop, so the check waits for it. No
                // Backspace is needed in this branch: the typed text replaces the "0.0" of the
                // box.
                QTRY_COMPARE(focused(), s.testField(0));
                type(QStringLiteral("140.5")); // full: on to potassium
                type(QStringLiteral("4.1"));
            } else {
                // Pending events run first, so that a focus change still under way would be seen
                // by the check. The keys are then sent by hand, because typeInto() works on
                // m_sheet and this sheet did not come from open().
                QApplication::processEvents();
                QCOMPARE(focused(), saveButton(s));
                goTo(s, 0);
                press(Qt::Key_Backspace);
                type(QStringLiteral("140.5"));
                type(QStringLiteral("4.1"));
            }
            // "4.1" fills potassium, which sends the focus to chloride on one sheet and to the
            // save button on the other; setting it here gives both the same ending.
            s.cmdSave->setFocus(Qt::OtherFocusReason);
            press('Y');
        }));
        QCOMPARE(opened, sheet);
        QCOMPARE(caption,
                 QString::fromLatin1(serumPanel(code).name) + QStringLiteral("  For Patinet Id: A001.  (Amina Bibi)"));
        // Just the two values that both classes store are compared; the chloride column depends on
        // which sheet was opened.
        QCOMPARE(storedTexts(lab::gCnn, ElectroTable, detail).mid(0, 2), QStringList({"140.5", "4.1"}));
    }
};

// The include below is needed because the class with Q_OBJECT is defined in a .cpp file: its
// generated meta-object code has to be compiled here, after the class definition.
LAB_TEST_MAIN(tst_FElectro)
#include "tst_felectro.moc"
