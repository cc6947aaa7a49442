#pragma once

#include "platform/report/colours.h"
#include "platform/report/controls.h"

#include <QColor>
#include <QHash>
#include <QRgb>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace lab::report {

class Report;

enum class SectionType { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class NewPage { None, Before, After, BeforeAfter };
enum class ColumnDirection { DownAcross, AcrossDown };

// How a control of a definition table looks; added together.
namespace Look {
inline constexpr unsigned Plain = 0;
inline constexpr unsigned Bold = 1;
inline constexpr unsigned Italic = 2;
inline constexpr unsigned Underline = 4;
inline constexpr unsigned Right = 8;
inline constexpr unsigned Center = 16;
inline constexpr unsigned Hidden = 32;  // invisible at the start of a run
inline constexpr unsigned Dotted = 64;  // lines and shapes
inline constexpr unsigned Dashed = 128;
inline constexpr unsigned FollowsBand = 256; // lines and shapes: the bottom keeps its distance from the band's
} // namespace Look

// Short names of the control kinds, for the rows of definition tables.
namespace Kinds {
inline constexpr auto L = ControlKind::Label;
inline constexpr auto F = ControlKind::Field;
inline constexpr auto Ln = ControlKind::Line;
inline constexpr auto S = ControlKind::Shape;
inline constexpr auto Pic = ControlKind::Picture;
inline constexpr auto Chk = ControlKind::CheckBox;
inline constexpr auto Sub = ControlKind::SubReport;
inline constexpr auto Brk = ControlKind::PageBreak;
} // namespace Kinds

// One row of a layout's control table. A line gives its two end points in
// place of left, top, width and height. `source` is a label's caption or
// the column a field or check box shows.
struct ControlDef
{
    ControlKind kind;
    const char *name;
    const char *source = "";
    int left = 0, top = 0, width = 0, height = 0;
    double size = 10;
    unsigned look = Look::Plain;
    QRgb color = Colours::Black;
    const char *face = "Arial";
    const char *format = "";
};

// A band of a layout: its controls, its height and the hooks the layout's
// code runs when the band is laid out (Format: visibility and sizes still
// count), before it is drawn (BeforePrint: what is drawn, not where) and
// after it is drawn (AfterPrint).
class Section
{
public:
    Section(Report *report, SectionType type, const QString &name);
    ~Section();
    Section(const Section &) = delete;
    Section &operator=(const Section &) = delete;

    Report *report() const { return m_report; }
    SectionType type() const { return m_type; }
    const QString &name() const { return m_name; }

    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Grows with fields and sub-reports that grow.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool grow) { m_canGrow = grow; }
    // Gets shorter by as much as its fields that shrink leave free at its
    // bottom.
    bool canShrink() const { return m_canShrink; }
    void setCanShrink(bool shrink) { m_canShrink = shrink; }
    // Starts a new page rather than be split, when it fits on one.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    NewPage newPage() const { return m_newPage; }
    void setNewPage(NewPage newPage) { m_newPage = newPage; }
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }

    // Group headers: the column whose change of value between consecutive
    // rows starts a new group. Empty: one group for all rows.
    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &column) { m_dataField = column; }
    // Group headers: laid out again at the top of each page the group
    // goes on to, under the page header.
    bool repeatsOnNewPage() const { return m_repeatsOnNewPage; }
    void setRepeatsOnNewPage(bool repeat) { m_repeatsOnNewPage = repeat; }
    // Group headers: never left at a page's foot without the first row they
    // head; when that row (or, for one that may be split, its first part)
    // does not fit under the header, both go on to the next page.
    bool keepsWithFirstDetail() const { return m_keepsWithFirstDetail; }
    void setKeepsWithFirstDetail(bool keep) { m_keepsWithFirstDetail = keep; }

    // Detail: several columns across the print width.
    int columnCount() const { return m_columnCount; }
    void setColumnCount(int count) { m_columnCount = qMax(1, count); }
    ColumnDirection columnDirection() const { return m_columnDirection; }
    void setColumnDirection(ColumnDirection direction) { m_columnDirection = direction; }
    int columnSpacing() const { return m_columnSpacing; }
    void setColumnSpacing(int twips) { m_columnSpacing = twips; }

    Control *add(const ControlDef &def);
    void add(std::initializer_list<ControlDef> defs);
    template <class C>
    C *add(std::unique_ptr<C> control)
    {
        C *raw = control.get();
        adopt(std::move(control));
        return raw;
    }
    Label *addLabel(const QString &name, const QString &caption, int left, int top, int width, int height);
    Field *addField(const QString &name, const QString &dataField, int left, int top, int width, int height);
    Line *addLine(const QString &name, int x1, int y1, int x2, int y2);
    Shape *addShape(const QString &name, int left, int top, int width, int height);
    Picture *addPicture(const QString &name, int left, int top, int width, int height);
    CheckBox *addCheckBox(const QString &name, const QString &dataField, int left, int top, int width, int height);
    SubReport *addSubReport(const QString &name, int left, int top, int width, int height);
    PageBreak *addPageBreak(const QString &name, int top, bool enabled = true);

    const std::vector<std::unique_ptr<Control>> &controls() const { return m_controls; }
    // By name, in any letter case.
    Control *control(QStringView name) const;
    // By a name already in small letters (nameKey): what a look-up over
    // every band asks of each.
    Control *controlByKey(const QString &key) const { return m_byName.value(key); }
    static QString nameKey(QStringView name) { return name.toString().toLower(); }

    // Makes room for a line that shows only for some rows at the foot of a
    // framed block: a caption and a field that may wrap, in this band. The
    // caption takes the field's height; the frame and the band reach `gap`
    // below the field as it will be laid out (taller when its text wraps),
    // and neither gets shorter. Returns how far the frame grew, so a layout
    // can grow something else by as much; called again for a later page,
    // it grows nothing more.
    int makeRoomForLine(Label *caption, Field *field, Shape *frame, int gap);

    void onFormat(std::function<void()> hook) { m_format = std::move(hook); }
    void onBeforePrint(std::function<void()> hook) { m_beforePrint = std::move(hook); }
    void onAfterPrint(std::function<void()> hook) { m_afterPrint = std::move(hook); }
    void format() const { if (m_format) m_format(); }
    void beforePrint() const { if (m_beforePrint) m_beforePrint(); }
    void afterPrint() const { if (m_afterPrint) m_afterPrint(); }

private:
    void adopt(std::unique_ptr<Control> control);

    Report *m_report;
    SectionType m_type;
    QString m_name;
    int m_height = 0;
    bool m_visible = true;
    bool m_canGrow = true;
    bool m_canShrink = false;
    bool m_keepTogether = false;
    NewPage m_newPage = NewPage::None;
    QColor m_backColor;
    QString m_dataField;
    bool m_repeatsOnNewPage = false;
    bool m_keepsWithFirstDetail = false;
    int m_columnCount = 1;
    ColumnDirection m_columnDirection = ColumnDirection::DownAcross;
    int m_columnSpacing = 0;
    std::vector<std::unique_ptr<Control>> m_controls;
    QHash<QString, Control *> m_byName; // hooks look controls up by name on every band
    std::function<void()> m_format, m_beforePrint, m_afterPrint;
};

} // namespace lab::report
