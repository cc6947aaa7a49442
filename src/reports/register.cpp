#include "reports/register.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmarpendingtests.h"
#include "reports/frmartestcount.h"
#include "reports/frmartestcountingroup.h"
#include "reports/frmarcurrentstocks.h"
#include "reports/frmarkitbysupp.h"
#include "reports/frmarpurchasesfromsuppliers.h"
#include "reports/frmarreorderslevels.h"
#include "reports/frmarstockregisters.h"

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
    registry.registerWindow<frmARStockRegisters>(QStringLiteral("frmARStockRegisters"));
    registry.registerWindow<frmARCurrentStocks>(QStringLiteral("frmARCurrentStocks"));
    registry.registerWindow<frmARReOrdersLevels>(QStringLiteral("frmARReOrdersLevels"));
    registry.registerWindow<frmARPurchasesFromSuppliers>(QStringLiteral("frmARPurchasesFromSuppliers"));
    registry.registerWindow<frmARKitBySupp>(QStringLiteral("frmARKitBySupp"));
}

} // namespace lab::reports
