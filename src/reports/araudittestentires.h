#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The modified entries of a period: per entry its audit lines, then per
// audit copy the patient's particulars, the paid amount before and now when
// they differ, and the copy's tests with their results.
class ARAuditTestEntires : public report::Report
{
public:
    ARAuditTestEntires();

    report::Section *GroupHeader1;
    report::Section *GroupFooter1;
    report::Section *GroupHeader2;
    report::Section *GroupFooter2;

private:
    void GroupHeader1_Format();
    void GroupHeader2_Format();
};

} // namespace lab::reports
