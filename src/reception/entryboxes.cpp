#include "reception/entryboxes.h"

#include "common/globals.h"
#include "platform/db/connection.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "platform/widgets/editgrid.h"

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

QString textOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : text;
}

} // namespace

EntryFields entryFieldsOf(const std::function<QString(int box)> &box, const std::optional<QDateTime> &reportDate,
                          Currency amountTotal)
{
    EntryFields f;
    f.patientName = textOrNull(box(BoxName));
    f.fName = textOrNull(box(BoxFName));
    f.age = textOrNull(box(BoxAge));
    f.male = text::val(box(BoxMale)) != 0;
    f.phone = textOrNull(box(BoxPhone));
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
    f.referedBy = textOrNull(box(BoxReferedBy));
    f.labRegisterNo = textOrNull(box(BoxRegisterNo));
    f.discountGivenBy = textOrNull(box(BoxDiscountBy));
    f.discountReason = textOrNull(box(BoxDiscountReason));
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
    const double id = text::val(boxText);
    for (qsizetype i = 0; i < customers.size(); ++i) {
        if (customers[i].customerId == id && !boxText.trimmed().isEmpty()) {
            list->setCurrentIndex(int(i));
            list->setEditText(customers[i].title);
            return true;
        }
    }
    list->setCurrentIndex(-1);
    list->setEditText(QStringLiteral("No Customer (Counter)"));
    return false;
}

QString searchEntries(db::Connection &connection, const EntrySearch &search, db::Recordset &into)
{
    QStringList where;
    QVariantList params;
    QStringList shown;
    if (search.day) {
        where << QStringLiteral(R"("EntryDate" >= ? AND "EntryDate" < ?)");
        params << text::wallClock(*search.day) << text::wallClock(search.day->addDays(1));
        shown << QStringLiteral("DateValue(EntryDate)='") + text::formatDate(*search.day) + QLatin1Char('\'');
    }
    if (search.from) {
        where << QStringLiteral(R"("EntryDate" >= ?)");
        params << text::wallClock(*search.from);
        shown << QStringLiteral("DateValue(EntryDate)>='") + text::formatDate(*search.from) + QLatin1Char('\'');
    }
    if (search.serial != 0) {
        where << QStringLiteral(R"("EntrySerial" = ?)");
        params << search.serial;
        shown << QStringLiteral("EntrySerial=") + QString::number(search.serial);
    }
    if (!search.labNo.isEmpty()) {
        where << QStringLiteral(R"("PatientNo" = ?)");
        params << search.labNo;
        shown << QStringLiteral("PatientNo='") + search.labNo + QLatin1Char('\'');
    }
    if (!search.hasCondition())
        throw Error(ErrorCode::BadArguments, QStringLiteral("Please give some Value to search ??.."));
    into.open(connection,
              QStringLiteral(R"(SELECT * FROM "PatientEntry" WHERE )") + where.join(QStringLiteral(" AND "))
                  + QStringLiteral(" ORDER BY ") + db::quoteIdentifier(search.order),
              params);
    return shown.join(QStringLiteral(" And ")) + QStringLiteral(" Order By ") + search.order;
}

// ------------------------------------------------------- the found list

namespace {

// The columns the found list shows, in PatientEntry's order; a search's
// further columns are not listed.
struct FoundColumn
{
    const char *caption;
    int width;
    bool shown;
};
constexpr FoundColumn FoundColumns[] = {
    {"EntrySerial", 50, false},   {"EntryDate", 140, false},     {"PatientNo", 50, true},
    {"PatinetName", 90, true},    {"FName", 90, true},           {"Age", 30, true},
    {"Male", 40, true},           {"Phone", 90, true},           {"ReportDateTime", 140, true},
    {"CustomerId", 40, true},     {"AmmountTotal", 50, true},    {"RefferedBy", 40, true},
    {"Paid", 50, true},           {"DiscountAmmount", 50, true}, {"OtherCharges", 50, true},
    {"DueBalance", 50, true},     {"LabRegistrationNo", 50, true}, {"DisountGivenBy", 40, true},
    {"DiscountReason", 150, true}, {"ShiftId", 40, true},        {"EmployeeId", 40, true},
    {"EditedBy", 150, true},
};
constexpr int FoundColumnCount = int(std::size(FoundColumns));
constexpr int MaleColumn = 6;

} // namespace

void setupFoundEntriesGrid(widgets::EditGrid *g)
{
    g->setColumns(FoundColumnCount);
    for (int c = 0; c < FoundColumnCount; ++c) {
        g->setText(-1, c, QString::fromLatin1(FoundColumns[c].caption));
        g->setColumnWidth(c, FoundColumns[c].width * 2);
        g->setColumnHidden(c, !FoundColumns[c].shown);
    }
    g->setCellKind(-1, MaleColumn, widgets::CellKind::Check);
    g->setAllowEdit(false);
    g->hide();
}

void showFoundEntries(widgets::EditGrid *g, const db::Recordset &found)
{
    g->setRedraw(false);
    g->setRows(0);
    g->setRows(found.recordCount());
    // A cell is read from the found rows only when it is drawn; columns
    // beyond the list's own are never shown.
    const int columns = std::min(FoundColumnCount, found.fieldCount());
    g->setTextSource([&found, columns](int row, int column) -> QString {
        if (column >= columns || row >= found.recordCount())
            return {};
        const QVariant value = found.valueAt(row + 1, column);
        if (column == MaleColumn)
            return db::isNullValue(value) ? QString() : isTrue(value) ? QStringLiteral("True") : QStringLiteral("False");
        return found.textAt(row + 1, column);
    });
    g->setCaption(QStringLiteral("(") + QString::number(found.recordCount()) + QStringLiteral(") Record(s) Found"));
    g->setRedraw(true);
}

} // namespace lab::reception
