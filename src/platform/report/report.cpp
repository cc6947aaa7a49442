/*
 * Builds a layout's bands, finds bands and controls by name, and passes the layout to an engine to
 * be laid out. One list owns the bands in order of creation; the public band pointers and the
 * group list point into it. Groups nest in the order they are added, so the order of addGroup
 * calls decides where their bands stand.
 */
#include "platform/report/report.h"

#include "platform/report/engine.h"
#include "platform/text/error.h"

namespace lab::report {

QSizeF PageSettings::paperTwips() const
{
    const QSizeF points = QPageSize(paper).size(QPageSize::Point);
    // A point is 20 twips: A4, 595 by 842 points, gives 11900 by 16840, and landscape swaps the
    // two.
    const QSizeF twips = points * 20.0;
    return orientation == QPageLayout::Landscape ? twips.transposed() : twips;
}

Report::Report(const QString &name)
    : ReportHeader(new Section(this, SectionType::ReportHeader, QStringLiteral("ReportHeader")))
    , PageHeader(new Section(this, SectionType::PageHeader, QStringLiteral("PageHeader")))
    , Detail(new Section(this, SectionType::Detail, QStringLiteral("Detail")))
    , PageFooter(new Section(this, SectionType::PageFooter, QStringLiteral("PageFooter")))
    , ReportFooter(new Section(this, SectionType::ReportFooter, QStringLiteral("ReportFooter")))
    , m_name(name)
    , m_caption(name)
{
    // From here the list deletes the bands, so the public pointers must not be deleted elsewhere.
    for (Section *s : {ReportHeader, PageHeader, Detail, PageFooter, ReportFooter})
        m_owned.emplace_back(s);
}

Report::~Report() = default;

Report::Group Report::addGroup(const QString &headerName, const QString &footerName, const QString &dataField)
{
    auto *header = new Section(this, SectionType::GroupHeader, headerName);
    m_owned.emplace_back(header);
    auto *footer = new Section(this, SectionType::GroupFooter, footerName);
    m_owned.emplace_back(footer);
    header->setDataField(dataField);
    m_groups.push_back({header, footer});
    // Returned as a copy of two pointers, which stays good when a later group makes the vector
    // move its entries.
    return m_groups.back();
}

QList<Section *> Report::sections() const
{
    QList<Section *> result{ReportHeader, PageHeader};
    for (const Group &g : m_groups)
        result << g.header;
    result << Detail;
    // Footers close from the innermost group outwards: groups A and B, added in that order, give A
    // header, B header, Detail, B footer, A footer.
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        result << it->footer;
    result << PageFooter << ReportFooter;
    return result;
}

Section *Report::section(QStringView name) const
{
    // Band names are not checked for duplicates; the first match in layout order wins.
    for (Section *s : sections())
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

Control *Report::control(QStringView name) const
{
    const QString key = Section::nameKey(name);
    // Control names are unique within a band, not across bands. This searches in order of
    // creation, so the fixed bands come before those of groups.
    for (const auto &s : m_owned)
        if (Control *c = s->controlByKey(key))
            return c;
    return nullptr;
}

template <class C>
C *Report::typed(QStringView name, ControlKind kind) const
{
    Control *c = control(name);
    // The kind check justifies the cast below; a control of another kind raises the same error as
    // a missing one.
    if (!c || c->kind() != kind)
        throw Error(ErrorCode::ItemNotFound, m_name + QStringLiteral(" has no control ") + name.toString());
    return static_cast<C *>(c);
}

Label *Report::label(QStringView name) const { return typed<Label>(name, ControlKind::Label); }
Field *Report::field(QStringView name) const { return typed<Field>(name, ControlKind::Field); }
Line *Report::line(QStringView name) const { return typed<Line>(name, ControlKind::Line); }
Shape *Report::shape(QStringView name) const { return typed<Shape>(name, ControlKind::Shape); }
Picture *Report::picture(QStringView name) const { return typed<Picture>(name, ControlKind::Picture); }
CheckBox *Report::checkBox(QStringView name) const { return typed<CheckBox>(name, ControlKind::CheckBox); }
SubReport *Report::subReport(QStringView name) const { return typed<SubReport>(name, ControlKind::SubReport); }
PageBreak *Report::pageBreak(QStringView name) const { return typed<PageBreak>(name, ControlKind::PageBreak); }

Document Report::run(const RunOptions &options)
{
    detail::Engine engine(*this);
    return engine.run(options);
}

} // namespace lab::report
