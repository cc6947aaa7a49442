/*
 * Builds the parent's bottom copy under another name and caption, then moves and resizes controls
 * the parent has already made, looking them up by name.
 */
#include "reception/arlabreceipt2bot.h"

namespace lab::reception {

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
    // Set apart from the shift: 3750 + 990 ends at 4740, level with Label36 at 3570 + 360 + 810.
    control(u"lblDue2")->setGeometry(3750, 600, 990, 270);
}

} // namespace lab::reception
