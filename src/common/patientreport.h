#pragma once

// Rules every layout that prints a patient's particulars applies alike:
// the slips and the result reports.

#include "platform/text/currency.h"

#include <QString>
#include <QVariant>

namespace lab::report {
class Field;
class Label;
class Report;
} // namespace lab::report

namespace lab {

// The leading number of a text; 0 when it does not start with one.
double numericValue(const QString &text);
// A money value of a field: its value, or the number its text starts with.
lab::text::Currency moneyOf(const report::Field *field);

// Runs a band hook's steps; a step that fails ends the hook quietly and
// the layout goes on with what was set so far.
template <class F>
void quietly(F &&steps)
{
    try {
        steps();
    } catch (const std::exception &) {
    }
}

// lblLabName, lblAdd1, lblAdd2 and lblAdd3 from the laboratory's settings.
void setHeaderCaptions(report::Report &layout);
// "Male" for true, "Female" for false or Null.
QString sexText(const QVariant &male);
void sexTextRule(report::Field *male);
// An age field without a value shows the empty text.
void emptyAgeRule(report::Field *age);
// The age text in words; an age text that cannot be put into words (a
// point with nothing after it) prints as it was typed, so the slip still
// prints.
QString ageInWords(const QString &age);
// "Age: ", the age in words, `sexCaption` and the sex; empty for an age
// below 0.
QString ageSexLine(const QString &age, const QString &sex, const QString &sexCaption = QStringLiteral(" Sex: "));
// Shows the "Phone:" label and the phone only when there is a phone.
void phoneLineRule(report::Field *phone, report::Label *caption);
// The date part and the time part of a date-time value, both empty for Null.
void splitDateTime(const QVariant &value, report::Field *date, report::Field *time);

} // namespace lab
