#include "catalogue/register.h"

#include "catalogue/frmenttestscategory.h"
#include "platform/ui/windowregistry.h"

namespace lab::catalogue {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntTestsCategory>(QStringLiteral("frmEntTestsCategory"));
}

} // namespace lab::catalogue
