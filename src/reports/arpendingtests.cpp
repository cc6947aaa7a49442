/*
 * Lays out pending tests in two nested groups, entry date outside and visit inside, with a row for
 * each test. The constructor builds the bands, and the visit header's format handler then settles
 * colours and visibility visit by visit. That handler compares the promised time with now and
 * reads pblnShowOverdueOnly; both are public, so a caller has to set them before the report runs.
 */
#include "reports/arpendingtests.h"

#include "platform/db/values.h"
#include "platform/text/dates.h"
#include "reports/reportframe.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// The clock is read once, at construction, so the visits are measured against the same moment
// however long the report takes.
ARPendingTests::ARPendingTests()
    : Report(QStringLiteral("ARPendingTests"))
    , now(text::wallClock(QDateTime::currentDateTime()))
{
    setCaption(QStringLiteral("Pending Tests Date Wise"));
    setManagementPage(*this);
    const auto day =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("RepEntryDate"));
    GroupHeader1 = day.header;
    GroupFooter1 = day.footer;
    // Added after the date group, which makes the visit the inner group. EntrySerial, not
    // PatientNo, decides where a new visit starts.
    const auto entry =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("EntrySerial"));
    GroupHeader2 = entry.header;
    GroupFooter2 = entry.footer;

    addHiddenLabHeading(*this);
    ReportHeader->setHeight(720);
    ReportHeader->add({
        {L, "Label1", "Pending Tests Date Wise", 0, 90, 6480, 400, 14, Bold, Black, "Times New Roman"},
        {L, "Label2", "Dated:", 6660, 90, 720, 270, 10, Bold},
        {L, "lblDateFrom", "//", 7380, 90, 1260, 270, 10},
        {L, "Label3", "To", 8640, 90, 360, 270, 10, Bold},
        {L, "lblDateTo", "//", 9000, 90, 1440, 270, 10},
    });
    PageHeader->setHeight(0);

    GroupHeader1->setHeight(420);
    GroupHeader1->add({
        {L, "Label4", "Pending Test Dated:", 0, 60, 2160, 300, 11, Bold},
        {F, "txtRepEntryDate", "RepEntryDate", 2160, 60, 1800, 300, 11, Bold, Black, "Arial", "dd/mm/yyyy"},
    });

    GroupHeader2->setHeight(600);
    GroupHeader2->add({
        {S, "Shape2", "", 0, 0, 10440, 600, 0, FollowsBand},
        {L, "Label5", "Lab No:", 60, 30, 720, 270, 9, Bold},
        {F, "txtPatientNo", "PatientNo", 780, 30, 1080, 270, 10, Bold},
        {F, "txtPatientName", "PatientName", 1920, 30, 4320, 270, 10},
        {L, "Label6", "Entry Date:", 60, 300, 1020, 270, 9, Bold},
        {F, "txtEntryDate", "EntryDate", 1080, 300, 1980, 270, 9},
        {L, "Label7", "Report Date:", 3120, 300, 1140, 270, 9, Bold},
        {F, "txtReportDateTime", "ReportDateTime", 4260, 300, 1980, 270, 9},
        {L, "Label8", "Sample Due:", 7380, 300, 1080, 270, 8, Bold},
        {L, "Label9", "Shift", 8580, 300, 720, 270, 8, Bold},
        {L, "Label10", "Emp Id", 9420, 300, 900, 270, 8, Bold},
    });
    // The handler captures this, so the report has to stay at the same address for as long as it
    // can run.
    GroupHeader2->onFormat([this] { GroupHeader2_Format(); });

    Detail->setHeight(300);
    Detail->add({
        {S, "Shape1", "", 0, 0, 10440, 300, 0, FollowsBand},
        {F, "txtTestId", "TestId", 60, 15, 720, 270, 9, Right},
        {Ln, "Line1", "", 840, 0, 840, 300, 0, FollowsBand},
        {F, "txtTestName", "TestName", 900, 15, 6240, 270, 10},
        {Ln, "Line2", "", 7200, 0, 7200, 300, 0, FollowsBand},
        {Chk, "CheckBox1", "SampleDue", 7620, 15, 300, 270, 9},
        {F, "txtShiftId", "ShiftId", 8580, 15, 720, 270, 9},
        {F, "txtEmployeeId", "EmployeeId", 9420, 15, 900, 270, 9},
    });

    GroupFooter2->setHeight(0);
    GroupFooter1->setHeight(0);
    addPageCountFooter(*this);
    ReportFooter->setHeight(0);
}

// A promised time is overdue only when it is strictly earlier than now: with now at 10:00, 09:59
// prints red on yellow and 10:00 black on white. A visit without a promised time is not overdue,
// so it drops out when pblnShowOverdueOnly is set.
void ARPendingTests::GroupHeader2_Format()
{
    report::Field *promised = field(u"txtReportDateTime");
    const QVariant at = promised->value();
    const bool overdue = !db::isNullValue(at) && at.toDateTime() < now;
    // Both colours are set in either case because one field object serves the visits in turn;
    // otherwise an overdue visit would colour those after it.
    promised->setForeColor(overdue ? QColor(Red) : QColor(Black));
    promised->setBackColor(overdue ? QColor(Yellow) : QColor(White));
    // What this sets holds for the visit's tests too, until the next visit.
    const bool shown = overdue || !pblnShowOverdueOnly;
    GroupHeader2->setVisible(shown);
    Detail->setVisible(shown);
}

} // namespace lab::reports
