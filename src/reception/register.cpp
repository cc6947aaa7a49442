#include "reception/register.h"

#include "platform/ui/windowregistry.h"
#include "reception/frmarlabreceipt.h"

namespace lab::reception {

void registerWindows()
{
    ui::WindowRegistry::instance().registerWindow<frmARLabReceipt>(QStringLiteral("frmARLabReceipt"));
}

} // namespace lab::reception
