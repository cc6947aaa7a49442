#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The current stocks report's window: one item type or all of them.
class frmARCurrentStocks : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARCurrentStocks(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
