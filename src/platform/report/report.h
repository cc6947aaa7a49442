#pragma once

#include "platform/report/page.h"
#include "platform/report/section.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace lab::db {
class Recordset;
}

namespace lab::report {

namespace detail {
class Engine;
}

// The sheet a layout is printed on; margins in twips.
struct PageSettings
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int leftMargin = 1440;
    int topMargin = 1440;
    int rightMargin = 1440;
    int bottomMargin = 1440;

    // The sheet in twips, turned as printed.
    QSizeF paperTwips() const;
};

// Where a layout's rows come from: a recordset its caller hands over. The
// layout reads it from its first row to its end, moving it as it goes, so a
// sub-report given its master's recordset reads the same rows.
class DataControl
{
public:
    void setRecordset(std::shared_ptr<db::Recordset> recordset) { m_recordset = std::move(recordset); }
    const std::shared_ptr<db::Recordset> &recordset() const { return m_recordset; }

private:
    std::shared_ptr<db::Recordset> m_recordset;
};

struct RunOptions
{
    // Each page as it is finished (its page count may still be pending).
    std::function<void(const Page &)> pageDone;
    // Now and then while laying out: a preview lets events run here, so
    // that Stop can be pressed.
    std::function<void()> progress;
};

// A banded layout: report header and footer, page header and footer, group
// headers and footers, and the detail band once per row. A layout is a
// subclass that builds its bands and controls in its constructor and hooks
// its code to the bands' events; one instance serves one run.
//
// Events come in this order: ActiveReport_ReportStart; for each band laid
// out, its Format, then (placed on its page) BeforePrint, then AfterPrint;
// ActiveReport_ReportEnd. On the first page the report header comes before
// the page header. Groups break where the value of their column changes
// between consecutive rows; the rows are never sorted.
class Report
{
public:
    explicit Report(const QString &name);
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const QString &name() const { return m_name; }
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    PageSettings &pageSettings() { return m_pageSettings; }
    const PageSettings &pageSettings() const { return m_pageSettings; }
    int printWidth() const { return m_printWidth; }
    void setPrintWidth(int twips) { m_printWidth = twips; }

    // The bands every layout has, under the names the layouts use.
    Section *const ReportHeader;
    Section *const PageHeader;
    Section *const Detail;
    Section *const PageFooter;
    Section *const ReportFooter;

    struct Group
    {
        Section *header;
        Section *footer;
    };
    // A group level inside those added before it.
    Group addGroup(const QString &headerName, const QString &footerName, const QString &dataField);
    int groupCount() const { return int(m_groups.size()); }
    Group group(int level) const { return m_groups[size_t(level)]; }

    // Every band, in the order they stand in the layout.
    QList<Section *> sections() const;
    Section *section(QStringView name) const;
    // A control of any band; typed look-ups raise lab::Error when there is
    // no such control of that kind.
    Control *control(QStringView name) const;
    Label *label(QStringView name) const;
    Field *field(QStringView name) const;
    Line *line(QStringView name) const;
    Shape *shape(QStringView name) const;
    Picture *picture(QStringView name) const;
    CheckBox *checkBox(QStringView name) const;
    SubReport *subReport(QStringView name) const;
    PageBreak *pageBreak(QStringView name) const;

    DataControl &dataControl() { return m_data; }
    const DataControl &dataControl() const { return m_data; }

    // Named values a caller hands the layout (date captions, headings,
    // notes), read by hooks and by fields bound to them.
    void setParameter(const QString &name, const QVariant &value) { m_parameters.insert(name, value); }
    QVariant parameter(const QString &name) const { return m_parameters.value(name); }

    // Tools of the layout's own on its preview's toolbar (a refresh, say),
    // added when the preview opens; a click runs ActiveReport_ToolbarClick
    // with the tool's caption.
    void addTool(const QString &caption) { m_tools << caption; }
    const QStringList &tools() const { return m_tools; }
    void toolbarClick(const QString &caption) { ActiveReport_ToolbarClick(caption); }

    // While a run lays out: the page being filled.
    int pageNumber() const { return m_pageNumber; }
    // In a band's Format: how much of the page is left below what is laid
    // out so far, down to the page footer, in twips (a band that then goes
    // on to a new page has that page's whole body). A sub-report is laid
    // out as one strip with no page: no end to it.
    double roomLeftOnPage() const { return m_roomLeftOnPage; }

    // Lays the layout out; hooks' errors come through as they were raised.
    Document run(const RunOptions &options = {});
    bool isRunning() const { return m_running; }
    // Ends a run at the next band; the pages so far are the document.
    void stop() { m_stopRequested = true; }
    bool isStopRequested() const { return m_stopRequested; }

protected:
    virtual void ActiveReport_ReportStart() {}
    virtual void ActiveReport_ReportEnd() {}
    // A tool of the layout's own was clicked. The preview holding the layout
    // may be closed by what a click starts: do that after the click returns.
    virtual void ActiveReport_ToolbarClick(const QString &caption) {}

private:
    friend class detail::Engine;
    template <class C>
    C *typed(QStringView name, ControlKind kind) const;

    QString m_name;
    QString m_caption;
    PageSettings m_pageSettings;
    int m_printWidth = 9360;
    std::vector<std::unique_ptr<Section>> m_owned;
    std::vector<Group> m_groups;
    DataControl m_data;
    QHash<QString, QVariant> m_parameters;
    QStringList m_tools;
    int m_pageNumber = 0;
    double m_roomLeftOnPage = 0;
    bool m_running = false;
    bool m_stopRequested = false;
};

} // namespace lab::report
