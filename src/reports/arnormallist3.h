#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The tests' units and normal ranges from A to Z under the laboratory's heading; every test, its
// price hidden or not. Units and ranges print as stored: a range is never a number to round.
class ARNormalList3 : public TestListLayout
{
public:
    ARNormalList3();
};

} // namespace lab::reports
