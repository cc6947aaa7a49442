#pragma once

#include "reception/sliptestlist.h"

namespace lab::reception {

// The top section of the full-page slip.
class ARLabReceipt1Top : public SlipTestList
{
public:
    ARLabReceipt1Top();
};

} // namespace lab::reception
