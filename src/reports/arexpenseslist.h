#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The chart of expense accounts by head, with the number of accounts per
// head and in all.
class ARExpensesList : public report::Report
{
public:
    ARExpensesList();
};

} // namespace lab::reports
