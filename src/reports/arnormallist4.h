#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The tests' units and normal ranges from A to Z; a test whose price is hidden is left out.
class ARNormalList4 : public TestListLayout
{
public:
    ARNormalList4();
};

} // namespace lab::reports
