#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The priced tests from A to Z, three columns of names and rates across each page under the
// laboratory's heading.
class ARPriceList3 : public TestListLayout
{
public:
    ARPriceList3();
};

} // namespace lab::reports
