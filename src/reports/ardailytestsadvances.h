#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// The money of the visits of a period, shift by shift and day by day: what
// was charged, discounted and paid at booking and what was left owing, with
// totals per shift and for the report. A customer's visit is shaded.
class ARDailyTestsAdvances : public report::Report
{
public:
    ARDailyTestsAdvances();

    // The pending dues: the current due in place of the balance left at
    // booking, without the paid column.
    void showCurrentDues();

private:
    void Detail_Format();

    report::Section *GroupHeader1;
    report::Section *GroupFooter1;
    report::Section *GroupHeader2;
    report::Section *GroupFooter2;
    report::Field *m_customer;
    report::Shape *m_front; // white over the shade, or see-through for a customer's visit
};

} // namespace lab::reports
