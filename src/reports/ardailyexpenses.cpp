/*
 * Builds the voucher layout wholly in the constructor: a shift frame outermost, an account group
 * within it and one detail row per voucher. The Amount column is bound at four levels, plain in
 * the detail and summed in the account, shift and report footers. Summaries name their group's
 * header and fields are looked up by name, so groups and fields have to exist before the summaries
 * are set.
 */
#include "reports/ardailyexpenses.h"

#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARDailyExpenses::ARDailyExpenses()
    : Report(QStringLiteral("ARDailyExpenses"))
{
    setCaption(QStringLiteral("Daily Expenses"));
    setPrintWidth(9810);
    pageSettings().leftMargin = 1080;
    pageSettings().rightMargin = 1008;
    // The frame comes before the account group, so that accounts break within a shift and not
    // shifts within an account.
    const auto shift = addShiftReportFrame(*this, "Daily Shift Expenses Account Wise", 1890, 9630);
    const auto account = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("AccountId"));
    shift.header->setHeight(435);
    account.header->setHeight(360);
    account.header->add({
        {L, "Label9", "Date Time:", 180, 45, 1800, 270, 9, Bold},
        {F, "txtAccountName", "AccountName", 2160, 45, 4365, 270, 9, Bold},
        {L, "Label18", "Amount:", 6840, 45, 1005, 270, 9, Bold | Right},
    });
    Detail->setHeight(360);
    // Amounts end at 6585 + 1260 = 7845 here and in the three footers, under a caption ending at
    // 6840 + 1005; move one and the rest must follow.
    Detail->add({
        {S, "Shape1", "", 90, 0, 9630, 360, 0, FollowsBand},
        {F, "txtDate", "RepDate", 180, 45, 1800, 270, 9, Plain, report::Colours::Black, "Arial", "dd/mm/yyyy"},
        {F, "txtNarration", "Narration", 2115, 45, 4365, 270, 9},
        {F, "Field1", "Amount", 6585, 45, 1260, 270, 9, Right, report::Colours::Black, "Arial", "#,##0.00"},
        {F, "txtEmployeeId", "Name", 7935, 45, 1740, 270, 9},
    });
    account.footer->setHeight(375);
    account.footer->add({
        {L, "Label15", "Totals Account Rs.", 4185, 60, 2340, 270, 9, Bold | Right},
        {F, "txtAmountTotal", "Amount", 6585, 60, 1260, 270, 9, Bold | Right, report::Colours::Black, "Arial", "#,##0.00"},
    });
    // Tied to GroupHeader2, so an account used in two shifts gets a total in both.
    field(u"txtAmountTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));
    shift.footer->setHeight(435);
    shift.footer->add({
        {S, "Shape2", "", 3960, 45, 4005, 345},
        {L, "Label27", "Shift Totals Rs.", 4050, 90, 2475, 270, 10, Bold | Right},
        {F, "Field4", "Amount", 6585, 90, 1260, 270, 10, Bold | Right, report::Colours::Black, "Arial", "#,##0.00"},
    });
    field(u"Field4")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    ReportFooter->setHeight(810);
    ReportFooter->add({
        {L, "Label23", "Multiple Shifts Totals Rs.", 3150, 270, 3375, 285, 10, Bold | Right},
        {F, "NetExpenses", "Amount", 6585, 270, 1260, 285, 10, Bold | Right, report::Colours::Black, "Arial", "#,##0.00"},
    });
    // Without a scope or group the sum runs over all the shifts shown.
    field(u"NetExpenses")->setSummary(SummaryFunc::Sum);
}

} // namespace lab::reports
