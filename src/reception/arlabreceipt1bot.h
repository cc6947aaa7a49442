#pragma once

#include "reception/slipcopysection.h"

namespace lab::reception {

// The copy of the full-page slip, across the page.
class ARLabReceipt1Bot : public SlipCopySection
{
public:
    ARLabReceipt1Bot();

protected:
    void GroupHeader1_Format() override;
};

} // namespace lab::reception
