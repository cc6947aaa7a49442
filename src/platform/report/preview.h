#pragma once

#include "platform/report/page.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace lab::db {
class Recordset;
}

namespace lab::report {

class Report;
class PageView;

// The preview of one layout: it lays the layout out while it shows the
// pages done so far (Stop ends the run there), pages through them, zooms,
// prints through the printer dialog and exports a PDF. It is not modal: a
// child of the main window's work area when there is one, else a window of
// its own, titled with the layout's caption. It owns the layout.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(std::unique_ptr<Report> report, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    Report *report() const { return m_report.get(); }
    const QString &reportName() const { return m_name; }
    const Document &document() const { return m_document; }
    bool isRunning() const { return m_running; }
    int pageCount() const { return int(m_document.pages.size()); }
    int currentPage() const { return m_page; } // 1-based; 0 when there is none
    void showPage(int number);

    // Lays the layout out; returns when the run ends (events keep running
    // meanwhile). A layout's error is shown in an error box.
    void start();
    void stop();

    // Zoom: a factor (1 is the sheet's real size), or one of these.
    static constexpr double FitWidth = 0;
    static constexpr double WholePage = -1;
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

    void printWithDialog();
    void exportToPdf();

    // A button of the layout's own on the toolbar (a refresh, say).
    QToolButton *addTool(const QString &caption, std::function<void()> clicked);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildToolbar();
    void updateControls();
    void onZoomChosen(int index);

    std::unique_ptr<Report> m_report;
    QString m_name;
    Document m_document;
    int m_page = 0;
    double m_zoom = FitWidth;
    bool m_running = false;
    bool m_closeAfterRun = false;

    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_pageLabel = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_pdf = nullptr;
    QToolButton *m_stop = nullptr;
    QWidget *m_toolbar = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_view = nullptr;
};

// Shows the layout in a new preview and lays it out there. A preview of a
// layout of the same name closes first, its run stopped.
PreviewWindow *showPreview(std::unique_ptr<Report> report);
// The open preview of that layout, or null.
PreviewWindow *findPreview(const QString &name);
// Closes the preview of that layout, stopping its run; nothing when none.
void closePreview(const QString &name);
// Stops the run of that layout's preview; the pages so far stay.
void stopPreview(const QString &name);
// Gives the layout its rows, then prints it on the default printer without
// a dialog, or shows its preview in place of an open one of the same layout.
void sendReport(std::unique_ptr<Report> report, std::shared_ptr<db::Recordset> rows, bool print);

} // namespace lab::report
