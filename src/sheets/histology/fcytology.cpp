/*
 * Sets up the cytology entry sheet purely as data: the constructor hands ResultSheet a description
 * of the table and its five boxes, and no behaviour is overridden here.
 */
#include "sheets/histology/fcytology.h"

#include "sheets/histology/sheetboxes.h"

namespace lab::histology {

namespace {

// Starts from the plain one-line box and widens it, so whatever oneLine() sets and these lines do
// not touch carries over.
SheetBox text(const char *column, int lines)
{
    SheetBox box = oneLine(column);
    box.multiLine = true;
    box.maxLength = 786;
    box.lines = lines;
    box.fontPoints = 12;
    return box;
}

SheetDescription cytology()
{
    SheetDescription d;
    d.table = QStringLiteral("tblCytology");
    d.boxes = {oneLine("Site"), oneLine("ICD#"), text("Report", 10), text("Diagnosis", 4), text("Remarks", 2)};
    d.autoAdvance = AutoAdvance::NextBoxOrSave;
    d.sizeTitle = QStringLiteral("Test Get Size Failed. Please Try Again.");
    return d;
}

} // namespace

FCytology::FCytology(QWidget *parent)
    : ResultSheet(cytology(), parent)
{
}

} // namespace lab::histology
