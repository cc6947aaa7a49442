#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The recoveries of dues in a period by shift and day: each with the due
// before it, its discount, payment and the due left, with totals per shift
// and for the period.
class ARDailyRecoveries : public report::Report
{
public:
    ARDailyRecoveries();
};

} // namespace lab::reports
