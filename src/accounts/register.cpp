/*
 * Enters the accounts window classes in the shared window registry, each under the name it is to
 * be found by.
 */
#include "accounts/register.h"

#include "accounts/frmentcustomers.h"
#include "accounts/frmentdailyexpenses.h"
#include "accounts/frmentemployees.h"
#include "accounts/frmentexpenses.h"
#include "accounts/frmentrecovery.h"
#include "accounts/frmentsuppliers.h"
#include "common/recoveryhandover.h"
#include "platform/ui/windowregistry.h"

namespace lab::accounts {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntCustomers>(QStringLiteral("frmEntCustomers"));
    registry.registerWindow<frmEntSuppliers>(QStringLiteral("frmEntSuppliers"));
    registry.registerWindow<frmEntEmployees>(QStringLiteral("frmEntEmployees"));
    registry.registerWindow<frmEntExpenses>(QStringLiteral("frmEntExpenses"));
    registry.registerWindow<frmEntDailyExpenses>(QStringLiteral("frmEntDailyExpenses"));
    // This name comes from RecoveryDesk instead of a literal, so the string is kept in one place
    // outside the accounts windows and cannot drift apart from this entry.
    registry.registerWindow<frmEntRecovery>(RecoveryDesk::windowName());
}

} // namespace lab::accounts
