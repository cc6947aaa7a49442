#pragma once

#include "common/reportcriteria.h"
#include "platform/text/currency.h"

namespace lab::reports {

class frmARDailyExpenses;

// The daily cash collections report's window. With "Show Expenses" ticked
// it also sums the expenses of the same shifts and period for the balance
// lines, and runs the daily expenses report beside it on the same criteria.
class frmARDailyCashCollections : public ReportCriteriaWindow
{
    Q_OBJECT

public:
    explicit frmARDailyCashCollections(QWidget *parent = nullptr);
    ~frmARDailyCashCollections() override;

    static ReportCriteriaDef windowDefinition();

    // The expenses window the last run drove (null without expenses).
    frmARDailyExpenses *expensesWindow() const { return m_expenses.get(); }

    // The statement for these criteria (the benchmarks read it too).
    ReportQuery reportQuery(const ReportCriteria &criteria) const override;

protected:
    std::unique_ptr<report::Report> newLayout() const override;
    bool acceptRows(db::Recordset &rows, const ReportCriteria &criteria) override;
    void fillLayout(report::Report &layout, const ReportCriteria &criteria) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void unloadExpenses();

    text::Currency m_curNetExpenses;
    std::unique_ptr<frmARDailyExpenses> m_expenses;
};

} // namespace lab::reports
