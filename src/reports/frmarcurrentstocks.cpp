/*
 * Lists the stock items with their types, for one item type or for all. The window's shape comes
 * from the definition shared by the stock reports, and no period takes part in the query. The base
 * class receives the statement and the layout through the two overrides.
 */
#include "reports/frmarcurrentstocks.h"

#include "reports/arcurrentstocks.h"
#include "reports/stockreports.h"

namespace lab::reports {

frmARCurrentStocks::frmARCurrentStocks(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARCurrentStocks::windowDefinition()
{
    return itemTypeReportDefinition(QStringLiteral("frmARCurrentStocks"), QStringLiteral("Current Stock Position"));
}

ReportQuery frmARCurrentStocks::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vItemsWithTypes")"), {}};
    // With all types chosen, the statement has no WHERE and no parameters, so items without a type
    // are listed too; a chosen type leaves them out.
    if (!criteria.showAll) {
        q.sql += QStringLiteral(R"( WHERE "ItemTypeId" = ?)");
        q.params << criteria.key;
    }
    // An item without a type comes last on either engine.
    q.sql += QStringLiteral(R"( ORDER BY "ItemTypeId" IS NULL, "ItemTypeId", "ItemId")");
    return q;
}

std::unique_ptr<report::Report> frmARCurrentStocks::newLayout() const
{
    return std::make_unique<ARCurrentStocks>();
}

} // namespace lab::reports
