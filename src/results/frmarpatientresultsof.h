#pragma once

#include "common/reportcriteria.h"

namespace lab::results {

// Reprints a visit's open-format result report: the visit is found by its
// entry date and lab number (or its serial typed), and Run previews the
// report once every test has its result and the dues are cleared.
class frmARPatientResultsOF : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARPatientResultsOF(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

protected:
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;
    std::unique_ptr<report::Report> newLayout() const override;
    bool acceptRows(db::Recordset &rows, const ReportCriteria &criteria) override;
};

} // namespace lab::results
