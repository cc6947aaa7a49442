// Writes the patient result report of a visit with prothrombin times, a
// bone marrow and RBC morphologies as a PDF file, for a person to look at:
// writtenreportsgallery <folder>. With "sheets" after the folder it also
// types into each of their sheets and writes its picture (run it on a display).

#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/haematology/fbone.h"
#include "sheets/haematology/frbcmorphology.h"
#include "sheets/haematology/register.h"
#include "sheetgallery.h"
#include "workstation.h"
#include "writtenreportsfixture.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// Builds one visit, prints it to PDF and, if asked, pictures the sheets. The order counts:
// sections are registered before printing, and the catalogue is added before the visits that book
// from it. A missing folder argument ends with 2.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: writtenreportsgallery <folder> [sheets]\n");
        return 2;
    }
    // Done before the workstation is made, so that it already starts with the user's folders set
    // aside.
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::haematology::registerSections();
    lab::test::addWrittenCatalogue(lab::gCnn);
    using lab::haematology::FBone;
    using lab::haematology::FRbcMorphology;
    // Works on a QString of its own, so the template stays as it is. A heading that is not found
    // would leave the text unchanged, without an error.
    const QString marrow = QString(FBone::marrowTemplate())
                               .replace(QStringLiteral("CELLULARITY:-"), QStringLiteral("CELLULARITY:- Hypercellular"))
                               .replace(QStringLiteral("M.E. RATIO:-"), QStringLiteral("M.E. RATIO:- 3:1"));
    // Codes choose the test and the table: TagtblProTimeNoINR is a test of its own but saves to
    // tblProTime. The two morphologies show both layouts, a long report with remarks and a short
    // one without.
    const auto saved = lab::test::writtenVisit(
        lab::gCnn,
        {{"tblProTime", {{"Control", "12"}, {"Patient", "14.50"}, {"INR", "1.2"}, {"Remarks", "Patient on warfarin."}}},
         {"TagtblProTimeNoINR", {{"Control", "30"}, {"Patient", "300."}, {"INR", "0.00"}, {"Remarks", ""}}},
         {"tblBone",
          {{"Site", "Posterior iliac crest"},
           {"Microscopy", marrow},
           {"Diagnosis", ""},
           {"Remarks", "Trephine advised."}}},
         {"tblRbcMorphology", {{"Report", FRbcMorphology::templateB()}, {"Remarks", "Film made from EDTA blood."}}},
         {"tblRbcMorphology", {{"Report", "Normocytic normochromic red cells."}, {"Remarks", ""}}}});
    lab::test::setResultReportGlobals();
    // Fixed values put over the copied rows, so the printed number and date do not change from run
    // to run.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(saved.entrySerial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString file = folder.filePath(QStringLiteral("writtenreports.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    // The count is tested first, as argv[2] may not exist. Any other word is ignored and only the
    // PDF is written.
    if (argc > 2 && QByteArray(argv[2]) == "sheets") {
        lab::haematology::registerSheets();
        // Fresh booked tests: the sheets open empty and show what the typing does.
        const auto fresh =
            lab::test::writtenVisit(lab::gCnn, {{"tblProTime", {}}, {"tblBone", {}}, {"tblRbcMorphology", {}}});
        // With a format stored before the sheet opens, its list has an entry and the Get Format
        // button shows.
        lab::gCnn.execute(
            QStringLiteral(R"(INSERT INTO "tblRbcMorphologyDefaults" ("Report", "Remarks") VALUES (?, ?))"),
            {QStringLiteral("Normocytic normochromic red cells."), QString()});
        // The serials follow the order of booking above, without Blood Sugar.
        lab::test::pictureSheet(folder, QStringLiteral("FProTime"), fresh.detailSerials[0], {"13", "120.", "1"});
        lab::test::pictureSheet(folder, QStringLiteral("FBone"), fresh.detailSerials[1], {"Sternum"});
        // The "1" is the code that turns the report into template B.
        lab::test::pictureSheet(folder, QStringLiteral("FRbcMorphology"), fresh.detailSerials[2], {"1"});
    }
    return 0;
}
