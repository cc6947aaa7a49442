/*
 * Hands the title, captions and totalled column to addItemTypeFrame and adds the item rows itself,
 * so the left edges of captions and fields have to be kept equal by hand.
 */
#include "reports/arreorderlevels.h"

#include "reports/stockreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

ARReOrderLevels::ARReOrderLevels()
    : Report(QStringLiteral("ARReOrderLevels"))
{
    setCaption(QStringLiteral("Stock Reorder Levels"));
    // ReOrderAmount is the column to total, and 8220 is the left edge shared by its caption and
    // its field.
    addItemTypeFrame(*this, "Stock Reorder Levels", false,
                     {{"Label2", "Id", 60, 1000},
                      {"Label3", "Item Name", 1170, 3000},
                      {"Label4", "Current Stock", 4290, 1900},
                      {"Label5", "ReOrder Level Set As", 6300, 1800, Right},
                      {"Label6", "Suggested Purchase Cost", 8220, 2160, Right}},
                     "ReOrderAmount", 8220);
    Detail->setHeight(345);
    // No divider stands between quantity and unit, as both belong under Current Stock, whose
    // caption starts at 4290 and ends at 6190.
    addRowFrame(*Detail, {1110, 4230, 6240, 8160});
    Detail->add({
        {F, "txtItemId", "ItemId", 60, 45, 1000, 255, 8},
        {F, "txtItemName", "ItemName", 1170, 45, 3000, 255, 8},
        {F, "txtBigQty", "BigQty", 4290, 45, 900, 255, 8, Right},
        {F, "txtBigUnit", "BigUnit", 5250, 45, 930, 255, 8},
        {F, "txtReOrderInBig", "ReOrderInBig", 6300, 45, 1800, 255, 8, Right},
        {F, "txtReOrderAmount", "ReOrderAmount", 8220, 45, 2100, 255, 8, Bold | Right},
    });
}

} // namespace lab::reports
