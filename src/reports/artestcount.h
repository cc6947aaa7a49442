#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// How often one test was booked in a period, less the bookings whose sample
// is still due.
class ARTestCount : public report::Report
{
public:
    ARTestCount();

private:
    void Detail_Format();
};

} // namespace lab::reports
