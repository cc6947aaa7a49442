#pragma once

#include "platform/db/recordset.h"
#include "platform/widgets/fielddef.h"
#include "reception/entrysave.h"
#include "reception/receptionstore.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;

namespace lab::widgets {
class EditGrid;
}

// What the two reception windows that show a visit share: the boxes of its
// PatientEntry row, the reading of their texts, the search for a visit and
// the list of visits a search found.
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

// What the money boxes give as they change: the due balance (total less
// discount less payment plus other charges, each the leading number of its
// box), and whether a discount was given (its giver is then the user).
struct AmountRule
{
    QString due;
    bool discountGiven = false;
};
AmountRule amountRule(const std::function<QString(int box)> &box);

// The customer list follows the customer box: it shows the customer of that
// number, or "No Customer (Counter)". Returns whether there is one.
bool showCustomer(QComboBox *list, const QList<CounterCustomer> &customers, const QString &boxText);

// A search for visits: each condition only when given.
struct EntrySearch
{
    qint64 serial = 0;              // 0: any
    std::optional<QDate> day;       // entered on that day
    std::optional<QDate> from;      // entered on or after that day
    QString labNo;                  // empty: any
    QString order;                  // a PatientEntry column; the caller offers only known ones
    bool hasCondition() const { return serial != 0 || day || from || !labNo.isEmpty(); }
};

// Opens `into` on the PatientEntry rows the search finds (every column, the
// typed values bound) and returns the conditions as a sentence for the
// messages.
QString searchEntries(db::Connection &connection, const EntrySearch &search, db::Recordset &into);

// The list of visits a search found: its columns, and its rows read from
// `found` as they are drawn.
void setupFoundEntriesGrid(widgets::EditGrid *grid);
void showFoundEntries(widgets::EditGrid *grid, const db::Recordset &found);

} // namespace lab::reception
