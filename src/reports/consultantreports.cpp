/*
 * Builds what the consultant and customer amount windows share: their definitions, the summary
 * switch and a grouped query. A window hands its own name and title to a definition, which adds
 * the look-up and the switch. Once the user has chosen, the criteria come back here, to the query
 * for the rows and to the layout helper for the bands to hide. The switch never reaches the SQL,
 * so the rows are the same either way.
 */
#include "reports/consultantreports.h"

#include "platform/report/report.h"
#include "reports/shiftreports.h"

namespace lab::reports {

ReportCriteriaDef consultantReportDefinition(const QString &windowName, const QString &title)
{
    ReportCriteriaDef def;
    def.windowName = windowName;
    def.title = title;
    def.lookup = CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Consultant" ORDER BY "Name")"), QStringLiteral("Name"),
                                QStringLiteral("ConsultantId"), QStringLiteral("Consultant:")};
    def.showAllCaption = QStringLiteral("Show All Consultant:");
    def.showAllTicked = false;
    def.period = PeriodMode::Stored;
    def.options = {summaryOption()};
    return def;
}

ReportCriteriaDef customerAmountsDefinition(const QString &windowName, const QString &title)
{
    ReportCriteriaDef def;
    def.windowName = windowName;
    def.title = title;
    def.lookup =
        CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Customers" ORDER BY "Title")"), QStringLiteral("Title"),
                       QStringLiteral("CustomerId"), QStringLiteral("Select Customer:")};
    def.showAllCaption = QStringLiteral("Show All Customer:");
    def.showAllTicked = false;
    def.period = PeriodMode::Stored;
    def.options = {summaryOption()};
    return def;
}

CriteriaOption summaryOption()
{
    return CriteriaOption{QStringLiteral("chkShowSummary"), QStringLiteral("Show Only Summary:"), false, false};
}

void showOnlySummary(report::Report &layout, const ReportCriteria &criteria)
{
    // The key is the one summaryOption() puts in the definition; the two texts must change
    // together.
    if (!criteria.options.value(QStringLiteral("chkShowSummary")))
        return;
    layout.PageHeader->setVisible(false);
    layout.Detail->setVisible(false);
}

ReportQuery consultantSummaryQuery(const ReportCriteria &criteria)
{
    // The sums are read as fractions in both engines ("+ 0.0"). Entries
    // without a consultant come last, as one group, in both engines.
    ReportQuery q{
        QStringLiteral(R"(SELECT "ConsultantId", "Name", "CategoryId", "CategoryName", "TestId", "TestName", )"
                       R"(COUNT("TestId") AS "CountOfTestId", SUM("Rate") + 0.0 AS "Amount" )"
                       R"(FROM "vDailyPatientsJoined" WHERE )"),
        {}};
    // Placeholders are filled by position, so the key is added along with its question mark,
    // before addPeriod has its turn. With all consultants no condition is added, which keeps
    // entries that have none.
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"("ConsultantId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // Each column selected without an aggregate is grouped by. A test booked three times for one
    // consultant at 100 gives one row with count 3 and amount 300.
    q.sql += QStringLiteral(R"( GROUP BY "ConsultantId", "Name", "CategoryId", "CategoryName", "TestId", "TestName")"
                            R"( ORDER BY "ConsultantId" IS NULL, "ConsultantId", "CategoryId", "TestId")");
    return q;
}

} // namespace lab::reports
