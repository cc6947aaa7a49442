#pragma once

#include "common/reportcriteria.h"

namespace lab::report {
class Report;
}

namespace lab::reports {

// A consultant report's window: a consultant from the look-up (show-all
// clear on open), the stored period and the summary switch.
ReportCriteriaDef consultantReportDefinition(const QString &windowName, const QString &title);

// A customer report's window of the same shape, with customers to choose.
ReportCriteriaDef customerAmountsDefinition(const QString &windowName, const QString &title);

// The switch that prints only the group lines and their totals; it changes
// the layout only.
CriteriaOption summaryOption();

// With the summary switch ticked, hides the layout's column headings and
// its detail rows; the totals still add up every row.
void showOnlySummary(report::Report &layout, const ReportCriteria &criteria);

// Per consultant, category and test: how often the test was booked for the
// consultant's entries in the period, and the sum of the booked rates.
ReportQuery consultantSummaryQuery(const ReportCriteria &criteria);

} // namespace lab::reports
