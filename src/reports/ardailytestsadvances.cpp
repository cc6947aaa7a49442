/*
 * Lays out the money of visits by shift and day, with five amounts summed per shift and for the
 * report. The constructor makes the booking version; showCurrentDues then turns the same layout
 * into a list of pending dues by binding the balance fields to another column and hiding the paid
 * ones. Row shading comes from two shapes of equal size laid over each other: the detail's format
 * handler makes the front one white or see-through for the row at hand. Handlers and totals reach
 * their fields by name or by pointers taken in the constructor, so the detail has to be filled
 * before those are fetched.
 */
#include "reports/ardailytestsadvances.h"

#include "reports/reportframe.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

// One format for the rows and both levels of totals, so a sum reads like the amounts above it.
constexpr const char *Money = "#,##0.00";

} // namespace

ARDailyTestsAdvances::ARDailyTestsAdvances()
    : Report(QStringLiteral("ARDailyTestsAdvances"))
{
    setCaption(QStringLiteral("Daily Tests Advances Shift Wise"));
    setManagementPage(*this);
    const auto shift =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ShiftId"));
    GroupHeader1 = shift.header;
    GroupFooter1 = shift.footer;
    const auto day =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("RepDate"));
    GroupHeader2 = day.header;
    GroupFooter2 = day.footer;

    addHiddenLabHeading(*this);
    ReportHeader->setHeight(900);
    ReportHeader->add({
        {L, "lblReportCaption", "Daily Tests Advances Shift Wise", 0, 90, 6840, 400, 14, Bold, Black,
         "Times New Roman"},
        {L, "Label1", "Date From:", 7020, 90, 1260, 270, 9, Bold},
        {L, "Label2", "To", 8820, 90, 1260, 270, 9, Bold},
        {L, "lblDateFrom", "//", 7020, 405, 1620, 270, 10},
        {L, "lblDateTo", "//", 8820, 405, 1620, 270, 10},
    });
    PageHeader->setHeight(0);

    GroupHeader1->setHeight(540);
    GroupHeader1->add({
        {Ln, "Line1", "", 0, 30, 10440, 30},
        {F, "txtShiftName", "ShiftName", 0, 90, 4320, 330, 12, Bold},
        {Ln, "Line2", "", 0, 480, 10440, 480},
    });

    GroupHeader2->setHeight(600);
    // The column captions sit in the day's header, so they come again with each day, under its
    // date.
    GroupHeader2->add({
        {L, "Label3", "Date:", 0, 30, 1440, 270, 9, Bold},
        {F, "txtRepDate", "RepDate", 0, 300, 1440, 270, 9, Plain, Black, "Arial", "dd/mm/yyyy"},
        {L, "Label4", "LAB NO:", 1500, 300, 1080, 270, 8, Bold},
        {L, "Label5", "Total Amount:", 2520, 300, 1200, 270, 7, Bold | Right},
        {L, "Label6", "Others Charges:", 3720, 300, 1260, 270, 7, Bold | Right},
        {L, "Label7", "Discounted By:", 5040, 300, 2760, 270, 8, Bold},
        {L, "lblPaid", "Paid:", 7860, 300, 1200, 270, 8, Bold | Right},
        {L, "lblBalance", "Balance:", 9120, 300, 1320, 270, 8, Bold | Right},
    });

    Detail->setHeight(285);
    // Shape3 and Shape1 cover the same area, 10440 by 285, and their order counts: the shade
    // first, the front over it, then the fields over both. With the shapes swapped the shade would
    // cover the front and each row would look like a customer's.
    Detail->add({
        {S, "Shape3", "", 0, 0, 10440, 285, 0, FollowsBand},
        {S, "Shape1", "", 0, 0, 10440, 285, 0, FollowsBand},
        {F, "txtCustomerID", "CustomerId", 60, 15, 540, 255, 8},
        {F, "txtPatientNo", "PatientNo", 600, 15, 900, 255, 9, Bold},
        {F, "Field1", "AmountTotal", 2580, 15, 1200, 255, 9, Right, Black, "Arial", Money},
        {F, "Field6", "OtherCharges", 3780, 15, 1200, 255, 9, Right, Black, "Arial", Money},
        {F, "Field8", "DiscAmount", 5040, 15, 900, 255, 9, Right, Black, "Arial", Money},
        {F, "txtDiscountGivenBy", "DiscountGivenBy", 6000, 15, 900, 255, 8},
        {F, "txtDiscountReason", "DiscountReason", 6900, 15, 900, 255, 8},
        {F, "txtPaid", "Paid", 7860, 15, 1200, 255, 9, Right, Black, "Arial", Money},
        {F, "txtDueAtTime", "DueAtTime", 9120, 15, 1320, 255, 9, Right, Black, "Arial", Money},
    });
    report::Shape *shade = shape(u"Shape3");
    // The shade keeps its colour for good and has no outline; whether it is seen depends on the
    // front shape alone.
    shade->setBackColor(QColor(Peach));
    shade->setLineStyle(report::LineStyle::Transparent);
    m_front = shape(u"Shape1");
    m_front->setBackColor(QColor(White));
    m_customer = field(u"txtCustomerID");
    Detail->onFormat([this] { Detail_Format(); });

    // Days are headed but not totalled, so their footer takes no room.
    GroupFooter2->setHeight(0);
    GroupFooter1->setHeight(420);
    // The sums start at the left edges of their detail columns (2580, 3780, 5040, 7860, 9120), as
    // do those in the report footer; a moved column has to move in all three bands.
    GroupFooter1->add({
        {S, "Shape2", "", 0, 30, 10440, 330},
        {L, "Label8", "Totals Rs.", 60, 75, 1440, 270, 9, Bold},
        {F, "txtTotalSum", "AmountTotal", 2580, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtOtherSum", "OtherCharges", 3780, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtDiscSum", "DiscAmount", 5040, 75, 900, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtPaidSum", "Paid", 7860, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtDueSum", "DueAtTime", 9120, 75, 1320, 270, 9, Bold | Right, Black, "Arial", Money},
    });
    addPageCountFooter(*this);
    ReportFooter->setHeight(420);
    ReportFooter->add({
        {L, "Label9", "Grand Totals Rs.", 60, 75, 1800, 270, 9, Bold},
        {F, "txtTotalGrand", "AmountTotal", 2580, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtOtherGrand", "OtherCharges", 3780, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtDiscGrand", "DiscAmount", 5040, 75, 900, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtPaidGrand", "Paid", 7860, 75, 1200, 270, 9, Bold | Right, Black, "Arial", Money},
        {F, "txtDueGrandSum", "DueAtTime", 9120, 75, 1320, 270, 9, Bold | Right, Black, "Arial", Money},
    });
    // These names must match the fields of the shift footer. Tying them to GroupHeader1 makes the
    // sums start again with a new shift.
    for (const char *name : {"txtTotalSum", "txtOtherSum", "txtDiscSum", "txtPaidSum", "txtDueSum"})
        field(QString::fromLatin1(name))
            ->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Group, QStringLiteral("GroupHeader1"));
    // The last name does not follow the pattern of the other four; it has to stay as it is in the
    // report footer and in showCurrentDues.
    for (const char *name : {"txtTotalGrand", "txtOtherGrand", "txtDiscGrand", "txtPaidGrand", "txtDueGrandSum"})
        field(QString::fromLatin1(name))->setSummary(report::SummaryFunc::Sum, report::SummaryScope::Report);
}

// Works on the finished layout, changing fields in place. Nothing here switches back, so the
// booking version needs a new report object.
void ARDailyTestsAdvances::showCurrentDues()
{
    label(u"lblReportCaption")->setCaption(QStringLiteral("Pending Test Dues Shift Wise"));
    // Row, shift total and grand total are bound anew together; the summaries set in the
    // constructor stay, so the totals now add up DueBalance. Leaving one out would put a sum of
    // another column under the list.
    for (const char *name : {"txtDueAtTime", "txtDueSum", "txtDueGrandSum"})
        field(QString::fromLatin1(name))->setDataField(QStringLiteral("DueBalance"));
    label(u"lblBalance")->setCaption(QStringLiteral("Current Due:"));
    // The caption is emptied while the three fields below are hidden, which leaves the column
    // blank in the rows and in both totals.
    label(u"lblPaid")->setCaption(QString());
    for (const char *name : {"txtPaid", "txtPaidSum", "txtPaidGrand"})
        field(QString::fromLatin1(name))->setVisible(false);
}

void ARDailyTestsAdvances::Detail_Format()
{
    // A customer's visit shows through to the shade behind; a counter
    // patient's row stays white, without a customer number.
    const bool ofCustomer = m_customer->value().toLongLong() != 0;
    // The id was read before the text is cleared. A null or non-numeric id converts to 0 and so
    // counts as a counter patient: 0 prints blank on white, 17 prints 17 on the shade.
    if (!ofCustomer)
        m_customer->setText(QString());
    // Set on both kinds of row because one shape serves them all: without the return to white, a
    // counter patient after a customer would show the shade too. QColor() is an invalid colour,
    // used here for no fill.
    m_front->setBackColor(ofCustomer ? QColor() : QColor(White));
}

} // namespace lab::reports
