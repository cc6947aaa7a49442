#pragma once

#include "reports/testlistwindow.h"

namespace lab::reports {

// The price lists: the tests with a rate, less those whose price is hidden,
// in one of five layouts; lists 1 and 2 by category, 3 to 5 from A to Z.
class frmARPriceList : public TestListWindow
{
    Q_OBJECT

public:
    explicit frmARPriceList(QWidget *parent = nullptr);

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
