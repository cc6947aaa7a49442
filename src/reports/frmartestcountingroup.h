#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The visits and tests of each test category in a period (this month so
// far, when the window opens).
class frmARTestCountInGroup : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARTestCountInGroup(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
