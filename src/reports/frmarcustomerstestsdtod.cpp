/*
 * Lists customers' tests shift by shift for a period, for one customer or all. The rows come from
 * one view, narrowed by customer and then by date, and are sorted to suit the report's groups. The
 * summary switch is not part of the query: it is handed to the layout, which receives the same
 * rows either way.
 */
#include "reports/frmarcustomerstestsdtod.h"

#include "reports/arcustomerstestsd2d.h"
#include "reports/customertests.h"
#include "reports/shiftreports.h"

namespace lab::reports {

namespace {
// The definition and fillLayout must use the same key, so it is kept in one place.
const QString Summary = QStringLiteral("chkSummary");
}

frmARCustomersTestsDtoD::frmARCustomersTestsDtoD(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARCustomersTestsDtoD::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARCustomersTestsDtoD");
    def.title = QStringLiteral("Customers Tests Date Wise");
    def.lookup = customerLookup();
    def.showAllCaption = QStringLiteral("Show All Customers");
    def.showAllTicked = false;
    def.period = PeriodMode::Stored;
    def.options = {CriteriaOption{Summary, QStringLiteral("Show only Summary"), false, false}};
    return def;
}

ReportQuery frmARCustomersTestsDtoD::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vDailyCustomersTests" WHERE )"), {}};
    // Both branches end in AND because addPeriod supplies the condition that follows. The test for
    // keys above 0 drops customer 0, and also rows with no customer, since NULL > 0 is not true.
    if (criteria.showAll) {
        q.sql += QStringLiteral(R"("CustomerId" > 0 AND )");
    } else {
        q.sql += QStringLiteral(R"("CustomerId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("EntryDate"), criteria);
    // The shift comes first because it is the outer group; in any other order one shift's rows
    // could be split and totalled in pieces.
    q.sql += QStringLiteral(R"( ORDER BY "ShiftId", "CustomerId", "EntryDate", "DetailSerial")");
    return q;
}

std::unique_ptr<report::Report> frmARCustomersTestsDtoD::newLayout() const
{
    return std::make_unique<ARCustomersTestsD2D>();
}

void frmARCustomersTestsDtoD::fillLayout(report::Report &layout, const ReportCriteria &criteria)
{
    static_cast<ARCustomersTestsD2D &>(layout).showOnlySummary(criteria.options.value(Summary));
}

} // namespace lab::reports
