#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The item register of a period, item by item: each posted purchase and
// consumption with its quantities, rates, the balance and the stock's value
// after it. A purchase shows no quantity out, a consumption no quantity in
// and no purchase rate. No totals print.
class ARStockRegister : public report::Report
{
public:
    ARStockRegister();

private:
    void Detail_Format();
};

} // namespace lab::reports
