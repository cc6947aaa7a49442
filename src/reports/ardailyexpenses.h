#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The expense vouchers of a period by shift and account, with totals per
// account, per shift and in all.
class ARDailyExpenses : public report::Report
{
public:
    ARDailyExpenses();
};

} // namespace lab::reports
