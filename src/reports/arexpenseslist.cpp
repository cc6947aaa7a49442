/*
 * Prints expense accounts grouped under their heads and counts them per head and in all. The
 * constructor does all the work: page heading, head group, detail row, then the footers. Both
 * totals are bound to AccountId but count the rows instead of adding the ids.
 */
#include "reports/arexpenseslist.h"

#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARExpensesList::ARExpensesList()
    : Report(QStringLiteral("ARExpensesList"))
{
    setCaption(QStringLiteral("Expenses Listing"));
    setPrintWidth(5490);
    PageHeader->setHeight(540);
    PageHeader->add({{L, "lblStdClass", "Expense Accounts List", 0, 90, 3240, 360, 12, Bold | Italic}});
    const auto head = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("HeadId"));
    head.header->setHeight(810);
    head.header->add({
        {L, "Label16", "Accounts Head", 90, 90, 1620, 270, 10, Bold},
        {F, "txtHeadId", "HeadId", 1800, 90, 630, 270, 10, Bold},
        {F, "txtHeadName", "HeadName", 2520, 90, 2880, 270, 10, Bold},
        {L, "Label12", "Id", 90, 480, 900, 270, 9, Bold},
        {L, "Label9", "Account Name", 1170, 480, 3240, 270, 9, Bold},
    });
    Detail->setHeight(345);
    // The upright line at 1080 runs between the id, which ends at 60 + 960 = 1020, and the name,
    // which starts at 1140.
    Detail->add({
        {S, "Shape1", "", 0, 0, 5400, 345, 0, FollowsBand},
        {Ln, "Line5", "", 1080, 0, 1080, 345, 0, FollowsBand},
        {F, "txtAccountId", "AccountId", 60, 45, 960, 255, 9},
        {F, "txtAccountName", "AccountName", 1140, 45, 3270, 255, 9},
    });
    head.footer->setHeight(450);
    head.footer->add({
        {L, "Label17", "Total Under Head:", 1170, 90, 1800, 270, 9, Bold},
        {F, "Field3", "AccountId", 3015, 90, 900, 270, 9, Bold},
    });
    // Counts, so a head with the accounts 3, 7 and 12 shows 3 and not 22. Without a summary the
    // field would print an account's id.
    field(u"Field3")->setSummary(SummaryFunc::Count, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    addPageFooter(*this);
    ReportFooter->setHeight(705);
    ReportFooter->add({
        {L, "Label14", "Total Expense(s):", 1170, 270, 1800, 285, 10, Bold},
        {F, "Field2", "AccountId", 3015, 270, 900, 285, 10, Bold},
    });
    // The same count without a group, taken over all heads.
    field(u"Field2")->setSummary(SummaryFunc::Count);
}

} // namespace lab::reports
