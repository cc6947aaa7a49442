#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The test catalogue, of one category or of all.
class frmARTestList : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARTestList(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
