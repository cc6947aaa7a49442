/*
 * Tests the 24 hour urine volume sheet and its two printed sections, one for protein and one for
 * VMA, which share the table tblVolume. open() shows an FVolume for a detail serial, goTo() walks
 * to one of its boxes by keys, and the tests then check unit keys, saving and reading back. The
 * fields are volume, reading and remarks, in that order in the sheet and in the stored row. The
 * test code settles the sheet's caption for the reading and which section the report prints. As
 * each test starts with a station from init(), the tests run per engine replace it.
 */
#include "analysesfixture.h"
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/fvolume.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FVolume;
using lab::report::Document;

namespace {

const QString VolumeTable = QStringLiteral("tblVolume");

} // namespace

class tst_UrineVolume : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FVolume> m_sheet;

    // Makes the sheet directly and not through the registry, so the tests get at FVolume itself.
    // The reference is good until the next open(), which deletes the sheet.
    FVolume &open(int detailSerial)
    {
        m_sheet = std::make_unique<FVolume>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return i < 0 ? m_sheet->cmdSave : m_sheet->testField(i); }

    // Setting the focus on the save button first gives each walk the same start, whatever box was
    // active. The final check stops a test from typing into the wrong box unnoticed.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        for (int k = 0; k < i; ++k)
            press(Qt::Key_Down);
        QCOMPARE(focused(), box(i));
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::chemistry::registerSheets();
        lab::chemistry::registerSections();
    }
    void init() { m_station = std::make_unique<Workstation>(); }
    void cleanup()
    {
        // The sheet is dropped before the station it was opened on.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FVolume &s = open(41);
        QStringList captions, values, lengths, units, hints;
        for (int i = 0; i < s.fieldCount(); ++i) {
            captions << s.fieldCaption(i)->text();
            values << s.fieldText(i);
            lengths << QString::number(s.maxLength(i));
            // A field without a unit adds an empty string, so the list keeps one entry per field
            // and lines up with the captions.
            units << (s.lblValue[i] ? s.lblValue[i]->text() : QString());
        }
        QCOMPARE(captions, QStringList({"Volume:", "Reading:", "Remarks:"}));
        QCOMPARE(values, QStringList({"0", "0", ""}));
        QCOMPARE(lengths, QStringList({"50", "50", "786"}));
        QCOMPARE(units, QStringList({"ml", "m=mg/24HRS , g=Gm/24HRS", ""}));
        // The hints are read box by box while walking down. The third one must be empty again,
        // which shows that leaving the reading clears its hint.
        goTo(0);
        hints << statusText(s);
        press(Qt::Key_Down);
        hints << statusText(s);
        press(Qt::Key_Down);
        hints << statusText(s);
        QCOMPARE(hints, QStringList({"", "Press m For mg and G for Gm / 24HRS", ""}));
        QVERIFY(s.testField(2)->font().bold());
    }

    // Keys typed into the reading after its text was selected and cleared.
    void unitKeys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The key itself is not inserted: it is replaced by a blank and the unit, the same for
        // either case of the letter.
        QTest::newRow("M after a number") << 1 << "150M" << "150 mg";
        QTest::newRow("m after a number") << 1 << "150m" << "150 mg";
        // M makes "150 mg", then G takes the number 150 and writes the other unit, so units don't
        // pile up.
        QTest::newRow("G replaces the unit") << 1 << "150MG" << "150 Gm";
        QTest::newRow("g after a decimal") << 1 << "1.5g" << "1.5 Gm";
        // After 'm' the text is "150 mg" and the 5 goes behind it. The 'g' then reads only the
        // leading number 150 and writes the text anew, so the 5 is lost.
        QTest::newRow("a number after the unit is dropped by the next unit") << 1 << "150m5g" << "150 Gm";
        // With the box emptied there is no number to read, and 0 is put before the unit.
        QTest::newRow("G on nothing is 0") << 1 << "G" << "0 Gm";
        QTest::newRow("other letters do nothing") << 1 << "1a5x0" << "150";
        QTest::newRow("slash stays") << 1 << "3/4" << "3/4";
        // The unit keys work in the reading only. In the volume g and m are dropped like other
        // letters and the digits 15, 0 and 0 run together.
        QTest::newRow("the volume takes no letters") << 0 << "15g0m0" << "1500";
        QTest::newRow("the remarks take every key") << 2 << "Gm 5" << "Gm 5";
    }
    void unitKeys()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        FVolume &s = open(41);
        goTo(field);
        press(Qt::Key_Backspace);
        type(typed);
        QCOMPARE(s.fieldText(field), shown);
    }

    void gOnTheInitialZero()
    {
        FVolume &s = open(41);
        goTo(1);
        // End drops any selection and puts the caret behind the 0, so this checks the unit key on
        // existing text where the case above starts from an empty box.
        QTest::keyClick(focused(), Qt::Key_End);
        press('G');
        QCOMPARE(s.fieldText(1), QStringLiteral("0 Gm"));
    }

    void theRemarksKeys()
    {
        FVolume &s = open(41);
        goTo(2);
        type(QStringLiteral("a"));
        // Enter adds a line break, held as CR LF, and the focus stays in the remarks; F5 is what
        // leads to the save button.
        press(Qt::Key_Return);
        QCOMPARE(s.fieldText(2), QStringLiteral("a\r\n"));
        press(Qt::Key_F5);
        QCOMPARE(focused(), box(-1));
    }

    // The code "tblVolumeTag" captions the reading "V M A " and the sheet keeps it.
    void opensForItsCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("caption");
        QTest::newRow("protein from result entry") << "tblVolume" << int(lab::SheetCaller::ResultEntry) << "Reading:";
        QTest::newRow("protein from direct entry") << "tblVolume" << int(lab::SheetCaller::DirectEntry) << "Reading:";
        QTest::newRow("VMA from result entry") << "tblVolumeTag" << int(lab::SheetCaller::ResultEntry) << "V M A ";
        QTest::newRow("VMA from direct entry") << "tblVolumeTag" << int(lab::SheetCaller::DirectEntry) << "V M A ";
    }
    void opensForItsCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, caller);
        QFETCH(QString, caption);
        // Holds the characters that constData() points to for as long as test is in use.
        const QByteArray codeText = code.toLatin1();
        const FixedTest test{65, "24 Hour Urine", codeText.constData()};
        addFixedTests(lab::gCnn, {test});
        m_station->logInAsManager();
        const int detail = bookVisit(lab::gCnn, {test}).value(1);
        QString shown;
        QVERIFY(openBooked(lab::SheetCaller(caller), test, detail, [&](lab::ResultSheet &s) {
            QVERIFY(qobject_cast<FVolume *>(&s));
            // Copied out, since the caption is compared only after the sheet has been used. A
            // failed check inside the lambda would leave just the lambda.
            shown = s.fieldCaption(1)->text();
            s.cmdSave->setFocus(Qt::OtherFocusReason);
            press('n');
            // Typed over the initial 0 without clearing it first; the stored "1500" confirms that
            // it is replaced. Enter then leads to the reading.
            type(QStringLiteral("1500"));
            press(Qt::Key_Return);
            type(QStringLiteral("150m"));
            s.cmdSave->setFocus(Qt::OtherFocusReason);
            press('y');
        }));
        QCOMPARE(shown, caption);
        // Both codes store into tblVolume, and the unit is kept as part of the reading's text.
        QCOMPARE(storedTexts(lab::gCnn, VolumeTable, detail), QStringList({"1500", "150 mg", ""}));
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        saveAsOffered(open(7));
        QCOMPARE(storedTexts(lab::gCnn, VolumeTable, 7), QStringList({"0", "0", ""}));
        // Opens serial 7 again, now with a stored row, so the next save has to change that row.
        FVolume &s = open(7);
        const QStringList typed{"2100", "1.5 Gm", "Collection incomplete.\r\nRepeat."};
        for (int i = 0; i < typed.size(); ++i)
            s.setFieldText(i, typed[i]);
        press('y');
        QCOMPARE(storedTexts(lab::gCnn, VolumeTable, 7), typed);
        // s refers to the sheet deleted by this call and must not be used afterwards.
        FVolume &again = open(7);
        QCOMPARE((QStringList{again.fieldText(0), again.fieldText(1), again.fieldText(2)}), typed);
    }

    // Both sections: the volume in ml, the reading run together with
    // "/24HRS", the protein's range; empty remarks lose their 270 twips.
    void theSectionsPrint_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const char *section, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << QString::fromLatin1(section) << values;
            };
            // "150 mg" and "/24HRS" are joined without a blank. The range that follows has a unit
            // of its own and belongs to the protein section only.
            row("protein", "A31Volume", {"1500", "150 mg", "Fasting."})
                << "Volume@60 1500@60 ml@60 Protein@330 150 mg/24HRS@330 40 - 150 mg/dl@330 Remarks:@615 "
                   "Fasting.@615 | 930";
            // A reading without a unit still gets the suffix, giving "0/24HRS". Without remarks
            // the height is 930 - 270 = 660.
            row("protein saved from a new sheet", "A31Volume", {"0", "0", ""})
                << "Volume@60 0@60 ml@60 Protein@330 0/24HRS@330 40 - 150 mg/dl@330 | 660";
            row("VMA, no unit, no range", "A32Volume", {"1500", "150", "x"})
                << "Volume@60 1500@60 ml@60 V M A@330 150/24HRS@330 Remarks:@615 x@615 | 930";
            // An empty volume disappears from the expected text while its caption and unit stay.
            // The empty reading does not, because the suffix is printed even alone.
            row("VMA, empty reading", "A32Volume", {"", "", ""})
                << "Volume@60 ml@60 V M A@330 /24HRS@330 | 660";
        }
    }
    void theSectionsPrint()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        saveResultRow(lab::gCnn, VolumeTable, 1, values);
        const SectionPrint p = printSection(lab::PrintedSections::instance().create(section, 1));
        QStringList parts;
        // Skips controls that are hidden and those that are shown but empty, so the expected text
        // doesn't tell these two apart. The order is that of this list.
        for (const char *name : {"lblVolume", "txtVolume", "lblUnitVolume", "lblReadingFor", "txtReading",
                                 "lblNormalReading", "lblRemarks", "txtRemarks"})
            if (p.shown.contains(QString::fromLatin1(name)) && !p.text(QString::fromLatin1(name)).isEmpty())
                parts << QStringLiteral("%1@%2").arg(p.text(QString::fromLatin1(name))).arg(p.top(QString::fromLatin1(name)));
        parts << QStringLiteral("| %1").arg(p.height);
        QCOMPARE(parts.join(u' '), printed);
        QVERIFY(!p.shown.contains(QStringLiteral("lblReading")));
    }

    // One row printed for each code in the patient report.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        const FixedTest protein{65, "24 Hour Urine Protein", "tblVolume"};
        const FixedTest vma{66, "24 Hour Urine VMA", "tblVolumeTag"};
        addFixedTests(lab::gCnn, {protein, vma});
        int visit = 0;
        const QList<int> details = bookVisit(lab::gCnn, {protein, vma}, &visit);
        // Both results lie in the same table, and the detail serials, counted from 1, tie each to
        // its booked test. The report must choose A31Volume or A32Volume by the test's code.
        saveResultRow(lab::gCnn, VolumeTable, details[1], {"1500", "150 mg", ""});
        saveResultRow(lab::gCnn, VolumeTable, details[2], {"1200", "6 mg", "x"});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        QCOMPARE(textsOf(doc, QStringLiteral("txtReading"), QStringLiteral("A31Volume")),
                 QStringList({"150 mg/24HRS"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtReading"), QStringLiteral("A32Volume")),
                 QStringList({"6 mg/24HRS"}));
        // The printed caption has no blank at its end, unlike the sheet's "V M A ".
        QCOMPARE(textsOf(doc, QStringLiteral("lblReadingFor"), QStringLiteral("A32Volume")),
                 QStringList({"V M A"}));
        QVERIFY(textsOf(doc, QStringLiteral("lblNormalReading"), QStringLiteral("A32Volume")).isEmpty());
    }
};

LAB_TEST_MAIN(tst_UrineVolume)
#include "tst_urinevolume.moc"
