#pragma once

#include "platform/report/report.h"

#include <QDateTime>

namespace lab::reports {

// The tests still pending among the visits of a period, date by date and
// visit by visit; a visit whose promised report time has passed is overdue.
class ARPendingTests : public report::Report
{
public:
    ARPendingTests();

    // Print only the overdue visits.
    bool pblnShowOverdueOnly = false;
    // The clock the promised times are compared with (the computer's, as
    // the window runs the report).
    QDateTime now;

private:
    void GroupHeader2_Format();

    report::Section *GroupHeader1;
    report::Section *GroupFooter1;
    report::Section *GroupHeader2;
    report::Section *GroupFooter2;
};

} // namespace lab::reports
