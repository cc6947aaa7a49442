#pragma once

// What the patient slips share: their page, the rules several
// layouts apply to their controls, and how a caller gets a slip's rows.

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

// The leading number of a text; 0 when it does not start with one.
double numericValue(const QString &text);
// A money value of a field: its value, or the number its text starts with.
lab::text::Currency moneyOf(const report::Field *field);

// Runs a band hook's steps; a step that fails ends the hook quietly and
// the slip goes on with what was set so far.
template <class F>
void quietly(F &&steps)
{
    try {
        steps();
    } catch (const std::exception &) {
    }
}

// lblLabName, lblAdd1, lblAdd2 and lblAdd3 from the laboratory's settings.
void setHeaderCaptions(report::Report &slip);
// "1.", "2.", ...: the caption's number plus one, then a point.
void nextSerial(report::Label *serial);
// "Male" for true, "Female" for false or Null.
QString sexText(const QVariant &male);
void sexTextRule(report::Field *male);
// An age field without a value shows the empty text.
void emptyAgeRule(report::Field *age);
// The age text in words; an age text that cannot be put into words (a
// point with nothing after it) prints as it was typed, so the slip still
// prints.
QString ageInWords(const QString &age);
// Trimmed name, the age in words and the sex, a blank between each.
QString patientDetailsLine(const QString &name, const QString &age, const QString &sex);
// "Age: ", the age in words, `sexCaption` and the sex; empty for an age
// below 0.
QString ageSexLine(const QString &age, const QString &sex, const QString &sexCaption = QStringLiteral(" Sex: "));
// Hides the "Customer:" label and the title when there is no title;
// returns whether there is one.
bool customerLineRule(report::Field *title, report::Label *caption);
// Shows the "Phone:" label and the phone only when there is a phone.
void phoneLineRule(report::Field *phone, report::Label *caption);
// The date part and the time part of a date-time value, both empty for Null.
void splitDateTime(const QVariant &value, report::Field *date, report::Field *time);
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
// Gives the slip its rows, then prints it to the default printer without a
// dialog, or shows its preview in place of an open one of the same layout.
void sendSlip(std::unique_ptr<report::Report> slip, std::shared_ptr<db::Recordset> rows, bool print);

} // namespace lab::reception
