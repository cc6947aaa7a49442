#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The test catalogue under category headings, one line per test with its
// rate and unit, with the number of tests per category and in all.
class ARTestList : public report::Report
{
public:
    ARTestList();
};

} // namespace lab::reports
