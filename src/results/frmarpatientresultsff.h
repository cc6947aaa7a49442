#pragma once

#include "common/reportcriteria.h"

namespace lab::results {

// Reprints a visit's fixed-format result report: the visit is found by its
// entry date and lab number (or its serial typed), and Run previews the
// report once the visit's dues are cleared.
class frmARPatientResultsFF : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARPatientResultsFF(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    bool acceptRows(db::Recordset &rows, const ReportCriteria &criteria) override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::results
