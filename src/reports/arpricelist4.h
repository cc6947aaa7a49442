#pragma once

#include "reports/testlistlayout.h"

namespace lab::reports {

// The priced tests from A to Z with their sample, performing and reporting texts.
class ARPriceList4 : public TestListLayout
{
public:
    ARPriceList4();
};

} // namespace lab::reports
