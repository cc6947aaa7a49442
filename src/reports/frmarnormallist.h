#pragma once

#include "reports/testlistwindow.h"

namespace lab::reports {

// The normal-range lists: the tests that have both a unit and a normal
// range, in one of four layouts; lists 1 and 2 by category, 3 and 4 from A
// to Z. Lists 2 and 4 leave out the tests whose price is hidden.
class frmARNormalList : public TestListWindow
{
    Q_OBJECT

public:
    explicit frmARNormalList(QWidget *parent = nullptr);

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
