#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The purchases report's window: one supplier or all of them, and the period.
class frmARPurchasesFromSuppliers : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARPurchasesFromSuppliers(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
