/*
 * Describes the boxes of the entry form and turns their text into checked amounts and the fields
 * of an entry. The text comes through a function that takes a box number, so only showCustomer
 * touches a widget. Amounts are read through amountOfBox, which accepts a blank box.
 * paidBeyondDueAccepted counts on amounts that amountsRefusal has let through, while entryFieldsOf
 * throws on an amount it cannot read and amountRule answers with an empty due.
 */
#include "reception/entryboxes.h"

#include "common/duescheck.h"
#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"

#include <QComboBox>
#include <QStringList>

#include <limits>

namespace lab::reception {

using text::Currency;
using widgets::FieldDef;
using Kind = widgets::FieldKind;

// A box number is an index into this list, as nameOf uses it, so the order here must stay in step
// with the Box constants.
QList<FieldDef> entryFieldDefs()
{
    return {
        FieldDef(QStringLiteral("EntrySerial"), QStringLiteral("Entry Serial:"), Kind::Line, 8),
        FieldDef(QStringLiteral("EntryDate"), QStringLiteral("Entry Date:"), Kind::Line, 22),
        FieldDef(QStringLiteral("PatientNo"), QStringLiteral("Lab No:"), Kind::Line, 4),
        FieldDef(QStringLiteral("PatientName"), QStringLiteral("Name:")),
        FieldDef(QStringLiteral("FName"), QString()),
        FieldDef(QStringLiteral("Age"), QStringLiteral("Age:"), Kind::Line, 5),
        FieldDef(QStringLiteral("Male"), QStringLiteral("Sex:"), Kind::Line, 5).with(widgets::FieldFlag::Hidden),
        FieldDef(QStringLiteral("Phone"), QStringLiteral("Phone:")),
        FieldDef(QStringLiteral("ReportDateTime"), QStringLiteral("Report Date Time:"), Kind::Line, 22),
        FieldDef(QStringLiteral("CustomerId"), QStringLiteral("Customer Id:"), Kind::Line, 3),
        FieldDef(QStringLiteral("AmountTotal"), QStringLiteral("Amount Total:"), Kind::Money),
        FieldDef(QStringLiteral("ReferedBy"), QStringLiteral("Refered By:")),
        FieldDef(QStringLiteral("Paid"), QStringLiteral("Paid:"), Kind::Money),
        FieldDef(QStringLiteral("DiscAmount"), QStringLiteral("Disc Amount:"), Kind::Money),
        FieldDef(QStringLiteral("OtherCharges"), QStringLiteral("Other Charges:"), Kind::Money),
        FieldDef(QStringLiteral("DueBalance"), QStringLiteral("Due:"), Kind::Money),
        FieldDef(QStringLiteral("LabRegisterNo"), QString()),
        FieldDef(QStringLiteral("DiscountGivenBy"), QStringLiteral("Discount By:")),
        FieldDef(QStringLiteral("DiscountReason"), QStringLiteral("Reason:")),
    };
}

bool disabledAtDesign(int box)
{
    return box == BoxSerial || box == BoxDate || box == BoxLabNo || box == BoxTotal || box == BoxDue
        || box == BoxDiscountBy;
}

// BoxDue is not among them, though its field is of the Money kind: the due is worked out from
// these four.
bool isMoneyBox(int box)
{
    return box == BoxTotal || box == BoxPaid || box == BoxDiscount || box == BoxOtherCharges;
}

namespace {

// The box as the messages name it.
QString nameOf(int box)
{
    // Built on the first call and kept, since the captions do not change.
    static const QList<FieldDef> defs = entryFieldDefs();
    QString name = defs[box].caption;
    name.chop(1); // its colon
    return name;
}

// An amount as the database will keep it, or the reason it cannot be.
Currency moneyOfBox(int box, const QString &text)
{
    // A blank box passes, because amountOfBox clears the problem of a blank text.
    const text::TypedAmount typed = amountOfBox(text);
    if (!typed.isAmount())
        throw Error(ErrorCode::TypeMismatch, text::amountRefusal(nameOf(box), text, typed.problem));
    return typed.amount;
}

// Trimming serves only the test: a text of blanks becomes a null string, while " Ali" keeps its
// leading blank.
QString boxTextOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

EntryFields entryFieldsOf(const std::function<QString(int box)> &box, const std::optional<QDateTime> &reportDate,
                          Currency amountTotal)
{
    EntryFields f;
    f.patientName = boxTextOrNull(box(BoxName));
    f.fName = boxTextOrNull(box(BoxFName));
    f.age = boxTextOrNull(box(BoxAge));
    f.male = text::val(box(BoxMale)) != 0;
    f.phone = boxTextOrNull(box(BoxPhone));
    if (reportDate)
        f.reportDateTime = *reportDate;
    const QString customer = box(BoxCustomer).trimmed();
    // A blank box leaves customerId as EntryFields sets it up.
    if (!customer.isEmpty()) {
        const std::optional<qint64> id = text::parseWhole(customer);
        // The upper bound keeps the cast to int from changing the number: 2147483647 is accepted
        // and 2147483648 is refused.
        if (!id || *id < 0 || *id > std::numeric_limits<int>::max())
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        f.customerId = int(*id);
    }
    // The total is the caller's figure, not the text of BoxTotal.
    f.amountTotal = amountTotal;
    f.paid = moneyOfBox(BoxPaid, box(BoxPaid));
    f.discAmount = moneyOfBox(BoxDiscount, box(BoxDiscount));
    f.otherCharges = moneyOfBox(BoxOtherCharges, box(BoxOtherCharges));
    // With a total of 1000, a discount of 100, 500 paid and other charges of 50 the due is 450.
    // amountRule adds up the same sum for display, so the two have to change together.
    f.dueBalance = f.amountTotal - f.discAmount - f.paid + f.otherCharges;
    f.referedBy = boxTextOrNull(box(BoxReferedBy));
    f.labRegisterNo = boxTextOrNull(box(BoxRegisterNo));
    f.discountGivenBy = boxTextOrNull(box(BoxDiscountBy));
    f.discountReason = boxTextOrNull(box(BoxDiscountReason));
    return f;
}

text::TypedAmount amountOfBox(const QString &text, text::TypedAmount::Sign sign)
{
    text::TypedAmount typed = text::readTypedAmount(text, sign);
    if (typed.isBlank())
        typed.problem = text::TypedAmount::Problem::None;
    return typed;
}

// Returns an empty text when the amounts can stand. Only a refusal sets refused, so the caller's
// value is otherwise untouched.
QString amountsRefusal(const std::function<QString(int box)> &box, Currency amountTotal, int &refused)
{
    // The boxes are tried in this order and the first bad one is reported. The sums below
    // therefore work on amounts that are readable and not negative.
    for (int b : {BoxPaid, BoxDiscount, BoxOtherCharges}) {
        const QString typed = box(b);
        const text::TypedAmount amount = amountOfBox(typed, text::TypedAmount::Sign::NotNegative);
        if (!amount.isAmount()) {
            refused = b;
            return text::amountRefusal(nameOf(b), typed, amount.problem);
        }
    }
    Currency most;
    try {
        // The sum of two valid amounts can still leave the range of Currency, which throws. The
        // total is given, so the refusal falls on the other charges.
        most = amountTotal + amountOfBox(box(BoxOtherCharges)).amount;
    } catch (const Error &) {
        refused = BoxOtherCharges;
        return text::amountRefusal(nameOf(BoxOtherCharges), box(BoxOtherCharges), text::TypedAmount::Problem::TooLarge);
    }
    // A discount may equal the total with other charges but not exceed it: with 500 and 50, 550
    // passes and 551 is refused.
    if (amountOfBox(box(BoxDiscount)).amount > most) {
        refused = BoxDiscount;
        return nameOf(BoxDiscount) + QStringLiteral(": \"") + box(BoxDiscount).trimmed()
               + QStringLiteral("\" is more than the total with other charges, Rs. ") + text::shownAmount(most);
    }
    return {};
}

// Returns true when no question is needed, and otherwise the answer of beyondDueSaved. With a
// total of 500, other charges of 50 and a discount of 100 there is 450 to pay, so a payment of 600
// is 150 beyond it.
bool paidBeyondDueAccepted(const std::function<QString(int box)> &box, Currency amountTotal, const QVariantList &stored)
{
    const auto amount = [&box](int b) { return amountOfBox(box(b)).amount; };
    // Neither step leaves the range once the discount is no more than the
    // total with other charges.
    const Currency beyond = amount(BoxPaid) - (amountTotal + amount(BoxOtherCharges) - amount(BoxDiscount));
    // Paying exactly what is due gives zero here and passes without a question.
    if (beyond <= Currency())
        return true;
    // Asked when the money is typed: a modification that leaves the payment,
    // discount and other charges as stored does not ask again.
    const auto asStored = [&](int b) { return amount(b) == amountOfBox(db::valueText(stored.value(b))).amount; };
    // The stored values are looked up by box number and compared as amounts, not as text. An empty
    // list means there is nothing to compare with, so the question is asked.
    if (!stored.isEmpty() && asStored(BoxPaid) && asStored(BoxDiscount) && asStored(BoxOtherCharges))
        return true;
    return beyondDueSaved(nameOf(BoxPaid), beyond);
}

AmountRule amountRule(const std::function<QString(int box)> &box)
{
    Currency due;
    bool readable = true;
    // The total and other charges are added, the discount and payment subtracted. One unreadable
    // box is enough to leave the due empty, since a sum without it would mislead.
    for (int b : {BoxTotal, BoxDiscount, BoxPaid, BoxOtherCharges}) {
        const text::TypedAmount amount = amountOfBox(box(b));
        readable = readable && amount.isAmount();
        try {
            due += b == BoxTotal || b == BoxOtherCharges ? amount.amount : -amount.amount;
        } catch (const Error &) {
            readable = false; // beyond every amount: no due to show
        }
    }
    // The second value is false only for a discount that reads as zero; one that cannot be read
    // leaves it true.
    const text::TypedAmount discount = amountOfBox(box(BoxDiscount));
    return {readable ? due.toString() : QString(), !(discount.isAmount() && discount.amount.isZero())};
}

bool showCustomer(QComboBox *list, const QList<CounterCustomer> &customers, const QString &boxText)
{
    // The list stands on the customer too, so that opening it and pressing
    // Enter keeps the choice.
    const QString typed = boxText.trimmed();
    if (text::isNumeric(typed)) {
        // The id stays a double for the comparison, so 7.5 matches nobody instead of being cut to
        // 7.
        const double id = text::val(typed);
        for (qsizetype i = 0; i < customers.size(); ++i) {
            if (customers[i].customerId == id) {
                // The position in customers serves as the list's index, so the list must hold them
                // in the same order. The text is set second because changing the index of an
                // editable box replaces its text.
                list->setCurrentIndex(int(i));
                list->setEditText(customers[i].title);
                return true;
            }
        }
    }
    // No match takes the selection away first, which clears the text, and then shows the counter's
    // caption.
    list->setCurrentIndex(-1);
    list->setEditText(QStringLiteral("No Customer (Counter)"));
    return false;
}

} // namespace lab::reception
