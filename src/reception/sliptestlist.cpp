#include "reception/sliptestlist.h"

#include "common/globals.h"
#include "reception/sliprules.h"

namespace lab::reception {

using namespace report::Look;
using namespace report::Kinds;
using namespace report::Colours;

namespace {

} // namespace

SlipTestList::SlipTestList(const QString &name, const QString &caption, int printWidth,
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
    Detail->setHeight(270);
    Detail->add(detail);
    GroupFooter1->setHeight(960);
    GroupFooter1->add(footer);

    Detail->onFormat([this] { Detail_Format(); });
    GroupFooter1->onFormat([this] { GroupFooter1_Format(); });
    GroupFooter1->onBeforePrint([this] { GroupFooter1_BeforePrint(); });
}

void SlipTestList::Detail_Format()
{
    nextSerial(label(u"lblSrNo"));
}

void SlipTestList::GroupFooter1_Format()
{
    refundRule(field(u"txtDue"), {label(u"lblDue1")});
}

void SlipTestList::GroupFooter1_BeforePrint()
{
    discountBlockRule(field(u"txtDiscAmount"), field(u"txtDiscountReason"), label(u"lblDiscount"), shape(u"Shape1"));
    // The other charges stay hidden: the total shown takes them in.
    addOtherCharges(field(u"txtAmountTotal"), field(u"txtOtherCharges"));
}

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
    name->setWidth(rate->left() - name->left());
}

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
