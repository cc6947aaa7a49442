#pragma once

#include "platform/report/report.h"
#include "platform/text/currency.h"

namespace lab::reports {

// The day's collections by shift and day: each slip and recovery with its
// amounts, totals per shift and for the period, and, when the expenses of
// the period are given, the collection set against them.
class ARDailyCashCollection : public report::Report
{
public:
    ARDailyCashCollection();

    // The expenses of the shifts and period shown; 0 hides the balance lines.
    text::Currency pCurNetExpenses;

private:
    void Detail_Format();
    void GroupFooter1_Format();
    void ReportFooter_Format();
};

} // namespace lab::reports
