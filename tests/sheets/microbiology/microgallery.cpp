// Writes the patient result report of a visit with culture tests (on each
// sheet one with its medicines, one of type 1) as a PDF file, for a person
// to look at:
// microgallery <folder>

#include "culturevisit.h"
#include "platform/report/painter.h"
#include "platform/text/currency.h"
#include "results/arpatientresultsff.h"
#include "sheets/microbiology/register.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// The station has to be up before the first use of lab::gCnn, and the sections registered before
// the report is printed. The exit code is 2 without a folder argument and 0 once the PDF call has
// returned.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // argv[0] is the program itself, so a count of 1 means that no folder was given. The check
    // comes before the user folders or a database are touched.
    if (argc < 2) {
        std::fprintf(stderr, "usage: microgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::text::registerTextTypes();
    lab::test::Workstation station;
    lab::microbiology::registerSections();
    lab::test::addCultureCatalogue(lab::gCnn);
    // Blood Sugar comes first in the visit, so the first-sheet rows take detail serials 1 and 2 of
    // the saved list and the second-sheet rows 3 and 4.
    const int serial = lab::test::cultureVisit(
        lab::gCnn,
        {lab::test::cultureRow("Urine (mid-stream)", "E. coli grown; colony count above 100,000/ml.", "2",
                               {"Ciprofloxacin", "Gentamicin", "Nitrofurantoin", "Amikacin", "Imipenem", "Ceftriaxone"},
                               {"Ampicillin", "Co-trimoxazole"}, "Repeat after the course.\nSecond sample advised."),
         lab::test::cultureRow("Pus", "No growth seen after 48 hours at 37'C.", "1", {"Gentamicin"}, {},
                               "Not printed")},
        {lab::test::culture2Row(
             "Pus (wound swab)", "Pus cells +++, Gram negative rods seen.\nNo fungal elements seen.",
             "Heavy growth after 24 hours at 37'C.", "2", "Pseudomonas aeruginosa",
             {"Amikacin", "Ceftazidime", "Ciprofloxacin", "Imipenem", "Piperacillin/Tazobactam", "Gentamicin",
              "Ampicillin", "Co-trimoxazole", "Ceftriaxone", "Nitrofurantoin", "Aztreonam", "Meropenem"},
             {"S", "S", "S", "S", "S", "I", "R", "R", "R", "R", "S", "S"}, "Sensitivity by disc diffusion."),
         lab::test::culture2Row("Urine", "", "No growth seen after 48 hours at 37'C.", "1", "", {}, {}, "")});
    lab::test::setResultReportGlobals();
    // The entry date carries the same 9:30 that cultureVisit saved the entry with.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    // The argument arrives in the system's local encoding. filePath only joins the names; it
    // creates no folder.
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("microbiology.pdf"));
    lab::report::exportPdf(doc, file);
    // The page count is cast because %d takes an int, while a container's size may be a wider
    // type.
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
