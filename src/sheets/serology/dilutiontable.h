#pragma once

#include "platform/report/section.h"

#include <vector>

class QWidget;

namespace lab {
class ResultSheet;
}

// The tube-dilution layouts shared by the Widal and Brucella sheets and
// sections: one row per antigen, one column per dilution from 1:20 to 1:320.
namespace lab::serology {

inline constexpr int Dilutions = 5;
inline constexpr const char *DilutionNames[Dilutions] = {"1:20", "1:40", "1:80", "1:160", "1:320"};

// The sheet's grid: each cell's caption above it, the remarks below with
// their caption to their left (the last box).
void layOutDilutionGrid(ResultSheet &sheet, int rows);

struct DilutionRow
{
    const char *labelName; // "Label1"
    const char *caption;   // "Salmonella Typhi-O :"
    const char *antigen;   // the column names' stem, "Salmonella Typhi-O"
};

// The printed table: the framed "SERUM     DILUTIONS" heading over the five
// dilution headings, each row's label and cells (Field1 on, row by row) 315
// twips apart from 870, and the remarks under them.
std::vector<report::ControlDef> dilutionTable(const std::vector<DilutionRow> &rows, int remarksTop,
                                              unsigned remarksLook);

} // namespace lab::serology
