#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Per customer and test category, each test booked in a period with the
// number of bookings and the sum of their rates; sub-totals per category
// and totals per customer.
class ARDACustomerAmount : public report::Report
{
public:
    ARDACustomerAmount();
};

} // namespace lab::reports
