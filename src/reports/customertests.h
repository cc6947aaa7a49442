#pragma once

// What the customers' test reports share: their rows' detail band.

#include "common/reportcriteria.h"
#include "platform/report/report.h"

#include <QString>

namespace lab::reports {

// The detail row of the date-wise report and the statement: date, lab
// number, patient, test, register number, promised report time and rate in
// a frame, under the column headings `headingsTop` down the band `headings`
// names. A visit's date, lab number and patient print on its first row only.
void addCustomerTestColumns(report::Report &layout, const QString &headings, int headingsTop);

// The customer's name, doctor, address and city after "Customer:", at `top`
// of the band `band`.
void addCustomerParticulars(report::Report &layout, const QString &band, int top);

// The rates summed in a box under each shift ("Shift Total Rs.") and for
// the report ("Grand Totals Rs."); `shift` is the outer group.
void addCustomerTotals(report::Report &layout, const report::Report::Group &shift);

// The customers' look-up, by name: each item the customer's name and doctor
// ("Title: Doctor"), its key the customer's.
CriteriaLookup customerLookup();

} // namespace lab::reports
