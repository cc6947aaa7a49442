/*
 * Prints the stock movements of one item, or of all items but one, within a period. The look-up
 * built in windowDefinition supplies the item's key, and reportQuery puts it ahead of the period
 * in both the SQL and the parameters.
 */
#include "reports/frmarstockregisters.h"

#include "reports/arstockregister.h"
#include "reports/shiftreports.h"
#include "reports/stockreports.h"

namespace lab::reports {

frmARStockRegisters::frmARStockRegisters(QWidget *parent)
    : ReportCriteriaWindow(windowDefinition(), parent)
{
    Form_Load();
}

ReportCriteriaDef frmARStockRegisters::windowDefinition()
{
    ReportCriteriaDef def;
    def.windowName = QStringLiteral("frmARStockRegisters");
    def.title = QStringLiteral("Stock Registers");
    def.lookup = itemLookup(QStringLiteral("Select Item:"));
    def.showAllCaption = QStringLiteral("Show All Items");
    def.period = PeriodMode::Stored;
    return def;
}

ReportQuery frmARStockRegisters::reportQuery(const ReportCriteria &criteria) const
{
    ReportQuery q{QStringLiteral(R"(SELECT * FROM "vItemsRegister" WHERE )"), {}};
    if (criteria.showAll) {
        // The all-items register leaves this item out.
        q.sql += QStringLiteral(R"("ItemId" <> '00-786-00' AND )");
    } else {
        // Item ids are text, as '00-786-00' above shows, so keyText is bound here and not
        // criteria.key.
        q.sql += QStringLiteral(R"("ItemId" = ? AND )");
        q.params << criteria.keyText;
    }
    // The movement's own date and time, the whole of the last day included.
    addPeriod(q, QStringLiteral("RegisterDate"), criteria);
    // Within an item the rows follow ItemRegisterId, not the date: a movement with a higher id but
    // an earlier RegisterDate still prints later.
    q.sql += QStringLiteral(R"( ORDER BY "ItemId", "ItemRegisterId")");
    return q;
}

std::unique_ptr<report::Report> frmARStockRegisters::newLayout() const
{
    return std::make_unique<ARStockRegister>();
}

} // namespace lab::reports
