// Drives the open-format result window as a technician would, on the
// screen it is given: a visit found, results typed, a slide attached to one
// test, saved and shown. Writes what it saw for a person to look at:
// openformatgallery <folder> (window.png, preview.png, report PDF).

#include "common/globals.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/widgets/editgrid.h"
#include "platform/widgets/fieldeditor.h"
#include "receptionfixture.h"
#include "resultdocumentfixture.h"
#include "results/arpatientresultsof.h"
#include "results/frmentresultsopenformat.h"
#include "slipfixture.h"
#include "typing.h"
#include "workstation.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using W = lab::results::frmEntResultsOpenFormat;

namespace {

// The cursor moved with the arrow keys, so the document area follows it.
void moveTo(W &window, int row)
{
    // Keys go to whichever widget holds the focus, so the grid must have it before the first arrow
    // is sent.
    auto *grid = window.grdTestResults;
    grid->setFocus();
    // Each pass sends one arrow towards the target and ends only when the current row equals it,
    // so `row` must be one the cursor can reach. From row 3 to row 1 it sends two Ups.
    while (grid->currentRow() != row) {
        // The focus widget is looked up again for every key, since handling the previous one may
        // have moved the focus.
        QTest::keyClick(QApplication::focusWidget(), grid->currentRow() < row ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    QApplication::processEvents();
}

// Replaces the result of one row by keystrokes rather than by setting the cell, so the window's
// own edit handling runs.
void typeResult(W &window, int row, const QString &text)
{
    auto *grid = window.grdTestResults;
    moveTo(window, row);
    grid->goToCell(row, W::ColResult);
    grid->beginEdit();
    // Selects the whole old result, so the first key typed overwrites it; an empty cell gives a
    // selection of length 0.
    grid->setEditorSelection(0, int(grid->text(row, W::ColResult).size()));
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// A slide: a stained field with a scale bar, as a camera would give it.
void writeSlide(const QString &path)
{
    QImage image(480, 240, QImage::Format_RGB32);
    image.fill(QColor(250, 235, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        // Colours and positions come from `i` alone, so every run draws the same slide. For i = 10
        // the red is 180 + 70 % 60 = 190, the green 60 + 130 % 50 = 90, and the centre below is
        // (80, 160).
        painter.setBrush(QColor(180 + (i * 7) % 60, 60 + (i * 13) % 50, 150));
        painter.drawEllipse(QPointF((i * 53) % 460 + 10, (i * 37) % 220 + 10), 14, 10);
    }
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(380, 220, 460, 220);
    painter.drawText(QPointF(380, 210), QStringLiteral("50 um"));
    // The painter must let go of the image before it is saved.
    painter.end();
    // 3780 dots per metre is about 96 dpi, which makes the 480 x 240 picture 5 x 2.5 inches.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    // Constructed before the argument count is checked, because Qt takes its own options out of
    // `argc` and `argv`.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: openformatgallery <folder>\n");
        return 2;
    }
    lab::test::isolateUserFolders();
    lab::test::Workstation station;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    lab::test::addSampleCatalogue(lab::gCnn);
    lab::test::setSlipGlobals();
    station.logInAsManager();
    lab::gEntryDate = QDate(2024, 3, 15);
    // The 10.8 typed later for test 10 lies below this range of 12 to 16.
    lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "ResultMin" = 12, "ResultMax" = 16 WHERE "TestId" = 10)"));
    const QString slide = folder.filePath(QStringLiteral("slide.png"));
    writeSlide(slide);
    lab::gCnn.execute(QStringLiteral(R"(UPDATE "Tests" SET "TestDetailFileName" = ? WHERE "TestId" = 11)"), {slide});
    // Test 11, which carries the slide, is second in this list; the typing below fills rows 0, 2
    // and 3 and visits row 1 only to insert the format.
    const auto saved = lab::reception::saveNewEntry(
        lab::gCnn, lab::test::sampleContext(), lab::test::sampleFields(),
        {lab::test::line(10, QStringLiteral("Haemoglobin"), "150"),
         lab::test::line(11, QStringLiteral("Complete Blood Count"), "400"),
         lab::test::line(20, QStringLiteral("Blood Sugar"), "120.5"), lab::test::line(21, QStringLiteral("Urea"), "200")},
        QTime(9, 30));
    // Without a WHERE clause this clears the balance of every visit in the database.
    lab::gCnn.execute(QStringLiteral(R"(UPDATE "PatientEntry" SET "DueBalance" = 0)"));

    // Declared before the window, so it outlives it and still holds the requests printed at the
    // end.
    lab::ui::BoxGuard boxes;
    W window;
    window.resize(1300, 640);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.activateWindow();
    window.cmdSearchEntry->click();
    lab::test::typeInto(window.txtRsFields[W::BoxLabNo]->editor(), QStringLiteral("A001"));
    // The lab number is typed and the field then left, as a user would, before results are added.
    lab::test::leave(window.txtRsFields[W::BoxLabNo]->editor());
    QApplication::processEvents();
    window.cmdAddResults->click();
    QApplication::processEvents();
    typeResult(window, 0, QStringLiteral("10.8"));
    typeResult(window, 2, QStringLiteral("98"));
    typeResult(window, 3, QStringLiteral("28"));
    moveTo(window, 1);
    window.cmdInsertFormat->click();
    window.setSizeMode(W::SizeMode::None);
    QApplication::processEvents();
    QTest::qWait(300);
    window.grab().save(folder.filePath(QStringLiteral("window.png")));
    std::printf("window.png; the document area shows test %d, caption \"%s\"\n", window.shownDetailSerial(),
                qPrintable(window.FrameOleInput->title()));
    QTest::qWait(1500); // for a look at the screen

    // The same button that began the search above now saves, so this click must come after the
    // results are typed.
    window.cmdSearchEntry->click(); // "&Save And Show"
    QApplication::processEvents();
    QTest::qWait(800);
    // When no preview is found its picture is skipped, and the run goes on to the PDF.
    if (auto *preview = lab::report::findPreview(QStringLiteral("ARPatientResultsOF"))) {
        preview->resize(900, 1000);
        QTest::qWait(500);
        preview->grab().save(folder.filePath(QStringLiteral("preview.png")));
        std::printf("preview.png\n");
        QTest::qWait(1500);
    }
    // The PDF comes from a second layout filled from the database by the visit's serial, not from
    // the preview, so it shows what was actually stored.
    lab::results::ARPatientResultsOF layout;
    layout.dataControl().setRecordset(lab::results::openOpenFormatRows(saved.entrySerial));
    const auto doc = layout.run();
    const QString file = folder.filePath(QStringLiteral("openformat-ARPatientResultsOF.pdf"));
    lab::report::exportPdf(doc, file);
    std::printf("%s: %d page(s)\n", qPrintable(file), int(doc.pages.size()));
    for (const auto &box : boxes.requests())
        std::printf("box: %s | %s\n", qPrintable(box.title), qPrintable(box.text));
    // Reaching the end gives 0 whatever the pictures show; 2 means no folder was given and 1 that
    // the window never appeared.
    return 0;
}
