#include "reports/frmarexpsummary.h"

#include "reports/arexpensessummary.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARExpSummary::frmARExpSummary(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARExpSummary::windowDefinition()
{
    return shiftReportDefinition(QStringLiteral("frmARExpSummary"), QStringLiteral("Expenses Summary Shift Wise"),
                                 QStringLiteral("Expenses Under Shift:"));
}

ReportQuery frmARExpSummary::reportQuery(const ReportCriteria &criteria) const
{
    // Accounts of one name make one line. The sum keeps the view's column
    // name, so it is read as money; "+ 0.0" makes SQLite give every sum as
    // a fraction, where a whole first one would type the column whole and
    // round the rest.
    ReportQuery q{QStringLiteral(R"(SELECT "ShiftId", "ShiftName", "AccountName", SUM("Amount") + 0.0 AS "Amount" )"
                                 R"(FROM "vDailyExpenses" WHERE )"),
                  {}};
    addShiftAndPeriod(q, criteria);
    q.sql += QStringLiteral(R"( GROUP BY "ShiftId", "ShiftName", "AccountName" ORDER BY "ShiftId", "AccountName")");
    return q;
}

std::unique_ptr<report::Report> frmARExpSummary::newLayout() const
{
    return std::make_unique<ARExpensesSummary>();
}

} // namespace lab::reports
