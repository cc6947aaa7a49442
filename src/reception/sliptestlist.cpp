/*
 * Builds the test-list section of a slip, grouped by EntrySerial, from the controls a derived
 * class supplies. As bands are formatted, each test takes the next number and a negative due is
 * marked as a refund; just before the footer prints, the discount block is shown or hidden and the
 * total is completed. The work is done by the shared slip rules, which are given controls looked
 * up by fixed names.
 */
#include "reception/sliptestlist.h"

#include "reception/sliprules.h"

namespace lab::reception {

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

// The returned flag is not needed, as no control's visibility depends on it here.
void SlipTestList::GroupFooter1_BeforePrint()
{
    discountBlockRule(field(u"txtDiscAmount"), field(u"txtDiscountReason"), label(u"lblDiscount"), shape(u"Shape1"));
    // The other charges stay hidden: the total shown takes them in.
    addOtherCharges(field(u"txtAmountTotal"), field(u"txtOtherCharges"));
}

} // namespace lab::reception
