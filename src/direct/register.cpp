/*
 * Ties the direct entry window's class to its name in the window registry.
 */
#include "direct/register.h"

#include "direct/frmenttestdirect.h"
#include "platform/ui/windowregistry.h"

namespace lab::direct {

void registerWindows()
{
    ui::WindowRegistry::instance().registerWindow<frmEntTestDirect>(QStringLiteral("frmEntTestDirect"));
}

} // namespace lab::direct
