/*
 * Reports the purchases of one chosen item over a period, arranged by supplier. The item comes
 * from the lookup in the definition, and no show-all choice is set up, so the statement always
 * filters on an item.
 */
#include "reports/frmarkitbysupp.h"

#include "reports/arpurchasessupplier.h"
#include "reports/shiftreports.h"
#include "reports/stockreports.h"

namespace lab::reports {

frmARKitBySupp::frmARKitBySupp(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARKitBySupp::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARKitBySupp");
    def.title = QStringLiteral("Kit Stock From Suppliers");
    def.lookup = itemLookup(QStringLiteral("Select Kit Item:"));
    def.period = PeriodMode::Stored;
    return def;
}

ReportQuery frmARKitBySupp::reportQuery(const ReportCriteria &criteria) const
{
    // The item is bound from keyText, the key as text, and is the first parameter because its
    // question mark comes before those of the period.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vPurchasesFromSuppliers" WHERE "ItemId" = ? AND )"),
                  {criteria.keyText}};
    addPeriod(q, QStringLiteral("PurchaseDate"), criteria);
    // Keeps a supplier's purchases together, by date and then by number within a day.
    q.sql += QStringLiteral(R"( ORDER BY "SupplierId", "PurchaseDate", "PurchaseId")");
    return q;
}

std::unique_ptr<report::Report> frmARKitBySupp::newLayout() const
{
    return std::make_unique<ARPurchasesSupplier>();
}

} // namespace lab::reports
