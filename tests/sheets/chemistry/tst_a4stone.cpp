/*
 * Checks the printed section for a stone analysis: where each caption and value lands, and how the
 * rows below move up when a component is empty. Most tests save one result row, print the section
 * for the same serial and read back the texts and rectangles that were drawn. The closing-up cases
 * reduce a print to a single string, so one comparison covers values, tops and height together.
 * The last test prints a whole patient report instead and looks at the stone sections inside it. A
 * workstation has to exist before a row is saved.
 */
#include "analysesfixture.h"
#include "common/printedsections.h"
#include "platform/text/currency.h"
#include "printedsectionfixture.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a4stone.h"
#include "sheets/chemistry/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

const char *const rowFields[] = {"txtUricAcid",   "txtCalcium",   "txtOxalate",     "txtPhosphate",
                                 "txtMagnesium",  "txtAmmonium",  "txtCarbonate",   "txtCystine",
                                 "txtCholesterol", "txtBilePigment"};

// Gross, ten components and the conclusion.
QStringList stone(const QStringList &components, const QString &conclusion)
{
    // The order is the order of the saved values, so component i of the list sits at position i +
    // 1, after the gross.
    return QStringList{QStringLiteral("ONE STONE")} + components + QStringList{conclusion};
}

QStringList negatives()
{
    // An index into this list is the component's place in print order: 0 is uric acid, 1 calcium,
    // 4 magnesium, 7 cystine and 9 bile pigment. The cases below blank components by these
    // numbers.
    return QStringList(10, QStringLiteral("Negative"));
}

// The components that printed with their captions, by their value and
// top; "-" for one whose caption left. Then the conclusion's caption and
// field with their tops, and the section's height.
QString picture(const SectionPrint &p)
{
    // Walks the section's own row table, so the parts come out in its order. A full component
    // gives "Negative@810" and one without a caption gives "-", which keeps the later parts in
    // their places.
    QStringList parts;
    // The reference keeps the temporary section alive until the function returns, as long as rows
    // is a plain data member; a getter returning a reference would leave it dangling.
    const auto &rows = lab::chemistry::A4Stone().rows;
    for (const lab::SectionRow &row : rows) {
        const QString label = QString::fromLatin1(row.labels.front());
        const QString field = QString::fromLatin1(row.field);
        // The caption decides, not the field. A whole top prints without decimals, so 810.0 reads
        // as 810.
        parts << (p.shown.contains(label) ? QStringLiteral("%1@%2").arg(p.text(field)).arg(p.top(field))
                                          : QStringLiteral("-"));
    }
    // The two bars are always written, so an empty conclusion leaves them side by side, as in "| |
    // 3930".
    parts << QStringLiteral("|");
    // Caption and field are looked up separately, so a caption left standing without its text, or
    // the reverse, would show in the string.
    if (p.shown.contains(u"lblDiagnosis"))
        parts << QStringLiteral("Conclusion:@%1").arg(p.top(QStringLiteral("lblDiagnosis")));
    // An empty conclusion draws nothing.
    if (p.shown.contains(u"txtDiagnosis"))
        parts << QStringLiteral("'%1'@%2").arg(p.text(QStringLiteral("txtDiagnosis"))).arg(p.top(QStringLiteral("txtDiagnosis")));
    parts << QStringLiteral("| %1").arg(p.height);
    return parts.join(u' ');
}

} // namespace

// Each test makes its own station, because the data-driven ones need the engine of their row. Qt
// Test runs cleanup after every data row, so no station outlives its row.
class tst_A4Stone : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint printStone(const QStringList &values)
    {
        // The serial saved here and the serial given to create must be the same, or the section
        // would print some other row.
        saveResultRow(lab::gCnn, StoneTable, 1, values);
        return printSection(lab::PrintedSections::instance().create(QStringLiteral("A4Stone"), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Registration has to come first: printStone asks the section registry for "A4Stone" by
        // name.
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::chemistry::registerSections();
    }

    void cleanup() { m_station.reset(); }

    // The captions and where everything stands when every row prints.
    void everyControlOfAFullAnalysis()
    {
        m_station = std::make_unique<Workstation>();
        const SectionPrint p = printStone(stone(negatives(), QStringLiteral("Pure uric acid.")));
        // Positions and sizes are in twips. Every caption is listed, but of the component values
        // only the first and last, as all ten share one column.
        struct Row
        {
            const char *name, *text;
            int left, top, width, height;
        };
        // Components start at 810 and step by 270, so the tenth stands at 810 + 9 x 270 = 3240.
        // The conclusion's caption follows at 3570 and its text at 3870.
        const Row rows[] = {
            {"Label1", "Gross:", 30, 60, 1080, 270},
            {"txtGross", "ONE STONE", 1140, 60, 9060, 360},
            {"Label4", "Chemical Examination:-", 30, 510, 3000, 270},
            {"lblUricacid", "Uric Acid:", 1140, 810, 1560, 270},
            {"txtUricAcid", "Negative", 4590, 810, 1725, 270},
            {"lblCalcium", "Calcium:", 1140, 1080, 1560, 270},
            {"lblOxalate", "Oxalate:", 1140, 1350, 1560, 270},
            {"lblPhosphate", "Phosphate:", 1140, 1620, 1560, 270},
            {"lblMagnesium", "Magnesium:", 1140, 1890, 1560, 270},
            {"lblAmmonium", "Ammonium:", 1140, 2160, 1560, 270},
            {"lblCarbonate", "Carbonate:", 1140, 2430, 1560, 270},
            {"lblCystine", "Cystine:", 1140, 2700, 1560, 270},
            {"lblCholesterol", "Cholesterol:", 1140, 2970, 1560, 270},
            {"lblBilePigment", "Bilirubin:", 1140, 3240, 1560, 270},
            {"txtBilePigment", "Negative", 4590, 3240, 1725, 270},
            {"lblDiagnosis", "Conclusion:", 30, 3570, 1500, 270},
            {"txtDiagnosis", "Pure uric acid.", 1140, 3870, 9053, 270},
        };
        for (const Row &r : rows) {
            const QString name = QString::fromLatin1(r.name);
            QCOMPARE(p.text(name), QString::fromLatin1(r.text));
            // The left edge is taken relative to Label1, whose own left is 30, so the page margin
            // drops out of the comparison.
            QCOMPARE(p.items[name].rect.left() - p.items[QStringLiteral("Label1")].rect.left() + 30, double(r.left));
            QCOMPARE(p.top(name), double(r.top));
            QCOMPARE(p.items[name].rect.width(), double(r.width));
            QCOMPARE(p.items[name].rect.height(), double(r.height));
        }
        // The descriptions keep their columns in the fixed-pitch font.
        for (const char *name : {"txtGross", "txtDiagnosis"})
            QCOMPARE(p.items[QString::fromLatin1(name)].font.name, QStringLiteral("Courier New"));
        // The conclusion's text ends at 3870 + 270 = 4140, and 60 more are left below it.
        QCOMPARE(p.height, 4200.0);
    }

    // Empty components lose their captions and what is below closes up by
    // 270 twips each; an empty conclusion loses its caption and its 270.
    void closesUpEmptyComponents_data()
    {
        // The cells streamed for a row must follow the order of these columns: the lambda below
        // supplies the first two and each case adds the printed string.
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        const QString all = QStringLiteral("Negative@810 Negative@1080 Negative@1350 Negative@1620 Negative@1890 "
                                           "Negative@2160 Negative@2430 Negative@2700 Negative@2970 Negative@3240");
        // Every case is repeated for each engine, with the engine's tag in the row name so that a
        // failure tells which one it was.
        for (const Engine &e : engines()) {
            const auto row = [&e](const char *name, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << values;
            };
            // Only the conclusion's 270 goes: 4200 - 270 = 3930.
            row("saved from a new sheet", stone(negatives(), ""))
                << all + " | | 3930";
            row("all ten, with a conclusion", stone(negatives(), "x"))
                << all + " | Conclusion:@3570 'x'@3870 | 4200";
            // Calcium takes over the top at 810 and the conclusion rises from 3570 to 3300. The
            // height equals that of the case without a conclusion, since one row is lost either
            // way.
            row("uric acid empty", stone(with(negatives(), {{0, ""}}), "x"))
                << "- Negative@810 Negative@1080 Negative@1350 Negative@1620 Negative@1890 Negative@2160 "
                   "Negative@2430 Negative@2700 Negative@2970 | Conclusion:@3300 'x'@3600 | 3930";
            row("uric acid and the conclusion empty", stone(with(negatives(), {{0, ""}}), ""))
                << "- Negative@810 Negative@1080 Negative@1350 Negative@1620 Negative@1890 Negative@2160 "
                   "Negative@2430 Negative@2700 Negative@2970 | | 3660";
            // Rows between the two gaps rise by 270 and rows after both by 540: oxalate goes from
            // 1350 to 1080, cholesterol from 2970 to 2430.
            row("calcium and cystine empty", stone(with(negatives(), {{1, ""}, {7, ""}}), "x"))
                << "Negative@810 - Negative@1080 Negative@1350 Negative@1620 Negative@1890 Negative@2160 - "
                   "Negative@2430 Negative@2700 | Conclusion:@3030 'x'@3330 | 3660";
            // Ten rows and the conclusion go: 4200 - 2700 - 270 = 1230.
            row("every component empty, no conclusion", stone(QStringList(10, QString()), ""))
                << "- - - - - - - - - - | | 1230";
            // One space is enough to keep the conclusion, which rises by the ten lost rows: 3570 -
            // 2700 = 870.
            row("every component empty, a blank conclusion", stone(QStringList(10, QString()), " "))
                << "- - - - - - - - - - | Conclusion:@870 ' '@1170 | 1500";
            row("blanks are empty for a component, text for the conclusion",
                stone(with(negatives(), {{9, "  "}}), " "))
                << "Negative@810 Negative@1080 Negative@1350 Negative@1620 Negative@1890 Negative@2160 "
                   "Negative@2430 Negative@2700 Negative@2970 - | Conclusion:@3300 ' '@3600 | 3930";
            // Such values get no special treatment: the text prints whole and the row keeps its
            // place.
            row("markers print as stored", stone(with(negatives(), {{2, "<H>"}, {3, "-786"}}), "x"))
                << "Negative@810 Negative@1080 <H>@1350 -786@1620 Negative@1890 Negative@2160 Negative@2430 "
                   "Negative@2700 Negative@2970 Negative@3240 | Conclusion:@3570 'x'@3870 | 4200";
        }
    }
    void closesUpEmptyComponents()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = printStone(values);
        QCOMPARE(picture(p), printed);
        // The gross and the heading never move or go.
        QCOMPARE(p.top(QStringLiteral("Label1")), 60.0);
        // The gross and the heading are not part of the picture string, so their tops are checked
        // here.
        QCOMPARE(p.top(QStringLiteral("Label4")), 510.0);
    }

    // A null component (not written by the sheet) is empty.
    void aNullComponentIsEmpty()
    {
        m_station = std::make_unique<Workstation>();
        // Only the gross and uric acid are given. Nine components and the conclusion stay
        // unwritten, hence 4200 - 9 x 270 - 270 = 1500.
        const SectionPrint p = printStone({QStringLiteral("ONE STONE"), QStringLiteral("Positive")});
        QCOMPARE(picture(p), QStringLiteral("Positive@810 - - - - - - - - - | | 1500"));
    }

    // Descriptions of several lines grow, pushing down what is below.
    void descriptionsOfSeveralLinesGrow()
    {
        m_station = std::make_unique<Workstation>();
        const QString mixed = QStringLiteral("Received Specimen Consists Of: \n         Uric Acid=  % \n"
                                             "   Calcium Oxalate=  %");
        // The replacement runs over every string in the list, but only the gross contains "ONE
        // STONE", so nothing else changes.
        const SectionPrint p = printStone(
            stone(negatives(), mixed).replaceInStrings(QStringLiteral("ONE STONE"),
                                                       QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \nONE STONE\n6 MM")));
        QCOMPARE(p.items[QStringLiteral("txtGross")].lines().size(), 3);
        QCOMPARE(p.items[QStringLiteral("txtDiagnosis")].lines().size(), 3);
        // Grown heights are checked as limits rather than exact numbers: the gross must end above
        // the heading, and the section must be taller than with single lines.
        QVERIFY(p.items[QStringLiteral("txtGross")].rect.bottom() <= p.items[QStringLiteral("Label4")].rect.top());
        QVERIFY(p.height > 4200.0);
    }

    // A visit with two stone analyses prints each under its test's name.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        const FixedTest test{61, "Renal Stone Analysis", "tblStone"};
        addFixedTests(lab::gCnn, {test});
        int visit = 0;
        // The stone analyses are at indexes 1 and 2; the report prints a Blood Sugar ahead of
        // them. The call also fills in visit, which selects the rows to print.
        const QList<int> details = bookVisit(lab::gCnn, {test, test}, &visit);
        saveResultRow(lab::gCnn, StoneTable, details[1],
                      stone(with(negatives(), {{0, "Positive"}}), "Pure uric acid."));
        saveResultRow(lab::gCnn, StoneTable, details[2], stone(with(negatives(), {{4, ""}}), ""));
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        const QString section = QStringLiteral("A4Stone");
        QCOMPARE(textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
                 (QStringList{QStringLiteral("Blood Sugar"), QStringLiteral("Renal Stone Analysis"),
                              QStringLiteral("Renal Stone Analysis")}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtUricAcid"), section),
                 (QStringList{QStringLiteral("Positive"), QStringLiteral("Negative")}));
        // The second analysis has neither magnesium nor a conclusion, so each of these captions
        // appears once across the two sections.
        QCOMPARE(textsOf(doc, QStringLiteral("lblMagnesium"), section).size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("lblDiagnosis"), section).size(), 1);
        QCOMPARE(textsOf(doc, QStringLiteral("txtDiagnosis"), section).first(), QStringLiteral("Pure uric acid."));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs it in the same translation unit.
LAB_TEST_MAIN(tst_A4Stone)
#include "tst_a4stone.moc"
