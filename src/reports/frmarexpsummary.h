#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The expenses summary's window: a shift or all shifts, and the period.
class frmARExpSummary : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARExpSummary(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
