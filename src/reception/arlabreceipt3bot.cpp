/*
 * Describes the bottom copy of a slip by giving the base class three heights and three tables of
 * controls, for the patient's details, a test's line and the amounts. The public constructor
 * supplies a name and caption to the protected one, which ARLabReceipt2Bot also calls with its own
 * before shifting some controls. Controls are addressed there by name, so Label34, lblUserName1,
 * Field19, Field20 and lblDue2 have to keep their names or be renamed in both places.
 */
#include "reception/arlabreceipt3bot.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// Delegates, so that the layout is written once and shared with the derived copy, which differs in
// name, caption and later adjustments.
ARLabReceipt3Bot::ARLabReceipt3Bot()
    : ARLabReceipt3Bot(QStringLiteral("ARLabReceipt3Bot"), QStringLiteral("Patient Slip Bottom Portion 4 ARLabReceipt3"))
{
}

// The lowest controls of the first table end at 1890 + 270 = 2160, which is the first height, so
// another line there needs a greater height, as ARLabReceipt2Bot sets when it puts Field19 and
// Field20 one under the other. Here they share a line: Field19 ends at 1890 and Field20 starts at
// 1980. The hidden txtTestNotes lies across txtTestName, which runs from 1050 to 5730, so showing
// it would need a narrower name. Fields with an empty third entry, such as txtPateintDetails, are
// bound to no data field.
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

} // namespace lab::reception
