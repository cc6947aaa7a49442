#include "reception/entryboxes.h"

#include "common/globals.h"
#include "platform/db/connection.h"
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
        FieldDef(QStringLiteral("AmountTotal"), QStringLiteral("Amount Total:")),
        FieldDef(QStringLiteral("ReferedBy"), QStringLiteral("Refered By:")),
        FieldDef(QStringLiteral("Paid"), QStringLiteral("Paid:")),
        FieldDef(QStringLiteral("DiscAmount"), QStringLiteral("Disc Amount:")),
        FieldDef(QStringLiteral("OtherCharges"), QStringLiteral("Other Charges:")),
        FieldDef(QStringLiteral("DueBalance"), QStringLiteral("Due:")),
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

bool isMoneyBox(int box)
{
    return box == BoxTotal || box == BoxPaid || box == BoxDiscount || box == BoxOtherCharges;
}

namespace {

// An amount as the database will keep it: the whole text must be a number.
Currency moneyOfBox(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const std::optional<Currency> amount = Currency::parse(text);
    if (!amount)
        throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
    return *amount;
}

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
    if (!customer.isEmpty()) {
        const std::optional<qint64> id = text::parseWhole(customer);
        if (!id || *id < 0 || *id > std::numeric_limits<int>::max())
            throw Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
        f.customerId = int(*id);
    }
    f.amountTotal = amountTotal;
    f.paid = moneyOfBox(box(BoxPaid));
    f.discAmount = moneyOfBox(box(BoxDiscount));
    f.otherCharges = moneyOfBox(box(BoxOtherCharges));
    f.dueBalance = f.amountTotal - f.discAmount - f.paid + f.otherCharges;
    f.referedBy = boxTextOrNull(box(BoxReferedBy));
    f.labRegisterNo = boxTextOrNull(box(BoxRegisterNo));
    f.discountGivenBy = boxTextOrNull(box(BoxDiscountBy));
    f.discountReason = boxTextOrNull(box(BoxDiscountReason));
    return f;
}

AmountRule amountRule(const std::function<QString(int box)> &box)
{
    auto value = [&box](int b) { return text::valMoney(box(b)); };
    const Currency due = value(BoxTotal) - value(BoxDiscount) - value(BoxPaid) + value(BoxOtherCharges);
    return {due.toString(), !value(BoxDiscount).isZero()};
}

bool showCustomer(QComboBox *list, const QList<CounterCustomer> &customers, const QString &boxText)
{
    // The list stands on the customer too, so that opening it and pressing
    // Enter keeps the choice.
    const QString typed = boxText.trimmed();
    if (text::isNumeric(typed)) {
        const double id = text::val(typed);
        for (qsizetype i = 0; i < customers.size(); ++i) {
            if (customers[i].customerId == id) {
                list->setCurrentIndex(int(i));
                list->setEditText(customers[i].title);
                return true;
            }
        }
    }
    list->setCurrentIndex(-1);
    list->setEditText(QStringLiteral("No Customer (Counter)"));
    return false;
}

} // namespace lab::reception
