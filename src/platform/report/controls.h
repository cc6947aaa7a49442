#pragma once

#include "platform/report/font.h"
#include "platform/report/page.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace lab::report {

class Report;
class Section;

enum class ControlKind { Label, Field, Line, Shape, Picture, CheckBox, SubReport, PageBreak };

// A control of a band. Positions and sizes are twips from the band's top
// left corner. Whatever code sets stays set for the rest of the run: only
// bound values are refreshed from each row.
class Control
{
public:
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    ControlKind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    Section *section() const { return m_section; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips) { m_left = twips; }
    void setTop(int twips) { m_top = twips; }
    void setWidth(int twips) { m_width = twips; }
    void setHeight(int twips) { m_height = twips; }
    void setGeometry(int left, int top, int width, int height);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

protected:
    Control(ControlKind kind, const QString &name);

private:
    friend class Section;
    ControlKind m_kind;
    QString m_name;
    Section *m_section = nullptr;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
};

// What labels, fields and check boxes share: how their text looks.
class TextControl : public Control
{
public:
    const Font &font() const { return m_font; }
    Font &font() { return m_font; }
    void setFont(const Font &font) { m_font = font; }
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &color) { m_foreColor = color; }
    // Invalid: transparent.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }
    TextAlign alignment() const { return m_alignment; }
    void setAlignment(TextAlign alignment) { m_alignment = alignment; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }

protected:
    using Control::Control;

private:
    Font m_font;
    QColor m_foreColor = Qt::black;
    QColor m_backColor;
    TextAlign m_alignment = TextAlign::Left;
    bool m_wordWrap = true;
};

class Label : public TextControl
{
public:
    explicit Label(const QString &name, const QString &caption = {});
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }

private:
    QString m_caption;
};

enum class SummaryFunc { None, Sum, Count };
// What a summary adds up before it starts again: the whole report, one
// group of the named group header (the innermost when none is named), or
// one page. It adds every data row, shown or not; the field shows the
// total so far, so a footer shows the whole and a detail a running total.
// In a group header (or the report header) it shows the total of the rows
// the header heads, read ahead of them.
enum class SummaryScope { Report, Group, Page };

struct Summary
{
    SummaryFunc func = SummaryFunc::None;
    SummaryScope scope = SummaryScope::Report;
    QString group;
};

// A text box: bound to a column of the rows (refreshed for every band it
// is laid out in), to a summary of a column, to a report parameter, to the
// page number, or unbound and set by code. Its text is its value in its
// output format; code may set either.
class Field : public TextControl
{
public:
    explicit Field(const QString &name, const QString &dataField = {});

    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &column) { m_dataField = column; }
    const QString &outputFormat() const { return m_format; }
    void setOutputFormat(const QString &format);

    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value);
    const QString &text() const { return m_text; }
    // The value becomes the text as well.
    void setText(const QString &text);

    // It shows a figure: its text reads as a number (readsAsNumber), or it
    // has a number format and a value that is a number. A figure takes one
    // line, which the engine fits to its place rather than wrap.
    bool holdsNumber() const;

    // Grows downwards when its text needs more lines than it shows,
    // pushing down what stands below it.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool grow) { m_canGrow = grow; }
    // The height it takes in a band that grows: its own, or what its text's
    // lines need when it can grow and they are more than it shows.
    double grownHeight() const;
    // Shrinks to what its text's lines need (nothing when it is empty),
    // and what stands below it closes up.
    bool canShrink() const { return m_canShrink; }
    void setCanShrink(bool shrink) { m_canShrink = shrink; }
    // The height it takes when it can shrink: what its lines need, or its
    // own when they need more.
    double shrunkHeight() const;

    const Summary &summary() const { return m_summary; }
    void setSummary(SummaryFunc func, SummaryScope scope = SummaryScope::Report, const QString &group = {});

    // The text of a named report parameter, taken when the band is laid out.
    const QString &parameter() const { return m_parameter; }
    void bindParameter(const QString &name) { m_parameter = name; }

    // Page numbering: "%1" is the page number and "%2" the number of pages,
    // as in "Page %1 Of %2".
    const QString &pageText() const { return m_pageText; }
    void setPageText(const QString &pattern) { m_pageText = pattern; }

    // A value as a field shows it: Null as empty text; numbers, money and
    // dates in `format` when one is given; otherwise as the data layer
    // shows values (general date, plain numbers, "True"/"False").
    static QString formatValue(const QVariant &value, const QString &format);

private:
    QString m_dataField;
    QString m_format;
    bool m_numberFormat = false;
    QVariant m_value;
    QString m_text;
    bool m_canGrow = true;
    bool m_canShrink = false;
    Summary m_summary;
    QString m_parameter;
    QString m_pageText;
};

class CheckBox : public TextControl
{
public:
    explicit CheckBox(const QString &name, const QString &dataField = {});
    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &column) { m_dataField = column; }
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    const QVariant &value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    bool isChecked() const;

private:
    QString m_dataField;
    QString m_caption;
    QVariant m_value;
};

// What lines and shapes share: the pen, and whether they follow the band's
// growth (a frame round a row, a rule down a column).
class DrawnControl : public Control
{
public:
    LineStyle lineStyle() const { return m_lineStyle; }
    void setLineStyle(LineStyle style) { m_lineStyle = style; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { m_lineColor = color; }
    // In pixels of the screens the layouts were drawn on (15 twips each).
    double lineWeight() const { return m_lineWeight; }
    void setLineWeight(double pixels) { m_lineWeight = pixels; }
    // The bottom moves down as far as the band grows.
    bool growsWithBand() const { return m_growsWithBand; }
    void setGrowsWithBand(bool grows) { m_growsWithBand = grows; }

protected:
    using Control::Control;

private:
    LineStyle m_lineStyle = LineStyle::Solid;
    QColor m_lineColor = Qt::black;
    double m_lineWeight = 1;
    bool m_growsWithBand = false;
};

// A line from (x1, y1) to (x2, y2). Moving or sizing the control moves or
// stretches the line.
class Line : public DrawnControl
{
public:
    Line(const QString &name, int x1, int y1, int x2, int y2);
    int x1() const { return m_flipX ? left() + width() : left(); }
    int y1() const { return m_flipY ? top() + height() : top(); }
    int x2() const { return m_flipX ? left() : left() + width(); }
    int y2() const { return m_flipY ? top() : top() + height(); }
    void setPoints(int x1, int y1, int x2, int y2);

private:
    bool m_flipX = false;
    bool m_flipY = false;
};

class Shape : public DrawnControl
{
public:
    explicit Shape(const QString &name);
    ShapeKind shape() const { return m_shape; }
    void setShape(ShapeKind shape) { m_shape = shape; }
    // Invalid: transparent.
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color) { m_backColor = color; }
    // Corner radius of a RoundRect, in twips.
    int radius() const { return m_radius; }
    void setRadius(int twips) { m_radius = twips; }

private:
    ShapeKind m_shape = ShapeKind::Rectangle;
    QColor m_backColor;
    int m_radius = 150;
};

// A picture set by code, or read from a column holding an image file's
// bytes (refreshed for every band, as a bound field is).
class Picture : public Control
{
public:
    explicit Picture(const QString &name);
    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &column) { m_dataField = column; }
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    // False, and no picture, when the file is missing or unreadable.
    bool loadPicture(const QString &path);
    SizeMode sizeMode() const { return m_sizeMode; }
    void setSizeMode(SizeMode mode) { m_sizeMode = mode; }

private:
    QString m_dataField;
    QImage m_picture;
    SizeMode m_sizeMode = SizeMode::Clip;
};

// Holds a layout laid out in its place, as tall as it needs (never less
// than the holder). Code gives it a new layout for every band.
class SubReport : public Control
{
public:
    explicit SubReport(const QString &name);
    ~SubReport() override;
    Report *report() const { return m_report.get(); }
    void setReport(std::unique_ptr<Report> report);

private:
    std::unique_ptr<Report> m_report;
};

// Starts a new page at its top, when enabled.
class PageBreak : public Control
{
public:
    explicit PageBreak(const QString &name, bool enabled = true);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

private:
    bool m_enabled;
};

} // namespace lab::report
