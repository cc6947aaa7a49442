// Writes the patient result report of a visit with liver function,
// bilirubin, protein and electrophoresis results as a PDF file, for a
// person to look at: liverproteingallery <folder>

#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/register.h"
#include "liverproteinfixture.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: liverproteingallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::chemistry::registerSections();
    lab::test::addLiverCatalogue(lab::gCnn);
    const QString report = QStringLiteral("HB ELECTROPHORESIS ON CELLOGEL AND FURTHER QUANTITATION OF\n"
                                          "THE BAND SHOWS:\nHbA and HbA2 bands of normal mobility.");
    const int serial = lab::test::liverVisit(
        lab::gCnn,
        {
            // Everything measured; then only a total bilirubin, no A/G ratio and no alkaline phosphatase.
            {41, {"0.3", "0.5", "-0.2", "35", "28", "240", "30", "1.4", "7.1", "7.5", "-0.4"}},
            {42, {"1.3", "0.0", "0.0", "41", "33", "0", "25", "0.0", "6.9", "4.4", "2.5"}},
            {43, {"1.0", "0.3", "0.7"}},
            {44, {"0.8", "0.0", "0.0"}},
            {45, {"6.8", "3.9", "2.9", "1.3448275862069", "Mild hypoalbuminaemia.\nRepeat after two weeks."}},
            {46, {report, "97", "2", "0", "Counting Error", "Sample slightly haemolysed."}},
        });
    lab::test::setResultReportGlobals();
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("liverprotein.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
