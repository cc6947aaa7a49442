#include "reports/register.h"

#include "platform/ui/windowregistry.h"
#include "reports/frmardailyexpenses.h"

namespace lab::reports {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmARDailyExpenses>(QStringLiteral("frmARDailyExpenses"));
}

} // namespace lab::reports
