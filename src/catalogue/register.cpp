/*
 * Enters both catalogue editors in the one shared window registry, each under a text key spelled
 * the same as its class.
 */
#include "catalogue/register.h"

#include "catalogue/frmenttests.h"
#include "catalogue/frmenttestscategory.h"
#include "platform/ui/windowregistry.h"

namespace lab::catalogue {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntTestsCategory>(QStringLiteral("frmEntTestsCategory"));
    registry.registerWindow<frmEntTests>(QStringLiteral("frmEntTests"));
}

} // namespace lab::catalogue
