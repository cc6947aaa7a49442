#pragma once

#include "reception/arlabreceipt3bot.h"

namespace lab::reception {

// The copy under ARLabReceipt2: ARLabReceipt3Bot with the referrer on a
// line of its own and more room.
class ARLabReceipt2Bot : public ARLabReceipt3Bot
{
public:
    ARLabReceipt2Bot();
};

} // namespace lab::reception
