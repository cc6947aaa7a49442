#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The bookings of each test, category by category, per day (pFormOption 1,
// the test bookings) or over the period (2, the test summary). The main
// window closes the window and sets the mode in the window registry's
// "frmARCountTestDTDAndOverAll.pFormOption" before opening it again.
class frmARCountTestDTDAndOverAll : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARCountTestDTDAndOverAll(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition(int formOption);

    const int pFormOption;

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
