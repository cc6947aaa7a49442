/*
 * Prints a whole patient result report for one visit with three cultures and checks that the
 * culture sections land in it with the right texts and spacing. The case fills the catalogue,
 * books the visit and its rows, opens the report's rows for that visit and prints them into a
 * Document, which textsOf() and findAll() then search by control and section name. Sections have
 * to be registered before the report is printed.
 */
#include "common/printedsections.h"
#include "culturevisit.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/microbiology/register.h"
#include "testmain.h"
#include "workstation.h"

#include <QTest>

using namespace lab::test;
using lab::report::Document;

// The culture sections placed by the patient result report.
class tst_MicroReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<Workstation> m_station;

private Q_SLOTS:
    void initTestCase()
    {
        lab::text::registerTextTypes();
        isolateUserFolders();
        lab::microbiology::registerSections();
    }

    // There is no init(): the case makes its station from its own dialect row, and this drops it
    // again.
    void cleanup() { m_station.reset(); }

    // Each culture of a visit, on either sheet, prints its own row under its test's name.
    void printsInThePatientResultReport_data() { addDialectRows(); }
    void printsInThePatientResultReport()
    {
        LAB_WORKSTATION_FOR_ROW(m_station);
        setResultReportGlobals();
        addCultureCatalogue(lab::gCnn);
        const int visit = cultureVisit(lab::gCnn,
                                       {cultureRow("Urine", "E. coli", "2", Sensitive, {"Ampicillin"}, ""),
                                        cultureRow("Pus", "No growth", "1", {}, {}, "")},
                                       {culture2Row("Pus", "", "Growth", "2", "E. coli", Sensitive, {"S", "R"}, "")});
        const Document doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(),
                                          lab::results::openPatientResultRows(visit));
        const QString section = QStringLiteral("A1Culture");
        QCOMPARE(textsOf(doc, QStringLiteral("txtSample"), section), (QStringList{"Urine", "Pus"}));
        // Two A1Culture sections print but only one text is found: the culture without growth has
        // no medicines and leaves no third line.
        QCOMPARE(textsOf(doc, QStringLiteral("txtSensitivity3"), section), QStringList{"Nitrofurantoin"});
        QList<double> rowTops;
        for (const auto &page : doc.pages)
            for (const lab::report::Item *name : page.findAll(u"txtTestName", u"ARPatientResultsFF"))
                rowTops << name->rect.top();
        // The second sheet's section is searched by its own name, so its medicines cannot be mixed
        // up with those of A1Culture.
        QCOMPARE(textsOf(doc, QStringLiteral("txtDrugName2"), QStringLiteral("A1Culture2")), QStringList{"Gentamicin"});
        QCOMPARE(textsOf(doc, QStringLiteral("lblSensitivity"), QStringLiteral("A1Culture2")), QStringList{"E. coli"});
        QCOMPARE(rowTops.size(), 4);
        // The first culture ends at its last medicine line, the second after its growth.
        QCOMPARE(rowTops[2] - rowTops[1], 495.0 + 4110);
    }
};

LAB_TEST_MAIN(tst_MicroReport)
#include "tst_microreport.moc"
