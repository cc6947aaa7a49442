#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Every item of one type or all types, type by type: its stock in big and
// small units, its average rate and the stock's value, with the value
// totalled per type and for the report.
class ARCurrentStocks : public report::Report
{
public:
    ARCurrentStocks();
};

} // namespace lab::reports
