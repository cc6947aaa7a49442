/*
 * Adds up the bookings per customer, category and test over a period. The window's definition and
 * the summary switch come from the shared helpers, while the query is built here because it groups
 * by customer and treats "all" differently from the consultant query. Conditions and their values
 * are appended in the same order, customer before period.
 */
#include "reports/frmardacustomeramounts.h"

#include "reports/ardacustomeramount.h"
#include "reports/consultantreports.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARDACustomerAmounts::frmARDACustomerAmounts(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDACustomerAmounts::windowDefinition()
{
    return customerAmountsDefinition(QStringLiteral("frmARDACustomerAmounts"),
                                     QStringLiteral("Customer Amount Summary"));
}

ReportQuery frmARDACustomerAmounts::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT "CustomerId", "Title", "CategoryId", "CategoryName", "TestId", "TestName", )"
                                 R"(COUNT("TestId") AS "CountOfTestId", SUM("Rate") + 0.0 AS "Amount" )"
                                 R"(FROM "vDailyPatientsJoined" WHERE )"),
                  {}};
    // All customers leaves out counter patients (customer 0).
    if (criteria.showAll) {
        q.sql += QStringLiteral(R"("CustomerId" > 0 AND )");
    } else {
        q.sql += QStringLiteral(R"("CustomerId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // No rule for missing customers is needed in the sort, as both conditions above already leave
    // NULL out. Two bookings of a test at 150 and one at 100 for the same customer give one row
    // with count 3 and amount 400.
    q.sql += QStringLiteral(R"( GROUP BY "CustomerId", "Title", "CategoryId", "CategoryName", "TestId", "TestName")"
                            R"( ORDER BY "CustomerId", "CategoryId", "TestId")");
    return q;
}

std::unique_ptr<report::Report> frmARDACustomerAmounts::newLayout() const
{
    return std::make_unique<ARDACustomerAmount>();
}

void frmARDACustomerAmounts::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    showOnlySummary(layout, criteria);
}

} // namespace lab::reports
