#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The visits' advances and balances of a period, for a shift or all; the
// dues switch makes it the report of the dues still pending.
class frmARDailyTestsAdv : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDailyTestsAdv(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;

private:
    void ChkDueData_Click();
};

} // namespace lab::reports
