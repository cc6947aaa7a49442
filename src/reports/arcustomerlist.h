#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Every customer with its key, name, doctor, address, city and phone, and
// their number at the end.
class ARCustomerList : public report::Report
{
public:
    ARCustomerList();
};

} // namespace lab::reports
