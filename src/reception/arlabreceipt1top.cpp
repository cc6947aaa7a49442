/*
 * Supplies the test row and the totals block for the upper section of the full-page slip, leaving
 * all behaviour to SlipTestList.
 */
#include "reception/arlabreceipt1top.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// The width of 5040 fits the 5050 box that ARLabReceipt1 reserves for this section, and the
// amounts reach 4995, so widening a column here means checking that box too. The test row has only
// a serial number and a name; the discount block stands to the left of the totals. The controls
// marked Hidden are part of the layout but do not print unless they are made visible.
ARLabReceipt1Top::ARLabReceipt1Top()
    : SlipTestList(QStringLiteral("ARLabReceipt1Top"), QStringLiteral("Patient Slip Top Portion 4 ARLabReceipt1"), 5040,
                   {
                       {F, "txtTestName", "TestName", 270, 0, 4680, 270, 10},
                       {L, "lblSrNo", "0", 0, 0, 270, 270, 10},
                   },
                   {
                       {S, "Shape1", "", 0, 0, 2430, 900, 0, Hidden},
                       {L, "Label15", "Total Amount Rs.", 2700, 0, 1530, 270, 9, Right, Navy},
                       {L, "Label16", "Paid Rs.", 2700, 315, 1530, 270, 9, Right, Navy},
                       {L, "lblDue1", "Due Rs.", 2430, 600, 1800, 270, 10, Bold | Right, Navy},
                       {F, "txtAmountTotal", "AmountTotal", 4275, 0, 720, 270, 10, Right, Black, "Arial", "#,##0/-"},
                       {F, "txtPaid", "Paid", 4275, 315, 720, 270, 10, Right, Black, "Arial", "#,##0/-"},
                       {F, "txtDue", "DueBalance", 4275, 600, 720, 270, 10, Bold | Right, Black, "Arial", "#,##0/-"},
                       {F, "txtDiscAmount", "DiscAmount", 1140, 45, 900, 270, 8, Italic | Right, Black, "Arial", "#,##0"},
                       {L, "lblDiscount", "Discounts:", 60, 45, 990, 270, 8.25, Bold | Italic | Hidden},
                       {F, "txtDiscountGivenBy", "DiscountGivenBy", 60, 315, 2310, 270, 8, Italic},
                       {F, "txtDiscountReason", "DiscountReason", 60, 585, 2310, 270, 8, Italic},
                       {F, "txtOtherCharges", "OtherCharges", 2610, 630, 630, 270, 8, Italic | Hidden, Grey, "Arial", "#,##0"},
                   })
{
}

} // namespace lab::reception
