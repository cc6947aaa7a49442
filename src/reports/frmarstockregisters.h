#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The stock register's window: one item from the look-up, or all items, and
// the period.
class frmARStockRegisters : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARStockRegisters(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
