/*
 * Lists single tests in three levels: shift, consultant within the shift, and the test rows. All
 * the work is done in the constructor, which adds the sections from the outside in and binds their
 * fields to data columns. The totals are the same rate column summed over different scopes. A
 * shared helper blanks the repeated visit details, so no row callback is defined here.
 */
#include "reports/ardacounsultantdtd.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARDACounsultantDTD::ARDACounsultantDTD()
    : Report(QStringLiteral("ARDACounsultantDTD"))
{
    setCaption(QStringLiteral("Consultant Activity Date Wise"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    addLabTitleAndPeriod(*this, QStringLiteral("Consultant Activity Date Wise"));

    PageHeader->setHeight(300);
    // Each heading has the left position of the detail field it names, such as 4170 for the tests,
    // so a column has to be moved in both places. The patient's name and the register number have
    // no heading.
    PageHeader->add({
        {L, "Label1", "Date:", 60, 30, 1020, 240, 8, Bold},
        {L, "Label2", "In#", 1110, 30, 720, 240, 8, Bold},
        {L, "Label3", "Tests:", 4170, 30, 2300, 240, 8, Bold},
        {L, "Label4", "Report Date Time:", 7620, 30, 1750, 240, 8, Bold},
        {L, "Label5", "Rate:", 9420, 30, 960, 240, 8, Bold | Right},
    });

    // Added before the consultant group, which makes it the outer level: a consultant active in
    // two shifts appears under both.
    const auto shift =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ShiftId"));
    shift.header->setHeight(420);
    shift.header->add({
        {Ln, "Line3", "", 0, 30, 10440, 30},
        {F, "txtShiftName", "ShiftName", 60, 75, 4320, 270, 10, Bold},
        {Ln, "Line4", "", 0, 390, 10440, 390},
    });

    const auto consultant =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("ConsultantId"));
    consultant.header->setHeight(600);
    // The notes field is 510 units high against 255 for the name, and ends at 555 within the
    // header's 600.
    consultant.header->add({
        {L, "Label6", "Consultant:", 60, 45, 1080, 255, 9, Bold},
        {F, "txtTitle", "Name", 1140, 45, 4200, 255, 9, Bold},
        {F, "txtDoctor", "ConsultantNotes", 5400, 45, 4980, 510, 8},
    });

    // The detail prints its values as they are, without a format.
    Detail->setHeight(300);
    Detail->add({
        {S, "Shape1", "", 0, 0, 10440, 300, 0, FollowsBand},
        {F, "txtRepDate", "RepDate", 60, 30, 1020, 240, 8},
        {F, "txtPatientNo", "PatientNo", 1110, 30, 720, 240, 8},
        {F, "txtPatientName", "PatientName", 1860, 30, 2280, 240, 8},
        {F, "txtTestName", "TestName", 4170, 30, 2300, 240, 8},
        {F, "txtLabRegisterNo", "LabRegisterNo", 6500, 30, 1090, 240, 8},
        {F, "txtReportDateTime", "ReportDateTime", 7620, 30, 1750, 240, 8},
        {F, "txtRate", "Rate", 9420, 30, 960, 240, 8, Right},
    });
    // Long names wrap and make the row taller instead of being cut off.
    for (const char16_t *name : {u"txtPatientName", u"txtTestName"})
        field(name)->setCanGrow(true);
    // Test name, register number, report time and rate are left out of the list, so they print on
    // each row of a visit.
    suppressRepeatsBySerial(
        *this, {QStringLiteral("txtRepDate"), QStringLiteral("txtPatientNo"), QStringLiteral("txtPatientName")});

    consultant.footer->setHeight(330);
    consultant.footer->add({
        {L, "Label7", "Sub Total:", 7620, 45, 1750, 240, 8, Bold | Right},
        {F, "txtSubTotal", "Rate", 9420, 45, 960, 240, 8, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // The scope is named by the group's header. Rates of 300 and 200 for one consultant and 500
    // for another give two sub-totals of 500 and a shift total of 1,000.
    field(u"txtSubTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader2"));

    shift.footer->setHeight(420);
    shift.footer->add({
        {S, "Shape2", "", 0, 45, 10440, 330},
        {L, "Label8", "Shift Total Rs.", 7320, 90, 2050, 240, 9, Bold | Right},
        {F, "txtAmountTotal", "Rate", 9420, 90, 960, 240, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    field(u"txtAmountTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    ReportFooter->setHeight(420);
    // The total is wider than those above but keeps their right edge: 9120 + 1260 and 9420 + 960
    // both end at 10380.
    ReportFooter->add({
        {L, "Label9", "Grand Totals Rs.", 7320, 90, 2050, 255, 9, Bold | Right},
        {F, "txtGrandTotal", "Rate", 9120, 90, 1260, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // Without a group scope the sum runs over the whole report.
    field(u"txtGrandTotal")->setSummary(SummaryFunc::Sum);
    addPageFooter(*this);
}

} // namespace lab::reports
