// Writes the patient result report of a visit with every serology test as
// a PDF file, for a person to look at: serologygallery <folder> [letterhead]
// ("letterhead" prints the hepatitis C table of the ELISA section).

#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "serologyfixture.h"
#include "sheets/serology/a13hbsag.h"
#include "sheets/serology/register.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

// Without a folder argument this ends with exit code 2. Otherwise it sets up a scratch
// workstation, books tests 50 to 57 as one visit, stores a result row for each booked serial and
// prints the visit through the patient result report into serology.pdf in that folder.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: serologygallery <folder> [hcv]\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::serology::registerSections();
    lab::test::addSerologyCatalogue(lab::gCnn);
    auto &c = lab::gCnn;
    // The serials come back in the order of the test ids, so booked[0] belongs to test 50 and
    // booked[7] to test 57. The saves below pick their table by that position.
    const QList<int> booked = lab::test::bookSerology(c, {50, 51, 52, 53, 54, 55, 56, 57});
    using lab::test::saveColumns;
    QStringList grid;
    // Six rows of five dilutions: in each row the first three cells read +++ and the last two
    // NEGATIVE.
    for (int i = 0; i < 30; ++i)
        grid << (i % 5 < 3 ? QStringLiteral("+++") : QStringLiteral("NEGATIVE"));
    // From column 1 a tblWidal row takes four titres, thirty dilution cells and the remarks, 35
    // values in all. The dilution test below starts at column 5 and leaves the four titres unset.
    saveColumns(c, "tblWidal", booked[0], 1,
                QStringList{"1 : 160", "1 : 80", "NEGATIVE", "1 : 40"} + QStringList(30, "1:")
                    + QStringList{"Positive."});
    saveColumns(c, "tblWidal", booked[1], 1,
                QStringList{"1 : 320", "1 : 160", "NEGATIVE", "NEGATIVE"} + QStringList(30, "1:") + QStringList{""});
    saveColumns(c, "tblWidal", booked[2], 5, grid + QStringList{"Negative for current infection."});
    saveColumns(c, "tblBrucella", booked[3], 1, {"1:160", "NEGATIVE"});
    saveColumns(c, "tblBrucella", booked[4], 3, QStringList{"+++", "++", "+", "NEGATIVE", "NEGATIVE"} +
                                                    QStringList(5, "NEGATIVE") + QStringList{""});
    saveColumns(c, "tblTyphidot", booked[5], 1, {"1", "0", "Acute Typhoid Fever."});
    saveColumns(c, "tblHBsAg", booked[6], 1,
                {"0.25", "0.26", "Reactive",
                 "There exists grey zone in which patient value is very\nclose to cut off value. In such cases the "
                 "result may\nnot be confirmatory and test should be repeated after one month."});
    saveColumns(c, "tblHBsAg", booked[7], 1, {"<H>", "12.5", "Reactive", ""});
    lab::test::setResultReportGlobals();
    // Any second argument switches the table on, as its text is not compared. The name has to be
    // in place before printing and must match exactly.
    if (argc > 2)
        lab::gLabName = QString::fromLatin1(lab::serology::HcvTableLaboratory);
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    // The serial of the last test is enough to open the rows of the whole visit.
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(booked.last()), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("serology.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    return 0;
}
