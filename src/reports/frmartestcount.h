#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// How often a test of the catalogue was booked in a period (this month so
// far, when the window opens), and how many of those still wait for their
// sample.
class frmARTestCount : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARTestCount(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
