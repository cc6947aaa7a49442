#include "reports/arpricelist1.h"

namespace lab::reports {

ARPriceList1::ARPriceList1()
    : TestListLayout(QStringLiteral("ARPriceList1"), QStringLiteral("Price List 1"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::PageHeader);
    groupByCategory();
    addDetail({{"txtTestName", "TestName", "Test Name", 2580}, {"txtRate", "Rate", "Rs.", 780, "#,##0"}}, 3);
    addCategoryName(GroupHeader1, 60);
    addCaptions(GroupHeader1, 480,
                {{"txtTestName", "TestName", "Test Name", 2580}, {"txtRate", "Rate", "Rs.", 780, "#,##0"}}, true);
    hideHiddenPrices();
}

} // namespace lab::reports
