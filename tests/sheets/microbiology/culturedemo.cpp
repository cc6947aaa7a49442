// Shows the culture sheet over a saved type-2 row, for a person to look at
// (under a display of its own): culturedemo [picker|culture2] [seconds]
// With "picker" the medicine picker is open over the sensitivity list;
// "culture2" shows the second culture sheet with its picker, letters typed.
// culturedemo pdf <folder> writes the culture and PCR sections, each
// printed alone over a typical row, as PDF files instead.

#include "common/printedsections.h"
#include "platform/report/painter.h"
#include "platform/text/currency.h"
#include "sheets/microbiology/fculture.h"
#include "sheets/microbiology/fculture2.h"
#include "sheets/microbiology/medicinepicker.h"
#include "sheets/microbiology/register.h"
#include "culturefixture.h"
#include "printedsectionfixture.h"
#include "workstation.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <utility>

// Picks one of three routes from the first argument. The PDF route returns without an event loop;
// the two sheet routes queue their key presses and a quit, then run the loop. The station is
// declared before any sheet, so it is destroyed after them.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool picker = argc > 1 && QByteArray(argv[1]) == "picker";
    // A text that is no number gives 0, which closes the window almost at once. In the PDF route
    // the second argument is the folder, and this value goes unused.
    const int seconds = argc > 2 ? QByteArray(argv[2]).toInt() : 8;
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    lab::test::addMedicines(lab::gCnn, {{"AMK", "Amikacin"}, {"AMX", "Amoxicillin"}, {"CIP", "Ciprofloxacin"},
                                        {"GEN", "Gentamicin"}, {"IMP", "Imipenem"}, {"NIT", "Nitrofurantoin"}});
    // Serial 5 is the row the first sheet opens and also the first one the PDF route prints. The
    // fixture fills the lists up to ten medicines with empty texts.
    lab::test::saveCulture(lab::gCnn, 5,
                           lab::test::cultureRow("Urine (mid-stream)", "Escherichia coli grown.", "2",
                                                 {"Ciprofloxacin", "Gentamicin", "Nitrofurantoin"}, {"Ampicillin"},
                                                 "Colony count above 100,000/ml."));
    // Needs the folder too: "pdf" on its own falls through to the plain culture sheet.
    if (argc > 2 && QByteArray(argv[1]) == "pdf") {
        lab::text::registerTextTypes();
        lab::microbiology::registerSections();
        lab::test::saveCulture(lab::gCnn, 6,
                               lab::test::cultureRow("Pus", "No growth seen after 48 hours at 37'C.", "1", {}, {}, ""));
        // The statement names no columns, so the four values must follow the table's own column
        // order.
        const auto pcr = [](int serial, const char *result, const char *sample, const char *remarks) {
            lab::gCnn.execute(QStringLiteral(R"(INSERT INTO "tblPCRHepaBCTB" VALUES (?, ?, ?, ?))"),
                              {serial, QString::fromUtf8(result), QString::fromUtf8(sample), QString::fromUtf8(remarks)});
        };
        pcr(10, "HCV RNA Detected", "Sample Showing Specific C Fragment", "Viral load to follow.");
        pcr(11, "HBV DNA NOT Detected", "<H1> Method 1", "");
        pcr(12, "MTB Detected LOW", "RIF Resistance NOT Detected ", "");
        pcr(13, "MTB DNA NOT Detected", "Sputum for MTB DNA PCR", "");
        // Pairs each section with a serial saved above. Row 10 serves three sections, which shows
        // the same result in three layouts.
        const struct { const char *section; int serial; } prints[] = {
            {"A1Culture", 5}, {"A1Culture", 6}, {"A28FDiagHepaBCTB", 10}, {"A28FDiagHepaBCTB4", 10},
            {"A29FDiagHepaBCTB", 10}, {"A35FDiagHepaBCTB", 13}, {"A35FDiagHepaBCTB3", 11}, {"A35FDiagHepaBCTB6", 12}};
        for (const auto &p : prints) {
            const auto print = lab::test::printSection(
                lab::PrintedSections::instance().create(QString::fromLatin1(p.section), p.serial));
            // The serial in the name keeps sections printed twice apart, as in A1Culture-5.pdf and
            // A1Culture-6.pdf.
            const QString file = QDir(QString::fromLocal8Bit(argv[2]))
                                     .filePath(QStringLiteral("%1-%2.pdf").arg(QString::fromLatin1(p.section)).arg(p.serial));
            lab::report::exportPdf(print.doc, file);
        }
        return 0;
    }
    if (argc > 1 && QByteArray(argv[1]) == "culture2") {
        // The third value is the display order, which the first sheet's list does not have.
        lab::test::addMedicines2(lab::gCnn, {{"AMK", "Amikacin", "1"},
                                             {"CAZ", "Ceftazidime", "2"},
                                             {"CIP", "Ciprofloxacin", "3"},
                                             {"GEN", "Gentamicin", "4"},
                                             {"IMP", "Imipenem", "5"},
                                             {"AMP", "Ampicillin", "6"}});
        // Serial 5 can be used again because this row goes to a table of its own. Medicines and
        // letters pair up by position: Amikacin with S, Ampicillin with R.
        lab::test::saveCulture2(lab::gCnn, 5,
                                lab::test::culture2Row("Pus (wound swab)", "Pus cells +++\nGram negative rods seen.",
                                                       "Heavy growth after 24 hours at 37'C.", "2",
                                                       "Pseudomonas aeruginosa", {"Amikacin", "Ampicillin"}, {"S", "R"},
                                                       "Sensitivity by disc diffusion."));
        station.logInAsManager(); // the import button shows for managers
        lab::microbiology::FCulture2 sheet;
        sheet.setWindowTitle(QStringLiteral("Pus Culture & Sensitivity  For Patinet Id: A012.  (Amina Bibi)"));
        sheet.txtDetailSerial->setText(QStringLiteral("5"));
        sheet.show();
        // Queued now but run by app.exec below, half a second later, when the window has had time
        // to appear. The sheet is captured by reference and outlives the loop, being local to the
        // same block.
        QTimer::singleShot(500, [&] {
            sheet.cmdSave->setFocus();
            QTest::keyClick(sheet.cmdSave, 'n');
            sheet.testField(7)->setFocus();
            // F1 in this box opens the picker, so it has to come before the grid is used.
            QTest::keyClick(sheet.testField(7), Qt::Key_F1);
            QTableWidget *grid = sheet.grdMediCodes->grid();
            // The first pair is spelled out so that the type of the list can be deduced; the
            // others follow it.
            for (const auto &[row, letter] : {std::pair{0, 's'}, {1, 's'}, {2, 'i'}, {5, 'r'}}) {
                // The key acts on the current cell, so the Select column of the row is made
                // current before the letter is typed.
                grid->setCurrentCell(row, lab::microbiology::MedicinePicker::Select);
                QTest::keyClick(grid, letter);
            }
        });
        // Counted from here and not from the key presses, so a run of one second leaves about half
        // a second with the picker filled.
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        return app.exec();
    }
    lab::microbiology::FCulture sheet;
    sheet.setWindowTitle(QStringLiteral("Urine Culture & Sensitivity  For Patinet Id: A012.  (Amina Bibi)"));
    sheet.txtDetailSerial->setText(QStringLiteral("5"));
    sheet.show();
    QTimer::singleShot(500, [&] {
        sheet.cmdSave->setFocus();
        QTest::keyClick(sheet.cmdSave, 'n');
        // Without "picker" the run stops here and leaves the sheet itself in view.
        if (!picker)
            return;
        sheet.testField(6)->setFocus();
        QTest::keyClick(sheet.testField(6), Qt::Key_F1);
        QTableWidget *grid = sheet.grdMediCodes->grid();
        // This picker is marked with the space bar, where the second sheet's takes a letter. The
        // rows are visited out of their list order.
        for (int row : {3, 0, 5}) {
            grid->setCurrentCell(row, lab::microbiology::MedicinePicker::Select);
            QTest::keyClick(grid, Qt::Key_Space);
        }
    });
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
