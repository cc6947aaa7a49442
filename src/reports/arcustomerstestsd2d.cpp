/*
 * Lays out booked tests grouped by shift and, inside that, by customer, and works out a running
 * total of rates for each visit. The constructor assembles the page from shared helpers and then
 * keeps two of their fields for the row callback. That callback runs with a flag for a visit's
 * first row and carries the total from row to row in a member.
 */
#include "reports/arcustomerstestsd2d.h"

#include "reports/customertests.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARCustomersTestsD2D::ARCustomersTestsD2D()
    : Report(QStringLiteral("ARCustomersTestsD2D"))
{
    setCaption(QStringLiteral("Customer Tests Date Wise"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    const auto shift = addShiftReportFrame(*this, "Customer Tests Date Wise", 2115, 10350);
    const auto customer =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("CustomerId"));
    customer.header->setHeight(900);
    addCustomerParticulars(*this, QStringLiteral("GroupHeader2"), 45);
    addCustomerTestColumns(*this, QStringLiteral("GroupHeader2"), 600);
    // These fields come from the helpers above, so they can be looked up only after those calls;
    // Detail_Format uses the stored pointers.
    m_rate = field(u"txtRate");
    m_reportTime = field(u"txtReportDateTime");
    suppressRepeatsBySerial(
        *this, {QStringLiteral("txtPatientNo"), QStringLiteral("txtRepDate"), QStringLiteral("txtPatientName")},
        [this](bool first) { Detail_Format(first); });
    customer.footer->setHeight(330);
    customer.footer->add({
        {L, "Label11", "Customer Total:", 7200, 45, 1500, 255, 8, Bold | Right},
        {F, "txtCustomerTotal", "Rate", 8775, 45, 1575, 255, 8, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    addCustomerTotals(*this, shift);
    field(u"txtCustomerTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));
}

void ARCustomersTestsD2D::showOnlySummary(bool summary)
{
    Detail->setVisible(!summary);
}

void ARCustomersTestsD2D::Detail_Format(bool firstOfVisit)
{
    // The reset comes before the addition, so a visit's first rate is counted: rates of 250.50 and
    // 100 give 250, then 350.
    if (firstOfVisit)
        lngEntryTotal = 0;
    // Whole rupees, a half to the even neighbour.
    lngEntryTotal += amountOf(m_rate->value()).roundTo(0).raw() / text::Currency::Scale;
    // A report time already present is kept.
    if (m_reportTime->text().isEmpty())
        m_reportTime->setText(QString::number(lngEntryTotal));
}

} // namespace lab::reports
