#include "reports/arpricelist1.h"

namespace lab::reports {

ARPriceList1::ARPriceList1()
    : TestListLayout(QStringLiteral("ARPriceList1"), QStringLiteral("Price List 1"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::PageHeader);
    groupByCategory();
    addDetail({{"txtTestName", "TestName", "Test Name", 2700}, {"txtRate", "Rate", "Rs.", 660, "#,##0"}}, 3);
    // A category's tests run across the page, so a small one takes a line or
    // two rather than a column down the page.
    Detail->setColumnDirection(report::ColumnDirection::AcrossDown);
    addCategoryName(GroupHeader1, 60);
    addCaptions(GroupHeader1, 480,
                {{"txtTestName", "TestName", "Test Name", 2700}, {"txtRate", "Rate", "Rs.", 660, "#,##0"}}, true);
    hideHiddenPrices();
}

} // namespace lab::reports
