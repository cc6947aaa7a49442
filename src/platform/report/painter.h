#pragma once

#include "platform/report/page.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace lab::report {

class Report;

// The number of the error raised when printing fails or no printer is
// installed (the old runtime's "Printer error").
inline constexpr int PrinterError = 482;
// The number of the error raised when a file cannot be written (the old
// runtime's "Path/File access error").
inline constexpr int FileAccessError = 75;

// Draws a page of a document (paper `paper` twips) scaled into `target`,
// in the painter's coordinates. The one drawing of the page model: screen,
// printer and PDF all come through here.
void paintPage(QPainter &painter, const Page &page, const QSizeF &paper, const QRectF &target);

// Prints pages `from` to `to` (1-based; 0 for all) on a printer set up by
// the caller (a printer dialog, say). Raises lab::Error when it cannot.
void printDocument(const Document &document, QPrinter &printer, int from = 0, int to = 0);

// Writes the document to a PDF file; raises lab::Error when the file
// cannot be written.
void exportPdf(const Document &document, const QString &fileName);

// Whether a printer is installed to print on without asking.
bool hasDefaultPrinter();

// Lays the report out and prints it on the default printer, without a
// dialog. With no printer installed it raises lab::Error (PrinterError)
// before laying anything out.
void printDirect(Report &report);

// Takes the place of the default printer for printDirect (tests lay the
// report out and keep the pages). Returns the one replaced; an empty one
// puts the printer back.
using DirectPrinter = std::function<void(Report &report)>;
DirectPrinter setDirectPrinter(DirectPrinter printer);

} // namespace lab::report
