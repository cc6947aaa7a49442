/*
 * Saves one stored result row, prints the report section that belongs to it and compares the
 * outcome with expected text. The data functions supply stored values and expectations, print()
 * writes the row and builds the section, and the assertions read texts, tops, colours and height
 * off the returned SectionPrint. Layout is compared as one string: value@top for each row, then
 * the remarks, then the section height, parted by bars. Each test fills m_station before anything
 * is written through lab::gCnn, and cleanup() empties it again. The last test sends a whole visit
 * through the patient result report instead of printing a section alone.
 */
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a22elcphr.h"
#include "sheets/chemistry/a25proteinlevel.h"
#include "sheets/chemistry/a5bilirubin.h"
#include "sheets/chemistry/register.h"
#include "liverproteinfixture.h"
#include "printedsectionfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

// Ends in a line break, so a sentence appended to it starts a third line;
// textsOfSeveralLinesGrow() counts on exactly that.
const QString electrophoresisReport =
    QStringLiteral("HB ELECTROPHORESIS ON CELLOGEL AND FURTHER QUANTITATION OF\nTHE BAND SHOWS:\n");

// Joins text colour and fill into one string, so a single QCOMPARE checks both and a failure shows
// both. The result has the form of the two constants below, for instance "#ffffff on #ff0000".
QString colours(const SectionPrint &p, const char *field)
{
    const lab::report::Item &item = p.items[QString::fromLatin1(field)];
    return item.color.name() + QStringLiteral(" on ") + item.fill.name();
}

const QString whiteOnRed = QStringLiteral("#ffffff on #ff0000");
const QString blackOnWhite = QStringLiteral("#000000 on #ffffff");

} // namespace

class tst_ProteinSections : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    // Code and table are separate arguments because two codes can share a table: "tblBILIRUBIN0"
    // prints a row kept in tblBILIRUBIN. The row is saved under serial 1 and the section is built
    // for the same 1, so the two numbers must stay equal and the save must come first.
    SectionPrint print(const QString &code, const QString &table, const QStringList &values)
    {
        saveLiverRow(lab::gCnn, table, 1, values);
        return printSectionFor(code, 1);
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test. The sections have to be registered by then,
    // since the tests ask for them by code.
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::chemistry::registerSections();
    }

    // Runs after each data row, not just after each test function, so no row inherits the station
    // or the saved results of the one before.
    void cleanup() { m_station.reset(); }

    // A row of bilirubin whose value is the number 0 leaves its place empty;
    // the rule and the height stay.
    void bilirubinRowsLeaveTheirPlace_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        // The engine's tag goes into the row name, which keeps names distinct when the same case
        // is repeated for each engine.
        for (const Engine &e : engines()) {
            // Streams the first two columns and returns the row, so that the call can go on with
            // the expected text. The order of streaming must match the addColumn calls above:
            // dialect, values, printed.
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            row("all three", {"1.0", "0.3", "0.7"}) << "1.0@15 0.3@285 0.7@615 | | 900";
            // "0.0" is compared as a number, so it hides its row just as "0" does; each hidden row
            // shows as "-" and the height stays 900.
            row("saved from a new sheet", {"0.0", "0.0", "0.0"}) << "- - - | | 900";
            // 1.25 prints as 1.3: the value is rounded to one decimal, and a tie goes up. Binary
            // floating point holds 1.25 exactly, so this is a true tie, which rounding half to
            // even would turn into 1.2.
            row("direct 0: only the total", {"1.25", "0.0", "0.0"}) << "1.3@15 - - | | 900";
            // Only zero hides a row, not a negative value. With the total gone, the others keep
            // their tops of 285 and 615 and don't close up.
            row("no total", {"0", "0.3", "-0.3"}) << "- 0.3@285 -0.3@615 | | 900";
            // Text that is no number is neither rounded nor taken as 0. The empty string therefore
            // still counts as a printed row, seen as a bare "@285" and not as "-".
            row("no number prints as stored", {"abc", "", "1/2"}) << "abc@15 @285 1/2@615 | | 900";
        }
    }
    void bilirubinRowsLeaveTheirPlace()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = print(QStringLiteral("tblBILIRUBIN"), QStringLiteral("tblBILIRUBIN"), values);
        QCOMPARE(p.picture(lab::chemistry::A5BILIRUBIN().rows), printed);
        // The rule is expected in each case, even where all three values are hidden.
        QVERIFY(p.shown.contains(u"Line1"));
    }

    // The code ending in "0" names the rows by their other names; a negative
    // indirect prints white on red.
    void bilirubinNamesAndColours_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("indirect");
        QTest::newRow("tblBILIRUBIN") << "tblBILIRUBIN" << QStringList{"1.0", "0.3", "0.7"}
                                      << QStringList{"Bilirubin Total", "Bilirubin   Direct", "Bilirubin   Indirect"}
                                      << blackOnWhite;
        // The indirect value is total less direct: 0.2 - 0.5 = -0.3, below zero and so in the
        // warning colours. The positive 0.7 of the row above stays black on white.
        QTest::newRow("tblBILIRUBIN0") << "tblBILIRUBIN0" << QStringList{"0.2", "0.5", "-0.3"}
                                       << QStringList{"Bilirubin Total", "Bilirubin Conjugated",
                                                      "Bilirubin Unconjugated"}
                                       << whiteOnRed;
    }
    void bilirubinNamesAndColours()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, values);
        QFETCH(QStringList, names);
        QFETCH(QString, indirect);
        // This test has no dialect column, so it makes a default station itself instead of using
        // the macro.
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = print(code, QStringLiteral("tblBILIRUBIN"), values);
        QCOMPARE(QStringList({p.text("Label1"), p.text("lblDirect"), p.text("lblIndirect")}), names);
        // Units and normal ranges are the same under both codes; only the row names differ.
        QCOMPARE(QStringList({p.text("Label3"), p.text("Label19"), p.text("Label20"), p.text("Label25")}),
                 QStringList({"mg/dl", "0.1 - 1.1 mg/dl", "0.1 - 0.4 mg/dl", "0.6 - 0.9 mg/dl"}));
        QCOMPARE(colours(p, "txtBilirubinUnconjugated"), indirect);
    }

    // Proteins: every row prints, 0 or not; the globulin below 0 white on
    // red; the ratio with all its digits; empty remarks give back 270.
    void proteinLevel_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("globulin");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // The stored figures agree with one another: 6.8 - 3.9 = 2.9, and 3.9 / 2.9 gives
            // 1.3448275862069. The first three print with one decimal, while the ratio is passed
            // through as stored.
            row("measured", {"6.8", "3.9", "2.9", "1.3448275862069", "Fasting."})
                << "6.8@15 3.9@285 2.9@555 1.3448275862069@855 | Remarks:@1155 'Fasting.'@1155 | 1470" << blackOnWhite;
            // Zeros print here, unlike in the bilirubin section. Without remarks the height is
            // 1470 - 270 = 1200.
            row("saved from a new sheet", {"0.0", "0.0", "0.0", "0.0", ""})
                << "0.0@15 0.0@285 0.0@555 0.0@855 | | 1200" << blackOnWhite;
            // 7.0 - 7.5 = -0.5 turns the globulin white on red, and 7.5 / -0.5 gives the ratio
            // -15, printed without an added decimal.
            row("albumin above the total", {"7.0", "7.5", "-0.5", "-15", ""})
                << "7.0@15 7.5@285 -0.5@555 -15@855 | | 1200" << whiteOnRed;
            // The stored "0" prints as "0.0", so the globulin is formatted as a number, and zero
            // doesn't count as negative for the colour. The ratio "?/0" is text and passes through
            // unchanged.
            row("no ratio", {"6.5", "6.5", "0", "?/0", ""})
                << "6.5@15 6.5@285 0.0@555 ?/0@855 | | 1200" << blackOnWhite;
        }
    }
    void proteinLevel()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QFETCH(QString, globulin);
        const SectionPrint p = print(QStringLiteral("tblProteinLevel"), QStringLiteral("tblProteinLevel"), values);
        QCOMPARE(p.picture(lab::chemistry::A25ProteinLevel().rows), printed);
        QCOMPARE(colours(p, "txtGlobulin"), globulin);
        QCOMPARE(QStringList({p.text("lblTotPro4"), p.text("lblAlbumin4"), p.text("lblGlobulin4"), p.text("Label1")}),
                 QStringList({"6.6 - 8.7 gm/dl", "3.8 - 5.1 gm/dl", "2.3 - 3.5 gm/dl", "1.1 - 1.8"}));
    }

    // Electrophoresis: the report text, the bands as stored with the
    // counting error beside HbF, the remarks; nothing hides but the remarks caption.
    void electrophoresis_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("countError");
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // Values are in stored order: report, three bands, counting error, remarks. "97.0"
            // keeps its decimal here and "97" gains none in the next case, so the bands are
            // printed as text and not reformatted.
            row("bands and remarks", {"Normal pattern.", "97.0", "2.5", "0.5", "", "Repeat."})
                << "97.0@315 2.5@585 0.5@855 | Remarks:@1125 'Repeat.'@1125 | 1395"
                << "";
            row("a counting error", {"Normal pattern.", "97", "2", "0", "Counting Error", ""})
                << "97@315 2@585 0@855 | | 1125"
                << "Counting Error";
            row("all bands 0", {"", "0", "0", "0", "", ""}) << "0@315 0@585 0@855 | | 1125"
                                                            << "";
        }
    }
    void electrophoresis()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        QFETCH(QString, countError);
        const SectionPrint p =
            print(QStringLiteral("tblElectroPhoresis"), QStringLiteral("tblElectroPhoresis"), values);
        // The picture covers the bands, remarks and height only, so the report text and the
        // counting error are checked one by one below.
        QCOMPARE(p.picture(lab::chemistry::A22ElcPhr().rows), printed);
        QCOMPARE(p.text(QStringLiteral("txtCountError")), countError);
        // 855 is also the top of the third band, which puts the counting error on that line. The
        // position is checked even for rows in which its text is empty.
        QCOMPARE(p.top(QStringLiteral("txtCountError")), 855.0);
        QCOMPARE(p.text(QStringLiteral("Label48")), QStringLiteral("Report:"));
        QCOMPARE(p.text(QStringLiteral("Field1")), values[0]);
        QCOMPARE(QStringList({p.text("Label49"), p.text("Label50"), p.text("Label51")}),
                 QStringList({"96.5 - 98.5% OR 0.965 - 0.985 mass fraction",
                              "1.5 - 3.5% OR 0.015 - 0.035 mass fraction", "0 - 1% OR 0 - 0.01 mass fraction"}));
    }

    // A report and remarks of several lines print whole: the bands and the
    // remarks move down under the report, the section grows by as much.
    void textsOfSeveralLinesGrow()
    {
        m_station = std::make_unique<Workstation>();
        const QString report = electrophoresisReport + QStringLiteral("A and A2 bands only.");
        const SectionPrint p = print(QStringLiteral("tblElectroPhoresis"), QStringLiteral("tblElectroPhoresis"),
                                     {report, "97.0", "2.5", "0.5", "", "Repeat in\nsix months."});
        QCOMPARE(p.items[QStringLiteral("Field1")].lines().size(), 3);
        // 270 is the height of a field holding one line; what exceeds it is the growth that
        // everything below must follow.
        const double grown = p.items[QStringLiteral("Field1")].rect.height() - 270;
        QVERIFY(grown > 0);
        QCOMPARE(p.top(QStringLiteral("txtHbA")), 315 + grown);
        // The remarks move only by the growth of the report above them. Their own growth shows in
        // the section height alone, which is why it is added separately further down.
        QCOMPARE(p.top(QStringLiteral("txtRemarks")), 1125 + grown);
        const double remarksGrown = p.items[QStringLiteral("txtRemarks")].rect.height() - 270;
        QVERIFY(remarksGrown > 0);
        QCOMPARE(p.height, 1395 + grown + remarksGrown);
    }

    // Each section prints in the patient result report under its test's name.
    void printInThePatientResultReport_data() { addDialectRows(); }
    void printInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addLiverCatalogue(lab::gCnn);
        // The numbers 43 to 46 pick the tests, and each list holds that test's values in stored
        // order. 43 and 44 are both bilirubin, so A5BILIRUBIN prints twice in one report.
        const int visit = liverVisit(lab::gCnn, {{43, {"1.0", "0.3", "0.7"}},
                                                 {44, {"0.2", "0.5", "-0.3"}},
                                                 {45, {"6.8", "3.9", "2.9", "1.3448275862069", ""}},
                                                 {46, {electrophoresisReport, "97", "2.5", "0.5", "", "Repeat."}}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{"Blood Sugar", "Serum Bilirubin", "Serum Bilirubin (Conjugated)", "Serum Proteins",
                              "Hb Electrophoresis"}));
        // The texts come in report order: the first belongs to 43, the second to 44. This shows
        // that each section takes the names of its own code within the same report.
        QCOMPARE(textsOf(doc, QStringLiteral("lblDirect"), QStringLiteral("A5BILIRUBIN")),
                 (QStringList{"Bilirubin   Direct", "Bilirubin Conjugated"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtBilirubinUnconjugated"), QStringLiteral("A5BILIRUBIN")),
                 (QStringList{"0.7", "-0.3"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtAGRatio"), QStringLiteral("A25ProteinLevel")),
                 QStringList{"1.3448275862069"});
        QCOMPARE(textsOf(doc, QStringLiteral("txtHbF"), QStringLiteral("A22ElcPhr")), QStringList{"0.5"});
    }
};

LAB_TEST_MAIN(tst_ProteinSections)
#include "tst_proteinsections.moc"
