// Shows the culture sheet over a saved type-2 row, for a person to look at
// (under a display of its own): culturedemo [picker] [seconds]
// With "picker" the medicine picker is open over the sensitivity list.
// culturedemo pdf <folder> writes the culture and PCR sections, each
// printed alone over a typical row, as PDF files instead.

#include "culturefixture.h"
#include "common/printedsections.h"
#include "platform/report/painter.h"
#include "platform/text/currency.h"
#include "printedsectionfixture.h"
#include "sheets/microbiology/register.h"
#include "sheets/microbiology/fculture.h"
#include "sheets/microbiology/medicinepicker.h"
#include "workstation.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool picker = argc > 1 && QByteArray(argv[1]) == "picker";
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 8;
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::test::addMedicines(lab::gCnn, {{"AMK", "Amikacin"}, {"AMX", "Amoxicillin"}, {"CIP", "Ciprofloxacin"},
                                        {"GEN", "Gentamicin"}, {"IMP", "Imipenem"}, {"NIT", "Nitrofurantoin"}});
    lab::test::saveCulture(lab::gCnn, 5,
                           lab::test::cultureRow("Urine (mid-stream)", "Escherichia coli grown.", "2",
                                                 {"Ciprofloxacin", "Gentamicin", "Nitrofurantoin"}, {"Ampicillin"},
                                                 "Colony count above 100,000/ml."));
    if (argc > 2 && QByteArray(argv[1]) == "pdf") {
        lab::text::registerTextTypes();
        lab::microbiology::registerSections();
        lab::test::saveCulture(lab::gCnn, 6,
                               lab::test::cultureRow("Pus", "No growth seen after 48 hours at 37'C.", "1", {}, {}, ""));
        const auto pcr = [](int serial, const char *result, const char *sample, const char *remarks) {
            lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblPCRHepaBCTB" VALUES (?, ?, ?, ?))"),
                              {serial, QString::fromUtf8(result), QString::fromUtf8(sample), QString::fromUtf8(remarks)});
        };
        pcr(10, "HCV RNA Detected", "Sample Showing Specific C Fragment", "Viral load to follow.");
        pcr(11, "HBV DNA NOT Detected", "<H1> Method 1", "");
        pcr(12, "MTB Detected LOW", "RIF Resistance NOT Detected ", "");
        pcr(13, "MTB DNA NOT Detected", "Sputum for MTB DNA PCR", "");
        const struct { const char *section; int serial; } prints[] = {
            {"A1Culture", 5}, {"A1Culture", 6}, {"A28FDiagHepaBCTB", 10}, {"A28FDiagHepaBCTB4", 10},
            {"A29FDiagHepaBCTB", 10}, {"A35FDiagHepaBCTB", 13}, {"A35FDiagHepaBCTB3", 11}, {"A35FDiagHepaBCTB6", 12}};
        for (const auto &p : prints) {
            const auto print = lab::test::printSection(
                lab::PrintedSections::instance().create(QString::fromLatin1(p.section), p.serial));
            const QString file = QDir(QString::fromLocal8Bit(argv[2]))
                                     .filePath(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(p.section)).arg(p.serial));
            lab::report::exportPdf(print.doc, file);
        }
        return 0;
    }
    lab::microbiology::FCulture sheet;
    sheet.setWindowTitle(QStringLiteral("Urine Culture & Sensitivity  For Patinet Id: A012.  (Amina Bibi)"));
    sheet.txtDetailSerial->setText(QStringLiteral("5"));
    sheet.show();
    QTimer::singleShot(500, [&] {
        sheet.cmdSave->setFocus();
        QTest::keyClick(sheet.cmdSave, 'n');
        if (!picker)
            return;
        sheet.testField(6)->setFocus();
        QTest::keyClick(sheet.testField(6), Qt::Key_F1);
        QTableWidget *grid = sheet.grdMediCodes->grid();
        for (int row : {3, 0, 5}) {
            grid->setCurrentCell(row, lab::microbiology::MedicinePicker::Select);
            QTest::keyClick(grid, Qt::Key_Space);
        }
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
