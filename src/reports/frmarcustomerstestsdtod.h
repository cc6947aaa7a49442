#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The customers' tests date-wise report's window: a customer or all
// customers, the period, and the switch for totals only.
class frmARCustomersTestsDtoD : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARCustomersTestsDtoD(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmark reads it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
