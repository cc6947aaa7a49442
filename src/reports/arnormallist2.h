#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The tests' units and normal ranges, each category on pages of its own headed by its name, with
// its count; a test whose price is hidden is left out.
class ARNormalList2 : public TestListLayout
{
public:
    ARNormalList2();
};

} // namespace lab::reports
