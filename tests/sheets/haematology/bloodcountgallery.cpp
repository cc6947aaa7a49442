// Writes the patient result report of a visit with blood counts in each of
// their printed layouts and cross matches as a PDF file, for a person to look at:
// bloodcountgallery <folder> [sheets]
// With "sheets" (on a display) it also pictures the sheets, typed into.

#include "bloodcountfixture.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheetgallery.h"
#include "sheets/haematology/register.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// Builds one visit with eleven count and cross match bookings beside a Blood Sugar, prints its
// result report and exports that to bloodcount.pdf. The rows are put together in memory first and
// saved in one go by bloodCountVisit, whose serial then selects the report's rows. A missing
// folder argument ends with code 2 before any station is made.
int main(int argc, char *argv[])
{
    // QApplication stands before the argument check because it takes the options Qt knows, such as
    // -platform, out of argc and argv; argv[1] is then the folder. It must also exist before any
    // widget is made.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bloodcountgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    // Made after the user folders are isolated, and kept to the end of main: the booking, the
    // report and the sheets all work on it.
    lab::test::Workstation station;
    lab::haematology::registerSections();
    lab::test::addBloodCountCatalogue(lab::gCnn);
    using lab::test::StoredRow;
    // The base row that the layouts, the DLC and, trimmed, the indices test start from. Its keys
    // are column names, taken over as they stand by saveRow.
    const StoredRow count = {
        {"Heamoglobin", "12.5"}, {"TLC", "7500"}, {"ESR", "/"}, {"Platelets", "250000"}, {"Neutrophil", "60"},
        {"Lymphocytes", "30"}, {"Monocytes", "6"}, {"Eosinophils", "4"}, {"Normoblast", "2"}, {"CountErrMsg", ""},
        {"Typical MyeloblastF2", "40"}, {"BasophilsF2", "1"}, {"LymphoblastsF3", "80"}, {"NeutrophilsF4", "55"},
        {"Atypical CellsF4", "3"}, {"CountErrMsg", "Counting Error"},
        {"Remarks", "<H>R.B.C. MORPHOLOGY:- Normocytic normochromic\n\nLEUKOCYTES:- Normal\n\nPLATELETS:- Adequate"}};
    QList<lab::test::BookedCount> counts;
    // One booking of test 11 for each value of ActiveFormat, so a single report shows the six
    // layouts one after another. Each starts from its own copy of the base row, so a change for
    // one layout does not reach the next.
    for (const char *layout : {"0", "1", "2", "3", "4", "5"}) {
        StoredRow row = count;
        row.insert(QStringLiteral("ActiveFormat"), QString::fromLatin1(layout));
        // Layout 1 shows the markers instead of numbers in two counts, and remarks without a
        // leading "<H>", which print under their caption.
        if (*layout == '1') {
            row.insert(QStringLiteral("Heamoglobin"), QStringLiteral("<H>"));
            row.insert(QStringLiteral("Platelets"), QStringLiteral("-786"));
            row.insert(QStringLiteral("Remarks"), QStringLiteral("Repeat after a week."));
        }
        // Layout 5 goes without remarks, to show how the section ends when there are none.
        if (*layout == '5')
            row.insert(QStringLiteral("Remarks"), QString());
        counts << lab::test::BookedCount{11, QStringLiteral("tblCbc"), row};
    }
    // Test 51 has the code "tblCbcDLC" in the catalogue, yet its row is saved in tblCbc, as for
    // test 11.
    counts << lab::test::BookedCount{51, QStringLiteral("tblCbc"), count};
    // saveRow names every key in its INSERT, so a key that is no column of tblCbc2 would fail it.
    // The keys ending in F2, F3 and F4 therefore go before the indices are added.
    StoredRow indices = count;
    indices.remove(QStringLiteral("Typical MyeloblastF2"));
    indices.remove(QStringLiteral("BasophilsF2"));
    indices.remove(QStringLiteral("LymphoblastsF3"));
    indices.remove(QStringLiteral("NeutrophilsF4"));
    indices.remove(QStringLiteral("Atypical CellsF4"));
    indices.insert(QStringLiteral("TRBC"), QStringLiteral("4.8"));
    indices.insert(QStringLiteral("MCV"), QStringLiteral("88"));
    counts << lab::test::BookedCount{52, QStringLiteral("tblCbc2"), indices};
    const StoredRow crossMatch = {{"Donor's Blood Group", "Karim Khan  B+"},
                                  {"Recipient Blood Group", "Amina Bibi  B+"},
                                  {"Donor's HBs Ag", "NEGATIVE"},
                                  {"Donor's HCV", "NEGATIVE"},
                                  {"Donor's HIV", ""},
                                  {"Conclusion", "Donor's cells are COMPATIBLE With The Recipient Serum."}};
    counts << lab::test::BookedCount{53, QStringLiteral("tblBlood"), crossMatch};
    // The same cross match with the empty line moved from HIV to HCV, so both cases can be
    // compared on paper.
    StoredRow screened = crossMatch;
    screened.insert(QStringLiteral("Donor's HIV"), QStringLiteral("NEGATIVE"));
    screened.insert(QStringLiteral("Donor's HCV"), QString());
    counts << lab::test::BookedCount{53, QStringLiteral("tblBlood"), screened};
    // Test 54 has the code "vtblBlood", but its row too is saved in tblBlood.
    counts << lab::test::BookedCount{54, QStringLiteral("tblBlood"),
                                     {{"Donor's Blood Group", "Karim Khan  O+"},
                                      {"Recipient Blood Group", "Amina Bibi  O+"},
                                      {"Conclusion", "Donor's Blood Is Compatible With The Recipient Blood."}}};
    const int serial = lab::test::bloodCountVisit(lab::gCnn, counts);
    lab::test::setResultReportGlobals();
    // These replace the patient number and entry date in the copied rows; the stored visit is left
    // as booked.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    // filePath only joins the two names; it does not create the folder.
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("bloodcount.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    // Only the exact word "sheets" as second argument opens the sheets; they are registered here
    // because the report alone does not need them.
    if (argc > 2 && qstrcmp(argv[2], "sheets") == 0) {
        lab::haematology::registerSheets();
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        lab::test::pictureSheet(folder, QStringLiteral("FCbc"), 9000,
                                {"13", "7500", "12", "250000", "60", "30", "5", "B", "", "", "", "", "", "2", "1"});
        lab::test::pictureSheet(folder, QStringLiteral("FCbc2"), 9001,
                                {"13", "7500", "12", "250000", "60", "30", "5", "B", "", "", "", "", "", "2", "1", "",
                                 "4.8", "42", "88", "29", "33"});
        lab::test::pictureSheet(folder, QStringLiteral("FBlood1"), 9002,
                                {"Karim Khan  B+", "Amina Bibi  B+", "", "", "", "1"});
        lab::test::pictureSheet(folder, QStringLiteral("FBlood2"), 9003, {"Karim Khan  O+", "Amina Bibi  O+", "0"});
    }
    return 0;
}
