/*
 * Prints one amount per account within a shift, in a narrow layout on the shared shift frame. The
 * rows arrive already summed, so no account group is needed; the footers add those sums up per
 * shift and for the report.
 */
#include "reports/arexpensessummary.h"

#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARExpensesSummary::ARExpensesSummary()
    : Report(QStringLiteral("ARExpensesSummary"))
{
    setCaption(QStringLiteral("Expenses Summary"));
    setPrintWidth(5490);
    const QRgb ink = report::Colours::Black;
    const auto shift = addShiftReportFrame(*this, "Shift Expenses Summary Account Wise", 1890, 5310);
    // Makes room for the column captions, which end at 765 + 270 = 1035.
    shift.header->setHeight(1140);
    shift.header->add({
        {L, "Label28", "Account Names:", 180, 765, 2700, 270, 9, Bold},
        {L, "Label18", "Amount:", 4320, 765, 960, 270, 9, Bold | Right},
    });
    Detail->setHeight(360);
    Detail->add({
        {S, "Shape1", "", 90, 0, 5310, 360, 0, FollowsBand},
        {F, "txtAccountName", "AccountName", 180, 45, 3900, 270, 9},
        // The account's vouchers summed by the statement.
        {F, "Field1", "Amount", 4155, 45, 1125, 270, 9, Right, ink, "Arial", "#,##0.00"},
    });
    shift.footer->setHeight(435);
    // The total starts further left than the row's amount but ends with it: 4095 + 1185 = 4155 +
    // 1125 = 5280.
    shift.footer->add({
        {S, "Shape2", "", 1800, 45, 3600, 345},
        {L, "Label27", "Shift Totals Rs.", 1890, 90, 2205, 270, 10, Bold | Right},
        {F, "Field4", "Amount", 4095, 90, 1185, 270, 10, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // The rows are sums themselves, so accounts of 200 and 350 give a shift total of 550.
    field(u"Field4")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    ReportFooter->setHeight(810);
    ReportFooter->add({
        {L, "Label23", "Multiple Shifts Totals Rs.", 900, 270, 3195, 285, 10, Bold | Right},
        {F, "NetExpenses", "Amount", 4095, 270, 1185, 285, 10, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    field(u"NetExpenses")->setSummary(SummaryFunc::Sum);
}

} // namespace lab::reports
