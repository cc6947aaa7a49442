#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The items below their re-order level, type by type: the stock and the
// level in big units and what buying back up to the level costs, totalled
// per type and for the report.
class ARReOrderLevels : public report::Report
{
public:
    ARReOrderLevels();
};

} // namespace lab::reports
