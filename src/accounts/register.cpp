#include "accounts/register.h"

#include "accounts/frmentdailyexpenses.h"
#include "accounts/frmentemployees.h"
#include "accounts/frmentexpenses.h"
#include "platform/ui/windowregistry.h"

namespace lab::accounts {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntEmployees>(QStringLiteral("frmEntEmployees"));
    registry.registerWindow<frmEntExpenses>(QStringLiteral("frmEntExpenses"));
    registry.registerWindow<frmEntDailyExpenses>(QStringLiteral("frmEntDailyExpenses"));
}

} // namespace lab::accounts
