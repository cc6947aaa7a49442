/*
 * Draws laid-out pages with a QPainter and sends them to a printer or a PDF file. paintPage sets
 * up a transform from twips to the target, then hands the items in list order to the function for
 * their kind, so later items cover earlier ones and the helpers work in twips throughout.
 * printDocument and exportPdf each prepare a device and then share paintPages, which picks the
 * pages and asks for a new sheet between them. printDirect runs the report first, unless a
 * replacement set through setDirectPrinter takes the report instead.
 */
#include "platform/report/painter.h"

#include "platform/report/report.h"
#include "platform/report/textlayout.h"
#include "platform/text/error.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace lab::report {

namespace {

Qt::PenStyle penStyle(LineStyle style)
{
    switch (style) {
    case LineStyle::Solid: return Qt::SolidLine;
    case LineStyle::Dot: return Qt::DotLine;
    case LineStyle::Dash: return Qt::DashLine;
    case LineStyle::DashDot: return Qt::DashDotLine;
    case LineStyle::Transparent: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPen penOf(const Item &item)
{
    if (item.lineStyle == LineStyle::Transparent)
        return Qt::NoPen;
    QPen pen(item.color, item.lineWidth, penStyle(item.lineStyle));
    // Flat caps end a line exactly at its end points. Qt's default square cap would lengthen it by
    // half the pen width at each end, 7.5 twips for a width of 15.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawText(QPainter &painter, const Item &item)
{
    // The fill comes before the test for empty text, so an empty field still shows its background.
    if (item.fill.isValid())
        painter.fillRect(item.rect, item.fill);
    if (item.text.isEmpty())
        return;
    const QFont font = twipsFont(item.font);
    // Measured in the twips font, so an advance can be compared with the item's rectangle
    // directly, whatever the device.
    const QFontMetricsF fm(font);
    painter.setFont(font);
    painter.setPen(item.color);
    // Works on a copy: the item keeps its "%2", and a page drawn before the count is known shows
    // "Page 1 of ?".
    QString text = item.text;
    if (item.pendingPageCount)
        text.replace(QLatin1String("%2"), QLatin1String("?"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const double advance = fm.horizontalAdvance(line);
        double x = item.rect.left();
        if (item.align == TextAlign::Right)
            x = item.rect.right() - advance;
        else if (item.align == TextAlign::Center)
            x = item.rect.left() + (item.rect.width() - advance) / 2;
        // drawText takes a baseline, not a top: with a line height of 240 and an ascent of 190,
        // the third line sits 2 * 240 + 190 = 670 below the box's top.
        const QPointF baseline(x, item.rect.top() + i * item.lineHeight + item.ascent);
        if (advance > item.rect.width() + 1) {
            // A line too long for its box is cut at the box's sides.
            painter.save();
            // The clip reaches one line height above and below the box, so only the sides cut.
            // Intersecting keeps a clip the caller has already set.
            painter.setClipRect(QRectF(item.rect.left(), item.rect.top() - item.lineHeight, item.rect.width(),
                                       item.rect.height() + 2 * item.lineHeight),
                                Qt::IntersectClip);
            painter.drawText(baseline, line);
            painter.restore();
        } else {
            painter.drawText(baseline, line);
        }
    }
}

void drawBox(QPainter &painter, const Item &item)
{
    painter.setPen(penOf(item));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    switch (item.shape) {
    case ShapeKind::Rectangle:
        painter.drawRect(item.rect);
        break;
    case ShapeKind::RoundRect:
        painter.drawRoundedRect(item.rect, item.radius, item.radius);
        break;
    case ShapeKind::Ellipse:
        painter.drawEllipse(item.rect);
        break;
    }
    painter.setBrush(Qt::NoBrush);
}

void drawPicture(QPainter &painter, const Item &item)
{
    const QImage &image = item.image;
    switch (item.sizeMode) {
    case SizeMode::Stretch:
        painter.drawImage(item.rect, image);
        break;
    case SizeMode::Zoom: {
        // A 400 by 200 picture in a 1000 by 1000 box becomes 1000 by 500, centred with 250 free
        // above and below.
        QSizeF size = QSizeF(image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), size);
        target.moveCenter(item.rect.center());
        painter.drawImage(target, image);
        break;
    }
    case SizeMode::Clip: {
        // At the picture's own size: its pixels at its resolution.
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96 / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96 / 0.0254;
        // Pixels over dots per metre give metres, then inches, then twips. A picture without a
        // resolution counts as 96 dots per inch, so 200 pixels become 200 / 96 * 1440 = 3000
        // twips.
        const QSizeF natural(image.width() / dpmX / 0.0254 * 1440, image.height() / dpmY / 0.0254 * 1440);
        painter.save();
        painter.setClipRect(item.rect, Qt::IntersectClip);
        painter.drawImage(QRectF(item.rect.topLeft(), natural), image);
        painter.restore();
        break;
    }
    }
}

void drawCheckBox(QPainter &painter, const Item &item)
{
    // The square is at most 195 twips and is centred in height: in an item 300 high it starts 52.5
    // below the top.
    const double side = qMin(item.rect.height(), 195.0);
    const QRectF box(item.rect.left(), item.rect.top() + (item.rect.height() - side) / 2, side, side);
    painter.setPen(QPen(item.color, 15));
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(box);
    // The brush has to be off before the tick, because drawPath would fill the open path as well
    // as stroke it.
    painter.setBrush(Qt::NoBrush);
    if (item.checked) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
        tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
        painter.setPen(QPen(item.color, 25));
        painter.drawPath(tick);
    }
    if (!item.text.isEmpty()) {
        // The caption is drawn as a text item made from a copy. Its fill is cleared because that
        // colour belongs to the square, and its line height and ascent are measured here because
        // drawText places the lines by them.
        Item caption = item;
        caption.kind = Item::Kind::Text;
        caption.fill = QColor();
        caption.rect.setLeft(box.right() + 60);
        const TextMetrics metrics = metricsOf(item.font);
        caption.lineHeight = metrics.lineHeight;
        caption.ascent = metrics.ascent;
        drawText(painter, caption);
    }
}

QPageLayout layoutFor(const Document &document)
{
    // QPageLayout wants the upright sheet plus an orientation. A paper of 15840 by 12240 twips is
    // turned to 12240 by 15840, given as 612 by 792 points and marked landscape.
    const bool landscape = document.paper.width() > document.paper.height();
    const QSizeF portrait = landscape ? document.paper.transposed() : document.paper;
    return QPageLayout(QPageSize(portrait / 20.0, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void paintPages(const Document &document, QPainter &painter, const QRectF &target, int from, int to,
                const std::function<void()> &newPage)
{
    const int count = int(document.pages.size());
    // Zero or less means from the first page or to the last, and an end past the last page is cut
    // back: 3 and 0 on seven pages give 3 to 7.
    from = from <= 0 ? 1 : from;
    to = to <= 0 || to > count ? count : to;
    for (int n = from; n <= to; ++n) {
        // Beginning to paint has already opened the first sheet, so a new one is asked for only
        // between pages.
        if (n > from)
            newPage();
        paintPage(painter, document.pages[n - 1], document.paper, target);
    }
}

} // namespace

void paintPage(QPainter &painter, const Page &page, const QSizeF &paper, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    // On a sheet 12240 twips wide and a target of 10200 dots, one twip becomes 0.833 dots. The
    // paper's sides must not be zero.
    painter.scale(target.width() / paper.width(), target.height() / paper.height());
    for (const Item &item : page.items) {
        switch (item.kind) {
        case Item::Kind::Text:
            drawText(painter, item);
            break;
        case Item::Kind::Line:
            if (item.lineStyle != LineStyle::Transparent) {
                painter.setPen(penOf(item));
                painter.drawLine(item.line);
            }
            break;
        case Item::Kind::Box:
            drawBox(painter, item);
            break;
        case Item::Kind::Picture:
            drawPicture(painter, item);
            break;
        case Item::Kind::CheckBox:
            drawCheckBox(painter, item);
            break;
        }
    }
    painter.restore();
}

void printDocument(const Document &document, QPrinter &printer, int from, int to)
{
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(document));
    printer.setDocName(document.caption);
    QPainter painter;
    // The page layout is set before this call because begin opens the first sheet with it.
    if (!painter.begin(&printer))
        throw Error(PrinterError, QStringLiteral("The printer could not start printing."));
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    paintPages(document, painter, QRectF(QPointF(0, 0), target.size()), from, to, [&] {
        // The exception leaves through paintPages, and the painter's destructor then ends the
        // painting.
        if (!printer.newPage())
            throw Error(PrinterError, QStringLiteral("The printer could not start a new page."));
    });
    painter.end();
}

void exportPdf(const Document &document, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setTitle(document.caption);
    writer.setCreator(QStringLiteral("Korvi Vemo"));
    writer.setPageLayout(layoutFor(document));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(FileAccessError, QStringLiteral("The file ") + fileName + QStringLiteral(" could not be written."));
    // The layout has no margins, so the writer's width and height cover the whole sheet: 8.5
    // inches at 1200 dots per inch are 10200.
    const QRectF target(0, 0, writer.width(), writer.height());
    paintPages(document, painter, target, 0, 0, [&] { writer.newPage(); });
    painter.end();
}

bool hasDefaultPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

namespace {
DirectPrinter &directPrinter()
{
    // An empty function stands for the real printer.
    static DirectPrinter printer;
    return printer;
}
} // namespace

DirectPrinter setDirectPrinter(DirectPrinter printer)
{
    // Handing back the previous function lets a caller put it back afterwards.
    return std::exchange(directPrinter(), std::move(printer));
}

void printDirect(Report &report)
{
    // The replacement gets the report before it has been run and has to run it itself. No
    // installed printer is needed on this path.
    if (directPrinter()) {
        directPrinter()(report);
        return;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(PrinterError, QStringLiteral("No printer is installed on this computer. Install a printer, "
                                                 "or preview the report and print or export it from there."));
    const Document document = report.run();
    QPrinter printer(info, QPrinter::HighResolution);
    printDocument(document, printer);
}

} // namespace lab::report
