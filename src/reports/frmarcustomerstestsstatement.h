#pragma once

#include "common/reportcriteria.h"

class QPlainTextEdit;

namespace lab::reports {

// The customers' test statements' window: one customer, or all while the
// key is empty; the period through two pickers; notes printed on every
// statement.
class frmARCustomersTestsSTatement : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARCustomersTestsSTatement(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    // The statement for these criteria (the benchmark reads it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

    QPlainTextEdit *txtNotes = nullptr;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
};

} // namespace lab::reports
