#pragma once

#include "platform/report/font.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lab::report {

enum class TextAlign { Left, Center, Right };
enum class LineStyle { Solid, Dot, Dash, DashDot, Transparent };
// The numbers are the shape kinds the layouts were written with.
enum class ShapeKind { Rectangle = 0, Ellipse = 1, RoundRect = 2 };
enum class SizeMode { Clip, Stretch, Zoom };

// One thing placed on a page, in twips from the paper's top left corner.
// `report` and `name` tell which layout and control placed it, so a test
// (or a person) can find it.
struct Item
{
    enum class Kind { Text, Line, Box, Picture, CheckBox };

    Kind kind = Kind::Text;
    QString report;
    QString name;
    QRectF rect;          // every kind but Line
    QLineF line;          // Line
    QString text;         // Text and CheckBox: the lines shown, joined by "\n"
    Font font;
    QColor color = Qt::black; // text, or the line and border
    QColor fill;              // invalid: nothing behind
    TextAlign align = TextAlign::Left;
    double lineHeight = 0;    // Text: from one line to the next
    double ascent = 0;        // Text: from a line's top to its baseline
    LineStyle lineStyle = LineStyle::Solid;
    double lineWidth = 15;    // one pixel of the screens the layouts were drawn on
    ShapeKind shape = ShapeKind::Rectangle;
    double radius = 0;        // RoundRect
    QImage image;             // Picture
    SizeMode sizeMode = SizeMode::Clip;
    bool checked = false;     // CheckBox
    bool pendingPageCount = false; // the text still holds "%2" for the page count

    QStringList lines() const { return text.split(QLatin1Char('\n')); }
};

struct Page
{
    int number = 0;
    QVector<Item> items; // in drawing order

    QList<const Item *> texts() const;
    // The first item the control placed on this page; null when none.
    const Item *find(QStringView name, QStringView report = {}) const;
    QList<const Item *> findAll(QStringView name, QStringView report = {}) const;
};

// A laid-out report: what the preview shows, the printer prints and a PDF
// holds. Sizes in twips.
struct Document
{
    QString name;     // the layout's name
    QString caption;  // the preview window's title
    QSizeF paper;     // the sheet, portrait or landscape as printed
    QVector<Page> pages;
    bool stopped = false; // the run was stopped: the pages so far
};

} // namespace lab::report

// Every member moves in memory unharmed: growing a page's list moves its
// items instead of copying them.
Q_DECLARE_TYPEINFO(lab::report::Item, Q_RELOCATABLE_TYPE);
