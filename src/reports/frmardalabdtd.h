#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The window of the lab activity found by a tag: the text searched for
// in the tags and the period.
class frmARDALabDTD : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDALabDTD(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
