#include "common/duescheck.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/text/currency.h"
#include "platform/ui/msgbox.h"

namespace lab {

bool CheckDuesCleared(qint32 &entrySerial)
{
    db::Recordset entry;
    entry.open(gCnn, QStringLiteral(R"(SELECT "CustomerId", "DueBalance" FROM "PatientEntry" WHERE "EntrySerial" = ?)"),
               {entrySerial});
    if (entry.recordCount() == 0) {
        entrySerial = NoEntrySerial;
        return false;
    }
    entry.moveFirst();
    // A visit without a customer is a walk-in, like one whose number names
    // no customer (0).
    const QVariant customer = entry.value(0);
    if (!entry.isNull(0)
        && gCnn.scalar(QStringLiteral(R"(SELECT "CustomerId" FROM "Customers" WHERE "CustomerId" = ?)"), {customer})
               .isValid())
        return true;
    // A walk-in's report waits for its dues; a visit without a stored
    // balance owes nothing, as the recoveries count it.
    return entry.isNull(1) || entry.value(1).value<text::Currency>() <= text::Currency();
}

void showDuesOutstanding()
{
    const QString crlf = QStringLiteral("\r\n");
    ui::msgBox(QStringLiteral("Dear ") + gUserName.toString() + QLatin1Char('!') + crlf
                   + QStringLiteral("Dues Are Still OutSatnding...") + crlf + QStringLiteral("First Clear All Dues.") + crlf
                   + QStringLiteral("Otherwise you Cannot Produce Result Report"),
               ui::Style::Critical, QStringLiteral("Korvi Vemo"));
}

bool beyondDueSaved(const QString &box, text::Currency beyond)
{
    return ui::msgBox(box + QStringLiteral(" is Rs. ") + text::shownAmount(beyond)
                          + QStringLiteral(" more than the due. Save it?"),
                      ui::Style::YesNo + ui::Style::Question + ui::Style::DefaultButton2, QStringLiteral("Korvi Vemo"))
           == ui::Button::Yes;
}

} // namespace lab
