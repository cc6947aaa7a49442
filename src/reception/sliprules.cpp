/*
 * Holds the rules the slip layouts apply to their controls, and the steps a caller needs to set up
 * a slip. The rules work on the controls handed to them and keep no state of their own: what lasts
 * between calls is in the captions, values and visibility they set. For the caller,
 * createSlipLayout picks the layout, openSlipRows reads its rows, and applyLetterHeadChanges
 * adapts the report header.
 */
#include "reception/sliprules.h"

#include "common/formatagetext.h"
#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/text/dates.h"
#include "platform/text/error.h"
#include "platform/text/numbers.h"
#include "reception/arlabreceipt0.h"
#include "reception/arlabreceipt1.h"
#include "reception/arlabreceipt2.h"
#include "reception/arlabreceipt3.h"

namespace lab::reception {

using lab::text::Currency;

// A4 is about 11905 twips wide; two side margins of 200 leave some 11505, only just enough for the
// widest slip.
void setSlipPage(report::Report &slip, int printWidth)
{
    report::PageSettings &page = slip.pageSettings();
    page.paper = QPageSize::A4;
    page.orientation = QPageLayout::Portrait;
    page.leftMargin = page.rightMargin = 200;
    page.topMargin = page.bottomMargin = 360;
    slip.setPrintWidth(printWidth);
}

// The label's own caption is the counter: "4." is read as 4 and written back as "5.". Nothing here
// resets it, so the numbering runs on for as long as the same label is used.
void nextSerial(report::Label *serial)
{
    serial->setCaption(lab::text::shortestText(numericValue(serial->caption()) + 1) + QLatin1Char('.'));
}

QString patientDetailsLine(const QString &name, const QString &age, const QString &sex)
{
    return name.trimmed() + QLatin1Char(' ') + ageInWords(age) + QLatin1Char(' ') + sex;
}

bool customerLineRule(report::Field *title, report::Label *caption)
{
    if (!title->text().isEmpty())
        return true;
    caption->setVisible(false);
    title->setVisible(false);
    return false;
}

void discountBlockRule(report::Field *amount, report::Field *reason, report::Label *caption, report::Shape *frame)
{
    const bool shown = numericValue(amount->text()) != 0;
    amount->setVisible(shown);
    reason->setVisible(shown);
    caption->setVisible(shown);
    frame->setVisible(shown);
}

// A due of exactly 0 is no refund and changes nothing. A due of -50 keeps its sign; only its font
// and the captions change.
void refundRule(report::Field *due, std::initializer_list<report::Label *> captions)
{
    if (moneyOf(due) >= Currency())
        return;
    due->font().bold = true;
    due->font().italic = true;
    for (report::Label *caption : captions)
        caption->setCaption(QStringLiteral("Refundable Rs."));
}

// Adds to the value the field holds at that moment, so it belongs once to each total: 500 with
// charges of 50 becomes 550, and a second call would make it 600.
bool addOtherCharges(report::Field *total, report::Field *otherCharges)
{
    if (numericValue(otherCharges->text()) == 0)
        return false;
    total->setValue(QVariant::fromValue(moneyOf(total) + moneyOf(otherCharges)));
    return true;
}

std::shared_ptr<db::Recordset> openSlipRows(db::Connection &connection, const QVariant &entrySerial)
{
    auto rows = std::make_shared<db::Recordset>();
    // In booking order: a view's own order does not bind the query over it.
    rows->open(connection,
               QStringLiteral(R"(SELECT * FROM "vTestEntryWithDetails" WHERE "EntrySerial" = ? ORDER BY "DetailSerial")"),
               {entrySerial});
    return rows;
}

// Styles 2 and 3 cross over to ARLabReceipt3 and ARLabReceipt2, as the header states, so the
// numbers must not be lined up. Any other style yields null, which the caller has to check for.
std::unique_ptr<report::Report> createSlipLayout(int slipStyle)
{
    switch (slipStyle) {
    case 0:
        return std::make_unique<ARLabReceipt0>();
    case 1:
        return std::make_unique<ARLabReceipt1>();
    case 2:
        return std::make_unique<ARLabReceipt3>();
    case 3:
        return std::make_unique<ARLabReceipt2>();
    default:
        return nullptr;
    }
}

// Dividing by 3.0 keeps the fraction until the rounding: a margin of 500 makes a header of 1200
// into 1367, not 1366. Every call adds to the present height, so apply it once to a slip.
void applyLetterHeadChanges(report::Report &slip, int topMargin)
{
    for (const char16_t *name : {u"lblLabName", u"lblAdd1", u"lblAdd2", u"lblAdd3"})
        slip.label(name)->setVisible(false);
    slip.ReportHeader->setHeight(qRound(slip.ReportHeader->height() + topMargin / 3.0));
}


} // namespace lab::reception
