#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Every test booked in a period for the entries each consultant referred,
// shift by shift and consultant by consultant, with its rate; sub-totals
// per consultant, totals per shift and a grand total. An entry's date, lab
// number and patient print on its first test only.
class ARDACounsultantDTD : public report::Report
{
public:
    ARDACounsultantDTD();
};

} // namespace lab::reports
