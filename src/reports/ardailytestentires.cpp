/*
 * Nests the entries of a shift in one group and the tests of an entry in another, with a detail
 * row per test. The constructor builds the bands and keeps pointers to the test name and the
 * hidden notes, which the detail's format handler joins into one text. The heading's dates are
 * compared when it prints, not when it is built. A toolbar click on Refresh is handed to the event
 * loop, so the work starts after the click handler has returned.
 */
#include "reports/ardailytestentires.h"

#include "reports/reportframe.h"

#include <QCoreApplication>
#include <QTimer>

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;

ARDailyTestEntires::ARDailyTestEntires()
    : Report(QStringLiteral("ARDailyTestEntires"))
{
    setCaption(QStringLiteral("Daily Test Entries Shift Wise"));
    setManagementPage(*this);
    const auto shift =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("ShiftId"));
    GroupHeader1 = shift.header;
    GroupFooter1 = shift.footer;
    // The entry's serial breaks the group, so a visit's particulars head its tests once, however
    // many tests it has.
    const auto entry =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("EntrySerial"));
    GroupHeader2 = entry.header;
    GroupFooter2 = entry.footer;

    addHiddenLabHeading(*this);
    ReportHeader->setHeight(1080);
    ReportHeader->add({
        {L, "Label1", "Daily Test Entries Shift Wise", 0, 90, 7200, 400, 14, Bold, report::Colours::Black,
         "Times New Roman"},
        {L, "Label2", "Dated:", 7380, 90, 720, 270, 10, Bold},
        {L, "lblDateFrom", "//", 8100, 90, 2340, 270, 10},
        {L, "lblDateTo", "//", 8100, 405, 2340, 270, 10},
    });
    // Left until printing because both date labels still read \"//\" here; compared now, they
    // would be equal and the second date would be hidden whatever the period.
    ReportHeader->onBeforePrint([this] { ReportHeader_BeforePrint(); });
    PageHeader->setHeight(0);

    GroupHeader1->setHeight(540);
    GroupHeader1->add({
        {Ln, "Line3", "", 0, 30, 10440, 30},
        {F, "txtShiftName", "ShiftName", 0, 90, 4320, 330, 12, Bold},
        {Ln, "Line4", "", 0, 480, 10440, 480},
    });

    GroupHeader2->setHeight(330);
    GroupHeader2->add({
        {S, "Shape2", "", 0, 0, 10440, 330, 0, FollowsBand},
        {L, "Label3", "Lab No:", 60, 30, 720, 270, 9, Bold},
        {F, "txtPatientNo", "PatientNo", 780, 30, 900, 270, 10, Bold},
        {F, "txtLabRegisterNo", "LabRegisterNo", 1710, 30, 1260, 270, 9},
        {F, "txtPatientName", "PatientName", 3000, 30, 2640, 270, 10},
        {L, "Label4", "Dated:", 5700, 30, 600, 270, 9, Bold},
        {F, "txtEntryDate", "EntryDate", 6300, 45, 2040, 255, 8},
        {F, "txtReportDateTime", "ReportDateTime", 8400, 45, 2040, 255, 8},
    });

    Detail->setHeight(300);
    // txtTestNotes is hidden but still bound: it is there to give Detail_Format the row's notes,
    // which print through txtTestName.
    Detail->add({
        {Ln, "LineTestSep", "", 0, 0, 10440, 0, 0, Dotted},
        {F, "txtTestId", "TestId", 60, 15, 720, 270, 9, Right},
        {Ln, "Line1", "", 840, 0, 840, 300, 0, FollowsBand},
        {F, "txtTestName", "TestName", 900, 15, 7200, 270, 10},
        {Ln, "Line2", "", 8160, 0, 8160, 300, 0, FollowsBand},
        {F, "txtLookForNote", "LookForNote", 8220, 15, 2160, 270, 9},
        {F, "txtTestNotes", "TestNotes", 900, 15, 7200, 270, 9, Hidden},
    });
    m_name = field(u"txtTestName");
    m_notes = field(u"txtTestNotes");
    Detail->onFormat([this] { Detail_Format(); });

    GroupFooter2->setHeight(30);
    GroupFooter2->add({{Ln, "Line5", "", 0, 0, 10440, 0}});
    GroupFooter1->setHeight(0);
    addPageCountFooter(*this);
    ReportFooter->setHeight(0);
}

void ARDailyTestEntires::ReportHeader_BeforePrint()
{
    // A one-day period: the date once.
    if (label(u"lblDateFrom")->caption() == label(u"lblDateTo")->caption())
        label(u"lblDateTo")->setVisible(false);
}

void ARDailyTestEntires::Detail_Format()
{
    // A one-letter note stands after the name; any other on a line of its own.
    const QString notes = m_notes->text();
    // With the name \"Sugar \" and the note \"F\" the text becomes \"Sugar F\"; with the note
    // \"Fasting\" the name is followed by a line break and the note. The name is trimmed but the
    // note is not, so \"F\" with a space after it counts as two characters and goes to a new line.
    const QString test = m_name->text().trimmed();
    m_name->setText(test + (notes.size() == 1 ? QLatin1Char(' ') : QLatin1Char('\n')) + notes);
}

void ARDailyTestEntires::ActiveReport_ToolbarClick(const QString &caption)
{
    // The caption must match with its ampersand. The second test matters as well: calling an empty
    // std::function throws.
    if (caption != QStringLiteral("&Refresh") || !refresh)
        return;
    // The context is the application and not this report, and Qt keeps its own copy of the
    // function, so the run still happens if this report is gone by then.
    QTimer::singleShot(0, QCoreApplication::instance(), refresh);
}

} // namespace lab::reports
