#pragma once

#include "platform/widgets/fielddef.h"
#include "reception/entrysave.h"
#include "reception/receptionstore.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;

// What the two reception windows that show a visit share: the boxes of its
// PatientEntry row and the reading of their texts.
namespace lab::reception {

// Box i shows column i of PatientEntry.
enum EntryBox {
    BoxSerial = 0, BoxDate, BoxLabNo, BoxName, BoxFName, BoxAge, BoxMale, BoxPhone, BoxReportDate,
    BoxCustomer, BoxTotal, BoxReferedBy, BoxPaid, BoxDiscount, BoxOtherCharges, BoxDue, BoxRegisterNo,
    BoxDiscountBy, BoxDiscountReason, BoxCount
};

// The boxes in column order. A size of 0 takes the column's defined size
// (none for numbers and money).
QList<widgets::FieldDef> entryFieldDefs();

// Boxes only the program writes, and the search boxes, which searching
// enables.
bool disabledAtDesign(int box);
bool isMoneyBox(int box);

// The particulars and amounts the boxes hold, typed; `box` gives a box's
// text. The due balance is the total less the discount and the payment,
// plus other charges. Raises lab::Error (TypeMismatch) for a customer or an
// amount the column cannot take.
EntryFields entryFieldsOf(const std::function<QString(int box)> &box, const std::optional<QDateTime> &reportDate,
                          text::Currency amountTotal);

// The amount a money box holds, read by the one rule of amount boxes; a
// blank box holds 0.
text::TypedAmount amountOfBox(const QString &text, text::TypedAmount::Sign sign = text::TypedAmount::Sign::Any);

// Why the visit's amounts cannot be saved, before anything is written: a
// payment, discount or other charges that is not an amount or is below zero,
// or a discount above the total with the other charges. The message names
// the box and what it holds; `refused` is that box. Empty when they can be.
QString amountsRefusal(const std::function<QString(int box)> &box, text::Currency amountTotal, int &refused);

// A payment beyond the due (an advance, or money to give back) is saved
// only when the user says so: true when it is not beyond, when the payment,
// discount and other charges are as stored (`stored`, the PatientEntry row
// of a visit modified; empty for a new one), or on Yes. For amounts
// amountsRefusal took.
bool paidBeyondDueAccepted(const std::function<QString(int box)> &box, text::Currency amountTotal,
                           const QVariantList &stored);

// What the money boxes give as they change: the due balance (total less
// discount less payment plus other charges; none while a box holds what is
// not an amount), and whether a discount was given (its giver is then the
// user).
struct AmountRule
{
    QString due;
    bool discountGiven = false;
};
AmountRule amountRule(const std::function<QString(int box)> &box);

// The customer list follows the customer box: it shows the customer of that
// number, or "No Customer (Counter)". Returns whether there is one.
bool showCustomer(QComboBox *list, const QList<CounterCustomer> &customers, const QString &boxText);

} // namespace lab::reception
