#include "reports/arreorderlevels.h"

#include "reports/stockreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

ARReOrderLevels::ARReOrderLevels()
    : Report(QStringLiteral("ARReOrderLevels"))
{
    setCaption(QStringLiteral("Stock Reorder Levels"));
    addItemTypeFrame(*this, "Stock Reorder Levels", false,
                     {{"Label2", "Id", 60, 1000},
                      {"Label3", "Item Name", 1170, 3500},
                      {"Label4", "Current Stock", 4800, 1900},
                      {"Label5", "ReOrder Level Set As", 6810, 1700, Right},
                      {"Label6", "Suggested Purchase Cost", 8640, 1740, Right}},
                     "ReOrderAmount", 8640);
    Detail->setHeight(345);
    addRowFrame(*Detail, {1110, 4740, 6750, 8580});
    Detail->add({
        {F, "txtItemId", "ItemId", 60, 45, 1000, 255, 8},
        {F, "txtItemName", "ItemName", 1170, 45, 3500, 255, 8},
        {F, "txtBigQty", "BigQty", 4800, 45, 900, 255, 8, Right},
        {F, "txtBigUnit", "BigUnit", 5760, 45, 930, 255, 8},
        {F, "txtReOrderInBig", "ReOrderInBig", 6810, 45, 1700, 255, 8, Right},
        {F, "txtReOrderAmount", "ReOrderAmount", 8640, 45, 1740, 255, 8, Bold | Right},
    });
}

} // namespace lab::reports
