#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The tests booked in a period for the entries whose tag holds a text,
// shift by shift with each test's rate, totals per shift and a grand total.
// An entry's date, lab number and patient print on its first test only.
class ARDALabDTD : public report::Report
{
public:
    ARDALabDTD();
};

} // namespace lab::reports
