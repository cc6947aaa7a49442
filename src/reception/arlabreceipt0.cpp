/*
 * Lays out a slip whose left and right copies share the same bands, and fills in what the data
 * fields cannot supply directly. The constructor builds the bands and ties handlers to their
 * format and print events; the start handler then hides the controls named in RightCopy when the
 * slip style is 2. Format handlers settle texts and band height, while the handlers before
 * printing set captions and the discount and other-charges controls. The rules themselves are
 * shared functions that get the controls as arguments, so control names must match between the
 * layout tables and the handlers.
 */
#include "reception/arlabreceipt0.h"

#include "common/globals.h"
#include "reception/sliprules.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

const char *const Notice = "This is a Computer Generated Slip and doesn't need any Signature or Stamp. "
                           "This Report cannot be used for Legal Purposes.";

// The right copy and the cut lines, not printed under slip style 2.
const char *const RightCopy[] = {
    "Line3", "Line4", "Line6", "Line7", "Line8", "Label27", "Label29", "Label30", "Label32", "Label33", "Label34",
    "lblUserName1", "Label36", "Label37", "lblDue2", "lblOtherCharges", "Field7", "Field14", "Field15", "Field19",
    "Field20", "txtPateintDetails", "txtOnlyEntDate", "txtOnlyEntTime", "txtOnlyRepDate", "txtOnlyRepTime",
    "txtTestId", "txtAmountTotal1", "txtPaid1", "txtDue1", "txtOtherCharges"};

} // namespace

ARLabReceipt0::ARLabReceipt0()
    : Report(QStringLiteral("ARLabReceipt0"))
    , DataControl1(dataControl())
{
    setCaption(QStringLiteral("Lab Receipt Left/Right"));
    setSlipPage(*this, 11111);
    // Records are grouped by EntrySerial. The section pointers must be taken from the result
    // before the bands below are filled through them.
    const auto group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("EntrySerial"));
    GroupHeader1 = group.header;
    GroupFooter1 = group.footer;

    ReportHeader->setHeight(1200);
    // The captions start empty and are set just before the band prints.
    ReportHeader->add({
        {L, "lblLabName", "", 0, 0, 10980, 360, 12, Plain, Maroon, "Comic Sans MS"},
        {L, "lblAdd1", "", 0, 360, 10980, 270, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd2", "", 0, 630, 10980, 270, 9, Bold, Blue, "Tahoma"},
        {L, "lblAdd3", "", 0, 900, 10980, 270, 9, Bold, Blue, "Tahoma"},
    });

    GroupHeader1->setHeight(1440);
    // The left copy ends at 5490 and the right one starts at 5760, with the dotted line at 5625
    // between them. The customer line starts at 1440, exactly the height of the band, so it lies
    // outside until GroupHeader1_Format makes room for it. Fields with an empty third entry have
    // no data column and get their text from that handler.
    GroupHeader1->add({
        {S, "ShapeHeader", "", 90, 0, 5400, 1440, 0, Plain | FollowsBand},
        {L, "Label6", "Name:", 165, 45, 540, 270, 8.25, Bold},
        {L, "Label7", "Age:", 165, 525, 450, 270, 8.25, Bold},
        {L, "Label8", "Entry Date-Time:", 165, 855, 1620, 270, 8.25, Bold},
        {L, "Label9", "Report Date-Time:", 165, 1140, 1620, 270, 8.25, Bold},
        {L, "Label12", "Years   Sex:", 1125, 525, 1080, 270, 8.25, Bold},
        {L, "Label13", "LAB NO:", 4050, 45, 720, 270, 8.25, Bold},
        {F, "txtPatientName", "PatientName", 690, 45, 3360, 270, 11},
        {F, "txtFName", "FName", 690, 315, 3360, 180, 9},
        {F, "txtAge", "Age", 615, 525, 525, 270, 9},
        {F, "txtMale1", "Male", 2160, 525, 690, 270, 9},
        {F, "txtEntryDate", "EntryDate", 1740, 855, 2145, 270, 9},
        {F, "txtReportDateTime", "ReportDateTime", 1740, 1140, 2145, 270, 9},
        {F, "txtPatientNo", "PatientNo", 4800, 45, 660, 270, 12, Bold, Black, "Times New Roman"},
        {L, "lblPhone", "Phone:", 3330, 525, 630, 270, 8.25, Bold},
        {F, "txtPhone", "Phone", 3975, 525, 1440, 270, 9},
        {L, "Label18", "TECHNICIAN:", 3960, 855, 1080, 180, 8.25, Bold},
        {L, "lblUserName", "", 3960, 1035, 1440, 380, 8.25, Italic},
        {Ln, "Line4", "", 5625, 0, 5625, 1440, 0, Dotted | FollowsBand},
        {L, "Label27", "Name:", 5760, 45, 540, 270, 8.25},
        {L, "Label29", "Entry Date:", 5760, 855, 990, 270, 8.25},
        {L, "Label30", "Report Date:", 5760, 1140, 990, 270, 8.25},
        {L, "Label32", "LAB NO:", 9660, 75, 720, 270, 8},
        {F, "Field9", "FName", 6225, 585, 3360, 180, 9},
        {F, "txtOnlyEntDate", "", 6720, 855, 1290, 270, 9},
        {F, "txtOnlyRepDate", "", 6720, 1140, 1290, 270, 9},
        {L, "Label33", "Phone:", 9660, 360, 600, 180, 8.25, Italic},
        {F, "Field15", "Phone", 9660, 585, 1350, 180, 9, Italic},
        {L, "Label34", "TECHNICIAN:", 9660, 855, 1080, 180, 8.25},
        {L, "lblUserName1", "", 9660, 1035, 1350, 375, 8.25, Italic},
        {F, "txtTitle", "Title", 1170, 1440, 3150, 180, 9},
        {L, "lblCustomer", "Customer:", 180, 1440, 990, 180, 8.25, Bold},
        {Ln, "Line8", "", 5760, 1410, 10980, 1410},
        {F, "Field14", "PatientNo", 10365, 45, 660, 270, 12, Bold, Black, "Times New Roman"},
        {F, "txtPateintDetails", "", 6225, 45, 3360, 450, 10, Bold},
        {F, "txtOnlyEntTime", "", 8070, 855, 1110, 270, 9, Right},
        {F, "txtOnlyRepTime", "", 8070, 1140, 1110, 270, 9, Right},
        {F, "Field21", "LabRegisterNo", 4050, 270, 1410, 270, 10, Bold},
    });

    Detail->setHeight(360);
    // Both copies read the same TestName column, so one record fills both sides of the row. Line6
    // stands at 5625 like Line4 above and Line7 below, which makes one cut line down the slip.
    Detail->add({
        {F, "txtTestName", "TestName", 540, 45, 4200, 270, 10},
        {F, "Field7", "TestName", 6360, 45, 4590, 270, 10, Bold},
        {Ln, "Line6", "", 5625, 0, 5625, 360, 0, Dotted | FollowsBand},
        {L, "lblSrNo", "1.", 180, 45, 360, 270, 10},
        {F, "txtTestId", "TestId", 5760, 45, 555, 270, 9},
    });

    GroupFooter1->setHeight(2205);
    // The left copy carries the discount block and the notice, the right one the other charges.
    // Controls marked Hidden, such as lblDiscount and txtOtherCharges, stay unseen unless a
    // handler shows them.
    GroupFooter1->add({
        {S, "Shape1", "", 90, 0, 2430, 900, 0, Hidden},
        {L, "Label15", "Total Amount Rs.", 2700, 0, 1800, 270, 9, Bold | Right},
        {L, "Label16", "Paid Rs.", 2700, 315, 1800, 270, 9, Bold | Right},
        {L, "lblDue1", "Due Rs.", 2700, 600, 1800, 270, 9, Bold | Right},
        {F, "txtAmountTotal", "AmountTotal", 4545, 0, 900, 270, 9, Right, Black, "Arial", "#,##0/-"},
        {F, "txtPaid", "Paid", 4545, 315, 900, 270, 9, Right, Black, "Arial", "#,##0/-"},
        {F, "txtDue", "DueBalance", 4545, 600, 900, 270, 9, Right, Black, "Arial", "#,##0/-"},
        {L, "Label19", Notice, 180, 1170, 5310, 540, 8.25, Italic | Center},
        {F, "txtOtherCharges", "OtherCharges", 10395, 900, 630, 270, 8, Italic | Hidden, Black, "Arial", "#,##0"},
        {L, "lblOtherCharges", "Others:", 9450, 900, 900, 270, 8.25, Italic | Right | Hidden},
        {F, "txtDiscAmount", "DiscAmount", 1230, 45, 900, 270, 8, Italic | Right, Black, "Arial", "#,##0"},
        {L, "lblDiscount", "Discounts:", 150, 45, 990, 270, 8.25, Bold | Italic | Hidden},
        {F, "txtDiscountGivenBy", "DiscountGivenBy", 150, 315, 2310, 270, 8, Italic},
        {F, "txtDiscountReason", "DiscountReason", 150, 585, 2310, 270, 8, Italic},
        {Ln, "Line3", "", 90, 1770, 5580, 1770, 0, Dotted},
        {Ln, "Line7", "", 5625, 0, 5625, 1800, 0, Dotted | FollowsBand},
        {L, "Label36", "Total Rs.", 9270, 0, 810, 270, 9, Right},
        {L, "Label37", "Paid Rs.", 9270, 315, 810, 270, 9, Right},
        {L, "lblDue2", "Due Rs.", 7290, 600, 2790, 270, 9, Right},
        {F, "txtAmountTotal1", "AmountTotal", 10125, 0, 900, 270, 9, Right, Black, "Arial", "#,##0"},
        {F, "txtPaid1", "Paid", 10125, 315, 900, 270, 9, Right, Black, "Arial", "#,##0"},
        {F, "txtDue1", "DueBalance", 10125, 600, 900, 270, 9, Right, Black, "Arial", "#,##0"},
        {F, "txtReferedBy", "ReferedBy", 1350, 900, 4140, 270, 9},
        {F, "Field19", "Title", 9135, 1170, 1890, 450, 9},
        {F, "Field20", "ReferedBy", 9135, 1650, 1890, 450, 9},
        {L, "Label39", "Refered By:", 180, 900, 1080, 270, 9, Bold},
        {F, "txtLabRegisterNo", "LabRegisterNo", 6360, 15, 2070, 270, 10, Bold},
    });

    ReportFooter->setHeight(705);

    ReportHeader->onBeforePrint([this] { ReportHeader_BeforePrint(); });
    GroupHeader1->onFormat([this] { GroupHeader1_Format(); });
    GroupHeader1->onBeforePrint([this] { GroupHeader1_BeforePrint(); });
    Detail->onAfterPrint([this] { Detail_AfterPrint(); });
    GroupFooter1->onFormat([this] { GroupFooter1_Format(); });
    GroupFooter1->onBeforePrint([this] { GroupFooter1_BeforePrint(); });
}

void ARLabReceipt0::ActiveReport_ReportStart()
{
    // Any style but 2 keeps both copies. The names are looked up as text, so renaming a control in
    // the tables above means changing RightCopy as well.
    if (gPatientSlipStyle != 2)
        return;
    for (const char *name : RightCopy)
        control(QString::fromLatin1(name))->setVisible(false);
}

void ARLabReceipt0::ReportHeader_BeforePrint()
{
    setHeaderCaptions(*this);
    label(u"lblUserName")->setCaption(gUserName.toString());
}

void ARLabReceipt0::GroupHeader1_Format()
{
    quietly([this] {
        report::Field *txtTitle = field(u"txtTitle");
        // Room is made only when the rule reports a customer line to print; otherwise the band
        // keeps its height of 1440.
        if (customerLineRule(txtTitle, label(u"lblCustomer")))
            GroupHeader1->makeRoomForLine(label(u"lblCustomer"), txtTitle, shape(u"ShapeHeader"), 100);
        phoneLineRule(field(u"txtPhone"), label(u"lblPhone"));
        sexTextRule(field(u"txtMale1"));
        // The left copy prints date and time in one field, while the right copy has a separate
        // field for each, so the value is split for it.
        splitDateTime(field(u"txtEntryDate")->value(), field(u"txtOnlyEntDate"), field(u"txtOnlyEntTime"));
        splitDateTime(field(u"txtReportDateTime")->value(), field(u"txtOnlyRepDate"), field(u"txtOnlyRepTime"));
        // The caption copied here is the one ReportHeader_BeforePrint sets, so that handler has to
        // run first.
        label(u"lblUserName1")->setCaption(label(u"lblUserName")->caption());
        emptyAgeRule(field(u"txtAge"));
        // Built last, because it reads the age and sex texts after emptyAgeRule and sexTextRule
        // have dealt with them.
        field(u"txtPateintDetails")
            ->setText(patientDetailsLine(field(u"txtPatientName")->text(), field(u"txtAge")->text(),
                                         field(u"txtMale1")->text()));
    });
}

void ARLabReceipt0::GroupHeader1_BeforePrint()
{
    // The result is not used here: the band may grow only in GroupHeader1_Format, before its size
    // is settled.
    customerLineRule(field(u"txtTitle"), label(u"lblCustomer"));
}

void ARLabReceipt0::Detail_AfterPrint()
{
    // Moving on after the row is printed lets the first test carry the "1." from the layout.
    nextSerial(label(u"lblSrNo"));
}

void ARLabReceipt0::GroupFooter1_Format()
{
    // One call covers the due labels of both copies, since a single balance decides the wording on
    // each side.
    refundRule(field(u"txtDue"), {label(u"lblDue1"), label(u"lblDue2")});
}

void ARLabReceipt0::GroupFooter1_BeforePrint()
{
    // Shape1 and lblDiscount start hidden, so whether the frame and its title appear is left to
    // this rule.
    discountBlockRule(field(u"txtDiscAmount"), field(u"txtDiscountReason"), label(u"lblDiscount"), shape(u"Shape1"));
    // The style is tested first, so under style 2 addOtherCharges is not called at all. Both
    // controls shown below are also listed in RightCopy, and showing them then would undo what
    // ActiveReport_ReportStart hid.
    if (gPatientSlipStyle != 2 && addOtherCharges(field(u"txtAmountTotal"), field(u"txtOtherCharges"))) {
        label(u"lblOtherCharges")->setVisible(true);
        field(u"txtOtherCharges")->setVisible(true);
    }
}

} // namespace lab::reception
