#pragma once

#include "common/reportcriteria.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"

#include <QStringList>

#include <functional>

namespace lab::reports {

// The shift look-up of the daily reports, with the key box's caption.
CriteriaLookup shiftLookup(const QString &caption);

// A daily report's window: a shift from the look-up or all shifts (ticked
// on open), and the stored period.
ReportCriteriaDef shiftReportDefinition(const QString &windowName, const QString &title, const QString &caption);

// Appends `"ShiftId" = ? AND ` for the chosen shift; nothing when all are
// shown (every row then, shift 0 too, so every report of the family adds
// up the same rows).
void addShift(ReportQuery &query, const ReportCriteria &criteria);

// Appends the criteria's period, from its first day to the end of its last,
// as a half-open range on a date or date-time column:
// `"column" >= ? AND "column" < ?`.
void addPeriod(ReportQuery &query, const QString &column, const ReportCriteria &criteria);

// The shift and period conditions of a daily report's statement, after
// " WHERE ", the period on the date-only column.
void addShiftAndPeriod(ReportQuery &query, const ReportCriteria &criteria, const QString &dayColumn = QStringLiteral("RepDate"));

// The bands every daily report shares: the title and the period in the
// report header (heightTwips high), the shift's name between two rules in
// the shift group's header, and "Page: n Of m" in the page footer; the
// shift group is the outermost.
report::Report::Group addShiftReportFrame(report::Report &layout, const char *title, int headerHeight, int lineWidth);

// An amount as a query or a summary gives it (money, a number, or its
// text); Null and what is no number count as 0.
text::Currency amountOf(const QVariant &value);

// "Page: n Of m" at the page footer's left.
void addPageFooter(report::Report &layout);

// Hooks the detail band's Format so that a row of the same visit as the row
// printed before it shows none of `fields` (the visit's date, lab number,
// patient). Visits are told apart by their EntrySerial, read through a
// hidden field bound to it: lab numbers are used again, so two visits in a
// row with one number still print in full. `then` runs after, for the
// layout's own Format steps.
void suppressRepeatsBySerial(report::Report &layout, const QStringList &fields, std::function<void()> then = {});

} // namespace lab::reports
