#include "reports/frmarreorderslevels.h"

#include "reports/arreorderlevels.h"
#include "reports/stockreports.h"

namespace lab::reports {

frmARReOrdersLevels::frmARReOrdersLevels(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARReOrdersLevels::windowDefinition()
{
    return itemTypeReportDefinition(QStringLiteral("frmARReOrdersLevels"), QStringLiteral("Stock Reorder Levels"));
}

ReportQuery frmARReOrdersLevels::reportQuery(const ReportCriteria &criteria) const
{
    // Both in small units; an item exactly at its level is not listed.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vItemsWithTypes" WHERE "CurrentQty" < "ReOrderLevelInSmall")"), {}};
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"( AND "ItemTypeId" = ?)");
        q.params << criteria.key;
    }
    // An item without a type comes last on either engine.
    q.sql += QStringLiteral(R"( ORDER BY "ItemTypeId" IS NULL, "ItemTypeId", "ItemId")");
    return q;
}

std::unique_ptr<report::Report> frmARReOrdersLevels::newLayout() const
{
    return std::make_unique<ARReOrderLevels>();
}

} // namespace lab::reports
