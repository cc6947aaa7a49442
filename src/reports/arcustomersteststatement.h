#pragma once

#include "platform/report/report.h"

namespace lab::reports {

// A customer's statement of a period: under the laboratory's name and
// address, every test booked for the customer's visits with its rate, the
// customer's total and the operator's notes; each customer's statement
// ends its page.
class ARCustomersTestsStatement : public report::Report
{
public:
    ARCustomersTestsStatement();

    // The notes printed under every statement's total.
    void setNotes(const QString &notes);
    // The laboratory's name and address, hidden as designed.
    void showLabHeading();

protected:
    void ActiveReport_ReportStart() override;
};

} // namespace lab::reports
