#include "results/register.h"

#include "platform/ui/windowregistry.h"
#include "results/frmentresultsfixformat.h"

namespace lab::results {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntResultsFixFormat>(QStringLiteral("frmEntResultsFixFormat"));
}

} // namespace lab::results
