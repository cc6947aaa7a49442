#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

// A booked test's result document: a picture or a PDF kept in the test's
// document column with its type, shown in result entry and printed on the
// open-format report at its kept size.
namespace lab::results {

class ResultDocument
{
public:
    ResultDocument() = default;
    ResultDocument(QString mimeType, QByteArray bytes);

    bool isNull() const { return m_bytes.isEmpty(); }
    bool isPdf() const;
    const QString &mimeType() const { return m_mimeType; }
    const QByteArray &bytes() const { return m_bytes; }
    // The suffix a copy of it is written with ("png", "pdf").
    QString suffix() const;

    // What the document column holds: the type, then the bytes. A column
    // holding bare bytes is read by what they are.
    QByteArray stored() const;
    static ResultDocument fromStored(const QByteArray &column);

    // Reads a picture (any format the image readers know) or a PDF. Any
    // other file, or one that cannot be read, raises lab::Error saying so;
    // the file is only read, never run.
    static ResultDocument fromFile(const QString &path);

    // Its own size in twips: a picture's pixels at its resolution (96 dots
    // an inch when it names none), a PDF's first page.
    QSizeF naturalSize() const;
    // The picture, or the PDF's first page drawn at `dotsPerInch`; the
    // image carries its resolution, so it keeps its size when printed.
    QImage image(double dotsPerInch = 150) const;

private:
    QString m_mimeType;
    QByteArray m_bytes;
};

// A test has a document worth printing once its kept height and width
// together are more than this many twips; less is taken as none.
inline constexpr double KeptSizeThreshold = 450;
bool keptSizeShowsDocument(double height, double width);

// The picture every test without a document starts with: a fixed file in
// the program's data folder, never one found through the current folder.
QString defaultPicturePath();

} // namespace lab::results
