// Writes the patient result report of a visit of eight tests as PDF files,
// for a person to look at: resultsgallery <folder> [letterhead] [many] [variant]
// ("many": the tests six times over, for a report of several pages;
// "variant": the second layout, with its category lines and a round box).

#include "patientresultsfixture.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "results/zostrelarpatientresultsff.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: resultsgallery <folder> [letterhead] [many] [variant]\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QStringList options;
    for (int i = 2; i < argc; ++i)
        options << QString::fromLocal8Bit(argv[i]);
    lab::test::addEightTestCatalogue(lab::gCnn);
    const int serial = lab::test::eightTestVisit(lab::gCnn);
    lab::test::setResultReportGlobals();
    lab::gPrintOnLetterPad = options.contains(QLatin1String("letterhead"));
    lab::gTopMargin = lab::gPrintOnLetterPad ? 1440 : 0;
    // A fixed entry time (a save takes the clock's), so two runs print alike.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))},
                                 {QStringLiteral("DoctorRemarks"), QStringLiteral("Results discussed with the patient.")}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes, {},
                                          options.contains(QLatin1String("many")) ? 6 : 1);
    const QString variant = options.isEmpty() ? QString() : QLatin1Char('-') + options.join(QLatin1Char('-'));
    std::unique_ptr<lab::results::PatientResultsLayout> layout;
    if (options.contains(QLatin1String("variant"))) {
        layout = std::make_unique<lab::results::zostrelARPatientResultsFF>();
        layout->blnShowBoxLines = true;
        lab::gResultHeadBoxShape = 2;
        lab::gResultHeadBoxLineStyle = 1;
    } else {
        layout = std::make_unique<lab::results::ARPatientResultsFF>();
    }
    const auto doc = lab::test::printResults(std::move(layout), rows);
    const QString file = folder.filePath(QStringLiteral("results%1-%2.pdf").arg(variant, doc.name));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
