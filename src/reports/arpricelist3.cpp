/*
 * Repeats the laboratory heading and the captions on each page, above three columns of tests.
 */
#include "reports/arpricelist3.h"

namespace lab::reports {

ARPriceList3::ARPriceList3()
    : TestListLayout(QStringLiteral("ARPriceList3"), QStringLiteral("Price List A-Z #1"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::PageHeader);
    addDetail({{"txtTestName", "TestName", "Test (A-Z)", 2700}, {"txtRate", "Rate", "Rs.", 660, "#,##0"}}, 3);
    // addHeading has to come first: the height it leaves the page header with is where the
    // captions start.
    addCaptions(PageHeader, PageHeader->height(),
                {{"txtTestName", "TestName", "Test (A-Z)", 2700}, {"txtRate", "Rate", "Rs.", 660, "#,##0"}}, false);
    hideHiddenPrices();
}

} // namespace lab::reports
