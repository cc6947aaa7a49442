#include "reports/register.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmardacounsultanamounts.h"
#include "reports/frmardacounsultantdtd.h"
#include "reports/frmardacounsultantsummary.h"
#include "reports/frmardacustomeramounts.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmardalabdtd.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"
#include "reports/frmarpendingtests.h"
#include "reports/frmartestcount.h"
#include "reports/frmartestcountingroup.h"

namespace lab::reports {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmARDailyExpenses>(QStringLiteral("frmARDailyExpenses"));
    registry.registerWindow<frmARDailyCashCollections>(QStringLiteral("frmARDailyCashCollections"));
    registry.registerWindow<frmARExpSummary>(QStringLiteral("frmARExpSummary"));
    registry.registerWindow<frmARExpList>(QStringLiteral("frmARExpList"));
    registry.registerWindow<frmARDailyRecoveries>(QStringLiteral("frmARDailyRecoveries"));
    registry.registerWindow<frmARDailyTestsEntries>(QStringLiteral("frmARDailyTestsEntries"));
    registry.registerWindow<frmARPendingTests>(QStringLiteral("frmARPendingTests"));
    registry.registerWindow<frmARDailyTestsAdv>(QStringLiteral("frmARDailyTestsAdv"));
    registry.registerWindow<frmARTestCount>(QStringLiteral("frmARTestCount"));
    registry.registerWindow<frmARTestCountInGroup>(QStringLiteral("frmARTestCountInGroup"));
    registry.registerWindow<frmARCountTestDTDAndOverAll>(QStringLiteral("frmARCountTestDTDAndOverAll"));
    registry.registerWindow<frmARDACounsultantDTD>(QStringLiteral("frmARDACounsultantDTD"));
    registry.registerWindow<frmARDACounsultantSummary>(QStringLiteral("frmARDACounsultantSummary"));
    registry.registerWindow<frmARDACounsultanAmounts>(QStringLiteral("frmARDACounsultanAmounts"));
    registry.registerWindow<frmARDALabDTD>(QStringLiteral("frmARDALabDTD"));
    registry.registerWindow<frmARDACustomerAmounts>(QStringLiteral("frmARDACustomerAmounts"));
}

} // namespace lab::reports
