/*
 * Holds the two forms of the dilution table: the grid on the entry sheet and the control list for
 * the printed section. Both go antigen by antigen with five dilutions in each, and both put the
 * remarks last, so box and field order agree between screen and paper.
 */
#include "sheets/serology/dilutiontable.h"

#include "common/resultsheet.h"
#include "platform/report/colours.h"

#include <QByteArray>
#include <QGridLayout>
#include <QLabel>

#include <list>

namespace lab::serology {

using namespace report::Look;
using namespace report::Kinds;

// The sheet needs at least rows * 5 + 1 boxes, with the remarks right after the cells.
void layOutDilutionGrid(ResultSheet &sheet, int rows)
{
    // Relies on the first item of the sheet's layout being its grid; the cast gives null for
    // anything else.
    auto *grid = qobject_cast<QGridLayout *>(sheet.layout()->itemAt(0)->layout());
    // This only unhooks the widgets from the grid; they remain children of the sheet and are
    // placed again below.
    for (int i = 0; i < sheet.fieldCount(); ++i) {
        grid->removeWidget(sheet.testField(i));
        grid->removeWidget(sheet.fieldCaption(i));
    }
    // Each antigen takes two grid rows. Box 7 gives r = 1 and k = 2: its caption goes to row 2 and
    // the box to row 3, in the 1:80 column.
    for (int i = 0; i < rows * Dilutions; ++i) {
        const int r = i / Dilutions, k = i % Dilutions;
        grid->addWidget(sheet.fieldCaption(i), 2 * r, k, Qt::AlignBottom);
        grid->addWidget(sheet.testField(i), 2 * r + 1, k);
    }
    const int remarks = rows * Dilutions;
    grid->addWidget(sheet.fieldCaption(remarks), 2 * rows, 0, Qt::AlignTop);
    // Spans the four columns to the right of its caption.
    grid->addWidget(sheet.testField(remarks), 2 * rows, 1, 1, Dilutions - 1);
    for (int k = 0; k < Dilutions; ++k)
        grid->setColumnStretch(k, 1);
    QFont bold = sheet.font();
    bold.setBold(true);
    sheet.setFont(bold);
}

std::vector<report::ControlDef> dilutionTable(const std::vector<DilutionRow> &rows, int remarksTop,
                                              unsigned remarksLook)
{
    // The controls keep pointers to their names: built once per layout, kept for the program's run.
    static std::list<QByteArray> names;
    // A list never moves its elements as it grows, so pointers handed out earlier stay valid.
    const auto keep = [](const QByteArray &text) { return names.emplace_back(text).constData(); };
    constexpr int left = 1950, pitch = 1710, width = 1300, height = 270;
    std::vector<report::ControlDef> controls{
        {S, "Shape1", "", 1950, 90, 8100, 720},
        {L, "Label9", "SERUM     DILUTIONS", 1950, 90, 8100, 450, 14, Center},
    };
    // These become Label4 to Label8 and the heading is Label9, so the rows passed in must use
    // other label names.
    for (int k = 0; k < Dilutions; ++k)
        controls.push_back({L, keep("Label" + QByteArray::number(4 + k)), DilutionNames[k], left + k * pitch, 540,
                            width, height, 9, Bold});
    int field = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int top = 870 + int(r) * 315;
        controls.push_back({L, rows[r].labelName, rows[r].caption, 90, top, 1890, height, 9, Bold});
        // Field numbers run on across rows, and the column name is stem, space, dilution: the
        // third cell of the second Brucella row is Field8, bound to "Brucella Abortus 1:80".
        for (int k = 0; k < Dilutions; ++k)
            controls.push_back({F, keep("Field" + QByteArray::number(field++)),
                                keep(QByteArray(rows[r].antigen) + ' ' + DilutionNames[k]), left + k * pitch, top,
                                width, height, 10});
    }
    controls.push_back({L, "lblRemarks", "Remarks:", 90, remarksTop, 900, height, 9, Bold});
    controls.push_back(
        {F, "txtRemarks", "Remarks", 1035, remarksTop, 9053, height, 12, remarksLook, report::Colours::Black, "Courier New"});
    return controls;
}

} // namespace lab::serology
