/*
 * Lists tests by category with amount, discount and net amount, and works out two figures that no
 * data column supplies. Detail_Format gives each row its net rate, and ReportFooter_Format gives
 * the whole period its discount percentage. Both write to fields bound to no column, txtNetRate
 * and txtPercent, which would otherwise stay empty. The footer's handler reads the two report
 * sums, so it depends on their being complete when the footer is formatted.
 */
#include "reports/artestrateratio.h"

#include "platform/report/colours.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;
using report::SummaryFunc;
using report::SummaryScope;
using text::Currency;

ARTestRateRatio::ARTestRateRatio()
    : Report(QStringLiteral("ARTestRateRatio"))
{
    setCaption(QStringLiteral("Test Ratios"));
    setManagementPage(*this);
    ReportHeader->setHeight(540);
    ReportHeader->add(
        {{L, "lblReportHeader", "Date To Date Test Ratio", 0, 60, 10440, 400, 14, Bold, Black, "Times New Roman"}});
    PageHeader->setHeight(0);

    const auto category =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("CategoryId"));
    category.header->setHeight(720);
    category.header->add({
        {F, "Field20", "CategoryId", 0, 60, 630, 300, 11, Bold},
        {F, "Field17", "CategoryName", 720, 60, 5400, 300, 11, Bold},
        {L, "Label1", "TestID", 0, 420, 720, 255, 8, Bold | Right},
        {L, "Label2", "Test Name", 810, 420, 2880, 255, 8, Bold},
        {L, "Label3", "Rate", 3690, 420, 900, 255, 8, Bold | Right},
        {L, "Label4", "No Of Test", 4635, 420, 900, 255, 8, Bold | Right},
        {L, "Label5", "Amount", 5580, 420, 1170, 255, 8, Bold | Right},
        {L, "Label6", "Disc", 6795, 420, 1080, 255, 8, Bold | Right},
        {L, "Label7", "Net Amt", 7920, 420, 1170, 255, 8, Bold | Right},
        {L, "Label8", "Net Rate", 9135, 420, 1260, 255, 8, Bold | Right},
    });

    Detail->setHeight(285);
    // Dividers stand midway between fields: the name ends at 810 + 2835 = 3645 and the rate starts
    // at 3690, which puts Line2 at 3668. Moving a column means moving its caption, its divider and
    // its group total as well.
    Detail->add({
        {S, "Shape1", "", 0, 0, 10440, 285, 0, FollowsBand},
        {F, "txtServiceID", "TestId", 30, 15, 690, 255, 9, Right},
        {Ln, "Line1", "", 765, 0, 765, 285, 0, FollowsBand},
        {F, "txt", "TestName", 810, 15, 2835, 255, 9},
        {Ln, "Line2", "", 3668, 0, 3668, 285, 0, FollowsBand},
        {F, "txtRate", "Rate", 3690, 15, 900, 255, 9, Right},
        {Ln, "Line3", "", 4613, 0, 4613, 285, 0, FollowsBand},
        {F, "txtNoOfTest", "NoOfTest", 4635, 15, 900, 255, 9, Right},
        {Ln, "Line4", "", 5558, 0, 5558, 285, 0, FollowsBand},
        {F, "txtAmount", "Amount", 5580, 15, 1170, 255, 9, Right, Black, "Arial", "#,##0"},
        {Ln, "Line5", "", 6773, 0, 6773, 285, 0, FollowsBand},
        {F, "txtTestDiscount", "TestDiscount", 6795, 15, 1080, 255, 9, Right, Black, "Arial", "#,##0"},
        {Ln, "Line6", "", 7898, 0, 7898, 285, 0, FollowsBand},
        {F, "txtTestNetAmount", "TestNetAmount", 7920, 15, 1170, 255, 9, Right, Black, "Arial", "#,##0"},
        {Ln, "Line7", "", 9113, 0, 9113, 285, 0, FollowsBand},
        {F, "txtNetRate", "", 9135, 15, 1260, 255, 9, Right, Black, "Arial", "#,##0.00"},
    });
    // The field called txt shows TestName; it may grow so that a long name is not cut to one line.
    field(u"txt")->setCanGrow(true);
    Detail->onFormat([this] { Detail_Format(); });

    category.footer->setHeight(390);
    category.footer->add({
        {L, "Label9", "Group Total Amount :", 2700, 60, 2835, 270, 9, Bold | Right},
        {F, "txtTotalAmount", "Amount", 5580, 60, 1170, 270, 9, Bold | Right},
        {F, "txtTotalDiscount", "TestDiscount", 6795, 60, 1080, 270, 9, Bold | Right},
        {F, "txtSumRate", "TestNetAmount", 7920, 60, 1170, 270, 9, Bold | Right},
    });
    // txtSumRate adds up TestNetAmount, not rates, whatever its name suggests.
    for (const char16_t *sum : {u"txtTotalAmount", u"txtTotalDiscount", u"txtSumRate"})
        field(sum)->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    addPageCountFooter(*this);

    ReportFooter->setHeight(1350);
    ReportFooter->add({
        {S, "Shape2", "", 4500, 120, 5940, 1140},
        {L, "Label10", "Net Charge Amount:", 4590, 180, 3240, 285, 10, Bold},
        {F, "txtSumTestNetAmount", "TestNetAmount", 7920, 180, 2430, 285, 10, Bold | Right},
        {L, "Label11", "Net Discount Amount:", 4590, 495, 3240, 285, 10, Bold},
        {F, "txtSumDiscount", "TestDiscount", 7920, 495, 2430, 285, 10, Bold | Right},
        {Ln, "Line8", "", 4500, 825, 10440, 825},
        {L, "Label12", "Discount Percentage:", 4590, 900, 3240, 285, 10, Bold},
        {F, "txtPercent", "", 7920, 900, 2430, 285, 10, Bold | Right},
    });
    // These two sums name no group and so cover all the categories; the percentage is derived from
    // them.
    field(u"txtSumTestNetAmount")->setSummary(SummaryFunc::Sum);
    field(u"txtSumDiscount")->setSummary(SummaryFunc::Sum);
    ReportFooter->onFormat([this] { ReportFooter_Format(); });
}

// Divides the net amount by the number of tests: 4500 for 10 tests gives 450.00. This is the
// average after discounts, so it can differ from the Rate column.
void ARTestRateRatio::Detail_Format()
{
    const qint64 tests = field(u"txtNoOfTest")->value().toLongLong();
    report::Field *rate = field(u"txtNetRate");
    // A row without tests would divide by zero. The value is cleared before leaving, as the field
    // could otherwise still hold the rate of the row before.
    if (tests == 0) {
        rate->setValue(QVariant());
        return;
    }
    // The division is done in double, so the quotient is not held to Currency's precision; the
    // field's format shows two decimals.
    rate->setValue(amountOf(field(u"txtTestNetAmount")->value()).toDouble() / double(tests));
}

// The discounts' share of the gross, to the whole per cent (a half to the
// even one); a period whose gross is nothing has no share.
void ARTestRateRatio::ReportFooter_Format()
{
    const Currency net = amountOf(field(u"txtSumTestNetAmount")->value());
    const Currency discount = amountOf(field(u"txtSumDiscount")->value());
    // Gross is rebuilt from the two sums and not read from Amount, so the percentage agrees with
    // the two figures printed above it.
    const Currency gross = discount + net;
    report::Field *percent = field(u"txtPercent");
    // Covers a period without rows too, and keeps the division below from meeting a zero.
    if (gross.isZero()) {
        percent->setText(QStringLiteral("\u2013"));
        return;
    }
    // Net 875 and discount 125 make a gross of 1000; 875 * 100 / 1000 is 87.5, which leaves a
    // share of 12.5 and prints 12 %. Multiplying by 100 before dividing keeps any rounding in the
    // division small against a whole per cent.
    const Currency share = Currency::fromLong(100) - net * 100 / gross;
    percent->setText(share.roundTo(0).toString() + QStringLiteral(" %"));
}

} // namespace lab::reports
