#pragma once

#include "common/reportcriteria.h"

namespace lab::reports {

class NoteClassList;

// The tests still pending among the visits of a period, narrowed to chosen
// note classes; a switch prints only the overdue visits.
class frmARPendingTests : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARPendingTests(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    NoteClassList *notes = nullptr;

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
