/*
 * Prints amounts per consultant, category and test for a period. The definition, the query and the
 * summary switch are the shared consultant ones; what differs is the layout, which is also told
 * the period.
 */
#include "reports/frmardacounsultanamounts.h"

#include "reports/ardacounsultantamount.h"
#include "reports/consultantreports.h"

namespace lab::reports {

frmARDACounsultanAmounts::frmARDACounsultanAmounts(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDACounsultanAmounts::windowDefinition()
{
    return consultantReportDefinition(QStringLiteral("frmARDACounsultanAmounts"),
                                      QStringLiteral("Consultant Amount Summary"));
}

ReportQuery frmARDACounsultanAmounts::reportQuery(const ReportCriteria &criteria) const
{
    return consultantSummaryQuery(criteria);
}

std::unique_ptr<report::Report> frmARDACounsultanAmounts::newLayout() const
{
    return std::make_unique<ARDACounsultantAmount>();
}

void frmARDACounsultanAmounts::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    showOnlySummary(layout, criteria);
    // The grouped rows carry no dates, so the layout can learn the period only from here. The cast
    // matches the type newLayout() makes.
    static_cast<ARDACounsultantAmount &>(layout).setPeriod(criteria.from, criteria.to);
}

} // namespace lab::reports
