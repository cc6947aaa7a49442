#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The consultant amounts report's window: the consultant summary's, with
// each consultant's discounts deducted in the layout.
class frmARDACounsultanAmounts : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDACounsultanAmounts(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
