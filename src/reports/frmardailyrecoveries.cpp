/*
 * Sets up the recoveries report's window from the common shift definition and supplies its
 * statement and layout to the base class.
 */
#include "reports/frmardailyrecoveries.h"

#include "reports/ardailyrecoveries.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARDailyRecoveries::frmARDailyRecoveries(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDailyRecoveries::windowDefinition()
{
    return shiftReportDefinition(QStringLiteral("frmARDailyRecoveries"), QStringLiteral("Daily Recoveries"),
                                 QStringLiteral("Recovery Under Shift:"));
}

ReportQuery frmARDailyRecoveries::reportQuery(const ReportCriteria &criteria) const
{
    // The view gives its rows by shift and day.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyRecoveries" WHERE )"), {}};
    // Completes the WHERE left open above, so it must add a condition. No ORDER BY follows, which
    // leaves the row order to the view.
    addShiftAndPeriod(q, criteria);
    return q;
}

std::unique_ptr<report::Report> frmARDailyRecoveries::newLayout() const
{
    return std::make_unique<ARDailyRecoveries>();
}

} // namespace lab::reports
