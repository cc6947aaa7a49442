/*
 * Prints how often each test was booked per consultant, and for how much. The window adds only its
 * name, title and layout: definition, query and switch handling are shared, so a change to any of
 * those reaches the other consultant reports that use them.
 */
#include "reports/frmardacounsultantsummary.h"

#include "reports/ardacounsultantsummary.h"
#include "reports/consultantreports.h"

namespace lab::reports {

frmARDACounsultantSummary::frmARDACounsultantSummary(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDACounsultantSummary::windowDefinition()
{
    return consultantReportDefinition(QStringLiteral("frmARDACounsultantSummary"),
                                      QStringLiteral("Consultant Summary"));
}

ReportQuery frmARDACounsultantSummary::reportQuery(const ReportCriteria &criteria) const
{
    return consultantSummaryQuery(criteria);
}

std::unique_ptr<report::Report> frmARDACounsultantSummary::newLayout() const
{
    return std::make_unique<ARDACounsultantSummary>();
}

void frmARDACounsultantSummary::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    // Runs on the layout newLayout() made, and leaves it as it is unless the switch is ticked.
    showOnlySummary(layout, criteria);
}

} // namespace lab::reports
