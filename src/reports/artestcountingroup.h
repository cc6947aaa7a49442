#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Per test category: the visits with a test of it, its tests booked, and the
// first and last day it was booked in the period.
class ARTestCountInGroup : public report::Report
{
public:
    ARTestCountInGroup();
};

} // namespace lab::reports
