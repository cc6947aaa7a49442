/*
 * Lists booked tests by shift with their rates, built wholly in the constructor. The laboratory's
 * heading goes in first and its returned offset places the rest of the report header. Shift is the
 * one group; an entry's tests are not grouped but have their repeated particulars suppressed by
 * serial. Rate is bound three times: plain in the rows, then summed in the shift footer and in the
 * report footer.
 */
#include "reports/ardalabdtd.h"

#include "reports/reportframe.h"
#include "reports/shiftreports.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using report::SummaryFunc;
using report::SummaryScope;

ARDALabDTD::ARDALabDTD()
    : Report(QStringLiteral("ARDALabDTD"))
{
    setCaption(QStringLiteral("Lab Activity Search Date Wise"));
    setManagementPage(*this);
    const QRgb ink = report::Colours::Black;
    // The offset at which this report's own heading may start; positions in the band are counted
    // from it, so a taller laboratory heading pushes the rest down.
    const int top = addLabHeading(*this, false);
    // The lowest label ends at top + 795 + 225 = top + 1020, which leaves 120 free below it.
    ReportHeader->setHeight(top + 1140);
    ReportHeader->add({
        {L, "lblReportHeading", "Lab Activity Search On Tag ...", 0, top + 120, 7200, 960, 12, Bold | Italic, ink,
         "Times New Roman"},
        {L, "Label24", "Date From:", 8100, top + 120, 2340, 225, 8, Bold},
        {L, "lblDateFrom", "//", 8100, top + 345, 2340, 225, 8},
        {L, "Label25", "To:", 8100, top + 570, 2340, 225, 8, Bold},
        {L, "lblDateTo", "//", 8100, top + 795, 2340, 225, 8},
    });

    PageHeader->setHeight(300);
    // Captions stand in the page header and not in the shift's, so they head a page even where a
    // shift runs on from the one before.
    PageHeader->add({
        {L, "Label1", "Date:", 60, 30, 1020, 240, 8, Bold},
        {L, "Label2", "In#", 1110, 30, 720, 240, 8, Bold},
        {L, "Label3", "Tests:", 4170, 30, 2600, 240, 8, Bold},
        {L, "Label4", "Rate:", 6800, 30, 960, 240, 8, Bold | Right},
        {L, "Label5", "F.Tag", 7860, 30, 2520, 240, 8, Bold},
    });

    const auto shift =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ShiftId"));
    shift.header->setHeight(420);
    shift.header->add({
        {Ln, "Line3", "", 0, 30, 10440, 30},
        {F, "txtShiftName", "ShiftName", 60, 75, 4320, 270, 10, Bold},
        {Ln, "Line4", "", 0, 390, 10440, 390},
    });

    // The detail prints its values as they are, without a format.
    Detail->setHeight(300);
    Detail->add({
        {S, "Shape1", "", 0, 0, 10440, 300, 0, FollowsBand},
        {F, "txtRepDate", "RepDate", 60, 30, 1020, 240, 8},
        {F, "txtPatientNo", "PatientNo", 1110, 30, 720, 240, 8},
        {F, "txtPatientName", "PatientName", 1860, 30, 2280, 240, 8},
        {F, "txtTestName", "TestName", 4170, 30, 2600, 240, 8},
        {F, "txtRate", "Rate", 6800, 30, 960, 240, 8, Right},
        {F, "txtFName", "FName", 7860, 30, 2520, 240, 8},
    });
    // These texts can be longer than their columns, so they may grow in height instead of being
    // cut off.
    for (const char16_t *name : {u"txtPatientName", u"txtTestName", u"txtFName"})
        field(name)->setCanGrow(true);
    // Takes the fields that belong to the entry and not to the test. Test name, rate and tag stay
    // out of the list, so a second test of the same entry still prints those. The names must match
    // the detail's fields.
    suppressRepeatsBySerial(
        *this, {QStringLiteral("txtRepDate"), QStringLiteral("txtPatientNo"), QStringLiteral("txtPatientName")});

    shift.footer->setHeight(420);
    // The total is wider than the rate but ends with it: 6500 + 1260 = 6800 + 960 = 7760. The
    // extra width goes to the left, as room for larger sums.
    shift.footer->add({
        {S, "Shape2", "", 0, 45, 10440, 330},
        {L, "Label8", "Shift Total Rs.", 4170, 90, 2050, 240, 9, Bold | Right},
        {F, "txtAmountTotal", "Rate", 6500, 90, 1260, 240, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    field(u"txtAmountTotal")->setSummary(SummaryFunc::Sum, SummaryScope::Group, QStringLiteral("GroupHeader1"));

    ReportFooter->setHeight(420);
    ReportFooter->add({
        {L, "Label9", "Grand Totals Rs.", 4170, 90, 2050, 255, 9, Bold | Right},
        {F, "txtGrandTotal", "Rate", 6500, 90, 1260, 255, 9, Bold | Right, ink, "Arial", "#,##0.00"},
    });
    // No group is named, so this adds the rates of all shifts.
    field(u"txtGrandTotal")->setSummary(SummaryFunc::Sum);
    addPageFooter(*this);
}

} // namespace lab::reports
