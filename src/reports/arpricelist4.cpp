/*
 * Builds a list one test wide from a single set of columns shared by rows and captions, with the
 * laboratory heading in the report header and the captions on each page.
 */
#include "reports/arpricelist4.h"

namespace lab::reports {

ARPriceList4::ARPriceList4()
    : TestListLayout(QStringLiteral("ARPriceList4"), QStringLiteral("Price List A-Z #2"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::ReportHeader);
    // The widths add up to 10440: 3240 + 1800 + 1800 + 2520 + 1080.
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test (A-Z)", 3240},
                                       {"txtSample", "Sample", "Sample:", 1800},
                                       {"txtPerformed", "Performed", "Performed:", 1800},
                                       {"txtReport", "Report", "Report:", 2520},
                                       {"txtRate", "Rate", "Rs.", 1080, "#,##0"}};
    addDetail(columns);
    addCaptions(PageHeader, 0, columns, true);
    hideHiddenPrices();
}

} // namespace lab::reports
