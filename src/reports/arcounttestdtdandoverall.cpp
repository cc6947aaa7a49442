/*
 * Lays out a count of booked tests in two nested groups, the day outside and the test category
 * inside, with a row for each test and a total under each category. The counts come ready made in
 * the CountOfTestId column; the report only adds them up. Everything is fixed in the constructor
 * apart from the day, which is turned into a date each time its header is formatted.
 */
#include "reports/arcounttestdtdandoverall.h"

#include "reports/reportframe.h"
#include "reports/testcriteria.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARCountTestDTDAndOverAll::ARCountTestDTDAndOverAll()
    : Report(QStringLiteral("ARCountTestDTDAndOverAll"))
{
    setCaption(QStringLiteral("Date To Date Test Counter"));
    setManagementPage(*this);
    // The day is added first and so encloses the categories: a category booked on two days gets a
    // block and a total under each.
    const auto day =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("RepEntryDate"));
    GroupHeader1 = day.header;
    GroupFooter1 = day.footer;
    const auto category =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("CategoryName"));
    GroupHeader2 = category.header;
    GroupFooter2 = category.footer;

    ReportHeader->setHeight(540);
    ReportHeader->add(
        {{L, "lblReportHeader", "Date To Date Test Counter", 0, 60, 10440, 400, 14, Bold, Black, "Times New Roman"}});
    PageHeader->setHeight(0);

    GroupHeader1->setHeight(360);
    GroupHeader1->add({
        {L, "Label1", "Date:", 0, 60, 720, 270, 10, Bold},
        {F, "Field14", "RepEntryDate", 720, 60, 1620, 270, 10, Bold, Black, "Arial", "dd/mm/yyyy"},
    });
    GroupHeader1->onFormat([this] { showAsDate(field(u"Field14")); });

    GroupHeader2->setHeight(390);
    GroupHeader2->add({{F, "Field17", "CategoryName", 360, 45, 6480, 315, 12, Bold}});

    Detail->setHeight(285);
    // The box and the rule follow the band's height. The rule at 1260 runs between the number,
    // which ends at 1140, and the name, which starts at 1320. txtPrice prints the count, not a
    // price.
    Detail->add({
        {S, "Shape1", "", 360, 0, 7200, 285, 0, FollowsBand},
        {F, "txtServiceID", "TestId", 420, 15, 720, 255, 9, Right},
        {Ln, "Line2", "", 1260, 0, 1260, 285, 0, FollowsBand},
        {F, "txtItemName", "TestName", 1320, 15, 4860, 255, 10},
        {F, "txtPrice", "CountOfTestId", 6240, 15, 1260, 255, 10, Right},
    });

    GroupFooter2->setHeight(390);
    GroupFooter2->add({
        {L, "Label2", "Total:", 4860, 45, 1320, 270, 10, Bold | Right},
        {F, "Field18", "CountOfTestId", 6240, 45, 1260, 270, 10, Bold | Right},
    });
    // Sums the same column the rows print, within one category: counts of 3, 5 and 2 give 10, and
    // the next category starts afresh.
    field(u"Field18")
        ->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Group, QStringLiteral("GroupHeader2"));
    GroupFooter1->setHeight(0);
    addPageCountFooter(*this);
    ReportFooter->setHeight(0);
}

} // namespace lab::reports
