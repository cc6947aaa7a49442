/*
 * Lays out the test catalogue by category, in boxed rows, and counts the tests per category and in
 * all. The constructor does all the work, and the class adds no format handler of its own. The
 * column captions sit in the category's header, so they come back with each category and not with
 * each page.
 */
#include "reports/artestlist.h"

#include "platform/report/colours.h"
#include "reports/reportframe.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARTestList::ARTestList()
    : Report(QStringLiteral("ARTestList"))
{
    setCaption(QStringLiteral("Test Listing"));
    setManagementPage(*this);
    ReportHeader->setHeight(0);
    PageHeader->setHeight(540);
    PageHeader->add({{L, "lblStdClass", "Tests Listing", 0, 90, 4320, 360, 12, Bold | Italic}});

    // Grouping by CategoryId keeps two categories of the same name apart.
    const auto category =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    category.header->setHeight(810);
    category.header->add({
        {S, "Shape2", "", 0, 30, 8640, 390},
        {L, "Label16", "Tests Under Category", 90, 90, 2160, 270, 10, Bold},
        {F, "txtCategoryId", "CategoryId", 2340, 90, 630, 270, 10, Bold},
        {F, "txtCategoryName", "CategoryName", 3060, 90, 5490, 270, 10, Bold},
        {L, "Label12", "Id", 90, 510, 810, 270, 9, Bold},
        {L, "Label9", "Test Name", 1080, 510, 4320, 270, 9, Bold},
        {L, "Label10", "Rate Rs.", 5490, 510, 1350, 270, 9, Bold | Right},
        {L, "Label11", "Value", 7020, 510, 1530, 270, 9, Bold},
    });

    Detail->setHeight(315);
    // The number format comes last among the positional values, so txtRate has to spell out colour
    // and font before it. Black is written in full because this file does not import the Colours
    // namespace.
    Detail->add({
        {S, "Shape1", "", 0, 0, 8640, 315, 0, FollowsBand},
        {F, "txtTestId", "TestId", 60, 30, 870, 255, 9, Right},
        {Ln, "Line1", "", 990, 0, 990, 315, 0, FollowsBand},
        {F, "txtTestName", "TestName", 1080, 30, 4320, 255, 9},
        {Ln, "Line2", "", 5445, 0, 5445, 315, 0, FollowsBand},
        {F, "txtRate", "Rate", 5490, 30, 1350, 255, 9, Right, report::Colours::Black, "Arial", "#,##0.00"},
        {Ln, "Line3", "", 6930, 0, 6930, 315, 0, FollowsBand},
        {F, "txtValue", "Value", 7020, 30, 1560, 255, 9},
    });
    // A long name may make its row taller; the box and the dividers carry FollowsBand so that they
    // go with the band's height.
    field(u"txtTestName")->setCanGrow(true);

    category.footer->setHeight(450);
    category.footer->add({
        {L, "Label17", "Total Under Category:", 1080, 90, 2160, 270, 9, Bold},
        {F, "Field3", "TestId", 3330, 90, 900, 270, 9, Bold},
    });
    // Counts the category's rows and does not add up the ids: tests 101, 102 and 110 give 3. The
    // group is named by the header string given to addGroup.
    field(u"Field3")->setSummary(SummaryFunc::Count, SummaryScope::Group, QStringLiteral("GroupHeader1"));
    addPageCountFooter(*this);
    ReportFooter->setHeight(705);
    ReportFooter->add({
        {L, "Label14", "Total Test(s):", 1080, 270, 2160, 285, 10, Bold},
        {F, "Field2", "TestId", 3330, 270, 900, 285, 10, Bold},
    });
    // With no group named, the count goes on through the catalogue, so categories of 12 and 8
    // tests end in 20.
    field(u"Field2")->setSummary(SummaryFunc::Count);
}

} // namespace lab::reports
