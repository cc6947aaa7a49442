/*
 * Checks a report's way from recordset to output: pages painted on an image, written as PDF,
 * refused for want of a printer, and shown in a preview window. The listing helper builds a report
 * with its rows, and a test either runs it for a Document or hands it to showPreview, which runs
 * it. Events are handled while that run goes on, so a test that acts during a run queues a zero
 * timer before calling showPreview. Previews are found and closed by report name, so each test
 * that opens one uses its own name and closes it at the end.
 */
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"
#include "platform/text/error.h"
#include "reportfixture.h"
#include "testmain.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace lab::report;
using lab::db::ColumnType;
using lab::test::makeRows;

namespace {

// A listing of `rows` numbered rows, 13 to a page.
std::unique_ptr<Report> listing(const QString &name, int rows)
{
    // With 13 rows to a page, 30 rows make pages of 13, 13 and 4, and 100 rows make 8 pages, the
    // last holding 9. The page counts in the tests rest on these heights, so changing one means
    // working the counts out again.
    auto r = std::make_unique<Report>(name);
    r->setCaption(QStringLiteral("Daily Listing"));
    r->Detail->setHeight(1000);
    r->Detail->addField(QStringLiteral("txtNo"), QStringLiteral("No"), 0, 0, 1000, 300);
    r->PageFooter->setHeight(600);
    r->PageFooter->addField(QStringLiteral("txtPage"), {}, 0, 0, 3000, 300)->setPageText(QStringLiteral("Page %1 Of %2"));
    QList<QVariantList> values;
    for (int i = 1; i <= rows; ++i)
        values << QVariantList{i};
    r->dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, values));
    return r;
}

QToolButton *button(QWidget *window, const char *name)
{
    return window->findChild<QToolButton *>(QString::fromLatin1(name));
}

// Gives 0 when f returns normally. An exception that is not a lab::Error passes through to the
// caller.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const lab::Error &e) {
        return e.number();
    }
    return 0;
}

} // namespace

class tst_ReportOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, before the first test function.
    void initTestCase() { lab::text::registerTextTypes(); }

    void painterPutsItemsWhereTheTwipsSay()
    {
        Page page;
        Item box;
        box.kind = Item::Kind::Box;
        box.rect = QRectF(1440, 2880, 1440, 720); // one inch from the left, two down
        box.fill = Qt::black;
        page.items << box;
        const QSizeF paper(4 * 1440, 4 * 1440);
        QImage image(400, 400, QImage::Format_RGB32); // 100 pixels an inch
        // A new QImage has undefined pixels, so without this fill the two white probes would mean
        // nothing.
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, page, paper, QRectF(0, 0, 400, 400));
        painter.end();
        // At 100 pixels an inch the box covers x 100 to 200 and y 200 to 250. The first probe lies
        // inside it, the second 10 pixels left of it, the third 10 pixels below.
        QCOMPARE(QColor(image.pixel(150, 225)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(90, 225)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(150, 260)), QColor(Qt::white));
    }

    void pdfHoldsEveryPage()
    {
        const Document doc = listing(QStringLiteral("Pdf"), 30)->run();
        QCOMPARE(doc.pages.size(), 3);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("listing.pdf"));
        exportPdf(doc, file);
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The lookahead keeps the page tree's /Pages nodes out of the count. Latin-1 turns each
        // byte into one character, so binary streams in the file cannot upset the search.
        const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(bytes));
        int count = 0;
        for (auto it = pages; it.hasNext(); it.next())
            ++count;
        QCOMPARE(count, 3);

        // The folders in this path do not exist in the fresh temporary directory, so the file
        // cannot be created.
        QCOMPARE(errorOf([&] { exportPdf(doc, dir.filePath(QStringLiteral("no/such/folder/x.pdf"))); }), FileAccessError);
    }

    void directPrintWithoutAPrinterSaysSo()
    {
        // The error can only be provoked where no default printer is set.
        if (hasDefaultPrinter())
            QSKIP("A printer is installed here");
        auto r = listing(QStringLiteral("Direct"), 3);
        int formats = 0;
        r->Detail->onFormat([&] { ++formats; });
        QCOMPARE(errorOf([&] { printDirect(*r); }), PrinterError);
        // The refusal must come before layout starts: no Detail section may have been formatted.
        QCOMPARE(formats, 0);
    }

    void previewPagesThroughTheLayout()
    {
        PreviewWindow *w = showPreview(listing(QStringLiteral("Listing"), 30));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Daily Listing"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->pageCount(), 3);
        QCOMPARE(w->currentPage(), 1);
        // Pages count from 0 here but from 1 in currentPage. The total in "Of 3" is known only
        // when the whole run is over, so this also shows that the run ended before showPreview
        // returned.
        QCOMPARE(w->document().pages[2].find(QStringLiteral("txtPage"))->text, QStringLiteral("Page 3 Of 3"));
        // With the run finished there is nothing left to stop.
        QVERIFY(!button(w, "cmdStop")->isEnabled());
        button(w, "cmdNextPage")->click();
        QCOMPARE(w->currentPage(), 2);
        button(w, "cmdLastPage")->click();
        QCOMPARE(w->currentPage(), 3);
        QVERIFY(!button(w, "cmdNextPage")->isEnabled());
        button(w, "cmdFirstPage")->click();
        QCOMPARE(w->currentPage(), 1);
        int refreshed = 0;
        w->addTool(QStringLiteral("&Refresh"), [&] { ++refreshed; })->click();
        QCOMPARE(refreshed, 1);

        // QPointer turns null when the window is destroyed. That may happen only after
        // closePreview returns, so QTRY_VERIFY keeps the event loop turning while it waits.
        QPointer<PreviewWindow> window(w);
        closePreview(QStringLiteral("Listing"));
        QTRY_VERIFY(window.isNull());
        QCOMPARE(findPreview(QStringLiteral("Listing")), nullptr);
    }

    // A layout's own tools stand on its preview's toolbar; a click reaches
    // the layout with the tool's caption.
    void aLayoutsToolsReachItFromThePreview()
    {
        struct Tooled : Report
        {
            Tooled()
                : Report(QStringLiteral("Tooled"))
            {
                addTool(QStringLiteral("&Refresh"));
                addTool(QStringLiteral("&Again"));
            }
            QStringList clicked;
            void ActiveReport_ToolbarClick(const QString &caption) override { clicked << caption; }
        };
        auto layout = std::make_unique<Tooled>();
        // Taken before the move below empties the unique_ptr. It is read only while the preview is
        // still open.
        Tooled *tooled = layout.get();
        layout->dataControl().setRecordset(makeRows({{QStringLiteral("No"), ColumnType::Long}}, {{1}}));
        PreviewWindow *w = showPreview(std::move(layout));
        QVERIFY(w);
        QToolButton *again = nullptr;
        for (QToolButton *b : w->findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("&Again"))
                again = b;
        QVERIFY(again);
        again->click();
        // The caption arrives with its ampersand, just as it was given to addTool.
        QCOMPARE(tooled->clicked, QStringList{QStringLiteral("&Again")});
        closePreview(QStringLiteral("Tooled"));
    }

    void stopEndsTheRunWithThePagesSoFar()
    {
        // Queued first because showPreview returns only when the run ends; the timer fires from
        // within the run and finds the window by name.
        QTimer::singleShot(0, [] { button(findPreview(QStringLiteral("Long")), "cmdStop")->click(); });
        PreviewWindow *w = showPreview(listing(QStringLiteral("Long"), 2000));
        QVERIFY(w);
        QVERIFY(w->document().stopped);
        QVERIFY(w->pageCount() >= 1);
        // All 2000 rows would fill 154 pages, so fewer than 100 proves that the run was cut short.
        QVERIFY(w->pageCount() < 100);
        QCOMPARE(w->currentPage(), 1);
        closePreview(QStringLiteral("Long"));
    }

    // A new run of a layout closes the preview whose run is still going.
    void aNewRunReplacesARunningOne()
    {
        QPointer<PreviewWindow> second;
        // This second showPreview runs nested inside the first one, while the first is still
        // laying out its 2000 rows.
        QTimer::singleShot(0, [&] { second = showPreview(listing(QStringLiteral("Twice"), 100)); });
        QPointer<PreviewWindow> first = showPreview(listing(QStringLiteral("Twice"), 2000));
        // Holds whether the first call returned null or a window that is deleted a little later.
        QTRY_VERIFY(first.isNull());
        QVERIFY(second);
        QVERIFY(!second->document().stopped);
        QCOMPARE(second->pageCount(), 8);
        QCOMPARE(findPreview(QStringLiteral("Twice")), second.data());
        closePreview(QStringLiteral("Twice"));
    }
};

LAB_TEST_MAIN(tst_ReportOutput)
#include "tst_reportoutput.moc"
