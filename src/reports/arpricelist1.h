#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The priced tests category by category, three columns of names and rates across each page under
// the laboratory's heading.
class ARPriceList1 : public TestListLayout
{
public:
    ARPriceList1();
};

} // namespace lab::reports
