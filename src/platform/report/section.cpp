/*
 * Fills a band with controls, from rows of a definition table or through the single add functions,
 * and keeps them findable by name. Both ways end in adopt, which takes ownership, refuses a name
 * the band already has and ties the control to its band. The control list keeps the order of
 * adding and the name index points at the same objects, so the two must change together.
 */
#include "platform/report/section.h"

#include "platform/text/error.h"

#include <QtMath>

namespace lab::report {

namespace {

void applyLook(TextControl &c, const ControlDef &def)
{
    Font font;
    font.name = QString::fromUtf8(def.face);
    font.size = def.size;
    font.bold = def.look & Look::Bold;
    font.italic = def.look & Look::Italic;
    font.underline = def.look & Look::Underline;
    c.setFont(font);
    c.setForeColor(QColor::fromRgb(def.color));
    // Right wins when a row asks for both; with neither, the control keeps the alignment it was
    // built with.
    if (def.look & Look::Right)
        c.setAlignment(TextAlign::Right);
    else if (def.look & Look::Center)
        c.setAlignment(TextAlign::Center);
}

void applyPen(DrawnControl &c, const ControlDef &def)
{
    // Dotted wins over Dashed; with neither, the control's own line style stays.
    if (def.look & Look::Dotted)
        c.setLineStyle(LineStyle::Dot);
    else if (def.look & Look::Dashed)
        c.setLineStyle(LineStyle::Dash);
    c.setLineColor(QColor::fromRgb(def.color));
    c.setGrowsWithBand(def.look & Look::FollowsBand);
}

} // namespace

Section::Section(Report *report, SectionType type, const QString &name)
    : m_report(report)
    , m_type(type)
    , m_name(name)
{
}

Section::~Section() = default;

void Section::adopt(std::unique_ptr<Control> control)
{
    // Names clash in any letter case, "Total" with "TOTAL" for one. The check precedes every
    // change, so a refused control is destroyed and the band stays as it was.
    const QString key = nameKey(control->name());
    if (m_byName.contains(key))
        throw Error(ErrorCode::BadArguments, QStringLiteral("Two controls are named ") + control->name());
    control->m_section = this;
    // The pointer is taken before the move below empties `control`. It stays valid as the list
    // grows, because the list moves its owning pointers and not the controls.
    m_byName.insert(key, control.get());
    m_controls.push_back(std::move(control));
}

Control *Section::add(const ControlDef &def)
{
    const QString name = QString::fromUtf8(def.name);
    const QString source = QString::fromUtf8(def.source);
    Control *c = nullptr;
    switch (def.kind) {
    case ControlKind::Label: {
        auto *label = add(std::make_unique<Label>(name, source));
        applyLook(*label, def);
        c = label;
        break;
    }
    case ControlKind::Field: {
        auto *field = add(std::make_unique<Field>(name, source));
        applyLook(*field, def);
        field->setOutputFormat(QString::fromUtf8(def.format));
        c = field;
        break;
    }
    case ControlKind::CheckBox: {
        auto *box = add(std::make_unique<CheckBox>(name, source));
        applyLook(*box, def);
        c = box;
        break;
    }
    case ControlKind::Line: {
        auto *line = add(std::make_unique<Line>(name, def.left, def.top, def.width, def.height));
        applyPen(*line, def);
        c = line;
        break;
    }
    case ControlKind::Shape: {
        auto *shape = add(std::make_unique<Shape>(name));
        applyPen(*shape, def);
        c = shape;
        break;
    }
    case ControlKind::Picture:
        c = add(std::make_unique<Picture>(name));
        break;
    case ControlKind::SubReport:
        c = add(std::make_unique<SubReport>(name));
        break;
    case ControlKind::PageBreak:
        // For a page break, Hidden means disabled: it goes into the constructor, and the early
        // return skips the size and visibility set for other kinds.
        c = add(std::make_unique<PageBreak>(name, !(def.look & Look::Hidden)));
        c->setTop(def.top);
        return c;
    }
    // A line has its end points already; setGeometry would take the second one for a width and a
    // height.
    if (def.kind != ControlKind::Line)
        c->setGeometry(def.left, def.top, def.width, def.height);
    c->setVisible(!(def.look & Look::Hidden));
    return c;
}

void Section::add(std::initializer_list<ControlDef> defs)
{
    // Rows are added in table order. A duplicate name raises its error midway, with the rows
    // before it already in the band.
    for (const ControlDef &def : defs)
        add(def);
}

Label *Section::addLabel(const QString &name, const QString &caption, int left, int top, int width, int height)
{
    // The band owns the control from this call on; the pointer returned is for further settings
    // and must not be deleted.
    auto *c = add(std::make_unique<Label>(name, caption));
    c->setGeometry(left, top, width, height);
    return c;
}

Field *Section::addField(const QString &name, const QString &dataField, int left, int top, int width, int height)
{
    auto *c = add(std::make_unique<Field>(name, dataField));
    c->setGeometry(left, top, width, height);
    return c;
}

Line *Section::addLine(const QString &name, int x1, int y1, int x2, int y2)
{
    return add(std::make_unique<Line>(name, x1, y1, x2, y2));
}

Shape *Section::addShape(const QString &name, int left, int top, int width, int height)
{
    auto *c = add(std::make_unique<Shape>(name));
    c->setGeometry(left, top, width, height);
    return c;
}

Picture *Section::addPicture(const QString &name, int left, int top, int width, int height)
{
    auto *c = add(std::make_unique<Picture>(name));
    c->setGeometry(left, top, width, height);
    return c;
}

CheckBox *Section::addCheckBox(const QString &name, const QString &dataField, int left, int top, int width, int height)
{
    auto *c = add(std::make_unique<CheckBox>(name, dataField));
    c->setGeometry(left, top, width, height);
    return c;
}

SubReport *Section::addSubReport(const QString &name, int left, int top, int width, int height)
{
    auto *c = add(std::make_unique<SubReport>(name));
    c->setGeometry(left, top, width, height);
    return c;
}

PageBreak *Section::addPageBreak(const QString &name, int top, bool enabled)
{
    auto *c = add(std::make_unique<PageBreak>(name, enabled));
    c->setTop(top);
    return c;
}

// Measures the field's foot first, then stretches the frame and the band down to it. A field at
// 600 that wraps to 480, with a gap of 60, has its foot at 1140: a frame from 0 to 900 grows by
// 240, and a band of 1000 becomes 1140. A second call with the same text finds the frame at 1140
// and returns 0.
int Section::makeRoomForLine(Label *caption, Field *field, Shape *frame, int gap)
{
    caption->setHeight(field->height());
    // In a band that cannot grow, the field keeps its set height, so wrapped text asks for no
    // extra room.
    const double laidOut = m_canGrow ? field->grownHeight() : field->height();
    // Rounded up, so that a fraction of a twip is not cut off the field's foot.
    const int foot = qCeil(field->top() + laidOut) + gap;
    const int grown = qMax(0, foot - (frame->top() + frame->height()));
    frame->setHeight(frame->height() + grown);
    m_height = qMax(m_height, foot);
    return grown;
}

Control *Section::control(QStringView name) const
{
    return controlByKey(nameKey(name));
}

} // namespace lab::report
