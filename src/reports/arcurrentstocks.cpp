/*
 * Lays out the stock list by item type. addItemTypeFrame receives the title, the column headings
 * and the StockValue column with its position, and the constructor then adds the ruled item rows.
 */
#include "reports/arcurrentstocks.h"

#include "reports/stockreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

ARCurrentStocks::ARCurrentStocks()
    : Report(QStringLiteral("ARCurrentStocks"))
{
    setCaption(QStringLiteral("Current Stock"));
    // Headings and row fields share their left edges, 1170 for the item name in both, so a column
    // has to be moved in both lists and its rule with it.
    addItemTypeFrame(*this, "Cuurent Stock Position", true,
                     {{"Label2", "Id", 60, 1000},
                      {"Label3", "Item Name", 1170, 3000},
                      {"Label4", "Qty Big", 4290, 1500},
                      {"Label5", "*Factor", 5910, 700, Right},
                      {"Label6", "Qty Now", 6810, 1300},
                      {"Label7", "Rate Rs.", 8220, 900, Right},
                      {"Label8", "Value Stock", 9240, 1140, Right}},
                     "StockValue", 9240);
    Detail->setHeight(345);
    // The rules stand in the gaps between columns: 1110 lies between the id, ending at 1060, and
    // the name at 1170.
    addRowFrame(*Detail, {1110, 4230, 5850, 6750, 8160, 9180});
    // "Qty Big" and "Qty Now" each head two fields, a number and its unit.
    Detail->add({
        {F, "txtItemId", "ItemId", 60, 45, 1000, 255, 8},
        {F, "txtItemName", "ItemName", 1170, 45, 3000, 255, 8},
        {F, "txtBigQty", "BigQty", 4290, 45, 700, 255, 8, Right},
        {F, "txtBigUnit", "BigUnit", 5040, 45, 780, 255, 8},
        {F, "txtUnitMultiplier", "UnitMultiplier", 5910, 45, 780, 255, 8, Right},
        {F, "txtCurrentQty", "CurrentQty", 6810, 45, 600, 255, 8, Right},
        {F, "txtSmallUnit", "SmallUnit", 7440, 45, 690, 255, 8},
        {F, "txtAverageRate", "AverageRate", 8220, 45, 900, 255, 8, Right},
        {F, "txtValue", "StockValue", 9240, 45, 1140, 255, 8, Bold | Right},
    });
}

} // namespace lab::reports
