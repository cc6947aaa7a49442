// Writes the patient result report of a visit with urine, stool and semen
// examinations as a PDF file, for a person to look at:
// clinicalgallery <folder>

#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: clinicalgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::clinical::registerSections();
    lab::test::addClinicalCatalogue(lab::gCnn);
    const QString reportText =
        QStringList({"PHYSICAL EXAMINATION:", "   Colour----------: Brownish", "   Appearance------: Semi Formed", "",
                     "MICROSCOPIC EXAMINATION:", "   Cyst------------: NIL", "   Pus Cells-------: NIL /HPF"})
            .join(u'\n');
    const int serial = lab::test::clinicalVisit(
        lab::gCnn,
        {"PALE YELLOW", "ACIDIC", "1.020", "TRACES", "NIL", "NIL", "NIL", "NIL", "NIL", "NIL", "2-3", "NUMEROUS", "NIL",
         "FEW URIC ACID\nFEW CALCIUM OXALATE", "NIL", "URATES          NIL", "SAMPLE BROUGHT FROM HOME"},
        {"", "", reportText, "NO OVA OR CYSTS SEEN.", "NIL", QString(17, u' ') + u'/', QString(17, u' ') + u'/', ""},
        {"2.5", "30.", "Alkaline", "45", "",  "50", "20", "10", "20", "Morphology Count Error",   "60",
         "10",  "0",   "5",        "5",  "5", "5",  "0",  "0",  "",   "Abstinence of three days."},
        {"2.5", "20", "Alkaline", "1500", "0", "3", "55", "72", "64", "52", "65", "20", "15", "10", "2", ""});
    lab::test::setResultReportGlobals();
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("clinical.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
