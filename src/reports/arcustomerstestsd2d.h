#pragma once

#include "platform/report/report.h"
#include "platform/text/currency.h"

namespace lab::report {
class Field;
}

namespace lab::reports {

// The customers' booked tests of a period, shift by shift and customer by
// customer, with totals per customer, per shift and for the period. A
// visit's date, lab number and patient print on its first row only; a visit
// without a promised report time shows the running total of its rates in
// that column instead.
class ARCustomersTestsD2D : public report::Report
{
public:
    ARCustomersTestsD2D();

    // Only the headers and totals, without the test rows.
    void showOnlySummary(bool summary);

private:
    void Detail_Format(bool firstOfVisit);

    report::Field *m_rate = nullptr;
    report::Field *m_reportTime = nullptr;
    qint64 lngEntryTotal = 0;
};

} // namespace lab::reports
