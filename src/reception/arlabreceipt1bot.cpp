/*
 * Supplies the layout of the copy section and the order in which its header is prepared; the
 * working parts come from SlipCopySection. The control tables go to the base constructor, and
 * GroupHeader1_Format then runs the base class's steps one after another. Controls are tied to
 * data by column name, so this section prints from whatever recordset its host gives it, which in
 * ARLabReceipt1 is the host's own.
 */
#include "reception/arlabreceipt1bot.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// The three heights belong to the header, detail and footer tables in that order: the lowest
// header controls end at 1410 of 1440, the test row fills its 270, and the last footer field ends
// at 1740 of 1755. A control moved further down needs the matching height raised. The hidden grey
// fields still take part in the data: they hold the name, age, sex and full dates, while the
// visible details, date and time fields have no column of their own. Keep them even though they do
// not print.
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

// The base class offers the steps singly, and this section chooses which ones run and in what
// order. The sex and age steps stand before the details step, the same order as in ARLabReceipt0,
// where the details line is put together from texts those rules have already settled. Moving
// detailsStep up could let it work with an age or sex that has not been prepared. The entry date,
// report date and user steps concern other controls of the header.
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
