#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// One line per expense account within each shift, with shift totals and a
// total for all the shifts shown.
class ARExpensesSummary : public report::Report
{
public:
    ARExpensesSummary();
};

} // namespace lab::reports
