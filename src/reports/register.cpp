/*
 * Enters the report windows in the shared window registry, each class under a text name equal to
 * its class name. Code that knows just the name can then reach the window through the registry,
 * without including its header.
 */
#include "reports/register.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmarcustomerlist.h"
#include "reports/frmarcustomerstestsdtod.h"
#include "reports/frmarcustomerstestsstatement.h"
#include "reports/frmardacounsultanamounts.h"
#include "reports/frmardacounsultantdtd.h"
#include "reports/frmardacounsultantsummary.h"
#include "reports/frmardacustomeramounts.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailycustomerstests.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmarexplist.h"
#include "reports/frmarnormallist.h"
#include "reports/frmarpricelist.h"
#include "reports/frmarexpsummary.h"
#include "reports/frmaraudittests.h"
#include "reports/frmarcounttestdtdandoverall.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmardailytestsadv.h"
#include "reports/frmardailytestsentries.h"
#include "reports/frmardalabdtd.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"
#include "reports/frmarpendingtests.h"
#include "reports/frmartestcount.h"
#include "reports/frmartestcountingroup.h"
#include "reports/frmartestlist.h"
#include "reports/frmartestrateratio.h"
#include "reports/frmarcurrentstocks.h"
#include "reports/frmarkitbysupp.h"
#include "reports/frmarpurchasesfromsuppliers.h"
#include "reports/frmarreorderslevels.h"
#include "reports/frmarstockregisters.h"

namespace lab::reports {

// Has to run before any of these windows is asked for by name. It creates no window itself; it
// only passes classes and names to the registry.
void registerWindows()
{
    // The registry is one shared instance, held by reference so that the entries go into it and
    // not into a copy.
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    // The compiler checks the class in the brackets but not the text beside it, so a slip in the
    // name would still build. A new window needs its header included above and a line of its own
    // here.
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
    // This name is also given to the base class in the window's constructor. Other windows, such
    // as frmARTestCount, set it as windowName in their definition, so a rename has to reach both
    // places.
    registry.registerWindow<frmARPriceList>(QStringLiteral("frmARPriceList"));
    registry.registerWindow<frmARNormalList>(QStringLiteral("frmARNormalList"));
    registry.registerWindow<frmARAuditTests>(QStringLiteral("frmARAuditTests"));
    registry.registerWindow<frmARTestList>(QStringLiteral("frmARTestList"));
    registry.registerWindow<frmARTestRateRatio>(QStringLiteral("frmARTestRateRatio"));
    registry.registerWindow<frmARDailyCustomersTests>(QStringLiteral("frmARDailyCustomersTests"));
    // The capital T in STatement belongs to the class name, and the text repeats it letter for
    // letter.
    registry.registerWindow<frmARCustomersTestsSTatement>(QStringLiteral("frmARCustomersTestsSTatement"));
    registry.registerWindow<frmARCustomersTestsDtoD>(QStringLiteral("frmARCustomersTestsDtoD"));
    registry.registerWindow<frmARCustomerList>(QStringLiteral("frmARCustomerList"));
    registry.registerWindow<frmARDACounsultantDTD>(QStringLiteral("frmARDACounsultantDTD"));
    registry.registerWindow<frmARDACounsultantSummary>(QStringLiteral("frmARDACounsultantSummary"));
    // This name has no t before Amounts, unlike the two above it. Copy such spellings exactly when
    // using the names elsewhere.
    registry.registerWindow<frmARDACounsultanAmounts>(QStringLiteral("frmARDACounsultanAmounts"));
    registry.registerWindow<frmARDALabDTD>(QStringLiteral("frmARDALabDTD"));
    registry.registerWindow<frmARDACustomerAmounts>(QStringLiteral("frmARDACustomerAmounts"));
    // From here on come the stock and purchase windows, entered in the same way as the others.
    registry.registerWindow<frmARStockRegisters>(QStringLiteral("frmARStockRegisters"));
    registry.registerWindow<frmARCurrentStocks>(QStringLiteral("frmARCurrentStocks"));
    registry.registerWindow<frmARReOrdersLevels>(QStringLiteral("frmARReOrdersLevels"));
    registry.registerWindow<frmARPurchasesFromSuppliers>(QStringLiteral("frmARPurchasesFromSuppliers"));
    registry.registerWindow<frmARKitBySupp>(QStringLiteral("frmARKitBySupp"));
}

} // namespace lab::reports
