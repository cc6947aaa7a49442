/*
 * Puts together a list of tests by category from the steps of TestListLayout, with the category's
 * name and the captions in the group header.
 */
#include "reports/arnormallist1.h"

namespace lab::reports {

ARNormalList1::ARNormalList1()
    : TestListLayout(QStringLiteral("ARNormalList1"), QStringLiteral("Normal List 1"), QStringLiteral("Normal List"))
{
    addHeading(HeadingIn::PageHeader);
    groupByCategory();
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test Name", 3600},
                                       {"txtSample", "Value", "Values", 1800},
                                       {"txtPerformed", "Normals", "Normals", 5040}};
    // Rows and captions share one column list, 3600 + 1800 + 5040 = 10440 wide, which keeps them
    // in line.
    addDetail(columns);
    addCategoryName(GroupHeader1, 60);
    addCaptions(GroupHeader1, 480, columns, true);
}

} // namespace lab::reports
