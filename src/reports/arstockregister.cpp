/*
 * Lays out the stock movements of each item in rows of two lines, with quantities, rates, balance
 * and stock value. The constructor builds the bands and registers Detail_Format, which then runs
 * for each row and uses isZero to blank the zeros in three of the fields. Balances and stock
 * values come ready from the data; no running figure is worked out here.
 */
#include "reports/arstockregister.h"

#include "platform/db/values.h"
#include "platform/text/currency.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"
#include "reports/stockreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

namespace {
bool isZero(const QVariant &value)
{
    if (db::isNullValue(value))
        return false;
    if (value.metaType() == QMetaType::fromType<text::Currency>())
        return value.value<text::Currency>().isZero();
    return value.toDouble() == 0;
}
} // namespace

ARStockRegister::ARStockRegister()
    : Report(QStringLiteral("ARStockRegister"))
{
    setCaption(QStringLiteral("Stock Register"));
    setManagementPage(*this);
    addStockHeading(*this, "Stock Register");
    PageHeader->setHeight(0);
    const auto item =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ItemId"));
    item.header->setHeight(1260);
    item.header->add({
        {F, "txtItemId", "ItemId", 0, 45, 1500, 360, 13, Bold},
        {F, "txtItemName", "ItemName", 1560, 45, 6000, 360, 13, Bold},
        {L, "Label24", "Date From:", 0, 450, 1000, 240, 8, Bold},
        {L, "Label25", "To", 1050, 450, 1000, 240, 8, Bold},
        {L, "lblDateFrom", "//", 0, 675, 1000, 240, 8},
        {L, "lblDateTo", "//", 1050, 675, 1000, 240, 8},
        {L, "Label1", "Reg Id", 0, 960, 840, 255, 8, Bold},
        {L, "Label2", "Date / Ref. No / Supp / Description", 900, 960, 4000, 255, 8, Bold},
        {L, "Label3", "QtyIn / Rate", 4950, 960, 1000, 255, 8, Bold | Right},
        {L, "Label4", "Out /Avg.Rate", 6060, 960, 1000, 255, 8, Bold | Right},
        {L, "Label5", "Balances", 7170, 960, 1800, 255, 8, Bold},
        {L, "Label6", "Value Stocks:", 9030, 960, 1350, 255, 8, Bold | Right},
    });
    Detail->setHeight(600);
    // Six dividers part seven columns. For instance, 6030 falls between the quantity in, which
    // ends at 4950 + 1000 = 5950, and the quantity out at 6060.
    addRowFrame(*Detail, {870, 2220, 4920, 6030, 7140, 9000});
    Detail->add({
        {F, "txtItemRegisterId", "ItemRegisterId", 60, 45, 780, 510, 8},
        {F, "txtRegisterDate", "RepDate", 930, 45, 1260, 255, 8},
        {F, "txtReferenceNo", "ReferenceNo", 930, 315, 1260, 255, 8},
        {F, "txtCompany", "Company", 2250, 45, 2640, 255, 8},
        {F, "txtDescription", "Description", 2250, 315, 2640, 255, 8},
        {F, "txtStockIn", "StockIn", 4950, 45, 1000, 255, 8, Right},
        {F, "txtPurchaseRate", "PurchaseRate", 4950, 315, 1000, 255, 8, Right},
        {F, "txtStockOut", "StockOut", 6060, 45, 1000, 255, 8, Right},
        {F, "txtAverageRate", "AverageRate", 6060, 315, 1000, 255, 8, Right},
        {F, "txtBalanceStock", "BalanceStock", 7170, 45, 1800, 510, 8},
        {F, "txtValueStocks", "ValueStocks", 9030, 180, 1320, 255, 8, Bold | Right},
    });
    // The totals are kept in the layout but never print.
    item.footer->setHeight(0);
    item.footer->add({
        {L, "Label20", "Total Under Supplier:", 6000, 0, 2900, 255, 9, Bold | Right | Hidden},
        {F, "Field3", "ValueStocks", 9030, 0, 1350, 255, 9, Bold | Right | Hidden},
    });
    // ValueStocks is the stock's value after each movement, so its sum is no worth of stock: 250
    // and then 150 would make 400 with 150 left. Both the Hidden flag and the band's zero height
    // keep it off the page.
    field(u"Field3")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    ReportFooter->setHeight(0);
    ReportFooter->add({
        {L, "Label21", "Grand Totals:", 6000, 0, 2900, 255, 10, Bold | Right | Hidden},
        {F, "Field2", "ValueStocks", 9030, 0, 1350, 255, 10, Bold | Right | Hidden},
    });
    field(u"Field2")->setSummary(SummaryFunc::Sum);
    addPageFooter(*this);
    Detail->onFormat([this] { Detail_Format(); });
}

// A purchase of 10 at 25 keeps the 10 and the 25 and loses its 0 out; a consumption of 4 keeps the
// 4 alone. Balance and value are not in the list, so a stock that has run down to 0 still shows
// it.
void ARStockRegister::Detail_Format()
{
    // A purchase moves nothing out, a consumption nothing in at no rate.
    for (const char16_t *name : {u"txtStockIn", u"txtPurchaseRate", u"txtStockOut"}) {
        report::Field *f = field(name);
        if (isZero(f->value()))
            f->setText(QString());
    }
}

} // namespace lab::reports
