/*
 * Turns the consultant summary into one that deducts discounts. The base constructor lays out the
 * report first, and this class then changes it by control name and group index. At report start
 * one query loads the discounts of the period into a hash keyed by consultant, and each consultant
 * footer looks up its own amount there. The period has to be set before the report starts.
 */
#include "reports/ardacounsultantamount.h"

#include "common/globals.h"
#include "platform/db/recordset.h"
#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "platform/ui/msgbox.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

ARDACounsultantAmount::ARDACounsultantAmount()
    : ARDACounsultantSummary(QStringLiteral("ARDACounsultantAmount"), QStringLiteral("Consultant Amount Summary"))
{
    const QRgb ink = report::Colours::Black;
    // Hidden, because it only gives the footer callback the key of the consultant being closed.
    // Group 0 is the consultant group, the first one the base class adds.
    group(0).header->add({{F, "txtConsultantID", "ConsultantId", 7320, 60, 900, 270, 8, Hidden}});

    report::Section *footer = group(0).footer;
    label(u"Label8")->setCaption(QStringLiteral("Cons Net Totals:"));
    footer->setHeight(1020);
    footer->add({
        {Ln, "Line1", "", 300, 30, 10440, 30},
        {F, "txtDiscAmt", "", 8760, 375, 1560, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
        {F, "txtNetAmt", "", 8760, 660, 1560, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
        {Ln, "Line2", "", 300, 975, 10440, 975},
    });
    footer->onFormat([this] { GroupFooter1_Format(); });

    // No grand totals: the discounts are deducted per consultant only.
    ReportFooter->setHeight(0);
    for (const char16_t *name : {u"Line5", u"Label9", u"txtCountTotal", u"txtAmountTotal"})
        control(name)->setVisible(false);
}

// Both days are included in the period.
void ARDACounsultantAmount::setPeriod(QDate from, QDate to)
{
    m_from = from;
    m_to = to;
}

void ARDACounsultantAmount::ActiveReport_ReportStart()
{
    // Cleared first, so amounts from an earlier run cannot remain if the query fails.
    m_discounts.clear();
    // A failure is told, and the report goes on without discounts.
    ui::trap(QStringLiteral("Recordset Refresh Error"), [this] {
        db::Recordset rs;
        // The upper bound is the day after the last one and is excluded: 1 to 31 March reads from
        // 1 March up to but not including 1 April, so entries at any time on the 31st count.
        rs.open(gCnn,
                QStringLiteral(
                    R"(SELECT "ConsultantId", SUM("DiscA") + 0.0 AS "SumDiscA", SUM("DiscB") + 0.0 AS "SumDiscB" )"
                    R"(FROM "vConsultantDiscounts" WHERE "RepDate" >= ? AND "RepDate" < ? )"
                    R"(GROUP BY "ConsultantId" ORDER BY "ConsultantId")"),
                {text::wallClock(m_from), text::wallClock(m_to.addDays(1))});
        const int key = rs.fieldIndex(u"ConsultantId");
        const int a = rs.fieldIndex(u"SumDiscA");
        const int b = rs.fieldIndex(u"SumDiscB");
        // Record positions start at 1. The two discount sums are added into one amount per
        // consultant.
        for (int pos = 1; pos <= rs.recordCount(); ++pos)
            m_discounts.insert(rs.valueAt(pos, key).toLongLong(),
                               amountOf(rs.valueAt(pos, a)) + amountOf(rs.valueAt(pos, b)));
    });
}

void ARDACounsultantAmount::GroupFooter1_Format()
{
    // A null consultant gets a zero discount, and so does one without an entry in the hash.
    const QVariant consultant = field(u"txtConsultantID")->value();
    const text::Currency discount =
        db::isNullValue(consultant) ? text::Currency() : m_discounts.value(consultant.toLongLong());
    report::Field *disc = field(u"txtDiscAmt");
    report::Field *net = field(u"txtNetAmt");
    disc->setValue(QVariant::fromValue(discount));
    // A sub-total of 5,000 with discounts of 300 and 200 gives a net of 4,500.
    net->setValue(QVariant::fromValue(amountOf(field(u"txtAmountSubSum")->value()) - discount));
    // Without a discount the footer shows the sub-totals only.
    const bool shown = !discount.isZero();
    disc->setVisible(shown);
    net->setVisible(shown);
    line(u"Line2")->setVisible(shown);
}

} // namespace lab::reports
