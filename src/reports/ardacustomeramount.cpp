/*
 * Prints counts and amounts per test, grouped by customer and then by category. The constructor
 * does everything: each field is bound to a data column, and the totals are summaries of the count
 * and amount columns, so no callback computes anything. The customer's box closes each group, and
 * the report ends without a footer.
 */
#include "reports/ardacustomeramount.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARDACustomerAmount::ARDACustomerAmount()
    : Report(QStringLiteral("ARDACustomerAmount"))
{
    setCaption(QStringLiteral("Customer Amount Summary"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    addLabTitleAndPeriod(*this, QStringLiteral("Customer Amount Summary"));

    PageHeader->setHeight(300);
    // The headings share position and width with the detail and total fields, 6300 and 1500 for
    // the quantity and 8400 and 1920 for the amount, so the right-aligned figures line up.
    PageHeader->add({
        {L, "Label1", "Activity", 360, 30, 5000, 240, 9, Bold},
        {L, "Label2", "Tot. Qty", 6300, 30, 1500, 240, 9, Bold | Right},
        {L, "Label4", "Amount", 8400, 30, 1920, 240, 9, Bold | Right},
    });

    // Added first and so the outer group; a category used by several customers is listed and
    // totalled under each of them.
    const auto customer =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CustomerId"));
    customer.header->setHeight(390);
    customer.header->add({
        {L, "Label5", "Customer", 60, 60, 1200, 270, 10, Bold},
        {F, "txtTitle", "Title", 1260, 60, 6000, 270, 10, Bold},
    });

    const auto category =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("CategoryId"));
    category.header->setHeight(330);
    category.header->add({
        {L, "Label6", "Category", 180, 45, 1080, 255, 9, Bold | Italic},
        {F, "txtCategoryName", "CategoryName", 1260, 45, 6000, 255, 9, Bold | Italic},
    });

    Detail->setHeight(300);
    Detail->add({
        {S, "Shape1", "", 300, 0, 10140, 300, 0, FollowsBand},
        {F, "txtTestName", "TestName", 360, 30, 5880, 240, 9},
        {F, "txtCountOfTestId", "CountOfTestId", 6300, 30, 1500, 240, 9, Right},
        {F, "txtAmount", "Amount", 8400, 30, 1920, 240, 9, Right, ink, "Arial", "#,##0.00"},
    });
    // A long test name wraps within its column and the row grows.
    field(u"txtTestName")->setCanGrow(true);

    category.footer->setHeight(330);
    category.footer->add({
        {L, "Label7", "Categ Sub Totals:", 3900, 45, 2300, 240, 9, Bold | Right},
        {F, "txtCountSubSum2", "CountOfTestId", 6300, 45, 1500, 240, 9, Bold | Right, ink, "Arial", "#,##0"},
        {F, "txtAmountSubSum2", "Amount", 8400, 45, 1920, 240, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    customer.footer->setHeight(450);
    // The box covers 45 to 405 of the footer's 450 units and comes before the texts it frames.
    customer.footer->add({
        {S, "Shape2", "", 0, 45, 10440, 360},
        {L, "Label8", "Cust Net Totals:", 3900, 90, 2300, 255, 9, Bold | Right},
        {F, "txtCountSubSum", "CountOfTestId", 6300, 90, 1500, 255, 9, Bold | Right, ink, "Arial", "#,##0"},
        {F, "txtAmountSubSum", "Amount", 8400, 90, 1920, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // Both footers use the same two columns, and only the scope tells them apart. Categories with
    // 3 and 5 bookings show 3 and 5 here and 8 in the customer's footer.
    for (const char16_t *f : {u"txtCountSubSum2", u"txtAmountSubSum2"})
        field(f)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));
    for (const char16_t *f : {u"txtCountSubSum", u"txtAmountSubSum"})
        field(f)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    // No total over all customers.
    ReportFooter->setHeight(0);
    // The page footer is separate from the empty report footer, so it is still added.
    addPageFooter(*this);
}

} // namespace lab::reports
