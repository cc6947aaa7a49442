#pragma once

#include "reception/sliptestlist.h"

namespace lab::reception {

// The top section of the two-half-page slips; under slip style 2 it
// prints each test's rate at the end of the test's line.
class ARLabReceipt2Top : public SlipTestList
{
public:
    ARLabReceipt2Top();

protected:
    void ActiveReport_ReportStart() override;
};

} // namespace lab::reception
