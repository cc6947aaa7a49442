/*
 * Puts the category name and the column captions into the page header, which works because each
 * category has pages of its own, while the laboratory heading goes into the report header.
 */
#include "reports/arpricelist2.h"

namespace lab::reports {

ARPriceList2::ARPriceList2()
    : TestListLayout(QStringLiteral("ARPriceList2"), QStringLiteral("Price List 2"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::ReportHeader);
    groupByCategory();
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test Name:", 3240},
                                       {"txtSample", "Sample", "Sample:", 1800},
                                       {"txtPerformed", "Performed", "Performed:", 1800},
                                       {"txtReport", "Report", "Report:", 2520},
                                       {"txtRate", "Rate", "Rs.", 1080, "#,##0"}};
    addDetail(columns);
    // The name stands at 60 and the captions start at 480, so a taller name would need the
    // captions moved down.
    addCategoryName(PageHeader, 60);
    addCaptions(PageHeader, 480, columns, true);
    addCategoryCount();
    hideHiddenPrices();
}

} // namespace lab::reports
