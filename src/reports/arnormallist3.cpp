/*
 * Puts together a test list without categories, its heading and captions both in the page header.
 */
#include "reports/arnormallist3.h"

namespace lab::reports {

ARNormalList3::ARNormalList3()
    : TestListLayout(QStringLiteral("ARNormalList3"), QStringLiteral("Normal List A-Z #1"),
                     QStringLiteral("Normal List"))
{
    addHeading(HeadingIn::PageHeader);
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test (A-Z)", 3600},
                                       {"txtValue", "Value", "Values", 1800},
                                       {"Field1", "Normals", "Normals", 5040}};
    addDetail(columns);
    // The band's height at this point is where the captions start, so the heading must be added
    // first.
    addCaptions(PageHeader, PageHeader->height(), columns, false);
}

} // namespace lab::reports
