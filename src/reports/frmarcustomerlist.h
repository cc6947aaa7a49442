#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The customer list's window: no criteria.
class frmARCustomerList : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARCustomerList(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmark reads it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
