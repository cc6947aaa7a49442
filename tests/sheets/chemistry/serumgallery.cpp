// Writes the patient result report of a visit with every serum panel (the
// three electrolyte layouts, thyroid hormones, glucose tolerance) as a PDF
// file, for a person to look at: serumgallery <folder>. With "sheets" after
// the folder it shows each serum sheet over a booked test, types into it as
// an operator would and writes a picture of it (run it on a display).

#include "common/resultsheet.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/register.h"
#include "serumfixture.h"
#include "sheetgallery.h"
#include "workstation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTest>

#include <cstdio>

namespace {

// Each sheet over a booked test of the visit: typed into through the
// keyboard from its first box, then pictured before it is closed unsaved.
void pictureSheets(const QDir &folder, const QList<int> &detailSerials)
{
    lab::chemistry::registerSheets();
    struct Typing
    {
        const char *sheet;
        int booked;
        QStringList keys; // typed into box 0, 1, ... in turn, Enter after each
    };
    const Typing typings[] = {
        {"FElectro", 0, {"138.6", "4.4"}},
        {"FElectro1", 1, {"140", "45", "99"}},
        {"FT3T4TSH", 3, {"2.1", "250.", "1"}},
        {"FGTT", 4, {"1", "95", "Nil"}},
    };
    for (const Typing &t : typings)
        lab::test::pictureSheet(folder, QString::fromLatin1(t.sheet), detailSerials.value(t.booked), t.keys);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: serumgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::chemistry::registerSections();
    lab::test::addSerumCatalogue(lab::gCnn);
    const QStringList electrolytes = {"141.5", "4.2", "103"};
    const auto visit = lab::test::serumVisit(
        lab::gCnn,
        {{QStringLiteral("tblElectro"), electrolytes},
         {QStringLiteral("tblElectro1"), electrolytes},
         {QStringLiteral("tblElectro2"), electrolytes},
         {QStringLiteral("tblT3T4TSH"), {"1.8", "250.", "0.05."}},
         {QStringLiteral("tblGTT"),
          {"Fasting : 0", "92", "Nil", "Thirty : 30", "148", "Nil", "1 hour : 60", "171", "+", "1.5  hours : 90", "150",
           "Nil", "2 hours : 120", "118", "Nil", "Sample 3 slightly haemolysed.\nRepeat advised."}},
         {QStringLiteral("tblGTT"),
          {"30 minutes", "95", "", "1 hour", "", "", "1 hour 30 minutes", "160", "", "2 hours", "", "",
           "2 hours 30 minutes", "", "", ""}}});
    lab::test::setResultReportGlobals();
    // A fixed entry time (a save takes the clock's), so two runs print alike.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(visit.entrySerial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("serumpanels.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    if (argc > 2 && QByteArray(argv[2]) == "sheets")
        pictureSheets(QDir(QString::fromLocal8Bit(argv[1])), visit.detailSerials);
    return 0;
}
