/*
 * Lays out purchases grouped by SupplierId, each in a row of two lines, and adds up the amount for
 * the supplier and for the whole report. The constructor makes the bands, fills them with fields
 * and then sets the summaries, which look their fields up by name and so need them in place.
 * Amounts come from the PurchaseAmount column; they are not worked out here from quantity and
 * rate.
 */
#include "reports/arpurchasessupplier.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"
#include "reports/stockreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARPurchasesSupplier::ARPurchasesSupplier()
    : Report(QStringLiteral("ARPurchasesSupplier"))
{
    setCaption(QStringLiteral("Purchases From Supplier(s)"));
    setManagementPage(*this);
    addStockHeading(*this, "Purchases From Supplier(s)");
    PageHeader->setHeight(0);
    // Grouping goes by the id, so two suppliers with the same company name keep separate totals.
    const auto supplier =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("SupplierId"));
    supplier.header->setHeight(1260);
    supplier.header->add({
        {F, "txtSupplierId", "SupplierId", 0, 45, 900, 360, 13, Bold},
        {F, "txtCompany", "Company", 960, 45, 4800, 360, 13, Bold},
        {F, "txtContactPerson", "ContactPerson", 5820, 45, 4560, 360, 13, Bold},
        {L, "Label24", "Date From:", 0, 450, 1000, 240, 8, Bold},
        {L, "Label25", "To", 1050, 450, 1000, 240, 8, Bold},
        {L, "lblDateFrom", "//", 0, 675, 1000, 240, 8},
        {L, "lblDateTo", "//", 1050, 675, 1000, 240, 8},
        {L, "Label1", "Purch Id", 0, 960, 840, 255, 8, Bold},
        {L, "Label2", "Date / PoNo / Items / Description", 900, 960, 4500, 255, 8, Bold},
        {L, "Label3", "Qty  /  Rate", 6060, 960, 1500, 255, 8, Bold},
        {L, "Label4", "Qty Big / Rate", 7620, 960, 1300, 255, 8, Bold | Hidden},
        {L, "Label5", "Total Amount:", 8880, 960, 1500, 255, 8, Bold | Right},
    });
    Detail->setHeight(600);
    // The positions fall in the gaps between fields: 870 lies between the id, which ends at 60 +
    // 780 = 840, and the date at 930.
    addRowFrame(*Detail, {870, 2400, 6000, 8820});
    // The hidden big-unit fields start at 7620 and lie over txtSmallUnit, which runs from 7320 to
    // 8760. Showing them means moving or narrowing that field first, or the texts would overlap.
    Detail->add({
        {F, "txtPurchaseId", "PurchaseId", 60, 45, 780, 510, 8},
        {F, "txtPurchaseDate", "PurchaseDate", 930, 45, 1440, 255, 8},
        {F, "txtPONo", "PONo", 930, 315, 1440, 255, 8},
        {F, "txtItemName", "ItemName", 2460, 45, 3480, 255, 8, Bold},
        {F, "txtDescription", "Description", 2460, 315, 3480, 255, 8},
        {F, "txtSmallQty", "SmallQty", 6060, 45, 1200, 255, 8, Right},
        {F, "txtSmallRate", "SmallRate", 6060, 315, 1200, 255, 8, Right},
        {F, "txtSmallUnit", "SmallUnit", 7320, 180, 1440, 225, 6},
        {F, "txtBigQty", "BigQty", 7620, 45, 1100, 255, 8, Right | Hidden},
        {F, "txtBigRate", "BigRate", 7620, 315, 1100, 255, 8, Right | Hidden},
        {F, "txtBigUnit", "BigUnit", 7620, 180, 1100, 225, 6, Hidden},
        {F, "txtPurchaseAmount", "PurchaseAmount", 8880, 180, 1500, 255, 8, Bold | Right},
    });
    supplier.footer->setHeight(405);
    supplier.footer->add({
        {L, "Label20", "Total Under Supplier:", 5900, 75, 2900, 270, 9, Bold | Right},
        {F, "Field3", "PurchaseAmount", 8880, 75, 1500, 270, 9, Bold | Right},
    });
    // The last argument names the group's header, so it must match the string given to addGroup.
    // Purchases of 300 and 200 give 500 here.
    field(u"Field3")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    ReportFooter->setHeight(540);
    ReportFooter->add({
        {Ln, "Line9", "", 5900, 45, 10440, 45},
        {L, "Label21", "Grand Totals:", 5900, 135, 2900, 285, 10, Bold | Right},
        {F, "Field2", "PurchaseAmount", 8880, 135, 1500, 285, 10, Bold | Right},
    });
    // With no group named, the sum runs on across the suppliers: totals of 500 and 400 end in 900.
    field(u"Field2")->setSummary(SummaryFunc::Sum);
    addPageFooter(*this);
}

} // namespace lab::reports
