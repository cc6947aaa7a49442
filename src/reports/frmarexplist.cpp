/*
 * Lists expense accounts for one head or for all, with no period involved. The definition's lookup
 * supplies the head's key, and reportQuery binds it unless all are shown.
 */
#include "reports/frmarexplist.h"

#include "reports/arexpenseslist.h"

namespace lab::reports {

frmARExpList::frmARExpList(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARExpList::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARExpList");
    def.title = QStringLiteral("Expenses Listing");
    // Names the query, the column to display and the key column, followed by the caption.
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "ExpensesHead" ORDER BY "HeadId")"),
                                QStringLiteral("HeadName"), QStringLiteral("HeadId"),
                                QStringLiteral("Accounts Under Head:")};
    def.showAllCaption = QStringLiteral("Show All Accounts");
    def.showAllTicked = false;
    def.period = PeriodMode::None;
    return def;
}

ReportQuery frmARExpList::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vExpenses")"), {}};
    // The WHERE is added only here, so showing all leaves a complete statement. With key 5 the
    // filter is "HeadId" = ? with 5 bound.
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"( WHERE "HeadId" = ?)");
        q.params << criteria.key;
    }
    return q;
}

std::unique_ptr<report::Report> frmARExpList::newLayout() const
{
    return std::make_unique<ARExpensesList>();
}

} // namespace lab::reports
