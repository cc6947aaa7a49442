// Writes the patient result report of a visit with two lipid profiles (one
// whole, one with rows left out) as a PDF file, for a person to look at:
// lipidgallery <folder>

#include "lipidprofilefixture.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/register.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lipidgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::chemistry::registerSections();
    lab::test::addLipidCatalogue(lab::gCnn);
    const int serial = lab::test::lipidProfileVisit(
        lab::gCnn, {{"180", "120", "45", "110", "620", "Fasting sample.\nRepeat in three months."},
                    {"0", "150", "0", "95", "540", ""}});
    lab::test::setResultReportGlobals();
    // A fixed entry time (a save takes the clock's), so two runs print alike.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("lipidprofile.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
