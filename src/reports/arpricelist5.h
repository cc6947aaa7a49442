#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The customers' rate list: as list A-Z #2, under the laboratory's name and the rate list's own
// heading (pRateListHeading) without address lines.
class ARPriceList5 : public TestListLayout
{
public:
    ARPriceList5();

    // The heading the settings give the rate list.
    QString pRateListHeading = QStringLiteral("Rate List Effective from  05-09-2016");

private:
    void ReportHeader_Format();
};

} // namespace lab::reports
