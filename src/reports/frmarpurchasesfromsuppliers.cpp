/*
 * Lists the purchases of a period, from one supplier or from all, sorted so that a supplier's
 * purchases stand together by date. The window is shaped by windowDefinition, and its criteria
 * come back to reportQuery, which builds the SQL in pieces and collects the parameters alongside.
 */
#include "reports/frmarpurchasesfromsuppliers.h"

#include "reports/arpurchasessupplier.h"
#include "reports/shiftreports.h"
#include "reports/stockreports.h"

namespace lab::reports {

frmARPurchasesFromSuppliers::frmARPurchasesFromSuppliers(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

// Static because the constructor calls it to build the base class, before this object can be used.
ReportCriteriaDef frmARPurchasesFromSuppliers::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARPurchasesFromSuppliers");
    def.title = QStringLiteral("Purchases From Supplier(s)");
    def.lookup =
        CriteriaLookup{QStringLiteral(R"(SELECT * FROM "Suppliers" ORDER BY "Company", "SupplierId")"),
                       QStringLiteral("Company"), QStringLiteral("SupplierId"), QStringLiteral("Select Supplier:")};
    def.showAllCaption = QStringLiteral("Show All Suppliers");
    def.showAllTicked = true;
    def.period = PeriodMode::Stored;
    return def;
}

ReportQuery frmARPurchasesFromSuppliers::reportQuery(const ReportCriteria &criteria) const
{
    // The text stops at WHERE, so each branch must add a condition ending in AND, and addPeriod
    // closes the clause. The supplier's ? stands before those of the period, so its key must enter
    // params first.
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vPurchasesFromSuppliers" WHERE )"), {}};
    if (criteria.showAll) {
        // Purchases without a supplier are left out.
        q.sql += QStringLiteral(R"("SupplierId" <> 0 AND )");
    } else {
        q.sql += QStringLiteral(R"("SupplierId" = ? AND )");
        q.params << criteria.key;
    }
    addPeriod(q, QStringLiteral("PurchaseDate"), criteria);
    // PurchaseId settles the order of one supplier's purchases on the same date, so repeated runs
    // print alike.
    q.sql += QStringLiteral(R"( ORDER BY "SupplierId", "PurchaseDate", "PurchaseId")");
    return q;
}

std::unique_ptr<report::Report> frmARPurchasesFromSuppliers::newLayout() const
{
    return std::make_unique<ARPurchasesSupplier>();
}

} // namespace lab::reports
