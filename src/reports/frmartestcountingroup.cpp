/*
 * Totals the visits and tests of each category over a period, with the first and last entry date
 * found in it. There is no look-up, so the period is the whole condition and addPeriod alone
 * completes the WHERE clause.
 */
#include "reports/frmartestcountingroup.h"

#include "reports/artestcountingroup.h"
#include "reports/testcriteria.h"

namespace lab::reports {

frmARTestCountInGroup::frmARTestCountInGroup(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARTestCountInGroup::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARTestCountInGroup");
    def.title = QStringLiteral("Category Tests Counts");
    def.period = PeriodMode::MonthToDate;
    return def;
}

// A visit with 3 tests in one category and 2 in another has two rows: it adds 1 to Patients in
// both, and 3 and 2 to TestCount. Adding Patients across categories would therefore count that
// visit twice. The cast keeps TestCount a whole number whichever type the engine gives a SUM.
ReportQuery frmARTestCountInGroup::reportQuery(const ReportCriteria &criteria) const
{
    // One row per visit and category: counting rows counts visits.
    ReportQuery q{QStringLiteral(R"(SELECT "CategoryName", COUNT("EntrySerial") AS "Patients", )"
                                 R"(CAST(SUM("CountOfTestId") AS INTEGER) AS "TestCount", )"
                                 R"(MIN("RepEntryDate") AS "MinDate", MAX("RepEntryDate") AS "MaxDate" )"
                                 R"(FROM "vDailyTestEntries4" WHERE )"),
                  {}};
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    q.sql += QStringLiteral(R"( GROUP BY "CategoryName" ORDER BY "CategoryName")");
    return q;
}

std::unique_ptr<report::Report> frmARTestCountInGroup::newLayout() const
{
    return std::make_unique<ARTestCountInGroup>();
}

} // namespace lab::reports
