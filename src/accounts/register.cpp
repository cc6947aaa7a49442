#include "accounts/register.h"

#include "accounts/frmentcustomers.h"
#include "accounts/frmentsuppliers.h"
#include "platform/ui/windowregistry.h"

namespace lab::accounts {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntCustomers>(QStringLiteral("frmEntCustomers"));
    registry.registerWindow<frmEntSuppliers>(QStringLiteral("frmEntSuppliers"));
}

} // namespace lab::accounts
