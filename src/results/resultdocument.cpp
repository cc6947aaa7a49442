/*
 * Turns a picture or PDF file into a document that can be stored in one column, read back,
 * measured and drawn. A file is checked by decoding it before a document is returned, and the type
 * found then travels with the bytes. Size and drawing work from those bytes on each call, so
 * nothing decoded is kept between calls. For a PDF, only the first page is measured or drawn.
 */
#include "results/resultdocument.h"

#include "platform/text/error.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace lab::results {

namespace {

// Marks a column that holds a type before its bytes.
const QByteArray Header = QByteArrayLiteral("LABDOC1\n");
const QString PdfType = QStringLiteral("application/pdf");
constexpr double TwipsPerInch = 1440;
constexpr double PointsPerInch = 72;
constexpr double ScreenDotsPerInch = 96;

bool isPictureType(const QString &mimeType)
{
    // The answer depends on the image plugins installed with Qt, so it can differ between
    // installations.
    return QImageReader::supportedMimeTypes().contains(mimeType.toLatin1());
}

// Judges by content alone, as a stored column has no file name to help.
QString typeOfBytes(const QByteArray &bytes)
{
    return QMimeDatabase().mimeTypeForData(bytes).name();
}

// The PDF loaded from memory; the buffer must live as long as the document.
struct LoadedPdf
{
    // The order of these members matters: they are destroyed in reverse, so the PDF goes before
    // the buffer it reads and the buffer before its bytes.
    QByteArray bytes;
    QBuffer buffer;
    QPdfDocument pdf;
    explicit LoadedPdf(const QByteArray &data)
        : bytes(data)
    {
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        pdf.load(&buffer);
    }
    // A page count above zero is what lets the callers use page 0 without a further check.
    bool ok() const { return pdf.status() == QPdfDocument::Status::Ready && pdf.pageCount() > 0; }
};

} // namespace

ResultDocument::ResultDocument(QString mimeType, QByteArray bytes)
    : m_mimeType(std::move(mimeType))
    , m_bytes(std::move(bytes))
{
}

bool ResultDocument::isPdf() const
{
    return m_mimeType == PdfType;
}

QString ResultDocument::suffix() const
{
    const QString suffix = QMimeDatabase().mimeTypeForName(m_mimeType).preferredSuffix();
    return suffix.isEmpty() ? QStringLiteral("bin") : suffix;
}

QByteArray ResultDocument::stored() const
{
    if (isNull())
        return {};
    // A PNG is stored as "LABDOC1", a line break, "image/png", a line break, then its bytes
    // unchanged.
    return Header + m_mimeType.toLatin1() + '\n' + m_bytes;
}

ResultDocument ResultDocument::fromStored(const QByteArray &column)
{
    if (column.isEmpty())
        return {};
    if (column.startsWith(Header)) {
        // The search starts after the header because the header itself ends in a line break. For
        // "image/png" the type fills positions 8 to 16, the break is at 17 and the bytes begin at
        // 18. Later line breaks belong to the document. Without a second break, the whole column
        // is treated as bare bytes.
        const qsizetype end = column.indexOf('\n', Header.size());
        if (end > 0)
            return {QString::fromLatin1(column.mid(Header.size(), end - Header.size())), column.mid(end + 1)};
    }
    return {typeOfBytes(column), column};
}

ResultDocument ResultDocument::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(53, QStringLiteral("The document file ") + QDir::toNativeSeparators(path)
                            + QStringLiteral(" cannot be read: ") + file.errorString());
    const QByteArray bytes = file.readAll();
    // Name and content are weighed together, so the type alone does not prove the file can be
    // decoded; the checks below do that.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(path, bytes);
    ResultDocument document(type.name(), bytes);
    if (type.name() == PdfType) {
        if (!LoadedPdf(bytes).ok())
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("The PDF document ") + QDir::toNativeSeparators(path)
                                                     + QStringLiteral(" cannot be read."));
        return document;
    }
    if (isPictureType(type.name())) {
        if (document.image().isNull())
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("The picture ") + QDir::toNativeSeparators(path)
                                                     + QStringLiteral(" cannot be read."));
        return document;
    }
    throw Error(ErrorCode::TypeMismatch,
                QStringLiteral("The file ") + QDir::toNativeSeparators(path) + QStringLiteral(" is ")
                    + (type.comment().isEmpty() ? type.name() : type.comment())
                    + QStringLiteral(". Only a picture or a PDF document can be kept as a test's result."));
}

QSizeF ResultDocument::naturalSize() const
{
    if (isNull())
        return {};
    if (isPdf()) {
        LoadedPdf loaded(m_bytes);
        if (!loaded.ok())
            return {};
        // Points become twips by a factor of 20, so a page of 595 by 842 points measures 11900 by
        // 16840.
        return loaded.pdf.pagePointSize(0) * (TwipsPerInch / PointsPerInch);
    }
    const QImage picture = image();
    if (picture.isNull())
        return {};
    // Files keep their resolution in whole dots per meter; it was chosen in
    // whole dots per inch.
    auto dotsPerInch = [](int dotsPerMeter) {
        // For example, 3780 dots per meter is 96.012 per inch and rounds to 96, so 960 pixels
        // measure 14400 twips. The lower limit of 1 prevents a division by zero when a tiny
        // resolution rounds to 0.
        return dotsPerMeter > 0 ? std::max(1.0, std::round(dotsPerMeter * 0.0254)) : ScreenDotsPerInch;
    };
    return {picture.width() / dotsPerInch(picture.dotsPerMeterX()) * TwipsPerInch,
            picture.height() / dotsPerInch(picture.dotsPerMeterY()) * TwipsPerInch};
}

QImage ResultDocument::image(double dotsPerInch) const
{
    if (isNull())
        return {};
    // A picture keeps its own pixels and resolution; the requested resolution applies to PDF pages
    // only.
    if (!isPdf())
        return QImage::fromData(m_bytes);
    LoadedPdf loaded(m_bytes);
    if (!loaded.ok())
        return {};
    const QSizeF points = loaded.pdf.pagePointSize(0);
    // At 150 dots per inch, a page 595 by 842 points becomes 1240 by 1754 pixels.
    const QSize pixels = (points * (dotsPerInch / PointsPerInch)).toSize();
    QImage page = loaded.pdf.render(0, pixels);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    page.setDotsPerMeterX(dotsPerMeter);
    page.setDotsPerMeterY(dotsPerMeter);
    return page;
}

bool keptSizeShowsDocument(double height, double width)
{
    // Exactly 450 still counts as no document: 225 by 225 is refused, 226 by 225 is shown.
    return height + width > KeptSizeThreshold;
}

QString defaultPicturePath()
{
    // Only builds the path; neither the folder nor the file is created or checked here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(QStringLiteral("Default.bmp"));
}

} // namespace lab::results
