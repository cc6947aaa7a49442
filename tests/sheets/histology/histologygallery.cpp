// Writes the patient result report of a visit with a histopathology, a
// cytology, a Her2/neu and the two body-fluid reports as a PDF file, for a
// person to look at: histologygallery <folder>

#include "histologyfixture.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/histology/register.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

using namespace lab::test;

// A visit is booked, a row is stored for each narrative test, and the report is then printed from
// the database, so the PDF takes the same path as a real report.
int main(int argc, char *argv[])
{
    // QApplication takes argc by reference and removes the options it knows, so the count is
    // checked only after it.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: histologygallery <folder>\n");
        return 2;
    }
    // The user folders are isolated before the workstation is created, and the sections are
    // registered before the report is printed.
    isolateUserFolders();
    Workstation station;
    lab::histology::registerSections();
    addNarrativeCatalogue(lab::gCnn);
    // The serials come back in the order of the ids, with Blood Sugar already left out: details[0]
    // is test 50 and details[4] is test 54.
    const auto [serial, details] = narrativeVisit(lab::gCnn, {50, 51, 52, 53, 54});
    // Columns and values are paired by position, so a value left out would shift those after it.
    // The empty summary shows how the section closes up.
    saveResultRow(lab::gCnn, QStringLiteral("tblHisto"), details[0],
                  {"ICD#", "Gross", "Summary Of Section", "Embeded", "Microscopic Examination", "Diagnosis", "Remarks"},
                  {"C50.9", "RECEIVED SPECIMEN CONSISTS OF \nTwo cores of grey-white tissue, each 1.2 cm long.", "",
                   "A1-A2 (two blocks)",
                   "Sections show infiltrating ductal carcinoma composed of nests and cords of-\nmalignant cells "
                   "with pleomorphic nuclei and prominent nucleoli.",
                   "Infiltrating ductal carcinoma, grade II.", "Her2/neu advised."});
    saveResultRow(lab::gCnn, QStringLiteral("tblCytology"), details[1], {"Site", "ICD#", "Report", "Diagnosis", "Remarks"},
                  {"Thyroid, right lobe", "", "Smears are cellular and show follicular cells in sheets\nand colloid.",
                   "Benign follicular nodule.", ""});
    saveResultRow(lab::gCnn, QStringLiteral("vHer2Neu"), details[2], {"Result", "Comments", "Remarks"},
                  {"Negative",
                   "Score 1+\n(faint/barely perceptible incomplete membrane staining detected in more\nthan 10% of "
                   "tumor cells)",
                   "Block A2."});
    // Seventeen columns against seventeen values. "0." and "3.000" are written in the form the
    // entry sheet gives a gravity of 0 and a protein of 3.
    saveResultRow(lab::gCnn, QStringLiteral("tblFluidCytology"), details[3],
                  {"Specimen", "Volume", "Appearance", "Specific Gravity", "Total Protein (gm)", "Total Protein (mg)",
                   "Sugar", "Total RBCs", "Total WBCs", "Lymphocytes", "Polys", "ImmatureCells", "Message",
                   "Gram Stain", "AFB Stain", "Cytology", "Remarks"},
                  {"Ascitic Fluid Analysis", "20.0", "Color Clear, No Clot Seen. XANTHOCHROMASIA \nNegative.", "0.",
                   "3.000", "0", "80", "1250", "/", "0", "0", "0", "These Are Lymphocytes", "Negative",
                   "No AFB Seen", "No malignant cell is seen", ""});
    saveResultRow(
        lab::gCnn, QStringLiteral("tblFluidCytology1"), details[4],
        {"Specimen", "Volume", "Macroscopy", "Microscopy", "BioChemicalExamination", "Staining", "Cytology", "Remarks"},
        {"Pleural Fluid Analysis", "35.0",
         "APPEARANCE----------:  TURBID\nTURBIDITY-----------:  ++\nCOAGULUM------------:  NIL",
         "LEUKOCYTE COUNT-----:  850 /ul\nD.L.C:-\n  Polys-------------:  70 %\n"
         "  Lymphocytes-------:  30 %",
         "Total Protein-------:  4.2 mg/dl\nGlucose-------------:  60 mg/dl",
         "GRAM STAIN----------:  Few pus cells, no organisms seen\nZ.N. STAIN----------:  No AFB seen",
         "No malignant cells seen.", "Exudate."});
    setResultReportGlobals();
    // Fixed values for the copied rows, so the printed number and date do not depend on the visit
    // just saved.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    // filePath only joins the names and does not create the folder, which has to exist already.
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("histology.pdf"));
    lab::report::exportPdf(doc, file);
    // The page count is cast because %d needs an int and the container's size type may be wider.
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
