#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The consultant summary's window: a consultant or all of them, the
// period, and the summary switch.
class frmARDACounsultantSummary : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDACounsultantSummary(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
