// Writes the patient result report of a visit with urine, stool and semen
// examinations as a PDF file, for a person to look at:
// clinicalgallery <folder>. With "sheets" after the folder it also types
// into each of their sheets and writes its picture (run it on a display).

#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/clinical/register.h"
#include "clinicalfixture.h"
#include "sheetgallery.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Constructed before anything that draws or opens a widget, since Qt needs the application
    // object for fonts and windows. It is declared ahead of the station, so it is also destroyed
    // after it.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: clinicalgallery <folder>\n");
        return 2;
    }
    // The user folders are redirected before the workstation is built, the same order the section
    // tests keep.
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::clinical::registerSections();
    lab::test::addClinicalCatalogue(lab::gCnn);
    // Seven lines, the empty string giving a blank one between the two headings. It goes into the
    // microscopy column with Gross and Occult Blood empty, the case in which the section prints a
    // whole report without a caption.
    const QString reportText =
        QStringList({"PHYSICAL EXAMINATION:", "   Colour----------: Brownish", "   Appearance------: Semi Formed", "",
                     "MICROSCOPIC EXAMINATION:", "   Cyst------------: NIL", "   Pus Cells-------: NIL /HPF"})
            .join(u'\n');
    // The lists follow the fixture's column order. The crystals hold two lines, so the rows under
    // them are pushed down in the picture.
    const int serial = lab::test::clinicalVisit(
        lab::gCnn,
        {"PALE YELLOW", "ACIDIC", "1.020", "TRACES", "NIL", "NIL", "NIL", "NIL", "NIL", "NIL", "2-3", "NUMEROUS", "NIL",
         "FEW URIC ACID\nFEW CALCIUM OXALATE", "NIL", "URATES          NIL", "SAMPLE BROUGHT FROM HOME"},
        {"", "", reportText, "NO OVA OR CYSTS SEEN.", "NIL", QString(17, u' ') + u'/', QString(17, u' ') + u'/', ""},
        {"2.5", "30.", "Alkaline", "45", "",  "50", "20", "10", "20", "Morphology Count Error",   "60",
         "10",  "0",   "5",        "5",  "5", "5",  "0",  "0",  "",   "Abstinence of three days."},
        {"2.5", "20", "Alkaline", "1500", "0", "3", "55", "72", "64", "52", "65", "20", "15", "10", "2", ""});
    lab::test::setResultReportGlobals();
    // Fixed values for the number and the date, handed to copyRows so that the printed report does
    // not depend on what the booking stored in these two fields.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    // filePath only joins the two names; it does not create the folder.
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("clinical.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    // QByteArray compares the characters, where a plain == on argv[2] would compare pointers. Any
    // other second argument is ignored.
    if (argc > 2 && QByteArray(argv[2]) == "sheets") {
        lab::clinical::registerSheets();
        // Sorted by serial, the rows come in the order clinicalVisit booked them, so row 0 is the
        // urine and row 3 the second semen analysis. The sheet names and the typed values below
        // rely on that order.
        const auto booked = lab::gCnn.query(
            QStringLiteral(
                R"(SELECT "DetailSerial" FROM "PatEntDetail" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
            {serial});
        const QDir folder(QString::fromLocal8Bit(argv[1]));
        const char *const sheets[] = {"FUrine", "FStool", "FSemen1", "FSemen2"};
        const QList<QStringList> typing = {{"3", "7", "1030"}, {"", "1"}, {"3", "45.", "1"}, {"4", "30", "2"}};
        for (int i = 0; i < 4; ++i)
            lab::test::pictureSheet(folder, QString::fromLatin1(sheets[i]), booked.rows.value(i).value(0).toInt(),
                                    typing[i]);
    }
    return 0;
}
