/*
 * Prints the three electrolyte layouts and checks their labels, their values and their place in
 * the patient result report. A3ELectro shows sodium and potassium with sodium rounded to a whole
 * number; A3ELectro1 and A3ELectro2 add chloride, print values as stored and differ from each
 * other in the unit. printElectrolytes() stores a list of values and prints it through the section
 * named, so a workstation must be in m_station beforehand. layoutOf() finds the layout whose rows
 * the printed picture is read from.
 */
#include "common/printedsections.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/a3electro.h"
#include "sheets/chemistry/a3electro1.h"
#include "sheets/chemistry/a3electro2.h"
#include "sheets/chemistry/register.h"
#include "printedsectionfixture.h"
#include "serumfixture.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

namespace {

const lab::SectionLayout &layoutOf(const QString &name)
{
    if (name == u"A3ELectro")
        return lab::chemistry::A3ELectro();
    // Any name other than the first two ends up at A3ELectro2, so a further layout needs a branch
    // of its own here.
    return name == u"A3ELectro1" ? lab::chemistry::A3ELectro1() : lab::chemistry::A3ELectro2();
}

} // namespace

class tst_A3ELectro : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

    SectionPrint printElectrolytes(const QString &section, const QStringList &values)
    {
        // All three sections are fed from tblElectro here, whereas the report test stores each
        // layout's values under a table name of its own.
        return printSaved(section, QStringLiteral("tblElectro"), values);
    }

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        // Has to come before the first test, as the sections are asked for by name in all of them.
        lab::chemistry::registerSections();
    }

    void cleanup() { m_station.reset(); }

    // Each layout's labels where they stand, with the texts (their runs of
    // blanks included) that differ between the layouts.
    void everyLabelOfEachLayout_data()
    {
        // There is no dialect column: the labels are checked once per layout, on a workstation
        // built with its defaults.
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("labels"); // name=text@top
        // In this layout the ranges carry their unit in the text, and the line about the method
        // stands between sodium and potassium.
        QTest::newRow("A3ELectro") << "A3ELectro"
                                   << QStringList({"lblAgeHeading=Age:1Day - 4 weeks@15", "lblSodium1=Sodium (Na+)@285",
                                                   "lblSodium3=meq/l@285", "lblSodium4=135  -- 145 meq /l@285",
                                                   "lblSodium5=132  -- 147 meq /l@285",
                                                   "lblMethod=Method By ION Selective Electrode@555",
                                                   "lblPotasium1=Potassium (K+)@720", "lblPotasium3=meq/l@720",
                                                   "lblPotasium4=3.5  --  5.5  meq /l@720",
                                                   "lblPotasium5=3.2  --  6.2  meq /l@720"});
        // Here the method shares the top line with the age heading, the ranges have no unit, and
        // the rows follow at steps of 345 twips: 60, 405, 750, 1095.
        QTest::newRow("A3ELectro1") << "A3ELectro1"
                                    << QStringList({"lblMethod=Method By ION Selective Electrode@60",
                                                    "lblAgeHeading=Age:1Day - 4 weeks@60",
                                                    "lblSodium1=Sodium (Na+)@405", "lblSodium3=meq/l@405",
                                                    "lblSodium4=135  -- 145@405", "lblSodium5=132  -- 147@405",
                                                    "lblPotasium1=Potassium (K+)@750", "lblPotasium3=meq/l@750",
                                                    "lblPotasium4=3.5   --  5.5@750", "lblPotasium5=3.2  --  6.2@750",
                                                    "lblChloride1=Chloride (Cl-)@1095", "lblChloride3=meq/l@1095",
                                                    "lblChloride4=100  --  108@1095"});
        // The same tops and ranges as in A3ELectro1; only the three unit labels read mmol/L.
        QTest::newRow("A3ELectro2") << "A3ELectro2"
                                    << QStringList({"lblMethod=Method By ION Selective Electrode@60",
                                                    "lblAgeHeading=Age:1Day - 4 weeks@60",
                                                    "lblSodium1=Sodium (Na+)@405", "lblSodium3=mmol/L@405",
                                                    "lblSodium4=135  -- 145@405", "lblSodium5=132  -- 147@405",
                                                    "lblPotasium1=Potassium (K+)@750", "lblPotasium3=mmol/L@750",
                                                    "lblPotasium4=3.5   --  5.5@750", "lblPotasium5=3.2  --  6.2@750",
                                                    "lblChloride1=Chloride (Cl-)@1095", "lblChloride3=mmol/L@1095",
                                                    "lblChloride4=100  --  108@1095"});
    }
    void everyLabelOfEachLayout()
    {
        QFETCH(QString, section);
        QFETCH(QStringList, labels);
        m_station = std::make_unique<Workstation>();
        // Three values are passed for every layout; the one with two rows has to leave the third
        // unprinted, which the check of Field1 below confirms.
        const SectionPrint p = printElectrolytes(section, {"140.0", "4.5", "102"});
        QStringList printed;
        for (const QString &expected : labels) {
            // Only the name before the first equals sign is taken from the expected entry. Text
            // and top come from the print and are put together in the same form, so one comparison
            // of the lists covers names, texts and positions.
            const QString name = expected.section(u'=', 0, 0);
            printed << name + u'=' + p.text(name) + u'@' + QString::number(p.top(name));
        }
        QCOMPARE(printed, labels);
        // Chloride has no range of the first weeks; the two-value layout no chloride.
        QVERIFY(!p.shown.contains(u"lblChloride5"));
        QCOMPARE(p.shown.contains(u"Field1"), section != u"A3ELectro");
    }

    // Every row prints, whatever its value; sodium prints as a whole number
    // (halves to even) in the two-value layout alone; the height never changes.
    void theValuesPrinted_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("printed");
        for (const Engine &e : engines()) {
            // Fills dialect, section and values; the caller has to add the printed picture as the
            // fourth column.
            const auto row = [&e](const char *name, const char *section, const QStringList &values) -> QTestData & {
                return QTest::addRow("%s: %s", e.tag, name) << e.dialect << QString::fromLatin1(section) << values;
            };
            // The "99" is stored but has no row in this layout, so the picture holds two values.
            // The part between the bars is empty because the section has no remarks.
            row("two values, 140.4", "A3ELectro", {"140.4", "4.5", "99"}) << "140@285 4.5@720 | | 1005";
            // Together with the next row this tells the rounding apart: 140.5 goes down to 140 and
            // 141.5 up to 142, whereas rounding halves up would give 141 for the first.
            row("two values, 140.5 to even", "A3ELectro", {"140.5", "4.5"}) << "140@285 4.5@720 | | 1005";
            row("two values, 141.5 to even", "A3ELectro", {"141.5", "3.9"}) << "142@285 3.9@720 | | 1005";
            row("two values, 140.6", "A3ELectro", {"140.6", "3.9"}) << "141@285 3.9@720 | | 1005";
            // A zero keeps its row. Sodium loses its decimal through the rounding, potassium
            // prints "0.0" as stored.
            row("two values, saved untouched", "A3ELectro", {"0.0", "0.0"}) << "0@285 0.0@720 | | 1005";
            // A text that is no number cannot be rounded and passes unchanged, and the closing
            // point of "45." has no special meaning in this section.
            row("two values, no number prints as stored", "A3ELectro", {"<H>", "45."}) << "<H>@285 45.@720 | | 1005";
            // The same 140.5 that the two-value layout rounds to 140 stays as it is here.
            row("three values in meq/l, as stored", "A3ELectro1", {"140.5", "4.5", "102"})
                << "140.5@405 4.5@750 102@1095 | | 1470";
            row("three values in mmol/L, zeros print", "A3ELectro2", {"0.0", "0.0", "0.0"})
                << "0.0@405 0.0@750 0.0@1095 | | 1470";
        }
    }
    void theValuesPrinted()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        QFETCH(QString, section);
        QFETCH(QStringList, values);
        QFETCH(QString, printed);
        const SectionPrint p = printElectrolytes(section, values);
        // The rows must come from the layout of the section just printed, as the layouts have
        // different numbers of rows.
        QCOMPARE(p.picture(layoutOf(section).rows), printed);
    }

    // One stored row per code of a visit: each in its layout under its
    // test's name, the same numbers in meq/l and mmol/L.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addSerumCatalogue(lab::gCnn);
        // 141.5 shows both behaviours from one number: the two-value layout prints 142, the other
        // two 141.5.
        const QStringList values = {"141.5", "4.2", "103"};
        // Each table name leads to a different layout in the report, so identical values show that
        // the layout alone makes the difference.
        const SerumVisit visit = serumVisit(lab::gCnn, {{QStringLiteral("tblElectro"), values},
                                                        {QStringLiteral("tblElectro1"), values},
                                                        {QStringLiteral("tblElectro2"), values}});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit.entrySerial));
        QCOMPARE(
            textsOf(doc, QStringLiteral("txtTestName"), QStringLiteral("ARPatientResultsFF")),
            (QStringList{"Blood Sugar", "Serum Electrolytes", "Electrolytes With Chloride", "Electrolytes (mmol)"}));
        QCOMPARE(textsOf(doc, QStringLiteral("txtSodiumNa"), QStringLiteral("A3ELectro")), QStringList{"142"});
        // The chloride value 103 was stored for this layout too, yet must not appear.
        QCOMPARE(textsOf(doc, QStringLiteral("Field1"), QStringLiteral("A3ELectro")), QStringList());
        for (const char *section : {"A3ELectro1", "A3ELectro2"}) {
            const QString name = QString::fromLatin1(section);
            // Joined in the order sodium, potassium, chloride, which is that of the stored list,
            // so the result can be compared with values directly.
            QStringList printed = textsOf(doc, QStringLiteral("txtSodiumNa"), name)
                                  + textsOf(doc, QStringLiteral("txtPotasium"), name)
                                  + textsOf(doc, QStringLiteral("Field1"), name);
            QCOMPARE(printed, values);
        }
        // With equal numbers in both sections, the unit label is what tells the reader which
        // layout was used.
        QCOMPARE(textsOf(doc, QStringLiteral("lblChloride3"), QStringLiteral("A3ELectro1")), QStringList{"meq/l"});
        QCOMPARE(textsOf(doc, QStringLiteral("lblChloride3"), QStringLiteral("A3ELectro2")), QStringList{"mmol/L"});
    }
};

LAB_TEST_MAIN(tst_A3ELectro)
#include "tst_a3electro.moc"
