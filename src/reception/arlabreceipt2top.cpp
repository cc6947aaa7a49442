/*
 * Lays out the lines and totals of a slip's top section by passing the base class two tables of
 * controls. The rate of a test is bound to data but hidden in the first table. When the report
 * starts, slip style 2 turns it on and narrows the test name to make way, so one layout serves
 * slips with and without rates.
 */
#include "reception/arlabreceipt2top.h"

#include "common/globals.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

// The hidden txtRate lies over the right end of txtTestName: the name runs from 270 to 5400, the
// rate from 4680 to 5355. Making it visible therefore goes together with a narrower name.
ARLabReceipt2Top::ARLabReceipt2Top()
    : SlipTestList(QStringLiteral("ARLabReceipt2Top"), QStringLiteral("Patient Slip Top Portion 4 ARLabReceipt2"), 5520,
                   {
                       {F, "txtTestName", "TestName", 270, 0, 5130, 270, 10},
                       {L, "lblSrNo", "0", 0, 0, 270, 270, 10},
                       {F, "txtRate", "Rate", 4680, 0, 675, 270, 10, Right | Hidden, Black, "Arial", "#,##0"},
                   },
                   {
                       {S, "Shape1", "", 0, 0, 2430, 900, 0, Hidden},
                       {L, "Label15", "Total Amount Rs.", 3150, 0, 1530, 270, 9, Right, Navy},
                       {L, "Label16", "Paid Rs.", 3150, 315, 1530, 270, 9, Right, Navy},
                       {L, "lblDue1", "Due Rs.", 2880, 600, 1800, 270, 9, Right, Navy},
                       {F, "txtAmountTotal", "AmountTotal", 4725, 0, 720, 270, 10, Right, Black, "Arial", "#,##0/-"},
                       {F, "txtPaid", "Paid", 4725, 315, 720, 270, 10, Right, Black, "Arial", "#,##0/-"},
                       {F, "txtDue", "DueBalance", 4725, 600, 720, 270, 10, Right, Black, "Arial", "#,##0/-"},
                       {F, "txtDiscAmount", "DiscAmount", 1140, 45, 900, 270, 8, Italic | Right, Black, "Arial", "#,##0"},
                       {L, "lblDiscount", "Discounts:", 60, 45, 990, 270, 8.25, Bold | Italic | Hidden},
                       {F, "txtDiscountGivenBy", "DiscountGivenBy", 60, 315, 2310, 270, 8, Italic},
                       {F, "txtDiscountReason", "DiscountReason", 60, 585, 2310, 270, 8, Italic},
                       {F, "txtOtherCharges", "OtherCharges", 3060, 630, 630, 270, 8, Italic | Hidden, Grey, "Arial", "#,##0"},
                   })
{
}

void ARLabReceipt2Top::ActiveReport_ReportStart()
{
    if (gPatientSlipStyle != 2)
        return;
    report::Field *rate = field(u"txtRate");
    rate->setVisible(true);
    // The name ends where the rate begins; a longer one wraps under itself.
    report::Field *name = field(u"txtTestName");
    // From the table's positions: 4680 - 270 = 4410, down from 5130.
    name->setWidth(rate->left() - name->left());
}

} // namespace lab::reception
