#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The window of one item's purchases from every supplier in a period.
class frmARKitBySupp : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARKitBySupp(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
