/*
 * Builds the columns in the constructor but leaves the heading's text to a format handler, so
 * pRateListHeading can be changed after construction and still show.
 */
#include "reports/arpricelist5.h"

#include "reports/reportframe.h"
namespace lab::reports {

ARPriceList5::ARPriceList5()
    : TestListLayout(QStringLiteral("ARPriceList5"), QStringLiteral("Price List A-Z #5"), QStringLiteral("Price List"))
{
    addHeading(HeadingIn::ReportHeader);
    ReportHeader->onFormat([this] { ReportHeader_Format(); });
    const QList<ListColumn> columns = {{"txtTestName", "TestName", "Test (A-Z)", 3240},
                                       {"txtSample", "Sample", "Sample:", 1800},
                                       {"txtPerformed", "Performed", "Performed:", 1800},
                                       {"txtReport", "Report", "Report:", 2520},
                                       {"txtRate", "Rate", "Rs.", 1080, "#,##0"}};
    addDetail(columns);
    addCaptions(PageHeader, 0, columns, true);
    hideHiddenPrices();
}

// The address labels are blanked after fillLabHeading; in the other order, anything it writes to
// them would stay. The three names have to match labels that addHeading places.
void ARPriceList5::ReportHeader_Format()
{
    fillLabHeading(*this, pRateListHeading);
    for (const char16_t *line : {u"lblAdd1", u"lblAdd2", u"lblAdd3"})
        label(line)->setCaption(QString());
}

} // namespace lab::reports
