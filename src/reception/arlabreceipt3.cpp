/*
 * Lays out the header and detail of a half-page slip and hooks three handlers to them. The
 * header's format step makes room for the customer line and sets the receptionist's name; its
 * before-print step composes the texts, reading hidden fields such as txtAge; the detail's format
 * step creates the top and bottom sections that go into the slip. Handlers find controls by name,
 * so a name changed in a table must change in them too.
 */
#include "reception/arlabreceipt3.h"

#include "common/globals.h"
#include "reception/arlabreceipt2top.h"
#include "reception/arlabreceipt3bot.h"
#include "reception/sliprules.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

ARLabReceipt3::ARLabReceipt3()
    : HalfPageSlip(QStringLiteral("ARLabReceipt3"))
{
    ReportHeader->setHeight(3615);
    // Hidden controls still carry data: txtAge and txtMale1 are read for the text of lblAgeSex.
    ReportHeader->add({
        {S, "ShapeHeader", "", 3060, 2085, 5430, 1350},
        {L, "lblAgeSex", "", 30, 360, 1230, 270, 8.25, Bold | Hidden, Red},
        {F, "txtFName", "FName", 180, 150, 1890, 180, 9, Hidden, Red},
        {F, "txtAge", "Age", 1440, 1275, 525, 270, 9, Hidden, LightOrange},
        {F, "txtMale1", "Male", 1530, 1995, 690, 270, 9, Hidden, LightOrange},
        {L, "lblLabName", "", 3060, 105, 5430, 630, 13, Plain, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "", 3060, 735, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd2", "", 3060, 1185, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd3", "", 3060, 1635, 5430, 450, 9, Bold, Blue, "Tahoma"},
        {L, "Label6", "Name:", 3105, 2130, 540, 270, 8.25, Bold},
        {L, "Label9", "Report Date-Time:", 3105, 3135, 1620, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 3660, 2130, 3360, 720, 11},
        {F, "txtEntryDate", "EntryDate", 4710, 2850, 2145, 270, 9},
        {F, "txtReportDateTime", "ReportDateTime", 4710, 3135, 2145, 270, 9},
        {F, "txtPatientNo", "PatientNo", 7050, 2130, 1380, 270, 12, Bold | Right, Black, "Times New Roman"},
        {F, "txtPhone", "Phone", 7050, 2565, 1350, 270, 9},
        {L, "Label19", "", 6930, 3030, 1530, 375, 8.25, Italic},
        {F, "txtTitle", "Title", 4230, 3435, 4230, 180, 9},
        {L, "lblCustomer", "Customer:", 3060, 3435, 990, 180, 8.25, Bold},
        {L, "Label8", "Entry Date-Time:", 3105, 2850, 1620, 270, 8.25, Bold},
        {L, "lblPhone", "Phone:", 7050, 2415, 630, 180, 8.25, Bold},
        {L, "Label18", "TECHNICIAN:", 6930, 2850, 1080, 180, 8.25, Bold},
    });

    Detail->setHeight(2475);
    Detail->add({
        {Sub, "SubRptTop", "", 3015, 30, 5500, 690},
        {Sub, "SubRptBot", "", 3015, 2070, 5505, 270},
        {F, "txtSlipMessage", "", 3015, 1260, 5505, 540, 8, Bold, Black, "Courier New"},
        {Brk, "PageBreak1", "", 0, 1890, 0, 0, 0, Hidden},
        {Ln, "Line1", "", 2925, 1170, 8610, 1170, 0, Dashed},
        {L, "lblUserName", "", 3015, 765, 5505, 285, 8.25, Italic | Right},
    });

    ReportHeader->onFormat([this] { ReportHeader_Format(); });
    ReportHeader->onBeforePrint([this] { ReportHeader_BeforePrint(); });
    Detail->onFormat([this] { Detail_Format(); });
}

void ARLabReceipt3::ReportHeader_Format()
{
    quietly([this] {
        report::Field *txtTitle = field(u"txtTitle");
        // Room is made in this step and not before printing, where the same rule runs again with
        // its result unused.
        if (customerLineRule(txtTitle, label(u"lblCustomer")))
            ReportHeader->makeRoomForLine(label(u"lblCustomer"), txtTitle, shape(u"ShapeHeader"), 100);
        phoneLineRule(field(u"txtPhone"), label(u"lblPhone"));
        sexTextRule(field(u"txtMale1"));
        // lblUserName stands in the detail section, though its caption is set from the header's
        // handler.
        label(u"lblUserName")->setCaption(QStringLiteral("Receptionist: ") + gUserName.toString());
        label(u"Label19")->setCaption(gUserName.toString());
    });
}

void ARLabReceipt3::ReportHeader_BeforePrint()
{
    setHeaderCaptions(*this);
    // Comes before the age and sex line is composed, because that line reads the text of txtAge.
    emptyAgeRule(field(u"txtAge"));
    label(u"lblAgeSex")->setCaption(ageSexLine(field(u"txtAge")->text(), field(u"txtMale1")->text()));
    customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
    nameBlock();
    // Puts the prefix before the field's present text, 57 becoming Lab# 57, so the field must hold
    // the bare number when this step begins.
    field(u"txtPatientNo")->setText(QStringLiteral("Lab# ") + field(u"txtPatientNo")->text());
}

void ARLabReceipt3::Detail_Format()
{
    // Both sections are made anew on each call and handed over with their ownership.
    fillSections(std::make_unique<ARLabReceipt2Top>(), std::make_unique<ARLabReceipt3Bot>());
}

} // namespace lab::reception
