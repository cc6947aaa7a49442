#pragma once

#include "common/reportcriteria.h"

#include <QPair>

namespace lab::reports {

// The daily expenses report's window: a shift or all shifts, the period,
// and an account typed into box 3 or chosen from CboHelp2 (lblShow is
// enabled while box 3 names an account, and only then the report keeps to
// it). The cash collections window fills its criteria and runs it.
class frmARDailyExpenses : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDailyExpenses(QWidget *parent = nullptr);

    static ReportCriteriaDef windowDefinition();

    QLineEdit *txtCriteria3 = nullptr; // txtCriteria_3, the account's key
    QComboBox *CboHelp2 = nullptr;
    QLabel *lblShow = nullptr;

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;

private:
    void CboHelp2_Click(int index);
    void txtCriteria3_Change();

    QList<QPair<qlonglong, QString>> m_accounts; // rsAccounts: key and name
};

} // namespace lab::reports
