#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The priced tests with their sample, performing and reporting texts, each category on pages of its
// own headed by its name, with its count.
class ARPriceList2 : public TestListLayout
{
public:
    ARPriceList2();
};

} // namespace lab::reports
