#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The expenses list's window: the accounts of one head, or of all heads.
class frmARExpList : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARExpList(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
