#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// How many times each test was booked, category by category with a total
// for each: per day (the bookings) or over the whole period (the summary,
// whose rows carry no day and whose date header is hidden).
class ARCountTestDTDAndOverAll : public report::Report
{
public:
    ARCountTestDTDAndOverAll();

    report::Section *GroupHeader1;
    report::Section *GroupFooter1;
    report::Section *GroupHeader2;
    report::Section *GroupFooter2;
};

} // namespace lab::reports
