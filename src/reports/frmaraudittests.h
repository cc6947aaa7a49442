#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

// The audit of entries modified in a period: the period is when the
// modifications were made.
class frmARAuditTests : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARAuditTests(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
};

} // namespace lab::reports
