// Writes the patient result report of a visit with a stone analysis (and one
// with components left out), the two urine ratios, the 24-hour volumes and
// a milk analysis as a PDF file, for a person to look at, and a picture of
// each sheet as an operator leaves it before saving:
// analysesgallery <folder>

#include "analysesfixture.h"
#include "platform/report/painter.h"
#include "results/arpatientresultsff.h"
#include "sheets/chemistry/register.h"
#include "workstation.h"

#include "sheetkit.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

#include <cstdio>

using lab::test::FixedTest;
using namespace lab::test::sheet;

namespace {

// The sheet over a new booked test, typed into as `typing` does, pictured.
void pictureSheet(const QString &folder, const char *name, int detailSerial, const std::function<void()> &typing)
{
    // The sheet is made by its registered name, so registerSheets() has to run before the first
    // call here. It gets no parent, which leaves the unique_ptr as its owner and closes it when
    // the picture is done.
    std::unique_ptr<lab::ResultSheet> sheet(lab::ResultSheets::instance().create(QString::fromLatin1(name), nullptr));
    sheet->setWindowTitle(QStringLiteral("Sample Test  For Patinet Id: A012.  (Amina Bibi)"));
    showOver(*sheet, detailSerial);
    // Keys go to whichever widget has the focus, so each run starts from the save button; `typing`
    // then carries on from where the 'n' leaves the focus.
    sheet->cmdSave->setFocus(Qt::OtherFocusReason);
    press('n');
    typing();
    // Handles events still queued by the typing, so that the picture shows their effect.
    QApplication::processEvents();
    // The file is named after the sheet alone; picturing the same sheet twice in one run would
    // overwrite the first picture.
    sheet->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Counted after QApplication is built, because it removes the options it recognises from argc
    // and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: analysesgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::chemistry::registerSections();
    const FixedTest stone{61, "Renal Stone Analysis", "tblStone"};
    const FixedTest calcium{64, "Urine Calcium/Creatinine Ratio", "tblUrineCalCreaRatio"};
    const FixedTest protein{62, "Urine Protein/Creatinine Ratio", "tblUrineProCreaRatio"};
    const FixedTest protein1{63, "Urine Protein/Creatinine (mg/dl)", "tblUrineProCreaRat1"};
    const FixedTest volume{65, "24 Hour Urine Protein", "tblVolume"};
    const FixedTest vma{66, "24 Hour Urine VMA", "tblVolumeTag"};
    const FixedTest milk{67, "Breast Milk Analysis", "tblMilkAnalysis"};
    // The stone analysis is booked twice, once for a full row and once for a sparse one, but goes
    // into the catalogue only once below.
    const QList<FixedTest> tests{stone, stone, calcium, protein, protein1, volume, vma, milk};
    lab::test::addFixedTests(lab::gCnn, {stone, calcium, protein, protein1, volume, vma, milk});
    int serial = 0;
    // Blood Sugar's serial comes first, so tests[i] has d[i + 1]: the two stones are d[1] and
    // d[2], and the milk analysis is d[8].
    const QList<int> d = lab::test::bookVisit(lab::gCnn, tests, &serial);
    const QString mixed = QStringLiteral("Received Specimen Consists Of: \n         Uric Acid=70% \n"
                                         "   Calcium Oxalate=30%");
    const auto save = [](const QString &table, int detail, const QStringList &values) {
        lab::test::saveResultRow(lab::gCnn, table, detail, values);
    };
    // Values are matched to columns by position: the specimen text, ten component results, then
    // the conclusion.
    save(QStringLiteral("tblStone"), d[1],
         {QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \nONE HARD BROWN STONE, 8 X 6 MM."), "Positive", "Positive",
          "Positive", "Negative", "Negative", "Traces", "Negative", "Negative", "Negative", "Negative", mixed});
    // Components left out are still given as empty text, which keeps the later results in their
    // own columns.
    save(QStringLiteral("tblStone"), d[2],
         {QStringLiteral("RECEIVED SPECIMEN CONSISTS OF \nTWO SMALL STONES."), "Positive", "", "", "Negative", "",
          "", "", "Negative", "", "", ""});
    // The third value is the first divided by the second, stored ready-made: 10 / 3 here, 150 / 7
    // = 21.4286 and 15 / 70 = 0.2143 below.
    save(QStringLiteral("tblUrineCalCreaRatio"), d[3], {"10", "3", "3.33333333333333", ""});
    save(QStringLiteral("tblUrineProCreaRatio"), d[4], {"150", "7", "21.4286", "Early morning sample."});
    // This test's code is tblUrineProCreaRat1, yet its row goes into the same table as d[4]'s;
    // DetailSerial tells the two apart. The VMA row, with code tblVolumeTag, shares tblVolume in
    // the same way.
    save(QStringLiteral("tblUrineProCreaRatio"), d[5], {"15", "70", "0.2143", ""});
    save(QStringLiteral("tblVolume"), d[6], {"1500", "150 mg", ""});
    save(QStringLiteral("tblVolume"), d[7], {"1200", "6 mg", "Collected in acid."});
    save(QStringLiteral("tblMilkAnalysis"), d[8],
         {"Breast Milk", "25.0", QStringLiteral("Color Clear, No Clot Seen. XANTHOCHROMASIA \nNegative.\n"), "0",
          "0", "60", "Pus cells 2-4/HPF.", "", "Repeat after a week."});
    lab::test::setResultReportGlobals();
    // A fixed entry time (a save takes the clock's), so two runs print alike.
    const QVariantMap changes = {{QStringLiteral("PatientNo"), QStringLiteral("A012")},
                                 {QStringLiteral("EntryDate"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))}};
    const auto rows = lab::test::copyRows(*lab::results::openPatientResultRows(serial), changes);
    const auto doc = lab::test::printResults(std::make_unique<lab::results::ARPatientResultsFF>(), rows);
    const QString file = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("analyses.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));

    lab::chemistry::registerSheets();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const auto keys = [](std::initializer_list<Qt::Key> list) {
        for (Qt::Key k : list)
            press(k);
    };
    // Uric acid, calcium and oxalate positive, down to the proposed conclusion.
    pictureSheet(folder, "FStone", 9001, [&] {
        press(Qt::Key_F5);
        type(QStringLiteral("111"));
        // Seven presses, for components 4 to 10; with the three answers typed above, that accounts
        // for all ten.
        for (int i = 4; i <= 10; ++i)
            press(Qt::Key_Down);
    });
    pictureSheet(folder, "FUrineCalCreaRatio", 9002, [&] {
        type(QStringLiteral("10"));
        keys({Qt::Key_Return});
        type(QStringLiteral("3"));
        keys({Qt::Key_Return, Qt::Key_Return});
        type(QStringLiteral("Random sample."));
    });
    pictureSheet(folder, "FUrineProCreaRatio", 9003, [&] {
        type(QStringLiteral("150"));
        keys({Qt::Key_Return});
        type(QStringLiteral("7"));
        keys({Qt::Key_Return});
    });
    // No Return follows the last text, so the picture catches that box still being edited.
    pictureSheet(folder, "FVolume", 9004, [&] {
        type(QStringLiteral("1500"));
        keys({Qt::Key_Return});
        type(QStringLiteral("150m"));
    });
    pictureSheet(folder, "FMilkAnalysis", 9005, [&] {
        // A Return with nothing typed moves on from the first box, leaving its content as the
        // sheet set it.
        keys({Qt::Key_Return});
        type(QStringLiteral("25"));
        keys({Qt::Key_Return, Qt::Key_F5});
        type(QStringLiteral("1.2"));
        keys({Qt::Key_Return, Qt::Key_Return});
        type(QStringLiteral("60"));
    });
    return 0;
}
