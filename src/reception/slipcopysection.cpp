#include "reception/slipcopysection.h"

#include "common/globals.h"
#include "reception/sliprules.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

} // namespace

SlipCopySection::SlipCopySection(const QString &name, const QString &caption, int printWidth, Heights heights,
                                 std::initializer_list<report::ControlDef> header,
                                 std::initializer_list<report::ControlDef> detail,
                                 std::initializer_list<report::ControlDef> footer)
    : Report(name)
    , DataControl1(dataControl())
{
    setCaption(caption);
    setSlipPage(*this, printWidth);
    const auto group = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QStringLiteral("EntrySerial"));
    GroupHeader1 = group.header;
    GroupFooter1 = group.footer;
    GroupHeader1->setHeight(heights.groupHeader);
    GroupHeader1->add(header);
    Detail->setHeight(heights.detail);
    Detail->add(detail);
    GroupFooter1->setHeight(heights.groupFooter);
    GroupFooter1->add(footer);

    GroupHeader1->onFormat([this] { quietly([this] { GroupHeader1_Format(); }); });
    Detail->onFormat([this] { Detail_Format(); });
    GroupFooter1->onFormat([this] { GroupFooter1_Format(); });
    GroupFooter1->onBeforePrint([this] { GroupFooter1_BeforePrint(); });
}

void SlipCopySection::GroupHeader1_Format()
{
    sexStep();
    entryDateStep();
    ageStep();
    detailsStep();
    userStep();
    reportDateStep();
}

void SlipCopySection::sexStep()
{
    sexTextRule(field(u"txtMale1"));
}

void SlipCopySection::entryDateStep()
{
    splitDateTime(field(u"txtEntryDate")->value(), field(u"txtOnlyEntDate"), field(u"txtOnlyEntTime"));
}

void SlipCopySection::reportDateStep()
{
    field(u"txtOnlyRepDate")->setText(QString());
    field(u"txtOnlyRepTime")->setText(QString());
    splitDateTime(field(u"txtReportDateTime")->value(), field(u"txtOnlyRepDate"), field(u"txtOnlyRepTime"));
}

void SlipCopySection::userStep()
{
    label(u"lblUserName1")->setCaption(gUserName.toString());
}

void SlipCopySection::ageStep()
{
    emptyAgeRule(field(u"txtAge"));
}

void SlipCopySection::detailsStep()
{
    field(u"txtPateintDetails")
        ->setText(patientDetailsLine(field(u"txtPatientName")->text(), field(u"txtAge")->text(), field(u"txtMale1")->text()));
}

void SlipCopySection::Detail_Format()
{
    nextSerial(label(u"lblSrNo"));
    report::Field *name = field(u"txtTestName");
    const QString notes = field(u"txtTestNotes")->text();
    // A one-character note stands beside the name; others go under it.
    name->setText(name->text().trimmed() + (notes.size() == 1 ? QStringLiteral(" ") : QStringLiteral("\r\n")) + notes);
}

void SlipCopySection::GroupFooter1_Format()
{
    refundRule(field(u"txtDue"), {label(u"lblDue2")});
}

void SlipCopySection::GroupFooter1_BeforePrint()
{
    discountBlockRule(field(u"txtDiscAmount"), field(u"txtDiscountReason"), label(u"lblDiscount"), shape(u"Shape1"));
    if (numericValue(field(u"txtOtherCharges")->text()) != 0) {
        label(u"lblOtherCharges")->setVisible(true);
        field(u"txtOtherCharges")->setVisible(true);
    }
}

ARLabReceipt3Bot::ARLabReceipt3Bot()
    : ARLabReceipt3Bot(QStringLiteral("ARLabReceipt3Bot"), QStringLiteral("Patient Slip Bottom Portion 4 ARLabReceipt3"))
{
}

ARLabReceipt3Bot::ARLabReceipt3Bot(const QString &name, const QString &caption)
    : SlipCopySection(name, caption, 11520, {2160, 270, 2175},
                      {
                          {F, "txtPatientName", "PatientName", 6120, 1440, 1380, 270, 11, Hidden, Grey},
                          {F, "txtAge", "Age", 3600, 1170, 525, 270, 9, Hidden, Grey},
                          {F, "txtMale1", "Male", 2520, 1080, 690, 270, 9, Hidden, Grey},
                          {L, "Label27", "Name:", 90, 495, 540, 270, 8.25},
                          {L, "Label29", "Entry Date:", 90, 1305, 990, 270, 8.25},
                          {L, "Label30", "Report Date:", 90, 1590, 990, 270, 8.25},
                          {F, "Field9", "FName", 645, 900, 3360, 180, 9},
                          {F, "txtOnlyEntDate", "", 1050, 1305, 1290, 270, 9},
                          {F, "txtOnlyRepDate", "", 1050, 1590, 1290, 270, 9},
                          {L, "Label33", "Phone:", 90, 1095, 540, 180, 8.25},
                          {F, "Field15", "Phone", 630, 1095, 1350, 180, 9},
                          {L, "Label34", "Receptionist:", 4230, 1305, 1440, 180, 8.25},
                          {L, "lblUserName1", "", 4230, 1485, 1440, 375, 8.25, Italic},
                          {F, "Field14", "PatientNo", 630, 0, 1440, 450, 16, Bold, Black, "Times New Roman"},
                          {F, "txtPateintDetails", "", 645, 495, 5025, 405, 10, Bold},
                          {F, "txtOnlyEntTime", "", 2400, 1305, 1110, 270, 9, Right},
                          {F, "txtOnlyRepTime", "", 2400, 1590, 1110, 270, 9, Right},
                          {F, "txtEntryDate", "EntryDate", 6390, 720, 900, 270, 9, Hidden, Grey},
                          {F, "txtReportDateTime", "ReportDateTime", 6210, 1170, 1515, 270, 9, Hidden, Grey},
                          {F, "txtLabRegisterNo", "LabRegisterNo", 2160, 0, 3510, 450, 12, Bold},
                          {L, "Label38", "Lab#", 90, 90, 540, 270, 8.25},
                          {F, "Field19", "Title", 90, 1890, 1800, 270, 9},
                          {F, "Field20", "ReferedBy", 1980, 1890, 3690, 270, 9},
                      },
                      {
                          {F, "txtTestName", "TestName", 1050, 0, 4680, 270, 10, Bold},
                          {L, "lblSrNo", "0", 90, 0, 360, 270, 10},
                          {F, "txtTestId", "TestId", 450, 0, 555, 270, 9},
                          {F, "txtTestNotes", "TestNotes", 4035, 0, 1185, 270, 10, Hidden, Red},
                      },
                      {
                          {S, "Shape1", "", 2880, 1260, 2430, 900, 0, Hidden},
                          {F, "txtOtherCharges", "OtherCharges", 4425, 900, 900, 270, 8, Italic | Hidden, Black, "Arial", "#,##0"},
                          {L, "lblOtherCharges", "Others:", 3480, 900, 900, 270, 8.25, Italic | Right | Hidden},
                          {F, "txtDiscAmount", "DiscAmount", 4020, 1305, 900, 270, 8, Italic | Right, Black, "Arial", "#,##0"},
                          {L, "lblDiscount", "Discounts:", 2940, 1305, 990, 270, 8.25, Bold | Italic | Hidden},
                          {F, "txtDiscountGivenBy", "DiscountGivenBy", 2940, 1575, 2310, 270, 8, Italic},
                          {F, "txtDiscountReason", "DiscountReason", 2940, 1845, 2310, 270, 8, Italic},
                          {L, "Label36", "Total Rs.", 3570, 0, 810, 270, 9, Right},
                          {L, "Label37", "Paid Rs.", 3570, 315, 810, 270, 9, Right},
                          {L, "lblDue2", "Due Rs.", 1710, 600, 2580, 270, 9, Right},
                          {F, "txtAmountTotal1", "AmountTotal", 4425, 0, 900, 270, 9, Right, Black, "Arial", "#,##0"},
                          {F, "txtPaid1", "Paid", 4425, 315, 900, 270, 9, Right, Black, "Arial", "#,##0"},
                          {F, "txtDue", "DueBalance", 4425, 600, 900, 270, 9, Right, Black, "Arial", "#,##0"},
                      })
{
}

ARLabReceipt2Bot::ARLabReceipt2Bot()
    : ARLabReceipt3Bot(QStringLiteral("ARLabReceipt2Bot"), QStringLiteral("Patient Slip Bottom Portion 4 ARLabReceipt2"))
{
    GroupHeader1->setHeight(2490);
    control(u"Label34")->setLeft(4320);
    control(u"lblUserName1")->setLeft(4320);
    control(u"Field19")->setGeometry(90, 1890, 5580, 270);
    control(u"Field20")->setGeometry(90, 2190, 5580, 270);
    Detail->setHeight(540);
    for (const auto &c : Detail->controls())
        c->setTop(90);
    GroupFooter1->setHeight(2550);
    for (const auto &c : GroupFooter1->controls())
        if (c->name() != QLatin1String("lblDue2"))
            c->setLeft(c->left() + 360);
    control(u"lblDue2")->setGeometry(3750, 600, 990, 270);
}

ARLabReceipt1Bot::ARLabReceipt1Bot()
    : SlipCopySection(QStringLiteral("ARLabReceipt1Bot"), QStringLiteral("Patient Slip Bottom Portion 4 ARLabReceipt1"),
                      10575, {1440, 270, 1755},
                      {
                          {F, "txtPatientName", "PatientName", 4950, 450, 1380, 270, 11, Hidden, Grey},
                          {F, "txtAge", "Age", 4590, 720, 525, 270, 9, Hidden, Grey},
                          {F, "txtMale1", "Male", 5400, 720, 690, 270, 9, Hidden, Grey},
                          {L, "Label27", "Name:", 90, 45, 540, 270, 8.25},
                          {L, "Label29", "Entry Date:", 90, 855, 990, 270, 8.25},
                          {L, "Label30", "Report Date:", 90, 1140, 990, 270, 8.25},
                          {L, "Label32", "LAB NO:", 7320, 75, 720, 270, 8},
                          {F, "Field9", "FName", 645, 450, 3360, 180, 9},
                          {F, "txtOnlyEntDate", "", 1050, 855, 1290, 270, 9},
                          {F, "txtOnlyRepDate", "", 1050, 1140, 1290, 270, 9},
                          {L, "Label33", "Phone:", 90, 645, 540, 180, 8.25},
                          {F, "Field15", "Phone", 630, 645, 1350, 180, 9},
                          {L, "Label34", "TECHNICIAN:", 7320, 855, 1080, 180, 8.25},
                          {L, "lblUserName1", "", 7320, 1035, 1530, 375, 8.25, Italic},
                          {F, "Field14", "PatientNo", 8025, 45, 750, 270, 12, Bold, Black, "Times New Roman"},
                          {F, "txtPateintDetails", "", 645, 45, 6465, 405, 10, Bold},
                          {F, "txtOnlyEntTime", "", 2400, 855, 1110, 270, 9, Right},
                          {F, "txtOnlyRepTime", "", 2400, 1140, 1110, 270, 9, Right},
                          {F, "txtEntryDate", "EntryDate", 4410, 990, 900, 270, 9, Hidden, Grey},
                          {F, "txtReportDateTime", "ReportDateTime", 5310, 990, 1515, 270, 9, Hidden, Grey},
                          {F, "txtLabRegisterNo", "LabRegisterNo", 7320, 420, 1860, 270, 10, Bold},
                      },
                      {
                          {F, "txtTestName", "TestName", 1050, 0, 4680, 270, 10, Bold},
                          {L, "lblSrNo", "0", 90, 0, 360, 270, 10},
                          {F, "txtTestId", "TestId", 450, 0, 555, 270, 9},
                          {F, "txtTestNotes", "TestNotes", 5835, 0, 4500, 270, 10, Hidden},
                      },
                      {
                          {S, "Shape1", "", 2610, 0, 2430, 900, 0, Hidden},
                          {F, "txtOtherCharges", "OtherCharges", 1665, 900, 630, 270, 8, Italic | Hidden, Black, "Arial", "#,##0"},
                          {L, "lblOtherCharges", "Others:", 720, 900, 900, 270, 8.25, Italic | Right | Hidden},
                          {F, "txtDiscAmount", "DiscAmount", 3750, 45, 900, 270, 8, Italic | Right, Black, "Arial", "#,##0"},
                          {L, "lblDiscount", "Discounts:", 2670, 45, 990, 270, 8.25, Bold | Italic | Hidden},
                          {F, "txtDiscountGivenBy", "DiscountGivenBy", 2670, 315, 2310, 270, 8, Italic},
                          {F, "txtDiscountReason", "DiscountReason", 2670, 585, 2310, 270, 8, Italic},
                          {L, "Label36", "Total Rs.", 810, 0, 810, 270, 9, Right},
                          {L, "Label37", "Paid Rs.", 810, 315, 810, 270, 9, Right},
                          {L, "lblDue2", "Due Rs.", 0, 600, 1620, 270, 9, Bold | Right},
                          {F, "txtAmountTotal1", "AmountTotal", 1665, 0, 900, 270, 9, Right, Black, "Arial", "#,##0"},
                          {F, "txtPaid1", "Paid", 1665, 315, 900, 270, 9, Right, Black, "Arial", "#,##0"},
                          {F, "txtDue", "DueBalance", 1665, 600, 900, 270, 9, Bold | Right, Black, "Arial", "#,##0"},
                          {F, "Field19", "Title", 90, 1170, 3285, 270, 9},
                          {F, "Field20", "ReferedBy", 90, 1470, 3285, 270, 9},
                      })
{
}

void ARLabReceipt1Bot::GroupHeader1_Format()
{
    sexStep();
    entryDateStep();
    reportDateStep();
    userStep();
    ageStep();
    detailsStep();
}

} // namespace lab::reception
