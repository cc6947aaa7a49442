#pragma once

// What the patient slips share: their page, the rules several
// layouts apply to their controls, and how a caller gets a slip's rows.

#include "common/patientreport.h"
#include "platform/report/report.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace lab::db {
class Connection;
class Recordset;
} // namespace lab::db

namespace lab::reception {

// A4 upright with narrow margins, so the widest slip (11490 twips) fits.
void setSlipPage(report::Report &slip, int printWidth);
// "1.", "2.", ...: the caption's number plus one, then a point.
void nextSerial(report::Label *serial);
// Trimmed name, the age in words and the sex, a blank between each.
QString patientDetailsLine(const QString &name, const QString &age, const QString &sex);
// Hides the "Customer:" label and the title when there is no title;
// returns whether there is one.
bool customerLineRule(report::Field *title, report::Label *caption);
// The discount amount, its reason, its label and its frame show only when
// the discount is not 0.
void discountBlockRule(report::Field *amount, report::Field *reason, report::Label *caption, report::Shape *frame);
// A due below 0 prints bold and italic, its labels reading "Refundable Rs.".
void refundRule(report::Field *due, std::initializer_list<report::Label *> captions);
// Adds the other charges, when not 0, to the total shown (format kept);
// returns whether there were any.
bool addOtherCharges(report::Field *total, report::Field *otherCharges);

// The caller's side. The rows of one entry's slip, one per booked test, in
// the order the tests were booked.
std::shared_ptr<db::Recordset> openSlipRows(db::Connection &connection, const QVariant &entrySerial);
// The layout of a slip style: 0 ARLabReceipt0, 1 ARLabReceipt1,
// 2 ARLabReceipt3, 3 ARLabReceipt2; none for any other style.
std::unique_ptr<report::Report> createSlipLayout(int slipStyle);
// For letter-head paper: no laboratory name or address, and the report
// header taller by a third of the top margin.
void applyLetterHeadChanges(report::Report &slip, int topMargin);

} // namespace lab::reception
