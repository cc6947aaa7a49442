/*
 * Drives the calcium and protein ratio sheets with key presses, saves them and reads the stored
 * rows back, then prints the sections fed by the same tables. open() creates a sheet by name and
 * shows it for a detail serial; goTo() walks to a box the way an operator would, which also
 * triggers the calculations made on leaving a box. The fields are, in order, analyte, creatinine,
 * ratio and remarks, both in the sheets and in the stored rows. init() gives each row a station,
 * and tests that run per engine put their own in its place. The sheet must be dropped before the
 * station.
 */
#include "analysesfixture.h"
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QLabel>
#include <QTest>

using namespace lab::test;
using namespace lab::test::sheet;
using lab::report::Document;

namespace {

// These serve as keys for ResultSheets::create() and, behind "lab::chemistry::", as the class
// names expected from the meta object, so they must match the classes exactly.
const char *const Calcium = "FUrineCalCreaRatio";
const char *const Protein = "FUrineProCreaRatio";

// Chooses by sheet and not by test code, so the variant code "tblUrineProCreaRat1" also leads to
// the protein table. Any name other than Calcium gives the protein table.
QString tableOf(const QString &sheet)
{
    return sheet == QLatin1String(Calcium) ? QStringLiteral("tblUrineCalCreaRatio")
                                           : QStringLiteral("tblUrineProCreaRatio");
}

// Each printed control of a section, "name:text@top", and its height.
QString layoutOf(const SectionPrint &p, const QStringList &names)
{
    // The order of names decides the order of the output, not the place on the page. Controls that
    // aren't shown leave no trace, so an expected string also proves what is hidden.
    QStringList parts;
    for (const QString &name : names)
        if (p.shown.contains(name))
            parts << QStringLiteral("%1@%2").arg(p.text(name)).arg(p.top(name));
    parts << QStringLiteral("| %1").arg(p.height);
    return parts.join(u' ');
}

} // namespace

class tst_UrineRatios : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;
    // Declared after m_station, so it is destroyed before it even if cleanup() has not run.
    std::unique_ptr<lab::ResultSheet> m_sheet;

    // The sheet is created without a parent and m_sheet owns it. The returned reference dies at
    // the next open(), which deletes the previous sheet.
    lab::ResultSheet &open(const QString &name, int detailSerial)
    {
        m_sheet.reset(lab::ResultSheets::instance().create(name, nullptr));
        showOver(*m_sheet, detailSerial);
        return *m_sheet;
    }

    // A negative index stands for the save button, so focus checks can use one function for all
    // places.
    QWidget *box(int i) { return i < 0 ? m_sheet->cmdSave : m_sheet->testField(i); }

    // Starts from the save button, where 'n' goes to the first field, so the result doesn't depend
    // on where the focus was. Each Down leaves a box: goTo(2) and goTo(3) leave both inputs and
    // compute the ratio, while goTo(0) computes nothing.
    void goTo(int i)
    {
        m_sheet->cmdSave->setFocus(Qt::OtherFocusReason);
        press('n');
        for (int k = 0; k < i; ++k)
            press(Qt::Key_Down);
        // A failed QCOMPARE returns from this helper only; the calling test is marked as failed
        // but runs on.
        QCOMPARE(focused(), box(i));
    }

    // Asks for the section by its own name and not by a test code. The row is saved first and
    // under the same serial 1 that the section is built for.
    SectionPrint printRow(const char *section, const QString &table, const QStringList &values)
    {
        saveResultRow(lab::gCnn, table, 1, values);
        return printSection(lab::PrintedSections::instance().create(QString::fromLatin1(section), 1));
    }

private Q_SLOTS:
    // Both registrations are needed: the sheets for open() and for opening by code, the sections
    // for printing.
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
        // The sheet goes first, while the station it was opened on still exists.
        m_sheet.reset();
        m_station.reset();
    }

    void aNewSheetShowsItsDesign_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("units");
        QTest::newRow("calcium") << Calcium
                                 << QStringList{"Urine Calcium:", "Urine Creatinine:", "Calcium/Creatinine Ratio:",
                                                "Remarks:"}
                                 << QStringList{"mg/dl", "mg/dl"};
        QTest::newRow("protein") << Protein
                                 << QStringList{"Urine Protein:", "Urine Creatinine:", "Protein/Creatinine Ratio:",
                                                "Remarks:"}
                                 << QStringList{"mg/L", "mmol/L"};
    }
    void aNewSheetShowsItsDesign()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, units);
        lab::ResultSheet &s = open(sheet, 41);
        QStringList shownCaptions, values, lengths, shownUnits;
        // A field without a unit has a null lblValue. Only two of the four fields have one, so
        // shownUnits is shorter than the other lists and doesn't line up with the field index.
        for (int i = 0; i < s.fieldCount(); ++i) {
            shownCaptions << s.fieldCaption(i)->text();
            values << s.fieldText(i);
            lengths << QString::number(s.maxLength(i));
            if (s.lblValue[i])
                shownUnits << s.lblValue[i]->text();
        }
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(shownUnits, units);
        QCOMPARE(values, QStringList({"0", "0", "0", ""}));
        QCOMPARE(lengths, QStringList({"50", "50", "50", "786"}));
        // The ratio is locked because it is computed from the two inputs and not typed.
        QVERIFY(s.isFieldLocked(2));
        QVERIFY(s.isMultiLine(3));
        QVERIFY(s.testField(3)->font().bold());
        QCOMPARE(s.testField(3)->font().pointSize(), 12);
    }

    // The two values typed and each left with Enter; the ratio that follows.
    void theRatioIsComputedOnLeaving_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("analyte");
        QTest::addColumn<QString>("creatinine");
        QTest::addColumn<QString>("afterAnalyte"); // the ratio once the analyte is left
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("creatinineShown");
        // Once the analyte is left, the creatinine is still the 0 of a new sheet, hence "Err?" in
        // each row. Then 12 / 80 = 0.15.
        QTest::newRow("calcium 12 over 80") << Calcium << "12" << "80" << "Err?" << "0.15" << "80";
        // The calcium ratio keeps fifteen significant digits: 10 / 3 gives 3.33333333333333. The
        // protein ratio is rounded to four decimals instead, as 150 / 7 = 21.4286 shows below.
        QTest::newRow("calcium: fifteen digits") << Calcium << "10" << "3" << "Err?" << "3.33333333333333" << "3";
        // The calcium sheet rounds the creatinine to four decimals before dividing. 0.00004
        // becomes 0 and gives "Err?", though the box keeps the typed figure.
        QTest::newRow("calcium: creatinine 0 in four decimals") << Calcium << "1" << "0.00004" << "Err?" << "Err?"
                                                                << "0.00004";
        // 0.00015 is rounded to 0.0002, and 1 / 0.0002 = 5000. Dividing by the unrounded value
        // would give about 6666.67.
        QTest::newRow("calcium: over the creatinine as rounded") << Calcium << "1" << "0.00015" << "Err?" << "5000"
                                                                 << "0.00015";
        // The number is read up to the slash, so "1/2" counts as 1 and the box is rewritten to "1"
        // on leaving: 12 / 1 = 12.
        QTest::newRow("calcium: 1/2 is 1") << Calcium << "12" << "1/2" << "Err?" << "12" << "1";
        QTest::newRow("protein 150 over 7") << Protein << "150" << "7" << "Err?" << "21.4286" << "7";
        QTest::newRow("protein 1 over 8") << Protein << "1" << "8" << "Err?" << "0.125" << "8";
        QTest::newRow("protein 2 over 3") << Protein << "2" << "3" << "Err?" << "0.6667" << "3";
        // The protein sheet divides by the creatinine as typed: 1 / 0.00004 = 25000, where the
        // calcium sheet reports an error for the same figure.
        QTest::newRow("protein: a small creatinine counts") << Protein << "1" << "0.00004" << "Err?" << "25000"
                                                            << "0.00004";
        // Reading stops at the second point: 6 / 1.2 = 5, and the box then shows "1.2".
        QTest::newRow("protein: 1.2.3 is 1.2") << Protein << "6" << "1.2.3" << "Err?" << "5" << "1.2";
        QTest::newRow("an empty analyte is 0") << Protein << "" << "4" << "Err?" << "0" << "4";
    }
    void theRatioIsComputedOnLeaving()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, analyte);
        QFETCH(QString, creatinine);
        QFETCH(QString, afterAnalyte);
        QFETCH(QString, ratio);
        QFETCH(QString, creatinineShown);
        lab::ResultSheet &s = open(sheet, 41);
        goTo(0);
        // Clears the 0 a new sheet starts with. This matters for the empty analyte, where type()
        // has nothing to put in its place.
        press(Qt::Key_Backspace);
        type(analyte);
        press(Qt::Key_Return);
        QCOMPARE(s.fieldText(2), afterAnalyte);
        press(Qt::Key_Backspace);
        type(creatinine);
        press(Qt::Key_Return);
        // The creatinine box is compared too, because leaving it can rewrite what was typed.
        QCOMPARE(s.fieldText(1), creatinineShown);
        QCOMPARE(s.fieldText(2), ratio);
        QCOMPARE(focused(), box(2));
    }

    // A zero creatinine stays "Err?" when the operator passes through the
    // ratio box, and is saved so; it never becomes a ratio of 0.
    void aZeroCreatinineIsSavedAsErr_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("calcium") << Calcium;
        QTest::newRow("protein") << Protein;
    }
    void aZeroCreatinineIsSavedAsErr()
    {
        QFETCH(QString, sheet);
        lab::ResultSheet &s = open(sheet, 41);
        goTo(0);
        // No Backspace is needed: the typed text takes the place of the initial 0, as the stored
        // "12" confirms.
        type(QStringLiteral("12"));
        // Three Enters go from the analyte over creatinine and ratio to the remarks. The
        // creatinine is left at 0, and the ratio box is entered and left without changing "Err?".
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(focused(), box(3));
        QCOMPARE(s.fieldText(2), QStringLiteral("Err?"));
        // F5 goes to the save button, where 'y' saves.
        press(Qt::Key_F5);
        press('y');
        QCOMPARE(storedTexts(lab::gCnn, tableOf(sheet), 41), QStringList({"12", "0", "Err?", ""}));
    }

    // A stored ratio stays until the analyte or the creatinine is left.
    void aStoredRatioChangesOnlyWithItsInputs()
    {
        // The stored 7 deliberately differs from 12 / 80 = 0.15, so a recalculation can be told
        // from a value left alone.
        saveResultRow(lab::gCnn, QStringLiteral("tblUrineCalCreaRatio"), 5, {"12", "80", "7", "note"});
        lab::ResultSheet &s = open(QString::fromLatin1(Calcium), 5);
        QCOMPARE(s.fieldText(2), QStringLiteral("7"));
        goTo(2); // leaving the analyte and the creatinine on the way computes it
        QCOMPARE(s.fieldText(2), QStringLiteral("0.15"));
        // Puts the deviating value back while the focus is in the ratio box. Leaving that box and
        // then the remarks must not bring back 0.15.
        s.setFieldText(2, QStringLiteral("7"));
        press(Qt::Key_Down);
        QCOMPARE(focused(), box(3));
        press(Qt::Key_F5);
        QCOMPARE(focused(), box(-1));
        QCOMPARE(s.fieldText(2), QStringLiteral("7"));
    }

    void keys_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an input: digits, point and slash") << 0 << "12.5/3" << "12.5/3";
        // Of the six characters only the two digits pass: minus, blank, 'a' and 'e' are dropped
        // one by one, and the keys after them still count. Barring 'e' also keeps out exponents.
        QTest::newRow("an input: no letters, blanks or minus") << 1 << "-4 a5e" << "45";
        QTest::newRow("the remarks: every key") << 3 << "Repeat, -2 days." << "Repeat, -2 days.";
    }
    void keys()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        lab::ResultSheet &s = open(QString::fromLatin1(Protein), 41);
        goTo(field);
        press(Qt::Key_Backspace);
        type(typed);
        // Read while the focus is still in the box, so this shows the key filter alone, before any
        // rewriting on leaving.
        QCOMPARE(s.fieldText(field), shown);
    }

    void theRemarksKeys()
    {
        lab::ResultSheet &s = open(QString::fromLatin1(Calcium), 41);
        goTo(3);
        type(QStringLiteral("a"));
        // In the remarks Enter breaks the line instead of moving on, and the text holds the break
        // as CR LF. Leaving the box therefore takes another key, here Ctrl+W.
        press(Qt::Key_Return);
        type(QStringLiteral("b"));
        QCOMPARE(s.fieldText(3), QStringLiteral("a\r\nb"));
        press(Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(focused(), box(-1));
        // The 786th character moves on to the save button.
        goTo(3);
        // 785 is one short of the maximum length of 786. Ctrl+End puts the caret behind the text,
        // so the next key supplies the last character allowed and triggers the move.
        s.setFieldText(3, QString(785, u'x'));
        QTest::keyClick(focused(), Qt::Key_End, Qt::ControlModifier);
        press('x');
        QCOMPARE(focused(), box(-1));
    }

    void aSavedSheetReadsBack_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("sheet");
        for (const Engine &e : engines()) {
            QTest::addRow("%s: calcium", e.tag) << e.dialect << Calcium;
            QTest::addRow("%s: protein", e.tag) << e.dialect << Protein;
        }
    }
    void aSavedSheetReadsBack()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, sheet);
        const QString table = tableOf(sheet);
        // Saves a new sheet untouched. No input box was left, so the ratio is stored as "0" and
        // not as "Err?".
        saveAsOffered(open(sheet, 7));
        QCOMPARE(storedTexts(lab::gCnn, table, 7), QStringList({"0", "0", "0", ""}));
        lab::ResultSheet &s = open(sheet, 7);
        // The ratio is set as text and no box is left, so it must be stored as given. For the
        // calcium sheet a recalculation would show up, since 150 / 7 has more digits there than
        // 21.4286.
        const QStringList typed{"150", "7", "21.4286", "Early morning sample.\r\nRepeat."};
        for (int i = 0; i < typed.size(); ++i)
            s.setFieldText(i, typed[i]);
        press('y');
        QCOMPARE(storedTexts(lab::gCnn, table, 7), typed);
        // This deletes the sheet that s refers to, so s must not be used from here on.
        lab::ResultSheet &again = open(sheet, 7);
        QStringList shown;
        for (int i = 0; i < again.fieldCount(); ++i)
            shown << again.fieldText(i);
        QCOMPARE(shown, typed);
    }

    // Each code opens its sheet, from result entry and from direct entry.
    void opensForItsCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("caller");
        // The third code is a variant of the second: it opens the same protein sheet and stores
        // into the same table.
        for (const auto &[code, sheet] : {std::pair{"tblUrineCalCreaRatio", Calcium},
                                          std::pair{"tblUrineProCreaRatio", Protein},
                                          std::pair{"tblUrineProCreaRat1", Protein}}) {
            QTest::addRow("%s from result entry", code) << code << sheet << int(lab::SheetCaller::ResultEntry);
            QTest::addRow("%s from direct entry", code) << code << sheet << int(lab::SheetCaller::DirectEntry);
        }
    }
    void opensForItsCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        QFETCH(int, caller);
        // Kept in a variable of its own so that the characters behind constData() live as long as
        // the test that uses them.
        const QByteArray codeText = code.toLatin1();
        const FixedTest test{62, "Urine Ratio", codeText.constData()};
        addFixedTests(lab::gCnn, {test});
        m_station->logInAsManager();
        // Details are counted from 1, so index 1 is the first booked test. value() gives 0 rather
        // than failing if the booking returned too few.
        const int detail = bookVisit(lab::gCnn, {test}).value(1);
        QString opened;
        // A failed QCOMPARE inside the lambda returns from the lambda only. The class name is
        // carried out in opened and compared afterwards; it stays empty if the lambda is not
        // called.
        QVERIFY(openBooked(lab::SheetCaller(caller), test, detail, [&](lab::ResultSheet &s) {
            opened = QString::fromLatin1(s.metaObject()->className());
            QCOMPARE(s.lblValue[0]->text(), sheet == QLatin1String(Calcium) ? QStringLiteral("mg/dl")
                                                                             : QStringLiteral("mg/L"));
            s.setFieldText(0, QStringLiteral("3"));
            s.cmdSave->setFocus(Qt::OtherFocusReason);
            press('y');
        }));
        QCOMPARE(opened, QStringLiteral("lab::chemistry::") + sheet);
        QCOMPARE(storedTexts(lab::gCnn, tableOf(sheet), detail).value(0), QStringLiteral("3"));
    }

    // The printed sections: three value rows that never close up, the
    // remarks with their caption or without it and its 270 twips.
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
            row("calcium", "A24UrineCalCreaRatio", {"12", "80", "0.15", "Fasting."})
                << "Urine Calcium@60 12@60 mg/dl@60 Urine Creatinine@330 80@330 mg/dl@330 "
                   "Calcium/Creatinine Ratio@600 0.15@600 Remarks:@885 Fasting.@885 | 1170";
            // Zeros and "Err?" print like other values and the rows keep their tops. Only the
            // remarks go, which takes the height from 1170 to 900.
            row("calcium, no remarks", "A24UrineCalCreaRatio", {"0", "0", "Err?", ""})
                << "Urine Calcium@60 0@60 mg/dl@60 Urine Creatinine@330 0@330 mg/dl@330 "
                   "Calcium/Creatinine Ratio@600 Err?@600 | 900";
            row("protein", "A23UrineProCreaRatio", {"150", "7", "21.4286", "x"})
                << "Urine Protein@165 150@165 mg/L@165 Urine Creatinine@435 7@435 mmol/L@435 "
                   "Protein/Creatinine Ratio@795 21.4286@795 Remarks:@1110 x@1110 | 1425";
            // Stored text is printed unchanged, even text the input boxes would not accept: "<H>"
            // is not treated as markup, and "-786" keeps its sign.
            row("protein, no remarks", "A23UrineProCreaRatio", {"<H>", "-786", "0", ""})
                << "Urine Protein@165 <H>@165 mg/L@165 Urine Creatinine@435 -786@435 mmol/L@435 "
                   "Protein/Creatinine Ratio@795 0@795 | 1155";
        }
    }
    void theSectionsPrint()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        // Decides the table and the control names together. Most names differ only in the analyte,
        // as in lblUrineCalcium and lblUrineProtein, while the ratio control is named in full.
        const bool calcium = section == u"A24UrineCalCreaRatio";
        const SectionPrint p = printRow(section.toLatin1().constData(),
                                        calcium ? QStringLiteral("tblUrineCalCreaRatio")
                                                : QStringLiteral("tblUrineProCreaRatio"),
                                        values);
        const QString analyte = calcium ? QStringLiteral("Calcium") : QStringLiteral("Protein");
        const QString ratio = calcium ? QStringLiteral("txtCalciumCreatinineRatio")
                                      : QStringLiteral("txtProteinCreatinineRatio");
        QCOMPARE(layoutOf(p, {u"lblUrine" + analyte, u"txtUrine" + analyte, u"lblUnit" + analyte,
                              QStringLiteral("lblUrineCreatinine"), QStringLiteral("txtUrineCreatinine"),
                              QStringLiteral("lblUnitCreatinine"), QStringLiteral("lblRatio"), ratio,
                              QStringLiteral("lblRemarks"), QStringLiteral("txtRemarks")}),
                 printed);
        // The leaders end in a colon before the value; the interpretation never prints.
        QVERIFY2(p.text(QStringLiteral("lblRatio2")).endsWith(u"-:"), qPrintable(p.text(QStringLiteral("lblRatio2"))));
        for (const char *hidden : {"Label19", "Label20", "Label21", "Label22", "Label23"})
            QVERIFY(!p.shown.contains(QString::fromLatin1(hidden)));
    }

    // In the patient report the variant code prints its units in mg/dl.
    void theVariantCodePrintsItsUnits_data() { addDialectRows(); }
    void theVariantCodePrintsItsUnits()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        const FixedTest mmol{62, "Urine Protein/Creatinine", "tblUrineProCreaRatio"};
        const FixedTest mgdl{63, "Urine Protein/Creatinine Ratio", "tblUrineProCreaRat1"};
        const FixedTest calcium{64, "Urine Calcium/Creatinine", "tblUrineCalCreaRatio"};
        addFixedTests(lab::gCnn, {mmol, mgdl, calcium});
        int visit = 0;
        // The booking returns the detail serials, and visit receives the number by which the
        // report finds its rows.
        const QList<int> details = bookVisit(lab::gCnn, {mmol, mgdl, calcium}, &visit);
        saveResultRow(lab::gCnn, QStringLiteral("tblUrineProCreaRatio"), details[1], {"150", "7", "21.4286", ""});
        // The variant's result goes into the same table as the plain code's. The stored rows don't
        // tell them apart, so the units must follow from the test code.
        saveResultRow(lab::gCnn, QStringLiteral("tblUrineProCreaRatio"), details[2], {"15", "70", "0.2143", "x"});
        saveResultRow(lab::gCnn, QStringLiteral("tblUrineCalCreaRatio"), details[3], {"12", "80", "0.15", ""});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        const QString protein = QStringLiteral("A23UrineProCreaRatio");
        QCOMPARE(textsOf(doc, QStringLiteral("lblUnitProtein"), protein), QStringList({"mg/L", "mg/dl"}));
        QCOMPARE(textsOf(doc, QStringLiteral("lblUnitCreatinine"), protein), QStringList({"mmol/L", "mg/dl"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtProteinCreatinineRatio"), protein),
                 QStringList({"21.4286", "0.2143"}));
        // Two protein sections are printed but only the second has remarks, so exactly one caption
        // is expected.
        QCOMPARE(textsOf(doc, QStringLiteral("lblRemarks"), protein), QStringList({"Remarks:"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtCalciumCreatinineRatio"), QStringLiteral("A24UrineCalCreaRatio")),
                 QStringList({"0.15"}));
        for (const char *hidden : {"Label19", "Label20", "Label21", "Label22", "Label23"})
            QVERIFY(textsOf(doc, QString::fromLatin1(hidden), protein).isEmpty());
    }
};

LAB_TEST_MAIN(tst_UrineRatios)
#include "tst_urineratios.moc"
