#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The customers' booked tests of a period, shift by shift and day by day,
// each with its rate; a visit's patient, customer and doctor on its first
// row only; totals per day, per shift and for the period.
class ARDailyCustomersTests : public report::Report
{
public:
    ARDailyCustomersTests();
};

} // namespace lab::reports
