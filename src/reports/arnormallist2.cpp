/*
 * Puts together a test list with the laboratory's heading in the report header, which leaves the
 * page header free for the category's name and the captions.
 */
#include "reports/arnormallist2.h"

namespace lab::reports {

ARNormalList2::ARNormalList2()
    : TestListLayout(QStringLiteral("ARNormalList2"), QStringLiteral("Normal List 2"), QStringLiteral("Normal List"))
{
    addHeading(HeadingIn::ReportHeader);
    groupByCategory();
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test Name:", 3600},
                                       {"txtSample", "Value", "Values", 1800},
                                       {"txtPerformed", "Normals", "Normals", 5040}};
    addDetail(columns);
    addCategoryName(PageHeader, 60);
    // Starts at 480, below the category's name placed at 60.
    addCaptions(PageHeader, 480, columns, true);
    addCategoryCount();
    hideHiddenPrices();
}

} // namespace lab::reports
