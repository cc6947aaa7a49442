/*
 * Shows a report in a window while it is still being laid out, and keeps a table of the open
 * previews by report name. showPreview closes the earlier preview of that name, registers the new
 * window and calls start, which returns only when the run ends. During the run, finished pages
 * arrive in m_document through a callback and events are processed, so buttons and closing work in
 * the middle of it. m_running guards that time: printing and exporting wait, and a close first
 * stops the run and is carried out once start has finished.
 */
#include "platform/report/preview.h"

#include "platform/report/painter.h"
#include "platform/report/report.h"
#include "platform/text/error.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/windowregistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lab::report {

namespace {

constexpr int Gap = 12; // pixels of grey round the sheet

// The guarded pointers turn null when a window is destroyed, so a lookup cannot return a dead one.
QHash<QString, QPointer<PreviewWindow>> &openPreviews()
{
    static QHash<QString, QPointer<PreviewWindow>> previews;
    return previews;
}

} // namespace

// One sheet drawn at a scale, on grey.
class PageView : public QWidget
{
public:
    using QWidget::QWidget;

    void show(const Page *page, const QSizeF &paper, double pixelsPerTwip)
    {
        m_page = page;
        m_paper = paper;
        m_scale = pixelsPerTwip;
        // A sheet of 12240 by 15840 twips at 1/15 pixel per twip is 816 by 1056 pixels, and 840 by
        // 1080 with the grey on both sides. The scroll area takes its range from this fixed size.
        const QSize size(qRound(paper.width() * m_scale) + 2 * Gap, qRound(paper.height() * m_scale) + 2 * Gap);
        setFixedSize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        if (!m_page)
            return;
        const QRectF sheet(Gap, Gap, m_paper.width() * m_scale, m_paper.height() * m_scale);
        painter.fillRect(sheet, Qt::white);
        paintPage(painter, *m_page, m_paper, sheet);
    }

private:
    const Page *m_page = nullptr;
    QSizeF m_paper;
    double m_scale = 0.05;
};

// The name is read from m_report, since the parameter is already moved from. This relies on
// m_report being declared before m_name in the class.
PreviewWindow::PreviewWindow(std::unique_ptr<Report> report, QWidget *parent)
    : QWidget(parent)
    , m_report(std::move(report))
    , m_name(m_report->name())
{
    setObjectName(m_name);
    setWindowTitle(m_report->caption());
    // Filled in before any run, because the pages are shown against this paper size while run has
    // not yet returned its document.
    m_document.name = m_name;
    m_document.caption = m_report->caption();
    m_document.paper = m_report->pageSettings().paperTwips();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Needs the window's layout to exist, and has to come before addTool, which puts its buttons
    // on the bar made here.
    buildToolbar();
    for (const QString &tool : m_report->tools())
        addTool(tool, [this, tool] { m_report->toolbarClick(tool); });
    m_scroll = new QScrollArea(this);
    setFocusProxy(m_scroll); // the pages take the keys
    m_scroll->setObjectName(QStringLiteral("scrPages"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PageView;
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);
    updateControls();
}

PreviewWindow::~PreviewWindow()
{
    auto &previews = openPreviews();
    // A newer preview may hold the name by now, if this window was closed during its run and
    // lingered. Only its own entry may go.
    if (previews.value(m_name) == this)
        previews.remove(m_name);
}

void PreviewWindow::buildToolbar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    auto button = [&](const char *name, const QString &text, const QString &tip) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    m_first = button("cmdFirstPage", QStringLiteral("|<"), QStringLiteral("First Page"));
    m_previous = button("cmdPreviousPage", QStringLiteral("<"), QStringLiteral("Previous Page"));
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    row->addWidget(m_pageLabel);
    m_next = button("cmdNextPage", QStringLiteral(">"), QStringLiteral("Next Page"));
    m_last = button("cmdLastPage", QStringLiteral(">|"), QStringLiteral("Last Page"));
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("cboZoom"));
    // Each entry carries the value setZoom takes, so 75% is stored as 0.75. The first entry is the
    // one shown at the start and agrees with the initial m_zoom.
    m_zoomBox->addItem(QStringLiteral("Page Width"), FitWidth);
    m_zoomBox->addItem(QStringLiteral("Whole Page"), WholePage);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QString::number(percent) + QLatin1Char('%'), percent / 100.0);
    row->addWidget(m_zoomBox);
    m_print = button("cmdPrint", QStringLiteral("&Print..."), QStringLiteral("Print the report"));
    m_pdf = button("cmdExportPdf", QStringLiteral("Export P&DF..."), QStringLiteral("Save the report as a PDF file"));
    m_stop = button("cmdStop", QStringLiteral("&Stop"), QStringLiteral("Stop laying out the report"));
    // The stretch must stay last in the row: addTool inserts in front of it.
    row->addStretch(1);
    m_toolbar = bar;
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);

    connect(m_first, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    // activated comes only from a choice by the user, not from changing the box in code.
    connect(m_zoomBox, &QComboBox::activated, this, &PreviewWindow::onZoomChosen);
    connect(m_print, &QToolButton::clicked, this, &PreviewWindow::printWithDialog);
    connect(m_pdf, &QToolButton::clicked, this, &PreviewWindow::exportToPdf);
    connect(m_stop, &QToolButton::clicked, this, &PreviewWindow::stop);
}

QToolButton *PreviewWindow::addTool(const QString &caption, std::function<void()> clicked)
{
    auto *row = static_cast<QHBoxLayout *>(m_toolbar->layout());
    auto *b = new QToolButton(m_toolbar);
    b->setText(caption);
    b->setAutoRaise(true);
    // The last place in the row is the stretch, so added tools follow Stop in the order they were
    // added.
    row->insertWidget(row->count() - 1, b);
    connect(b, &QToolButton::clicked, this, std::move(clicked));
    return b;
}

void PreviewWindow::updateControls()
{
    const int count = pageCount();
    m_first->setEnabled(m_page > 1);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < count);
    m_last->setEnabled(m_page < count);
    // The plus sign says that more pages may follow: "Page 1 of 3+" during the run, "Page 1 of 3"
    // after it.
    m_pageLabel->setText(count == 0 ? QString()
                                    : QStringLiteral("Page %1 of %2%3").arg(m_page).arg(count).arg(m_running ? QStringLiteral("+") : QString()));
    m_print->setEnabled(!m_running && count > 0);
    m_pdf->setEnabled(!m_running && count > 0);
    m_stop->setEnabled(m_running);
}

void PreviewWindow::showPage(int number)
{
    const int count = pageCount();
    if (count == 0) {
        m_page = 0;
        m_view->show(nullptr, m_document.paper, 0.05);
        updateControls();
        return;
    }
    // Numbers outside the range are held at its ends, so callers may pass m_page - 1 or m_page + 1
    // unchecked.
    m_page = qBound(1, number, count);
    // Setting the same zoom again is what brings the new page into the view, at a freshly computed
    // scale.
    setZoom(m_zoom);
    updateControls();
}

void PreviewWindow::setZoom(double zoom)
{
    m_zoom = zoom;
    const QSizeF paper = m_document.paper;
    // Pixels per twip at real size: at 96 dots per inch 96 / 1440, or one pixel for 15 twips.
    const double actual = logicalDpiX() / 1440.0;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * Gap, 2 * Gap);
    double scale = zoom * actual;
    // The width of the vertical scroll bar is set aside even while it is hidden, so that its
    // appearance does not force a horizontal one. The lower bound of 1 keeps the scale positive in
    // a tiny window. For the whole page the smaller ratio wins: room of 876 by 636 for 12240 by
    // 15840 twips gives 636 / 15840, about 0.040.
    if (zoom == FitWidth)
        scale = qMax(1, room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width();
    else if (zoom == WholePage)
        scale = qMin(qMax(1, room.width()) / paper.width(), qMax(1, room.height()) / paper.height());
    const Page *page = m_page > 0 ? &m_document.pages[m_page - 1] : nullptr;
    m_view->show(page, paper, scale);
}

void PreviewWindow::onZoomChosen(int index)
{
    setZoom(m_zoomBox->itemData(index).toDouble());
}

void PreviewWindow::start()
{
    // Events run during a run, so a second call can arrive while the first is still on the stack.
    if (m_running)
        return;
    m_running = true;
    m_document.pages.clear();
    // Cleared together with the pages, since setZoom uses m_page as an index into them; 0 also
    // tells pageDone that nothing is shown yet.
    m_page = 0;
    updateControls();
    RunOptions options;
    options.pageDone = [this](const Page &page) {
        m_document.pages.append(page);
        // Only the first page is brought up by itself. Later ones just raise the count, so a
        // reader who has paged on is not moved.
        if (m_page == 0)
            showPage(1);
        updateControls();
    };
    // This lets clicks on Stop, paging and closing through while run holds the thread.
    options.progress = [] { QCoreApplication::processEvents(); };
    try {
        // The returned document replaces the pages gathered so far. If run throws, the assignment
        // does not happen and those pages stay.
        m_document = m_report->run(options);
    } catch (const lab::Error &e) {
        ui::errorBox(e, m_report->caption());
    }
    m_running = false;
    // The view has to be pointed at the pages of the returned document. The reader's page number
    // is kept, and with no pages at all the view goes empty.
    showPage(m_page == 0 ? 1 : m_page);
    // m_running is already false here; otherwise closeEvent would put the close off again.
    if (m_closeAfterRun)
        close();
}

void PreviewWindow::stop()
{
    if (m_running)
        m_report->stop();
}

void PreviewWindow::printWithDialog()
{
    // Repeats the condition of the button, because this method is public and can be called without
    // it.
    if (m_running || pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Without a chosen range both numbers go as 0, which printDocument takes as all pages.
    const bool range = printer.printRange() == QPrinter::PageRange;
    try {
        printDocument(m_document, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    } catch (const lab::Error &e) {
        ui::errorBox(e, m_report->caption());
    }
}

void PreviewWindow::exportToPdf()
{
    if (m_running || pageCount() == 0)
        return;
    const QString file = ui::saveFileName(this, QStringLiteral("Export PDF"), m_name + QStringLiteral(".pdf"),
                                          QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    try {
        exportPdf(m_document, file);
    } catch (const lab::Error &e) {
        ui::errorBox(e, m_report->caption());
    }
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // The run is still on the stack: end it, and close when it returns.
        stop();
        m_closeAfterRun = true;
        // In the work area the frame is hidden rather than the window alone, which would leave an
        // empty frame standing.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->hide();
        else
            hide();
        // Accepting now would let the window be deleted while start is still using it.
        event->ignore();
        return;
    }
    // Removed here and not left to the destructor, because deletion comes later and findPreview
    // should not return a closed window meanwhile.
    auto &previews = openPreviews();
    if (previews.value(m_name) == this)
        previews.remove(m_name);
    event->accept();
}

PreviewWindow *showPreview(std::unique_ptr<Report> report)
{
    // Taken first, because the report is moved into the window below.
    const QString name = report->name();
    closePreview(name);
    auto *window = new PreviewWindow(std::move(report));
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Registered before start, so that stopPreview and closePreview can reach the window during
    // its run.
    openPreviews().insert(name, window);
    if (QMdiArea *area = ui::WindowRegistry::instance().mdiArea()) {
        auto *frame = new QMdiSubWindow;
        frame->setAttribute(Qt::WA_DeleteOnClose);
        area->addSubWindow(frame);
        frame->setWidget(window);
        // Closing the window directly, as closePreview does, must take the frame along.
        QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
        const QSize room = area->viewport()->size();
        // In a work area 1000 wide the frame starts at 100 and is 900 wide, at full height.
        frame->setGeometry(room.width() / 10, 0, room.width() * 9 / 10, room.height());
        frame->show();
        area->setActiveSubWindow(frame);
    } else {
        window->show();
    }
    // The keyboard too: shown while a message box had the main window, the
    // preview would otherwise go behind whatever window asked for the focus
    // meanwhile, once the main window is active again.
    window->setFocus();
    // Events processed in start may lead to the window's destruction; the result is then null
    // instead of a dangling pointer.
    QPointer<PreviewWindow> guard(window);
    window->start();
    return guard.data();
}

PreviewWindow *findPreview(const QString &name)
{
    return openPreviews().value(name);
}

void closePreview(const QString &name)
{
    if (PreviewWindow *window = openPreviews().value(name)) {
        // The name is freed before closing, because a running preview only hides for now and a
        // successor may register under the same name at once.
        openPreviews().remove(name);
        window->close();
    }
}

void stopPreview(const QString &name)
{
    if (PreviewWindow *window = openPreviews().value(name))
        window->stop();
}

void sendReport(std::unique_ptr<Report> report, std::shared_ptr<db::Recordset> rows, bool print)
{
    // An open preview of this name closes when printing too, not only when a new preview replaces
    // it.
    closePreview(report->name());
    report->dataControl().setRecordset(std::move(rows));
    if (print)
        printDirect(*report);
    else
        showPreview(std::move(report));
}

} // namespace lab::report
