#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The tests' units and normal ranges category by category under the laboratory's heading; every
// test, its price hidden or not.
class ARNormalList1 : public TestListLayout
{
public:
    ARNormalList1();
};

} // namespace lab::reports
