/*
 * Builds the whole list in its constructor from one set of columns that both the rows and the
 * captions use, so the two stay aligned.
 */
#include "reports/arnormallist4.h"

namespace lab::reports {

ARNormalList4::ARNormalList4()
    : TestListLayout(QStringLiteral("ARNormalList4"), QStringLiteral("Normal List A-Z #2"),
                     QStringLiteral("Normal List"))
{
    addHeading(HeadingIn::ReportHeader);
    // The widths fill a line of 10440: 3600 + 1800 + 5040.
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test (A-Z)", 3600},
                                       {"txtValue", "Value", "Vales:", 1800},
                                       {"txtNormals", "Normals", "Normals", 5040}};
    addDetail(columns);
    addCaptions(PageHeader, 0, columns, true);
    hideHiddenPrices();
}

} // namespace lab::reports
