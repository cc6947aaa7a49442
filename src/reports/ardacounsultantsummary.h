#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// Per consultant and test category, each test booked for the consultant's
// entries in a period with its count, average rate and amount; sub-totals
// per category and consultant, and grand totals.
class ARDACounsultantSummary : public report::Report
{
public:
    ARDACounsultantSummary();

protected:
    // For the amounts report, which is this layout under another name and
    // heading.
    ARDACounsultantSummary(const QString &name, const QString &heading);

private:
    void Detail_Format();
};

} // namespace lab::reports
