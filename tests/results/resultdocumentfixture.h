#pragma once

// Small result documents written for a test: a picture of a given size and
// resolution, a one-page PDF of a given size, and the visit they belong to.

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace lab::test {

// A picture `width` x `height` pixels at `dotsPerInch`, a blue frame on white.
inline bool writePicture(const QString &path, int width, int height, int dotsPerInch = 96)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::blue, 3));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    painter.end();
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image.save(path);
}

// One page of `widthPoints` x `heightPoints` with a line of text.
inline void writePdf(const QString &path, double widthPoints, double heightPoints)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QSizeF(widthPoints, heightPoints), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.drawText(QPointF(50, 200), QStringLiteral("Histology: no malignancy seen"));
}

} // namespace lab::test
