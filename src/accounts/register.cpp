#include "accounts/register.h"

#include "accounts/frmentrecovery.h"
#include "common/recoveryhandover.h"
#include "platform/ui/windowregistry.h"

namespace lab::accounts {

void registerWindows()
{
    ui::WindowRegistry::instance().registerWindow<frmEntRecovery>(RecoveryDesk::windowName());
}

} // namespace lab::accounts
