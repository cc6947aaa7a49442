/*
 * Holds what the controls of a printed layout show and works out how tall a field must be for its
 * text. A Field keeps a value, a format and the text made from the two; setting the value or the
 * format rebuilds the text, so either may come first. The height methods break that text into
 * lines and return a height without changing the control's own geometry. The remaining controls
 * store their settings, with a line turning its end points into a box and a picture loading its
 * image.
 */
#include "platform/report/controls.h"

#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/report/textlayout.h"
#include "platform/text/currency.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QDateTime>

namespace lab::report {

using lab::text::Currency;

Control::Control(ControlKind kind, const QString &name)
    : m_kind(kind)
    , m_name(name)
{
}

Control::~Control() = default;

void Control::setGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
}

Label::Label(const QString &name, const QString &caption)
    : TextControl(ControlKind::Label, name)
    , m_caption(caption)
{
}

Field::Field(const QString &name, const QString &dataField)
    : TextControl(ControlKind::Field, name)
    , m_dataField(dataField)
{
}

void Field::setOutputFormat(const QString &format)
{
    m_format = format;
    m_text = formatValue(m_value, m_format);
    // Cleared first, so a format that throws in the trial below leaves it false. The trial formats
    // a zero to learn whether the format suits numbers; holdsNumber uses the answer.
    m_numberFormat = false;
    if (!format.isEmpty())
        try {
            lab::text::formatNumber(0.0, format);
            m_numberFormat = true;
        } catch (const lab::Error &) {
            // a date's
        }
}

void Field::setValue(const QVariant &value)
{
    m_value = value;
    m_text = formatValue(value, m_format);
}

// The text is shown as given, without the format. It also becomes the value, so a later
// setOutputFormat will format it.
void Field::setText(const QString &text)
{
    m_text = text;
    m_value = text;
}

bool Field::holdsNumber() const
{
    // The second test covers a number whose format adds characters that stop the text from reading
    // as a number.
    return readsAsNumber(m_text) || (m_numberFormat && !m_text.isEmpty() && lab::text::isNumeric(m_value));
}

double Field::grownHeight() const
{
    const double own = height();
    // Numbers keep their designed height, as they are not to be broken over several lines.
    if (!m_canGrow || m_text.isEmpty() || holdsNumber())
        return own;
    const QStringList lines = breakText(m_text, font(), width(), wordWrap());
    if (lines.size() <= 1)
        return own;
    const TextMetrics metrics = metricsOf(font());
    // Text that fits in the designed height leaves it untouched. With room for two lines, a third
    // makes the field grow to the height of three.
    if (lines.size() <= linesShown(metrics, own))
        return own;
    return qMax(own, heightOfLines(metrics, int(lines.size())));
}

double Field::shrunkHeight() const
{
    const double own = height();
    if (!m_canShrink)
        return own;
    // An empty field gives up all its height, while any text keeps at least one line through the
    // qMax below. The qMin stops the result from exceeding the designed height.
    if (m_text.isEmpty())
        return 0;
    const QStringList lines = breakText(m_text, font(), width(), wordWrap() && !holdsNumber());
    return qMin(own, heightOfLines(metricsOf(font()), int(qMax(qsizetype(1), lines.size()))));
}

void Field::setSummary(SummaryFunc func, SummaryScope scope, const QString &group)
{
    // Records the request only; nothing is totalled here.
    m_summary = {func, scope, group};
}

QString Field::formatValue(const QVariant &value, const QString &format)
{
    if (db::isNullValue(value))
        return {};
    if (format.isEmpty())
        return db::valueText(value);
    try {
        // Money goes to the Currency overload, so the amount is formatted without passing through
        // a double.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return lab::text::formatNumber(value.value<Currency>(), format);
        switch (value.typeId()) {
        case QMetaType::QDateTime:
            return lab::text::formatDateTime(value.toDateTime(), format);
        case QMetaType::QDate:
            return lab::text::formatDate(value.toDate(), format);
        case QMetaType::QString: {
            // Text that reads as a number takes the format; other text stays.
            const QString text = value.toString();
            if (const auto number = Currency::parse(text))
                return lab::text::formatNumber(*number, format);
            return text;
        }
        case QMetaType::Bool:
            return db::valueText(value);
        default:
            if (lab::text::isNumeric(value))
                return lab::text::formatNumber(value.toDouble(), format);
            return db::valueText(value);
        }
    } catch (const lab::Error &) {
        // A format that does not suit the value (a date pattern on a number,
        // a number too large for money) leaves the value as it is.
        return db::valueText(value);
    }
}

CheckBox::CheckBox(const QString &name, const QString &dataField)
    : TextControl(ControlKind::CheckBox, name)
    , m_dataField(dataField)
{
}

bool CheckBox::isChecked() const
{
    if (db::isNullValue(m_value))
        return false;
    // Text is judged by its numeric value, since QVariant would take any text except an empty one,
    // "0" or "false" as true, even "0.00".
    if (m_value.typeId() == QMetaType::QString)
        return lab::text::val(m_value.toString()) != 0;
    return m_value.toBool();
}

Line::Line(const QString &name, int x1, int y1, int x2, int y2)
    : DrawnControl(ControlKind::Line, name)
{
    setPoints(x1, y1, x2, y2);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    // The box has no direction, so the flips remember it. From (10, 50) to (40, 20) the box is
    // left 10, top 20, 30 wide and 30 high, with only m_flipY set: the line rises to the right.
    m_flipX = x2 < x1;
    m_flipY = y2 < y1;
    setGeometry(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1), qAbs(y2 - y1));
}

Shape::Shape(const QString &name)
    : DrawnControl(ControlKind::Shape, name)
{
}

Picture::Picture(const QString &name)
    : Control(ControlKind::Picture, name)
{
}

bool Picture::loadPicture(const QString &path)
{
    QImage image;
    const bool loaded = !path.isEmpty() && image.load(path);
    // A failed load clears the earlier picture, so the control does not go on showing an image
    // that belongs to another path.
    m_picture = loaded ? image : QImage();
    return loaded;
}

SubReport::SubReport(const QString &name)
    : Control(ControlKind::SubReport, name)
{
}

// Destroying the owned Report needs its complete type, which this file includes.
SubReport::~SubReport() = default;

void SubReport::setReport(std::unique_ptr<Report> report)
{
    // Takes ownership and destroys any report held before, so pointers to the old one become
    // invalid.
    m_report = std::move(report);
}

PageBreak::PageBreak(const QString &name, bool enabled)
    : Control(ControlKind::PageBreak, name)
    , m_enabled(enabled)
{
}

} // namespace lab::report
