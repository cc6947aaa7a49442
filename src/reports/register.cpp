#include "reports/register.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmardailycashcollections.h"
#include "reports/frmardailyexpenses.h"
#include "reports/frmardailyrecoveries.h"
#include "reports/frmarexplist.h"
#include "reports/frmarexpsummary.h"

namespace lab::reports {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmARDailyExpenses>(QStringLiteral("frmARDailyExpenses"));
    registry.registerWindow<frmARDailyCashCollections>(QStringLiteral("frmARDailyCashCollections"));
    registry.registerWindow<frmARExpSummary>(QStringLiteral("frmARExpSummary"));
    registry.registerWindow<frmARExpList>(QStringLiteral("frmARExpList"));
    registry.registerWindow<frmARDailyRecoveries>(QStringLiteral("frmARDailyRecoveries"));
}

} // namespace lab::reports
