/*
 * Sets up the window for a report of customers' tests by shift and entry date. The static
 * definition goes to the base constructor, and the base class then gets the statement and the
 * layout through the two overrides.
 */
#include "reports/frmardailycustomerstests.h"

#include "reports/ardailycustomerstests.h"
#include "reports/shiftreports.h"

namespace lab::reports {

frmARDailyCustomersTests::frmARDailyCustomersTests(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARDailyCustomersTests::windowDefinition()
{
    return shiftReportDefinition(QStringLiteral("frmARDailyCustomersTests"), QStringLiteral("Daily Customers Tests"),
                                 QStringLiteral("Tests Under Shift:"));
}

ReportQuery frmARDailyCustomersTests::reportQuery(const ReportCriteria &criteria) const
{
    // Counter patients (customer 0) are left out.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyCustomersTests" WHERE "CustomerId" <> 0 AND )"), {}};
    addShiftAndPeriod(q, criteria, QStringLiteral("EntryDate"));
    // The order is added last, after the helper has completed the WHERE clause.
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "EntryDate", "CustomerId", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARDailyCustomersTests::newLayout() const
{
    return std::make_unique<ARDailyCustomersTests>();
}

} // namespace lab::reports
