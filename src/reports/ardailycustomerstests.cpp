/*
 * Lists booked tests by shift and then by date, with the customer as a column of the row instead
 * of a group of its own. The constructor takes the frame and the closing totals from helpers
 * shared with the customer reports and adds the day group between them. Visit details print once
 * per visit, and the rate is summed per day.
 */
#include "reports/ardailycustomerstests.h"

#include "reports/customertests.h"
#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARDailyCustomersTests::ARDailyCustomersTests()
    : Report(QStringLiteral("ARDailyCustomersTests"))
{
    setCaption(QStringLiteral("Daily Cutomers Test"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    // Adds the shift level first, so the day group below is nested in it.
    const auto shift = addShiftReportFrame(*this, "Daily Cutomers Test", 2115, 10350);
    const auto day =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("RepDate"));
    day.header->setHeight(600);
    // The rate heading is wider than its column but ends at the same place: 9450 + 900 and 9760 +
    // 590 are both 10350.
    day.header->add({
        {L, "Label9", "Dated:", 90, 45, 700, 255, 8, Bold},
        {F, "RepDate", "RepDate", 810, 45, 1200, 255, 8, Bold, ink, "Arial", "dd/mm/yyyy"},
        {L, "Label1", "LAB#", 90, 330, 700, 255, 8, Bold},
        {L, "Label2", "Tests:", 2880, 330, 1500, 255, 8, Bold},
        {L, "Label3", "Rate:", 9450, 330, 900, 255, 8, Bold | Right},
    });
    Detail->setHeight(300);
    Detail->add({
        {S, "Shape1", "", 45, 0, 10350, 300, 0, FollowsBand},
        {F, "txtPatientNo", "PatientNo", 90, 30, 700, 255, 8},
        {F, "txtPatientName", "PatientName", 835, 30, 2000, 255, 8},
        {F, "txtTestName", "TestName", 2880, 30, 2400, 255, 8},
        {F, "txtLabRegisterNo", "LabRegisterNo", 5325, 30, 1000, 255, 8},
        {F, "txtTitle", "Title", 6370, 30, 2100, 255, 8},
        {F, "txtDoctor", "Doctor", 8515, 30, 1200, 255, 8},
        {F, "txtRate", "Rate", 9760, 30, 590, 255, 8, Right},
    });
    // The customer and doctor belong to the visit and are blanked along with the patient; test,
    // register number and rate print on each row.
    suppressRepeatsBySerial(*this, {QStringLiteral("txtPatientNo"), QStringLiteral("txtPatientName"),
                                    QStringLiteral("txtTitle"), QStringLiteral("txtDoctor")});
    day.footer->setHeight(330);
    day.footer->add({
        {L, "Label10", "Customer Total:", 7200, 45, 1500, 255, 8, Bold | Right},
        {F, "txtDayTotal", "Rate", 8775, 45, 1575, 255, 8, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    addCustomerTotals(*this, shift);
    // Sums within the day group, so a date that falls in two shifts gets a separate total in each.
    field(u"txtDayTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));
}

} // namespace lab::reports
