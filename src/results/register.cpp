#include "results/register.h"

#include "platform/ui/windowregistry.h"
#include "results/frmarpatientresultsff.h"
#include "results/frmentresultsfixformat.h"

namespace lab::results {

void registerWindows()
{
    ui::WindowRegistry &registry = ui::WindowRegistry::instance();
    registry.registerWindow<frmEntResultsFixFormat>(QStringLiteral("frmEntResultsFixFormat"));
    registry.registerWindow<frmARPatientResultsFF>(QStringLiteral("frmARPatientResultsFF"));
}

} // namespace lab::results
