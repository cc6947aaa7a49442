#pragma once

#include "reception/halfpageslip.h"

namespace lab::reception {

// The two-half-page slip of slip style 2.
class ARLabReceipt3 : public HalfPageSlip
{
public:
    ARLabReceipt3();

private:
    void ReportHeader_Format();
    void ReportHeader_BeforePrint();
    void Detail_Format();
};

} // namespace lab::reception
