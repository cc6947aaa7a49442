#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// What each test earned in a period after its share of the period's
// discounts, category by category, with the net charge, the net discount
// and the discount's share of the gross at the end.
class ARTestRateRatio : public report::Report
{
public:
    ARTestRateRatio();

private:
    void Detail_Format();
    void ReportFooter_Format();
};

} // namespace lab::reports
