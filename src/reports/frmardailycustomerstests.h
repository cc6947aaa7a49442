#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The daily customers' tests report's window: a shift or all shifts, and
// the period.
class frmARDailyCustomersTests : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDailyCustomersTests(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmark reads it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
