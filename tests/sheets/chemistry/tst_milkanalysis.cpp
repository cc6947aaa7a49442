/*
 * Tests the milk analysis from both ends: the sheet where the values are typed, and the printed
 * section that shows them. The sheet tests go through open() and goTo() and check box texts, focus
 * and stored row. The print tests skip the sheet, save a row built by milk() and look at the texts
 * and positions that come out. Both sides share the rule that 0 hides a chemical value. Sheets and
 * sections are registered once, before the first test, while the workstation is new for each.
 */
#include "analysesfixture.h"
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/fmilkanalysis.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QStatusBar>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::chemistry::FMilkAnalysis;
using lab::report::Document;

namespace {

const QString MilkTable = QStringLiteral("tblMilkAnalysis");
// The text a new sheet offers for the appearance. Its line breaks, the last one included, are part
// of what is compared, both in the box and in the table.
const QString Appearance = QStringLiteral("Color Clear, No Clot Seen. XANTHOCHROMASIA \r\nNegative.\r\n");

// Specimen, volume, appearance, protein gm and mg, sugar, the two smears, remarks.
QStringList milk(const char *gm, const char *mg, const char *sugar, const char *direct = "", const char *stained = "",
                 const char *remarks = "")
{
    // The order is that of the sheet's boxes, so entry i belongs to box i; aSavedSheetReadsBack
    // relies on this when it fills the sheet in a loop.
    return {"Breast Milk", "25.0", "Clear", gm, mg, sugar, direct, stained, remarks};
}

} // namespace

class tst_MilkAnalysis : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    std::unique_ptr<FMilkAnalysis> m_sheet;

    // The sheet opened before is destroyed here, so a value read from the new one comes from the
    // table and not from what was typed into the old one.
    FMilkAnalysis &open(int detailSerial)
    {
        m_sheet = std::make_unique<FMilkAnalysis>();
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    QWidget *box(int i) { return i < 0 ? m_sheet->cmdSave : m_sheet->testField(i); }

    // Box i by the keyboard: N on the save button, then Enter (F5 from a box of several lines).
    void goTo(int i)
    {
        // The save button is a fixed starting point: N there leads to box 0 wherever the focus was
        // before. From there i key presses reach box i, so goTo(3) leaves boxes 0, 1 and 2 on its
        // way.
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        for (int k = 0; k < i; ++k)
            press(m_sheet->isMultiLine(k) ? Qt::Key_F5 : Qt::Key_Return);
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
        // The sheet goes before the workstation it was shown over.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign()
    {
        FMilkAnalysis &s = open(41);
        QStringList captions, values, lengths, units, hints;
        for (int i = 0; i < s.fieldCount(); ++i) {
            captions << s.fieldCaption(i)->text();
            values << s.fieldText(i);
            lengths << QString::number(s.maxLength(i));
            // A box without a unit has a null label; the empty string put in its place keeps the
            // list in step with the box numbers.
            units << (s.lblValue[i] ? s.lblValue[i]->text() : QString());
        }
        QCOMPARE(captions, QStringList({"Specimen:", "Volume:", "Appearance:", "Total Protein (gm):",
                                        "Total Protein (mg):", "Sugar:", "Direct Smear:", "Stained Smear:",
                                        "Remarks:"}));
        QCOMPARE(values, QStringList({"Default From Slip...", "0", Appearance, "0", "0", "0", "", "", ""}));
        QCOMPARE(lengths, QStringList({"50", "50", "200", "50", "50", "50", "786", "786", "786"}));
        QCOMPARE(units, QStringList({"", "ml", "", "", "/100ml", "mg/100ml", "", "", ""}));
        QStringList headings;
        for (int n = 0; n < 3; ++n)
            headings << s.findChild<QLabel *>(QStringLiteral("lblMainHeadings_%1").arg(n))->text();
        QCOMPARE(headings, QStringList({"Physical Examination:-", "Chemical Examination:-",
                                        "Microscopic Examination:-"}));
        // The protein in grams and in milligrams on one row, milligrams after grams.
        const auto top = [&](QWidget *w) { return w->mapTo(&s, QPoint()).y(); };
        // Both positions are mapped to the sheet, since y() alone counts from each widget's own
        // parent.
        QCOMPARE(top(s.testField(4)), top(s.testField(3)));
        QVERIFY(s.fieldCaption(4)->mapTo(&s, QPoint()).x() > s.testField(3)->mapTo(&s, QPoint()).x());
        QVERIFY(top(s.testField(5)) > top(s.testField(4)));
        goTo(0);
        for (int i = 0; i < s.fieldCount(); ++i) {
            hints << statusText(s);
            // The last box is not left, because no further box follows whose hint could be read.
            if (i + 1 < s.fieldCount())
                press(s.isMultiLine(i) ? Qt::Key_F5 : Qt::Key_Return);
        }
        // The three chemical values carry this hint, and theSectionPrints shows the hiding itself.
        QCOMPARE(hints, QStringList({"", "", "", "0 = Hide in Report", "0 = Hide in Report", "0 = Hide in Report",
                                     "", "", ""}));
    }

    // A value typed and the box left with Enter.
    void leavingANumber_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        // The volume is given one decimal, "25" becoming "25.0", but only where no point was
        // typed; "1.50" therefore keeps its last zero.
        QTest::newRow("volume 25") << 1 << "25" << "25.0";
        QTest::newRow("volume emptied") << 1 << "" << "0.0";
        QTest::newRow("volume 12/5") << 1 << "12/5" << "12.0";
        QTest::newRow("volume 1.50 stays") << 1 << "1.50" << "1.50";
        // Grams get three decimals if they have no point, so "2" becomes "2.000" while "1.2" is
        // left as it is.
        QTest::newRow("grams 2") << 3 << "2" << "2.000";
        QTest::newRow("grams 1.2 stays") << 3 << "1.2" << "1.2";
        QTest::newRow("grams 1.2.3") << 3 << "1.2.3" << "1.2";
        QTest::newRow("milligrams get no point") << 4 << "150" << "150";
        // The text is cut at the slash as in the volume, but milligrams get no point, so 12 and
        // not "12.0" remains.
        QTest::newRow("milligrams 12/3") << 4 << "12/3" << "12";
        QTest::newRow("sugar emptied") << 5 << "" << "0";
        // The letter is dropped as it is typed, so the digits around it close up to 60.
        QTest::newRow("letters are not taken") << 5 << "6a0" << "60";
    }
    void leavingANumber()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        FMilkAnalysis &s = open(41);
        goTo(field);
        // The box must be empty before typing; for the rows that type nothing this key is the
        // whole change.
        press(Qt::Key_Backspace);
        type(typed);
        press(Qt::Key_Return);
        QCOMPARE(s.fieldText(field), left);
    }

    // A gram value keeps the milligram value at 0.
    void gramsClearMilligrams()
    {
        FMilkAnalysis &s = open(41);
        goTo(3);
        type(QStringLiteral("1.2"));
        QCOMPARE(s.fieldText(4), QStringLiteral("0"));
        press(Qt::Key_Return);
        // Grams are 1.2 at this point, so the 5 typed into the milligrams is not kept.
        type(QStringLiteral("5"));
        QCOMPARE(s.fieldText(4), QStringLiteral("0"));
        press(Qt::Key_Up);
        // Typing replaces the 1.2, and with the grams at 0 the milligrams take a value again.
        type(QStringLiteral("0"));
        press(Qt::Key_Down);
        type(QStringLiteral("150"));
        QCOMPARE(s.fieldText(4), QStringLiteral("150"));
        press(Qt::Key_Up);
        // The 150 just entered goes back to 0 as soon as the grams are typed, before their box is
        // left.
        type(QStringLiteral("2"));
        QCOMPARE(s.fieldText(4), QStringLiteral("0"));
    }

    // The opener writes the test's name into the specimen of a new sheet only.
    void theSpecimenComesFromTheTestName_data()
    {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("specimen");
        // The first 30 characters of the test's name. The specimen box itself takes 50, so the cut
        // is not made by its limit.
        const QString cut = QStringLiteral("Breast Milk Analysis For Infan");
        QTest::newRow("result entry, new") << int(lab::SheetCaller::ResultEntry) << false << cut;
        QTest::newRow("direct entry, new") << int(lab::SheetCaller::DirectEntry) << false << cut;
        QTest::newRow("result entry, stored") << int(lab::SheetCaller::ResultEntry) << true << "Expressed milk";
    }
    void theSpecimenComesFromTheTestName()
    {
        QFETCH(int, caller);
        QFETCH(bool, stored);
        QFETCH(QString, specimen);
        const FixedTest test{67, "Breast Milk Analysis For Infant Feeding", "tblMilkAnalysis"};
        addFixedTests(lab::gCnn, {test});
        m_station->logInAsManager();
        const int detail = bookVisit(lab::gCnn, {test}).value(1);
        // The stored specimen differs from the test's name on purpose: if the opener wrote the
        // name over it, both comparisons at the end would fail.
        if (stored)
            saveResultRow(
                lab::gCnn, MilkTable, detail,
                milk("0", "0", "0").replaceInStrings(QStringLiteral("Breast Milk"), QStringLiteral("Expressed milk")));
        QString shown;
        QVERIFY(openBooked(lab::SheetCaller(caller), test, detail, [&](lab::ResultSheet &s) {
            QVERIFY(qobject_cast<FMilkAnalysis *>(&s));
            shown = s.fieldText(0);
            s.cmdSave->setFocus(Qt::OtherFocusReason);
            if (stored)
                press('y');
            else
                savingAsOffered([] { press('y'); });
        }));
        QCOMPARE(shown, specimen);
        QCOMPARE(storedTexts(lab::gCnn, MilkTable, detail).value(0), specimen);
    }

    void aSavedSheetReadsBack_data() { addDialectRows(); }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        saveAsOffered(open(7));
        QCOMPARE(storedTexts(lab::gCnn, MilkTable, 7),
                 QStringList({"", "0", Appearance, "0", "0", "0", "", "", ""})); // the prompt is no specimen
        FMilkAnalysis &s = open(7);
        // Grams are 0 here because the sheet keeps no milligrams beside a gram value. The remarks
        // have two lines, to show that the line break survives saving and reading.
        const QStringList typed = milk("0", "150", "60", "Pus cells 2-4/HPF.", "", "Repeat.\r\nFasting.");
        for (int i = 0; i < typed.size(); ++i)
            s.setFieldText(i, typed[i]);
        // The key is sent without moving the focus, so it counts on the save button having it
        // already.
        press('y');
        QCOMPARE(storedTexts(lab::gCnn, MilkTable, 7), typed);
        FMilkAnalysis &again = open(7);
        QStringList shown;
        for (int i = 0; i < again.fieldCount(); ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    // The chemical rows and the captions of the microscopic part; the band
    // keeps its 3435 twips.
    void theSectionPrints_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Returns the row still open, so that each call below can add its last column, the
            // printed text.
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // Each part is a text and its top in twips. With the milligrams at 0 the grams print
            // with their own unit.
            row("grams", milk("1.2", "0", "60", "d", "s", "r"))
                << "Total Protein:@1440 1.2@1440 gm/100ml@1440 Sugar:@1695 60@1695 mg/100ml@1695 Smears:-@2250 "
                   "Direct:@2535 d@2535 Stained:@2820 s@2820 Remarks:-@3090 r@3090";
            // "0.000" counts as 0 although it is not the text "0", so the milligrams print
            // instead. The empty stained smear and remarks take their captions with them.
            row("milligrams", milk("0.000", "150", "60", "d", "", ""))
                << "Total Protein:@1440 150@1440 mg/100ml@1440 Sugar:@1695 60@1695 mg/100ml@1695 Smears:-@2250 "
                   "Direct:@2535 d@2535";
            // Without protein the sugar moves up from 1695 to 1440, while the smears keep their
            // place. The remarks are a single blank, which is not empty: their caption prints, and
            // the blank itself gives the second space before the last "@3090".
            row("no protein: the sugar takes its row", milk("0", "0.0", "60", "", "s", " "))
                << "Sugar:@1440 60@1440 mg/100ml@1440 Smears:-@2250 Stained:@2820 s@2820 Remarks:-@3090  @3090";
            // The smears and remarks are empty too, so even the "Smears:-" caption is gone.
            row("no protein and no sugar", milk("0", "0", "0.0"))
                << "";
            // Both protein values are set here and the grams win; the 5 mg do not appear.
            row("grams with sugar 0", milk("2.000", "5", "0"))
                << "Total Protein:@1440 2.000@1440 gm/100ml@1440";
        }
    }
    void theSectionPrints()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        // The row has to be in the table before the section for serial 1 is created and printed.
        saveResultRow(lab::gCnn, MilkTable, 1, values);
        const SectionPrint p = printSection(lab::PrintedSections::instance().create(QStringLiteral("A27MilkAnalysis"), 1));
        QStringList parts;
        for (const char *name : {"lblTotProteinCaption", "txtTotProteinGm", "txtTotProteinMg", "lblTotProteinValue",
                                 "lblSugarCaption", "txtSugar", "lblSugarValue", "lblSmears", "lblDirect",
                                 "txtDirectSmear", "lblStained", "txtStainedSmear", "lblRemarks", "txtRemarks"}) {
            const QString n = QString::fromLatin1(name);
            // A part counts only if it is shown and has text, so a hidden control and an empty one
            // look the same in the expected string.
            if (p.shown.contains(n) && !p.text(n).isEmpty())
                parts << QStringLiteral("%1@%2").arg(p.text(n)).arg(p.top(n));
        }
        QCOMPARE(parts.join(u' '), printed);
        // The physical part and the headings always print; the band never shrinks.
        for (const auto &[name, top] : {std::pair{"Label15", 90}, std::pair{"txtSpcimen", 375},
                                        std::pair{"txtVolume", 630}, std::pair{"Label20", 630},
                                        std::pair{"txtAppearance", 885}, std::pair{"Label4", 1170},
                                        std::pair{"Label16", 1995}})
            QCOMPARE(p.top(QString::fromLatin1(name)), double(top));
        QCOMPARE(p.height, 3435.0);
    }

    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        const FixedTest test{67, "Breast Milk Analysis", "tblMilkAnalysis"};
        addFixedTests(lab::gCnn, {test});
        int visit = 0;
        const QList<int> details = bookVisit(lab::gCnn, {test}, &visit);
        // Grams only, so in the full report the shared unit label must read gm/100ml.
        saveResultRow(lab::gCnn, MilkTable, details[1], milk("1.2", "0", "60", "d"));
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        // The report may hold other sections, so the texts are asked for by control and by section
        // name.
        QCOMPARE(textsOf(doc, QStringLiteral("txtTotProteinGm"), QStringLiteral("A27MilkAnalysis")),
                 QStringList({"1.2"}));
        QCOMPARE(textsOf(doc, QStringLiteral("lblTotProteinValue"), QStringLiteral("A27MilkAnalysis")),
                 QStringList({"gm/100ml"}));
    }
};

LAB_TEST_MAIN(tst_MilkAnalysis)
#include "tst_milkanalysis.moc"
