#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Purchases of a period, supplier by supplier: each with its date, order
// number, item, description, quantity and rate in small units and amount,
// the amounts totalled per supplier and for the report. Both purchase
// windows fill it.
class ARPurchasesSupplier : public report::Report
{
public:
    ARPurchasesSupplier();
};

} // namespace lab::reports
