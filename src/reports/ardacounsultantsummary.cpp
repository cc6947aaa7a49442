/*
 * Prints one row per test, already counted and summed in the data, under its category and
 * consultant. The only value computed per row is the average rate, filled in by a callback as the
 * row is formatted; the totals are summaries over the category, the consultant or the whole
 * report. The layout also serves as a base: ARDACounsultantAmount passes its own name and heading
 * and then alters the finished controls.
 */
#include "reports/ardacounsultantsummary.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

// Delegates to the protected constructor, so both reports get exactly the same layout.
ARDACounsultantSummary::ARDACounsultantSummary()
    : ARDACounsultantSummary(QStringLiteral("ARDACounsultantSummary"), QStringLiteral("Consultant Summary"))
{
}

// The heading becomes both the caption and the printed title. Derived classes find controls by the
// names given below, so renaming one such as Label8 or txtAmountSubSum breaks
// ARDACounsultantAmount.
ARDACounsultantSummary::ARDACounsultantSummary(const QString &name, const QString &heading)
    : Report(name)
{
    setCaption(heading);
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    addLabTitleAndPeriod(*this, heading);

    PageHeader->setHeight(300);
    PageHeader->add({
        {L, "Label1", "Activity", 360, 30, 4800, 240, 9, Bold},
        {L, "Label2", "Tot. Qty", 5700, 30, 1200, 240, 9, Bold | Right},
        {L, "Label3", "Avg.Rate:", 7080, 30, 1500, 240, 9, Bold | Right},
        {L, "Label4", "Amount", 8760, 30, 1560, 240, 9, Bold | Right},
    });

    // This has to stay the first group added, because ARDACounsultantAmount reaches it as
    // group(0).
    const auto consultant =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ConsultantId"));
    consultant.header->setHeight(390);
    consultant.header->add({
        {L, "Label5", "Consultant", 60, 60, 1200, 270, 10, Bold},
        {F, "txtTitle", "Name", 1260, 60, 6000, 270, 10, Bold},
    });

    const auto category =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("CategoryId"));
    category.header->setHeight(330);
    category.header->add({
        {L, "Label6", "Category", 180, 45, 1080, 255, 9, Bold | Italic},
        {F, "txtCategoryName", "CategoryName", 1260, 45, 6000, 255, 9, Bold | Italic},
    });

    Detail->setHeight(300);
    // txtAvgRate has no data column; Detail_Format gives it its value.
    Detail->add({
        {S, "Shape1", "", 300, 0, 10140, 300, 0, FollowsBand},
        {F, "txtTestName", "TestName", 360, 30, 5280, 240, 9},
        {F, "txtCountOfTestId", "CountOfTestId", 5700, 30, 1200, 240, 9, Right},
        {F, "txtAvgRate", "", 7080, 30, 1500, 240, 9, Right, ink, "Arial", "#,##0.00"},
        {F, "txtAmount", "Amount", 8760, 30, 1560, 240, 9, Right, ink, "Arial", "#,##0.00"},
    });
    field(u"txtTestName")->setCanGrow(true);
    Detail->onFormat([this] { Detail_Format(); });

    category.footer->setHeight(330);
    category.footer->add({
        {L, "Label7", "Categ Sub Totals:", 3600, 45, 2000, 240, 9, Bold | Right},
        {F, "txtCountSubSum2", "CountOfTestId", 5700, 45, 1200, 240, 9, Bold | Right, ink, "Arial", "#,##0"},
        {F, "txtAmountSubSum2", "Amount", 8760, 45, 1560, 240, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    consultant.footer->setHeight(390);
    consultant.footer->add({
        {L, "Label8", "Cons Sub Totals:", 3600, 75, 2000, 255, 9, Bold | Right},
        {F, "txtCountSubSum", "CountOfTestId", 5700, 75, 1200, 255, 9, Bold | Right, ink, "Arial", "#,##0"},
        {F, "txtAmountSubSum", "Amount", 8760, 75, 1560, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // Category totals start again with each category, so a consultant with categories of 1,200 and
    // 800 shows both amounts here.
    for (const char16_t *f : {u"txtCountSubSum2", u"txtAmountSubSum2"})
        field(f)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));
    // The same columns summed over the consultant's group: the 1,200 and 800 become 2,000.
    for (const char16_t *f : {u"txtCountSubSum", u"txtAmountSubSum"})
        field(f)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    // ARDACounsultantAmount sets this height to 0 and hides the controls, so anything added here
    // needs the same treatment there.
    ReportFooter->setHeight(420);
    ReportFooter->add({
        {Ln, "Line5", "", 3600, 30, 10320, 30},
        {L, "Label9", "Grand Totals:", 3600, 90, 2000, 255, 10, Bold | Right},
        {F, "txtCountTotal", "CountOfTestId", 5700, 90, 1200, 255, 10, Bold | Right, ink, "Arial", "#,##0"},
        {F, "txtAmountTotal", "Amount", 8760, 90, 1560, 255, 10, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    for (const char16_t *f : {u"txtCountTotal", u"txtAmountTotal"})
        field(f)->setSummary(SummaryFunc::Sum);
    addPageFooter(*this);
}

// Runs for each detail row and reads the count and amount from that row's fields.
void ARDACounsultantSummary::Detail_Format()
{
    // The average rate of the row's bookings; none booked gives 0.
    const double count = amountOf(field(u"txtCountOfTestId")->value()).toDouble();
    const double amount = amountOf(field(u"txtAmount")->value()).toDouble();
    // Three bookings worth 1,000 give 333.33 after formatting. The average is for display only and
    // enters no total.
    field(u"txtAvgRate")->setValue(count != 0 ? amount / count : 0.0);
}

} // namespace lab::reports
