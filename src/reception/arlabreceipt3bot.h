#pragma once

#include "reception/slipcopysection.h"

namespace lab::reception {

// The copy under ARLabReceipt3.
class ARLabReceipt3Bot : public SlipCopySection
{
public:
    ARLabReceipt3Bot();

protected:
    ARLabReceipt3Bot(const QString &name, const QString &caption);
};

} // namespace lab::reception
