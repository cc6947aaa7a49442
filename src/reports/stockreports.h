#pragma once

// What the stock reports share: their look-ups and window definitions, the
// item-type frame of the current stocks and re-order layouts, and the two
// lines of a register or purchase row.

#include "common/reportcriteria.h"
#include "platform/report/report.h"

namespace lab::reports {

// The items by name, each entry "name »id"; the key is the item's id.
CriteriaLookup itemLookup(const QString &caption);

// A window over the item types: a type or all of them (ticked on open), no
// period.
ReportCriteriaDef itemTypeReportDefinition(const QString &windowName, const QString &title);

// The heading, the item-type group with its captions (each at its left
// edge), "Total Under Type:" and "Grand Totals:" summing `summed`, and
// "Page: n Of m". The heading goes into the page header when
// `headingOnEveryPage`, else into the report header.
struct ColumnCaption
{
    const char *name;
    const char *caption;
    int left;
    int width;
    unsigned look = 0;
};
report::Report::Group addItemTypeFrame(report::Report &layout, const char *heading, bool headingOnEveryPage,
                                       std::initializer_list<ColumnCaption> captions, const char *summed,
                                       int totalLeft);

// A row box and the column rules between its columns, both stretched to
// the band's height.
void addRowFrame(report::Section &detail, std::initializer_list<int> rules);

// The report header's heading of a stock report, in the family's face.
void addStockHeading(report::Report &layout, const char *heading);

} // namespace lab::reports
