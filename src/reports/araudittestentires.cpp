/*
 * Lays out the audit of modified test entries as two nested groups: one per EntrySerial with the
 * entry's audit notes, and inside it one per AuditEntrySerial with the patient's particulars. The
 * tests of each audit copy follow as ruled rows. The constructor fixes all bands and controls, and
 * two format handlers then tidy the notes and decide whether the paid amounts show.
 */
#include "reports/araudittestentires.h"

#include "platform/report/controls.h"
#include "reports/reportframe.h"

namespace lab::reports {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARAuditTestEntires::ARAuditTestEntires()
    : Report(QStringLiteral("ARAuditTestEntires"))
{
    setCaption(QStringLiteral("Audit For Modified Test Entries"));
    setManagementPage(*this);
    // Added before the AuditEntrySerial group, so the entry is the outer level and its copies the
    // inner one.
    const auto entry =
        addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("EntrySerial"));
    GroupHeader1 = entry.header;
    GroupFooter1 = entry.footer;
    const auto copy =
        addGroup(QStringLiteral("GroupHeader2"), QStringLiteral("GroupFooter2"), QStringLiteral("AuditEntrySerial"));
    GroupHeader2 = copy.header;
    GroupFooter2 = copy.footer;

    ReportHeader->setHeight(810);
    addHiddenLabHeading(*this);
    // The two date labels start empty, and nothing in this class fills them.
    ReportHeader->add({
        {L, "lblReportHeader", "Audit Test Entries", 0, 60, 10440, 400, 14, Bold, Black, "Times New Roman"},
        {L, "Label1", "Dated:", 3240, 480, 720, 270, 10, Bold},
        {L, "lblDateFrom", "", 3960, 480, 1350, 270, 10, Bold},
        {L, "lblDateTo", "", 5400, 480, 1350, 270, 10, Bold},
    });
    PageHeader->setHeight(0);

    // Two lines high; a longer history grows the band.
    GroupHeader1->setHeight(570);
    // Despite its name, txtCurrentNotes is bound to the EditedBy column.
    GroupHeader1->add({{F, "txtCurrentNotes", "EditedBy", 0, 60, 10440, 450, 8, Plain, Navy}});
    field(u"txtCurrentNotes")->setCanGrow(true);
    GroupHeader1->onFormat([this] { GroupHeader1_Format(); });

    GroupHeader2->setHeight(390);
    // The hidden txtReportDateTime starts at 1800 like the patient's name; made visible, it would
    // print over it. The two paid fields end at 9405 and 10395, inside the box of 10440.
    GroupHeader2->add({
        {S, "Shape2", "", 0, 0, 10440, 390, 0, FollowsBand},
        {L, "Label2", "Lab No:", 90, 60, 720, 270, 9, Bold},
        {F, "txtPatientNo", "PatientNo", 810, 60, 900, 270, 9, Bold},
        {F, "txtPatientName", "PatientName", 1800, 60, 2700, 270, 9, Bold},
        {F, "txtReportDateTime", "ReportDateTime", 1800, 60, 1440, 270, 9, Hidden},
        {L, "Label3", "Age:", 4590, 60, 450, 270, 9, Bold},
        {F, "txtAge", "Age", 5040, 60, 600, 270, 9},
        {L, "Label4", "Dated:", 5700, 60, 630, 270, 9, Bold},
        {F, "txtEntryDate", "EntryDate", 6330, 60, 2070, 270, 9},
        {F, "txtPaidOld", "PaidOld", 8460, 60, 945, 270, 9, Right, Maroon},
        {F, "txtPaidNow", "PaidNow", 9450, 60, 945, 270, 9, Right, Blue},
    });
    GroupHeader2->onFormat([this] { GroupHeader2_Format(); });

    Detail->setHeight(285);
    // Each upright rule stands 90 before the next column's text: 900 and 990, 4950 and 5040, 8100
    // and 8190. The rules follow the band, so they reach the bottom of a row that has grown. Line1
    // closes each row at its top only.
    Detail->add({
        {Ln, "Line1", "", 0, 0, 10440, 0},
        {F, "txtTestId", "TestId", 90, 15, 720, 255, 9, Right},
        {Ln, "Line2", "", 900, 0, 900, 285, 0, FollowsBand},
        {F, "txtTestName", "TestName", 990, 15, 3870, 255, 9},
        {Ln, "Line3", "", 4950, 0, 4950, 285, 0, FollowsBand},
        {F, "txtResult", "Result", 5040, 15, 2970, 255, 9},
        {Ln, "Line4", "", 8100, 0, 8100, 285, 0, FollowsBand},
        {F, "txtEmpName", "Name", 8190, 15, 2160, 255, 9},
    });
    // These two may take several lines; the other columns keep their height.
    for (const char16_t *grows : {u"txtTestName", u"txtResult"})
        field(grows)->setCanGrow(true);

    // Draws the bottom edge of the table, which the rows themselves leave open.
    GroupFooter2->setHeight(120);
    GroupFooter2->add({{Ln, "Line5", "", 0, 0, 10440, 0}});
    GroupFooter1->setHeight(0);
    addPageCountFooter(*this);
    ReportFooter->setHeight(0);
}

// The audit lines as stored, one a line; the break after the last one
// would only leave an empty line.
void ARAuditTestEntires::GroupHeader1_Format()
{
    report::Field *current = field(u"txtCurrentNotes");
    QString notes = current->text();
    // With single line feeds the loop below can strip one character at a time: "a\r\nb\r\n"
    // becomes "a\nb\n" and then "a\nb". Left as pairs, chopping the line feed would leave a
    // carriage return at the end and stop the loop. Notes made only of breaks end up empty.
    notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (notes.endsWith(QLatin1Char('\n')))
        notes.chop(1);
    current->setText(notes);
}

// The amounts paid before and now print only when the modification changed it.
void ARAuditTestEntires::GroupHeader2_Format()
{
    report::Field *old = field(u"txtPaidOld");
    report::Field *now = field(u"txtPaidNow");
    // Compares the texts as shown. Visibility is set both ways because the same two fields serve
    // one copy after another, and a pair hidden for one must be able to show for the next.
    const bool changed = now->text() != old->text();
    old->setVisible(changed);
    now->setVisible(changed);
}

} // namespace lab::reports
