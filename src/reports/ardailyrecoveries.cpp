/*
 * Lays out recoveries under a shift frame with a day group inside it, one detail row per recovery.
 * The days carry the column captions but no totals; sums stand in the shift and report footers.
 * Those sums are not listed by hand: the constructor's last loop walks the Amounts table and makes
 * a shift total and a grand total from each entry. The table's positions repeat those of the
 * detail's columns, so the two have to change together.
 */
#include "reports/ardailyrecoveries.h"

#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

namespace {
// The amounts summed per shift and for the period, with where they stand.
constexpr std::pair<const char *, int> Amounts[] = {
    {"DueAtTime", 1965}, {"DiscAmount", 2910}, {"Paid", 8985}, {"DueBalance", 9975}};
}

ARDailyRecoveries::ARDailyRecoveries()
    : Report(QStringLiteral("ARDailyRecoveries"))
{
    setCaption(QStringLiteral("Daily Recoveries"));
    pageSettings().leftMargin = 540;
    pageSettings().rightMargin = 360;
    setPrintWidth(11000);
    const QRgb ink = report::Colours::Black;
    const auto shift = addShiftReportFrame(*this, "Daily Recoveries Shift Wise", 1965, 10800);
    shift.header->setHeight(420);
    const auto day = addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("RepDate"));
    day.header->setHeight(690);
    // The money captions end where their values do: Slip Balance at 1950 + 915 = 2865, the same as
    // DueAtTime at 1965 + 900.
    day.header->add({
        {L, "Label9", "Dated:", 90, 60, 900, 255, 8, Bold},
        {F, "txtRepDate", "RepDate", 90, 345, 1005, 255, 8, Bold, ink, "Arial", "dd/mm/yyyy"},
        // Captions of two words may take two lines.
        {L, "Label1", "LAB NO:", 1140, 300, 810, 375, 7, Bold},
        {L, "Label2", "Slip Balance:", 1950, 300, 915, 375, 7, Bold | Right},
        {L, "Label3", "Discounted By:", 2910, 300, 2000, 375, 7, Bold},
        {L, "Label4", "Recovery:", 8910, 300, 975, 375, 7, Bold | Right},
        {L, "Label5", "Remaining Balance:", 9900, 300, 975, 375, 7, Bold | Right},
    });
    Detail->setHeight(360);
    Detail->add({
        {S, "Shape1", "", 90, 0, 10910, 360, 0, FollowsBand},
        {F, "txtPatientNo", "PatientNo", 1140, 45, 780, 270, 8},
        {F, "Field1", "DueAtTime", 1965, 45, 900, 270, 8, Right, ink, "Arial", "#,##0.00"},
        {F, "Field8", "DiscAmount", 2910, 45, 900, 270, 8, Right, ink, "Arial", "#,##0.00"},
        {F, "txtDiscountGivenBy", "DiscountGivenByEmp", 3885, 45, 2430, 270, 8},
        {F, "txtDiscountReason", "DiscountReason", 6375, 45, 2520, 270, 8},
        {F, "Field2", "Paid", 8985, 45, 900, 270, 8, Right, ink, "Arial", "#,##0.00"},
        {F, "txtDueBalance", "DueBalance", 9975, 45, 900, 270, 8, Right, ink, "Arial", "#,##0.00"},
    });
    // A group comes with a footer; this one takes no room, as days have no totals.
    day.footer->setHeight(0);
    shift.footer->setHeight(465);
    // The box spans 45 to 420 in height, so the sums added below, from 90 to 360, fall inside it.
    shift.footer->add({
        {S, "Shape2", "", 90, 45, 10910, 375},
        {L, "Label15", "Totals Rs.", 180, 90, 1000, 270, 8, Bold},
    });
    ReportFooter->setHeight(810);
    ReportFooter->add({{L, "Label23", "Grand Totals Rs.", 180, 270, 1700, 285, 8, Bold}});
    int i = 0;
    // Each pass adds one column's two sums. The counter rises before use, so names run from 1:
    // DueAtTime becomes txtSubTotal1 and txtGrandTotal1 at 1965, DueBalance becomes txtSubTotal4
    // and txtGrandTotal4 at 9975.
    for (const auto &[column, left] : Amounts) {
        ++i;
        report::Field *sub = shift.footer->addField(QStringLiteral("txtSubTotal%1").arg(i), QString::fromLatin1(column),
                                                    left, 90, 900, 270);
        report::Field *total = ReportFooter->addField(QStringLiteral("txtGrandTotal%1").arg(i),
                                                      QString::fromLatin1(column), left, 270, 900, 285);
        // addField takes no look, so format, alignment and font are set here, once for both, to
        // match the size of the rows above.
        for (report::Field *f : {sub, total}) {
            f->setOutputFormat(QStringLiteral("#,##0.00"));
            f->setAlignment(report::TextAlign::Right);
            f->font().size = 8;
            f->font().bold = true;
        }
        // The two fields share a column and differ in reach: this one is tied to the shift's
        // group, the next runs over the whole report.
        sub->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));
        total->setSummary(SummaryFunc::Sum);
    }
}

} // namespace lab::reports
